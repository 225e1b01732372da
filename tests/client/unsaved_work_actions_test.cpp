// Every action that saves, books, closes, submits, dispatches or sends,
// pressed while its window holds work typed and not stored: a box typed
// over, a saved line edited, a line added and not saved, an editor still open,
// a step or an entry not confirmed. Each either stores what the screen showed
// (and books totals equal to the stored lines) or refuses with a box naming
// what is unsaved and writes nothing.
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

// Runs one table row: type the work, prove it is not stored yet, snapshot the watched tables,
// press the button, then accept either of two outcomes. The stored reading equals what the screen
// showed, or the tables are unchanged and a notice names the work. A half write, such as an order
// closed without its edited line, fits neither and fails.
TEST_P(UnsavedWork, StoresWhatTheScreenShowedOrRefusesWritingNothing) {
    const UnsavedCase& c = GetParam();
    c.work(*this);
    // A fatal assertion inside a case's lambda returns from that lambda alone, so the test body
    // has to look for it and stop here. Without this check the action would be pressed on a window
    // that was never set up.
    ASSERT_FALSE(HasFatalFailure());
    const Reading& stored = c.stored;
    // Guards against an empty pass: if the reading already matched, a button that did nothing
    // would count as having stored the work.
    ASSERT_NE(stored(), c.shown) << "the work is stored already";
    // Taken after the work and before the action, so rows the setup itself wrote, such as a first
    // dispatch or a confirmed project, are not blamed on the action.
    const QStringList before = Snapshot(c.kept);
    const qsizetype boxesBefore = boxes.size();
    c.action(*this);
    ASSERT_FALSE(HasFatalFailure());

    const QStringList now = stored();
    // Storing what was shown ends the test as a pass, whatever boxes the action raised on the way.
    // The snapshot and the notices matter only for a refusal.
    if (now == c.shown)
        return;
    // Refused: nothing written, and a notice that names the unsaved work.
    QStringList notices;
    // Starts at the count taken before the action, so boxes from the setup are skipped. A box
    // counts as a notice only if its buttons are exactly Ok; a question with other buttons does
    // not explain a refusal.
    for (qsizetype i = boxesBefore; i < boxes.size(); ++i)
        if (boxes[i].buttons == platform::MsgButtons::Ok)
            notices << boxes[i].text;
    // Not fatal on purpose: the notice check below still runs, so one failure reports both the
    // stray write and the missing message.
    EXPECT_EQ(Snapshot(c.kept), before) << "neither stored as shown (" << c.shown.join(" / ").toStdString()
                                        << ", stored " << now.join(" / ").toStdString()
                                        << ") nor refused with nothing written";
    // With no names listed, a single notice of whatever text is enough. With names listed, one
    // notice holding one of them suffices; they are alternatives, not a set to be complete. A case
    // that must not be refused lists a text no notice should hold, as NothingUnsaved does with
    // "never refused", so a refusal fails it.
    bool named = c.names.isEmpty() && !notices.isEmpty();
    for (const QString& notice : notices)
        for (const QString& name : c.names)
            named = named || notice.contains(name);
    // Reached only when the reading differs from the screen, so a button that silently does
    // nothing passes the snapshot check and is caught here.
    EXPECT_TRUE(named) << "not stored as shown (stored " << now.join(" / ").toStdString()
                       << ") and no notice names the unsaved work; notices: " << notices.join(" | ").toStdString();
}


// The quantity of the order's 电线 line, and whether the summary books 6 of it.
QString WireQuantity(const QString& o) {
    // A stored quantity of 6 that is also in the summary reads "6|1", the last two fields of the
    // expected "1|1|1|6|1". A line saved after the summary was built would keep the 6 but lose the
    // final 1. The text looked for stops after the digit, so what follows it is not compared.
    return Plain(Text({"SELECT 数量 FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料名称 = ?", {o, "电线"}})) + "|" +
           SummaryHolds(o, "电线[6");
}

// 维修任务单销单's 销单 (确定销单, 继续销单) with each kind of work its
// charge panels hold, the panels put away first.
const UnsavedCase kClosingCases[] = {
    {"NothingUnsaved",
     kManager,
     [](UnsavedWork& t) { t.openOrder("00000016"); },
     CloseOrder,
     Booked("00000016"),
     {"1|1|1|-"},
     ClosingWrites("00000016"),
     {"never refused"}},
    {"EditedSavedLabourLine",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         // The last argument decides how the edit is left: true ends it, so the grid cell holds
         // the 2, while false, as in the next case, leaves the text in the open editor. They are
         // separate cases because a value still in the editor has not reached the grid.
         t.labourCell("更换水龙头", repair::kLabourHours, "2", true);
         // The panel is put away without SaveLabour before it, so the 2 hours exist only in the
         // window when 销单 is pressed.
         CloseLabour(t);
     },
     CloseOrder,
     Booked("00000016",
            [](const QString& o) {
                // This becomes the fourth field after the three that Booked supplies. Fixed2 gives
                // the value two decimals, so the typed "2" is expected as "2.00" however the
                // database prints the number.
                return Fixed2(Text({"SELECT 维修工时 FROM PG维修人工费清单 WHERE 任务单编号 = ? AND 维修项目 = ?",
                                    {o, "更换水龙头"}}));
            }),
     {"1|1|1|2.00"},
     ClosingWrites("00000016"),
     {"人工费"}},
    {"LabourEditorHoldingText",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         t.labourCell("更换水龙头", repair::kLabourRemark, "abc", false);
         CloseLabour(t);
     },
     CloseOrder,
     Booked("00000016",
            [](const QString& o) {
                // A remark is free text, so it is compared exactly as typed, with no number
                // formatting.
                return Text({"SELECT 备注 FROM PG维修人工费清单 WHERE 任务单编号 = ? AND 维修项目 = ?", {o, "更换水龙头"}});
            }),
     {"1|1|1|abc"},
     ClosingWrites("00000016"),
     {"人工费"}},
    {"PendingLabourLine",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         t.pendingLabourLine("疏通下水");
         CloseLabour(t);
     },
     CloseOrder,
     Booked("00000016",
            [](const QString& o) {
                // Counts rows instead of reading a value, so a line added twice reads 2 and fails
                // just as a lost line reads 0.
                return Text({"SELECT count(*) FROM PG维修人工费清单 WHERE 任务单编号 = ? AND 维修项目 = ?", {o, "疏通下水"}});
            }),
     {"1|1|1|1"},
     ClosingWrites("00000016"),
     {"人工费"}},
    {"EditedSavedMaterialLine",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         t.materialCell("电线", repair::kMatQuantity, "6", true);
         CloseMaterial(t);
     },
     CloseOrder,
     Booked("00000016", WireQuantity),
     {"1|1|1|6|1"},
     ClosingWrites("00000016"),
     {"材料"}},
    {"MaterialEditorHoldingText",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         // Same cell and value as the case above, and the same expected reading; only the false
         // differs, leaving the 6 in the editor when the panel closes.
         t.materialCell("电线", repair::kMatQuantity, "6", false);
         CloseMaterial(t);
     },
     CloseOrder,
     Booked("00000016", WireQuantity),
     {"1|1|1|6|1"},
     ClosingWrites("00000016"),
     {"材料"}},
    {"PendingMaterialLine",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         t.pendingOwnMaterial("胶带", "2");
         CloseMaterial(t);
     },
     CloseOrder,
     Booked("00000016",
            [](const QString& o) {
                // Two fields: the number of 胶带 rows, which must be exactly 1, and whether the
                // summary books 2 of it. Together they catch a line stored too late to be in the
                // summary.
                return Text({"SELECT count(*) FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料名称 = ?", {o, "胶带"}}) +
                       "|" + SummaryHolds(o, "胶带[2");
            }),
     {"1|1|1|1|1"},
     ClosingWrites("00000016"),
     {"材料"}},
    // Another line saved by 保存 beside the edited one: the edited one is still not stored.
    {"EditedLabourLineBesideASavedOne",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showLabour();
         // The line meant to stay unsaved is edited first, and the other one right before
         // SaveLabour. Keep that order: the case is about 保存 being pressed while an earlier edit
         // on a different line is waiting.
         t.labourCell("更换水龙头", repair::kLabourHours, "2", true);
         t.labourCell("清理台面 下水口", repair::kLabourQuantity, "2", true);
         SaveLabour(t);
         CloseLabour(t);
     },
     CloseOrder,
     Booked("00000016",
            [](const QString& o) {
                // Reads every labour line of the order as hours×quantity, in ID order. In
                // "2.00×2.00, 0.25×2.00" the case typed the first line's hours and the second
                // line's quantity; the other two numbers are already in the data and must survive.
                QStringList lines;
                for (const QString& row :
                     Texts({"SELECT 维修工时, 数量 FROM PG维修人工费清单 WHERE 任务单编号 = ? ORDER BY ID", {o}}))
                    lines << Fixed2(row.section('|', 0, 0)) + "×" + Fixed2(row.section('|', 1, 1));
                // Joining the lines into one string means a missing, extra or reordered line
                // changes the result, not just a wrong number.
                return lines.join(", ");
            }),
     {"1|1|1|2.00×2.00, 0.25×2.00"},
     ClosingWrites("00000016"),
     {"人工费"}},
    {"EditedMaterialLineBesideASavedOne",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         t.materialCell("电线", repair::kMatQuantity, "6", true);
         t.materialCell("不锈钢软管", repair::kMatQuantity, "3", true);
         SaveMaterial(t);
         CloseMaterial(t);
     },
     CloseOrder,
     Booked("00000016",
            [](const QString& o) {
                // Lists all the order's materials, so the untouched 水龙头×1 is checked beside the
                // two edited lines. The summary is tested for 电线 alone, the line 保存 was not meant
                // to cover.
                QStringList lines;
                for (const QString& row :
                     Texts({"SELECT 材料名称, 数量 FROM PG维修材料清单 WHERE 派工单编号 = ? ORDER BY ID", {o}}))
                    lines << row.section('|', 0, 0) + "×" + Plain(row.section('|', 1, 1));
                return lines.join(", ") + "|" + SummaryHolds(o, "电线[6");
            }),
     {"1|1|1|水龙头×1, 电线×6, 不锈钢软管×3|1"},
     ClosingWrites("00000016"),
     {"材料"}},
    {"PendingStockLine",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000019");
         t.showMaterial();
         t.pendingStockMaterial("SN-001", "01 翠湖花园维修仓", "1");
         CloseMaterial(t);
     },
     CloseOrder,
     Booked("00000019",
            [](const QString& o) {
                // A stock line is found by its material number, unlike the own material above,
                // which is found by name. The summary is still searched by name, so SN-001 has to
                // appear there as 水龙头.
                return Text({"SELECT count(*) FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料编号 = ?", {o, "SN-001"}}) +
                       "|" + SummaryHolds(o, "水龙头[1");
            }),
     {"1|1|1|1|1"},
     ClosingWrites("00000019"),
     {"材料"}},
};
// GoogleTest requires the names CaseName gives to be unique within one instantiation and made of
// ASCII letters, digits and underscores, so keep to that when adding a row to a table.
INSTANTIATE_TEST_SUITE_P(Closing, UnsavedWork, ::testing::ValuesIn(kClosingCases), CaseName);

// The charge panels' 保存 with the editor on the line still open.
const UnsavedCase kChargeSaveCases[] = {
    {"LabourSaveWithTheEditorOpen",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000022");
         t.showLabour();
         // The panel stays open here, unlike in the closing cases: the button under test is its
         // own 保存, pressed with the 3 still in the editor.
         t.labourCell("墙面修补", repair::kLabourQuantity, "3", false);
     },
     SaveLabour,
     [] {
         // The fee is read with the quantity because it has to follow it: 67.50 is 3 times 22.50.
         // A save that took the new quantity but kept the old fee would show 3.00 beside a
         // different amount and fail.
         QStringList lines;
         for (const QString& row : Texts({"SELECT 数量, 人工费 FROM PG维修人工费清单 WHERE 任务单编号 = ?", {"00000022"}}))
             lines << Fixed2(row.section('|', 0, 0)) + "|" + Fixed2(row.section('|', 1, 1));
         return lines;
     },
     {"3.00|67.50"},
     ClosingWrites("00000022"),
     {"人工费", "数量", "保存"}},
    {"MaterialSaveWithTheEditorOpen",
     kManager,
     [](UnsavedWork& t) {
         t.openOrder("00000016");
         t.showMaterial();
         t.materialCell("电线", repair::kMatQuantity, "6", false);
     },
     SaveMaterial,
     [] {
         // Same check for a material: 12.96 is 6 times 2.16, so the amount must be worked out from
         // the typed quantity and not from the one stored before.
         QStringList lines;
         for (const QString& row : Texts({"SELECT 数量, 金额 FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料名称 = ?",
                                          {"00000016", "电线"}}))
             lines << Plain(row.section('|', 0, 0)) + "|" + Fixed2(row.section('|', 1, 1));
         return lines;
     },
     {"6|12.96"},
     ClosingWrites("00000016"),
     {"材料", "数量", "保存"}},
};
INSTANTIATE_TEST_SUITE_P(ChargeSave, UnsavedWork, ::testing::ValuesIn(kChargeSaveCases), CaseName);

// Settings saved from an editor laid on the grid.
const UnsavedCase kSettingsCases[] = {
    {"LabourRateSaveWithTheEditorOpen",
     kManager,
     [](UnsavedWork& t) {
         t.openRates("01G");
         // Text1 is the editor laid over row 1, column 1 of the grid. The closing false leaves the
         // 50 in it, so the save has to fetch the value from the editor or refuse.
         UnsavedWork::typeInCell(t.rates->findChild<platform::FlexGrid*>("MSFlexGrid1"),
                                 t.rates->findChild<QLineEdit*>("Text1"), 1, 1, "50", false);
     },
     [](UnsavedWork& t) { testsupport::click(t.rates, "Command2"); },
     [] {
         // Only rates without an end date are read, and all of them are returned. Expecting
         // exactly one 50.00 means that a new rate stored while the old one stays open gives two
         // entries and fails.
         QStringList rates;
         for (const QString& rate :
              Texts({"SELECT 工时单价 FROM PG维修工时收费标准设置 WHERE 管理处代号 = ? AND 终止日期 IS NULL", {"01"}}))
             rates << Fixed2(rate);
         return rates;
     },
     {"50.00"},
     {"SELECT * FROM PG维修工时收费标准设置 ORDER BY ID"},
     {"工时单价", "保存"}},
    {"MaterialPriceConfirmWithTheEditorOpen",
     kOtherReceptionist,
     [](UnsavedWork& t) { t.retypePrice(1, "40"); },
     [](UnsavedWork& t) { testsupport::click(t.prices, "Command6"); },
     [] {
         // Returns every price row for this office and material, so a second row added beside the
         // old price fails as well as an unchanged one.
         QStringList prices;
         for (const QString& price :
              Texts({"SELECT 牌价 FROM PG有偿服务材料牌价 WHERE 管理处 = ? AND 材料编号 = ?", {"02", "SN-001"}}))
             prices << Plain(price);
         return prices;
     },
     {"40"},
     {"SELECT * FROM PG有偿服务材料牌价 ORDER BY ID"},
     {"牌价"}},
    {"VisitOptionSaveWithTheEditorOpen",
     kManager,
     [](UnsavedWork& t) { t.retypeFirstOption("非常准时"); },
     [](UnsavedWork& t) { testsupport::click(t.questions, "Command7"); },
     [] { return QStringList{Text({"SELECT 选项 FROM PG回访内容选项 WHERE 内容ID = ? ORDER BY ID", {1}})}; },
     {"非常准时,迟到30分钟以内,迟到30分钟以上"},
     {"SELECT * FROM PG回访内容 ORDER BY ID", "SELECT * FROM PG回访内容选项 ORDER BY ID"},
     {"选项", "保存"}},
};
INSTANTIATE_TEST_SUITE_P(Settings, UnsavedWork, ::testing::ValuesIn(kSettingsCases), CaseName);

// 立项申请's 提交 from the sheet, its boxes typed over after 修改.
// A project's term and whether it is submitted, "term|flag".
Reading ProjectTerm(const char* column, const char* value) {
    // A column name cannot be a bound parameter, so it is put into the text; the value is still
    // bound. Pass only fixed column names from this file.
    const QString sql = QStringLiteral("SELECT 工程期限, 提交审批日期 FROM 零星工程立项记录 WHERE %1 = ?").arg(column);
    const QString key = QString::fromUtf8(value);
    // Captured by value because the reading is called long after this function has returned, once
    // before the action and once after it.
    return [sql, key] {
        QStringList rows;
        // The term is the part before the first bar, the date everything after it. "35天" with a
        // date set becomes "35天|1", so the expected text does not depend on the day the test runs.
        for (const QString& row : Texts({sql, {key}}))
            rows << row.section('|', 0, 0) + "|" + Flag(row.section('|', 1) != "<null>");
        return rows;
    };
}
// Objects at namespace scope in one file are initialised in the order they are written, so this
// and kProjectWrites must stay above kProjectCases, which is built from them.
const Reading kProject = ProjectTerm("立项编号", "TJ-01(2026)-00000001");
// Besides the project itself, the approval path and the approval sheet are watched, so a refusal
// that has already laid out the approval steps is reported.
const QList<Query> kProjectWrites = {
    {"SELECT * FROM 零星工程立项记录 WHERE 立项编号 = ?", {"TJ-01(2026)-00000001"}},
    {"SELECT * FROM 零星工程审批路径 WHERE 编号 = ?", {"TJ-01(2026)-00000001"}},
    {"SELECT * FROM 零星工程审批表 WHERE 编号 = ?", {"TJ-01(2026)-00000001"}},
};
// None of these cases lists a name, so a refusal passes with whatever notice it gives, as long as
// the watched rows are unchanged.
const UnsavedCase kProjectCases[] = {
    {"SubmitWithABoxEdited",
     kOfficeHead,
     [](UnsavedWork& t) {
         t.editProject("TJ-01(2026)-00000001");
         testsupport::retype(t.application, "Text1(6)", "35天");
     },
     [](UnsavedWork& t) { t.clickLabel(projects::ApplicationLabel::Submit); },
     kProject,
     {"35天|1"},
     kProjectWrites,
     {}},
    {"SubmitWithABoxEditedAfterConfirm",
     kOfficeHead,
     [](UnsavedWork& t) {
         t.editProject("TJ-01(2026)-00000001");
         testsupport::retype(t.application, "Text1(6)", "35天");
         t.clickLabel(projects::ApplicationLabel::Confirm);
         // The sheet may or may not still be open for editing after the confirm, and the case
         // accepts both. It is reopened only if the frame is hidden, so that the next text is
         // typed into an editable sheet.
         if (!t.application->findChild<QFrame*>("Picture3")->isVisible())
             t.editProject("TJ-01(2026)-00000001");
         // Different from the confirmed 35天 on purpose: submitting the earlier value gives
         // "35天|1", which is neither what the screen shows nor a refusal.
         testsupport::retype(t.application, "Text1(6)", "40天");
     },
     [](UnsavedWork& t) { t.clickLabel(projects::ApplicationLabel::Submit); },
     kProject,
     {"40天|1"},
     kProjectWrites,
     {}},
    {"SubmitANewProjectEditedAfterConfirm",
     kOfficeHead,
     [](UnsavedWork& t) {
         // The case has no project number to look up, so the new project is read back by its name,
         // and the approval tables are watched by their row counts.
         t.confirmNewProject("单元门更换", "20天");
         testsupport::retype(t.application, "Text1(6)", "25天");
     },
     [](UnsavedWork& t) { t.clickLabel(projects::ApplicationLabel::Submit); },
     ProjectTerm("工程名称", "单元门更换"),
     {"25天|1"},
     {{"SELECT * FROM 零星工程立项记录 WHERE 工程名称 = ?", {"单元门更换"}},
      "SELECT count(*) FROM 零星工程审批路径",
      "SELECT count(*) FROM 零星工程审批表"},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Projects, UnsavedWork, ::testing::ValuesIn(kProjectCases), CaseName);

// 报修接待及派工's 管理处派工 and 提交维修中心 over the entry typed and not saved.
// The order reported by 张伟伟 and whether it is dispatched or handed over.
const Reading kReport = [] {
    // Until the edited entry is saved, no order is expected under the typed name, and the list is
    // empty. The flag is set by a nonzero 上级派工 or by a dispatch date, so one reading serves both
    // buttons: the name with "1|<null>" and the name with 0 and a date both end in "|1".
    QStringList rows;
    for (const QString& row :
         Texts({"SELECT 报修人, coalesce(上级派工, 0), 派工日期 FROM PG派工单 WHERE 报修人 = ?", {"张伟伟"}}))
        rows << row.section('|', 0, 0) + "|" +
                    Flag(row.section('|', 1, 1).toInt() != 0 || row.section('|', 2, 2) != "<null>");
    return rows;
};
// The two cases differ only in the button pressed, Command37 or Command38; the entry, the reading
// and the expected notice are the same.
const UnsavedCase kReceptionCases[] = {
    {"OfficeDispatchWithTheEntryEdited",
     kReceptionist,
     [](UnsavedWork& t) { t.editFirstReport("张伟伟"); },
     [](UnsavedWork& t) { testsupport::click(t.reception, "Command37"); },
     kReport,
     {"张伟伟|1"},
     {"SELECT * FROM PG派工单 ORDER BY ID"},
     {"任务单已修改"}},
    {"HandOverWithTheEntryEdited",
     kReceptionist,
     [](UnsavedWork& t) { t.editFirstReport("张伟伟"); },
     [](UnsavedWork& t) { testsupport::click(t.reception, "Command38"); },
     kReport,
     {"张伟伟|1"},
     {"SELECT * FROM PG派工单 ORDER BY ID"},
     {"任务单已修改"}},
};
INSTANTIATE_TEST_SUITE_P(Reception, UnsavedWork, ::testing::ValuesIn(kReceptionCases), CaseName);

// 维修中心派工处理's 派工确定 and 重新派工 over the order's corrections chosen
// and not saved by 保存修改.
const UnsavedCase kCentreCases[] = {
    {"DispatchWithACorrectionUnsaved",
     kDispatcher,
     [](UnsavedWork& t) {
         t.prepareCentreDispatch("00000160");
         // Chosen but not followed by Command23, the 保存修改 button, so the new level is only in the
         // box when the dispatch is pressed.
         testsupport::choose(t.centre, "Combo8", QStringLiteral("紧急维修"));
     },
     [](UnsavedWork& t) { testsupport::click(t.centre, "Command12"); },
     [] { return LevelDispatched("00000160"); },
     {"紧急维修|1"},
     {"SELECT * FROM PG派工单 WHERE 编号 = '00000160'"},
     {"维修等级", "保存修改", "修改"}},
    // 保存修改 over a level typed that names no item: the box shows the
    // stored level again, and the dispatch takes what it shows.
    {"DispatchAfterSavingALevelThatNamesNone",
     kDispatcher,
     [](UnsavedWork& t) {
         t.prepareCentreDispatch("00000160");
         // Typed over instead of chosen from the list, which is how the box comes to hold a text
         // that names no item.
         testsupport::retype(t.centre, "Combo8", QStringLiteral("特急"));
         testsupport::click(t.centre, "Command23");
     },
     [](UnsavedWork& t) {
         // Checked inside the action, before the dispatch, since the box is what the user goes by
         // at that moment. The stored level already equals the expected one here, so only the
         // dispatch flag separates before from after and satisfies the guard in the test body.
         EXPECT_EQ(t.centre->findChild<QComboBox*>("Combo8")->currentText(), QStringLiteral("普通维修"))
             << "the box shows a level that is not stored";
         testsupport::click(t.centre, "Command12");
     },
     [] { return LevelDispatched("00000160"); },
     {"普通维修|1"},
     {"SELECT * FROM PG派工单 WHERE 编号 = '00000160'"},
     {"维修等级", "保存修改", "修改"}},
    // Dispatched to 1004 first: the demo's dispatched orders are all accepted.
    {"ReDispatchWithACorrectionUnsaved",
     kDispatcher,
     [](UnsavedWork& t) {
         t.prepareCentreDispatch("00000160");
         // The same button does the first dispatch here and the second one in the action; what
         // differs is the order and worker set up between the two.
         testsupport::click(t.centre, "Command12");
         // Without a first dispatch to 1004 the action would be a plain dispatch and prove nothing
         // about dispatching again. The failure leaves this lambda, and the test body then stops
         // the case.
         ASSERT_EQ(rowsOf("SELECT 维修人 FROM PG派工单 WHERE 编号 = '00000160'"), QStringList{"1004"});
         t.prepareReDispatch(QStringLiteral("陈志强"), "00000160", QStringLiteral("1008"));
         // Set after the order has been prepared again, so the correction belongs to the second
         // dispatch. The reading wants both parts, "紧急维修|1008": a new worker stored with the old
         // level fails.
         testsupport::choose(t.centre, "Combo8", QStringLiteral("紧急维修"));
     },
     [](UnsavedWork& t) { testsupport::click(t.centre, "Command12"); },
     [] { return Texts({"SELECT 维修等级, 维修人 FROM PG派工单 WHERE 编号 = ?", {"00000160"}}); },
     {"紧急维修|1008"},
     {"SELECT * FROM PG派工单 WHERE 编号 = '00000160'"},
     {"维修等级", "保存修改", "修改"}},
};
INSTANTIATE_TEST_SUITE_P(Centre, UnsavedWork, ::testing::ValuesIn(kCentreCases), CaseName);

// 维修任务单回访's 确定 and 维修验收合格，结束回访！ with a free answer still in its editor.
const UnsavedCase kVisitCases[] = {
    {"VisitWithAFreeAnswerInItsEditor",
     kReceptionist,
     [](UnsavedWork& t) { t.typeFreeAnswer("还行"); },
     [](UnsavedWork& t) {
         // Two presses make up the action: Command2 on the window, then Command4 searched for
         // under Picture6, so that the panel's own button is hit. Notices from either press count,
         // and the typed answer must end up in exactly one visit record.
         testsupport::click(t.visits, "Command2");
         testsupport::click(t.visits->Picture6, "Command4");
     },
     [] { return Texts({"SELECT count(*) FROM PG维修回访记录 WHERE 选项 = ?", {"还行"}}); },
     {"1"},
     {"SELECT count(*) FROM PG维修回访记录", "SELECT ID, 是否回访 FROM PG派工单 ORDER BY ID"},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Visits, UnsavedWork, ::testing::ValuesIn(kVisitCases), CaseName);

// 保养单管理's 派单 over the sheet's boxes typed and not saved, and
// 保养计划管理's 提交审批 over a plan line typed and not confirmed.
const UnsavedCase kMaintenanceCases[] = {
    {"DispatchWithTheSheetEdited",
     kOfficeHead,
     [](UnsavedWork& t) {
         t.viewMaintenanceOrder("0201", "WBD000001");
         // This text is the one read back as 维保人; the second box adds another unsaved change to
         // the same sheet.
         testsupport::retype(t.orders, "Text1(3)", "王五");
         testsupport::retype(t.orders, "Text1(10)", "郑小军");
     },
     [](UnsavedWork& t) { testsupport::click(t.orders, "Command5"); },
     [] {
         // A dispatched sheet with the old or an empty name fails, because the name and the date
         // flag are compared as one text.
         QStringList rows;
         for (const QString& row :
              Texts({"SELECT coalesce(维保人, ''), 派单日期 FROM 设备维保单 WHERE 维保单编号 = ?", {"WBD000001"}}))
             rows << row.section('|', 0, 0) + "|" + Flag(row.section('|', 1) != "<null>");
         return rows;
     },
     {"王五|1"},
     {"SELECT * FROM 设备维保单 WHERE 维保单编号 = 'WBD000001'"},
     {"养护单已修改"}},
    {"SubmitPlanWithALineTyped",
     kOfficeHead,
     [](UnsavedWork& t) {
         t.showMonthlyPlanLine("0201");
         // Typed over the line shown in the boxes and left unconfirmed, so the plan's stored fee
         // is still the earlier one when 提交审批 is pressed.
         testsupport::retype(t.plans, "Text3", "150");
     },
     [](UnsavedWork& t) { testsupport::click(t.plans, "Command5"); },
     [] {
         // Plans and their lines are in separate tables, so each plan found is read first and its
         // fees are then fetched by plan number. A plan with fees 150 and 80 would read
         // "150,80|1"; the expected "150|1" therefore demands one plan with a single line.
         QStringList rows;
         for (const QString& plan : Texts(
                  {"SELECT 计划编号, 提交日期 FROM 设备年度维护计划 WHERE 部门 = ? AND Serial_number = ?", {"0201", 3}})) {
             QStringList fees;
             for (const QString& fee :
                  Texts({"SELECT 费用 FROM 设备年度养护计划详细 WHERE 计划编号 = ? ORDER BY ID", {plan.section('|', 0, 0)}}))
                 fees << Plain(fee);
             rows << fees.join(',') + "|" + Flag(plan.section('|', 1) != "<null>");
         }
         return rows;
     },
     {"150|1"},
     {"SELECT * FROM 设备年度维护计划 ORDER BY 计划编号", "SELECT * FROM 设备年度养护计划详细 ORDER BY ID",
      "SELECT * FROM 设备养护计划审批 ORDER BY 计划编号, 环节"},
     {"维保计划已修改"}},
};
INSTANTIATE_TEST_SUITE_P(Maintenance, UnsavedWork, ::testing::ValuesIn(kMaintenanceCases), CaseName);

// 文件起草's 保存草稿 and 发送 over a step changed in its panel and not
// confirmed, or a post picked to add and not added.
// The steps of the draft titled `title` in their order, "post:主送,…".
Reading DraftPath(const char* title) {
    // The title is turned into a QString and captured by value, so the reading does not depend on
    // the caller's pointer when it runs later.
    const QString t = QString::fromUtf8(title);
    return [t] {
        QStringList steps;
        for (const QString& row : Texts({"SELECT p.岗位, p.是否主送 FROM XZ文件流转路径 p JOIN XZ文件记录 r"
                                         " ON r.UniqueID = p.文件ID WHERE r.文件标题 = ? ORDER BY p.顺序",
                                         {t}}))
            steps << row.section('|', 0, 0) + ":" + row.section('|', 1, 1);
        // The steps are joined into one entry, so the list has one element even with no steps: a
        // draft not yet saved reads as an empty string and differs from "010202:1". A leftover old
        // step beside the changed one would add a comma and fail.
        return QStringList{steps.join(',')};
    };
}
// How many steps of the draft titled `title` go to `post`.
Reading DraftPost(const char* title, const char* post) {
    const QString t = QString::fromUtf8(title);
    const QString p = QString::fromUtf8(post);
    return [t, p] {
        // A count query returns a row even if the draft does not exist, so an unsaved draft reads
        // 0. The expected 1 also rules out the post being added twice.
        return Texts({"SELECT count(*) FROM XZ文件流转路径 p JOIN XZ文件记录 r ON r.UniqueID = p.文件ID"
                      " WHERE r.文件标题 = ? AND p.岗位 = ?",
                      {t, p}});
    };
}
// The routing rows are compared in full and the drafts by number, so a refusal must neither create
// a draft nor touch a step.
const QList<Query> kDraftWrites = {"SELECT count(*) FROM XZ文件记录", "SELECT * FROM XZ文件流转路径 ORDER BY ID"};
void SaveDraft(UnsavedWork& t) { testsupport::click(t.drafts, "Label4(1)"); }
void SendDraft(UnsavedWork& t) { testsupport::click(t.drafts, "Label4(2)"); }
// Two kinds of unfinished work, a changed step and a picked post, are each tried with saving and
// with sending, because either button could leave the work behind.
const UnsavedCase kDraftCases[] = {
    {"SaveDraftWithAStepUnconfirmed",
     kManager,
     [](UnsavedWork& t) {
         t.draftWithRouting(QStringLiteral("水泵房整改"));
         // Needs the routing from the line above, since it changes a step that must already be
         // there; it stops short of confirming the change.
         t.changeFirstStep();
     },
     SaveDraft,
     DraftPath("水泵房整改"),
     {"010202:1"},
     kDraftWrites,
     {"流转环节信息已修改"}},
    {"SendDraftWithAStepUnconfirmed",
     kManager,
     [](UnsavedWork& t) {
         t.draftWithRouting(QStringLiteral("水泵房整改"));
         t.changeFirstStep();
     },
     SendDraft,
     DraftPath("水泵房整改"),
     {"010202:1"},
     kDraftWrites,
     {"流转环节信息已修改"}},
    {"SaveDraftWithAPostNotAdded",
     kManager,
     [](UnsavedWork& t) {
         t.draftWithRouting(QStringLiteral("水泵房整改"));
         // Picks the post without adding it, so the draft's path does not contain it yet. The
         // reading therefore counts steps for 010101 instead of listing the path.
         t.pickPost("0101", "010101");
     },
     SaveDraft,
     DraftPost("水泵房整改", "010101"),
     {"1"},
     kDraftWrites,
     {"指定流转环节尚未添加"}},
    {"SendDraftWithAPostNotAdded",
     kManager,
     [](UnsavedWork& t) {
         t.draftWithRouting(QStringLiteral("水泵房整改"));
         t.pickPost("0101", "010101");
     },
     SendDraft,
     DraftPost("水泵房整改", "010101"),
     {"1"},
     kDraftWrites,
     {"指定流转环节尚未添加"}},
};
INSTANTIATE_TEST_SUITE_P(Drafts, UnsavedWork, ::testing::ValuesIn(kDraftCases), CaseName);

// 其他记录's 保存 of a new last row while another row is current, and with
// the file chosen in the file panel left open.
// The other record `name` of TJ-03(2026)-00000203: "name|recorder|file|bytes of the file".
Reading OtherRecord(const char* name) {
    const QString n = QString::fromUtf8(name);
    return [n] {
        const QVariantList key{"TJ-03(2026)-00000203", n};
        QStringList rows = Texts({"SELECT 记录名称, 记录人, coalesce(记录文件名, '') FROM 零星工程其他记录"
                                  " WHERE 工程编号 = ? AND 记录名称 = ?",
                                  key});
        // The file content is fetched by a query of its own, so a bar inside it cannot be mistaken
        // for a column separator.
        const QStringList files =
            Texts({"SELECT 记录内容 FROM 零星工程其他记录 WHERE 工程编号 = ? AND 记录名称 = ?", key});
        // Pairs the rows of the two queries by position and stops at the shorter list. A null
        // content counts as 0, so an entry without a file ends in "||0". The size is that of the
        // text read back, which equals the byte count for the plain ASCII file used here.
        for (qsizetype i = 0; i < rows.size() && i < files.size(); ++i)
            rows[i] += "|" + QString::number(files[i] == "<null>" ? 0 : files[i].size());
        return rows;
    };
}
const QList<Query> kOtherRecordWrites = {"SELECT * FROM 零星工程其他记录 ORDER BY ID"};
void SaveOtherRecord(UnsavedWork& t) { t.transactionLabel(projects::transactions_labels::kSaveOtherRecord); }
const UnsavedCase kOtherRecordCases[] = {
    {"SaveOtherRecordFromASavedRow",
     kManager,
     [](UnsavedWork& t) {
         t.newOtherRecord("TJ-03(2026)-00000203", QStringLiteral("周报"), QStringLiteral("张伟"));
         // Moves the current row away from the new last one. A save that takes only the current
         // row would store nothing new and leave the typed record behind.
         testsupport::click(t.transactions, "MSFlexGrid6(3)", 1, 3);
     },
     SaveOtherRecord,
     OtherRecord("周报"),
     {"周报|张伟||0"},
     kOtherRecordWrites,
     {"记录"}},
    {"SaveOtherRecordWithTheFilePanelOpen",
     kManager,
     [](UnsavedWork& t) {
         t.newOtherRecord("TJ-03(2026)-00000203", QStringLiteral("验收单"), QStringLiteral("李娜"));
         // The box gets the full path, while the expected record holds just 报告.pdf, so the folder
         // must be dropped when the file is stored.
         const QString report = t.work.filePath(QStringLiteral("报告.pdf"));
         QFile file(report);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // Eleven characters, which is where the 11 in the expected "报告.pdf|11" comes from; change
         // both together.
         file.write("%PDF report");
         // Closing writes out the buffered bytes. Left open, the file could still look empty to
         // the window that reads it.
         file.close();
         platform::FlexGrid* records = t.transactions->findChild<platform::FlexGrid*>("MSFlexGrid6(3)");
         // The new record is the last row, so its index is taken from the grid instead of being
         // fixed. It has to be current before the file link is pressed, for the panel to belong to
         // it.
         testsupport::click(t.transactions, "MSFlexGrid6(3)", records->rows() - 1, 5);
         t.transactionLabel(projects::transactions_labels::kRecordFileLink);
         testsupport::retype(t.transactions, "Text11", report);
     },
     SaveOtherRecord,
     OtherRecord("验收单"),
     {"验收单|李娜|报告.pdf|11"},
     kOtherRecordWrites,
     {"文件"}},
};
INSTANTIATE_TEST_SUITE_P(OtherRecords, UnsavedWork, ::testing::ValuesIn(kOtherRecordCases), CaseName);

// The equipment record's 保存 with its name typed and a contractor or
// monitoring-item entry, shown and edited or new and typed, not confirmed in
// its panel.
const QList<Query> kPumpWrites = {"SELECT * FROM 设备 WHERE 编号 = 'SB-01'",
                                 "SELECT * FROM 设备保养单位 WHERE 设备编号 = 'SB-01'",
                                 "SELECT * FROM 设备监控项目 WHERE 设备编号 = 'SB-01'"};
// The pump's name typed, its panel opened by `opener` (and a new entry begun
// by `add`, if given), `typed` typed over `box`; `stored` counts the rows
// of `table` that hold it as its `column`.
UnsavedCase PumpCase(const char* name, const char* opener, const char* add, const char* box, const char* typed,
                     const char* table, const char* column, const char* message) {
    // The lambdas keep the plain character pointers, so the arguments must outlive the table: pass
    // string literals, not the data of a temporary string.
    return {name,
            kOfficeHead,
            [=](UnsavedWork& t) {
                t.viewPumpRecord(QStringLiteral("主泵"));
                testsupport::click(t.record, opener);
                // Null means the entry already shown is edited; otherwise this button begins a new
                // one first, and the text then goes into its empty boxes.
                if (add)
                    testsupport::click(t.record, add);
                testsupport::retype(t.record, box, QString::fromUtf8(typed));
                // Makes sure the box really took the text. If it were cut short or rejected, the
                // save would be judged on an entry that was never on the screen.
                ASSERT_EQ(t.record->findChild<QLineEdit*>(box)->text(), QString::fromUtf8(typed));
            },
            [](UnsavedWork& t) { testsupport::click(t.record, "Command1"); },
            [table, column, typed] {
                // Table and column come from the case and cannot be bound, so they go into the
                // text; the typed value is bound.
                const QString holding = QStringLiteral("SELECT count(*) FROM %1 WHERE 设备编号 = ? AND %2 = ?")
                                            .arg(QString::fromUtf8(table), QString::fromUtf8(column));
                // "主泵|1" needs both halves: the new name on the record and exactly one entry row
                // with the typed text. The name alone reads "主泵|0" and fails.
                return QStringList{Text({"SELECT 名称 FROM 设备 WHERE 编号 = ?", {"SB-01"}}) + "|" +
                                   Text({holding, {"SB-01", QString::fromUtf8(typed)}})};
            },
            {"主泵|1"},
            kPumpWrites,
            {QString::fromUtf8(message)}};
}
// Contractors use Command5 and the Text4 boxes, monitoring items Command6 and Text5. Each is tried
// with an edited entry and with a new one begun by Command8 or Command9.
const UnsavedCase kRecordCases[] = {
    PumpCase("SaveRecordWithAContractorEntryEdited", "Command5", nullptr, "Text4(3)", "0755-1234", "设备保养单位",
             "联系方法", "保养单位信息已修改"),
    PumpCase("SaveRecordWithANewContractorTyped", "Command5", "Command8", "Text4(0)", "安达机电", "设备保养单位",
             "保养单位", "保养单位信息已修改"),
    PumpCase("SaveRecordWithAMonitoringEntryEdited", "Command6", nullptr, "Text5(0)", "油温", "设备监控项目", "监控项目",
             "设备、设施监控项目信息已修改"),
    PumpCase("SaveRecordWithANewMonitoringItemTyped", "Command6", "Command9", "Text5(0)", "油温", "设备监控项目",
             "监控项目", "设备、设施监控项目信息已修改"),
};
INSTANTIATE_TEST_SUITE_P(EquipmentRecord, UnsavedWork, ::testing::ValuesIn(kRecordCases), CaseName);

// 项目确认's 确定 in the print panel over the sheet typed after 打印输出.
const UnsavedCase kConfirmationCases[] = {
    {"IssueSheetEditedAfterItWasHandedOn",
     kManager,
     [](UnsavedWork& t) {
         t.printNewSheet(QStringLiteral("土建维修"), "TJ-01(2026)-00000101", QStringLiteral("门禁确认单"));
         // Typed after the sheet was printed, so what was handed on and what the screen shows now
         // differ. The confirming button must not keep the earlier budget without saying so.
         testsupport::retype(t.confirmation, "Text2(5)", "600");
     },
     [](UnsavedWork& t) { testsupport::click(t.confirmation, "Command5(1)"); },
     [] {
         // Joins the sheet to its project because the budget is held in both; the expected
         // "600|门禁确认单.docx|600" fails if just one of them takes the new amount. With no sheet
         // stored the join gives no row.
         QStringList rows;
         for (const QString& row : Texts({"SELECT s.预算, coalesce(s.文件名, ''), p.预算金额 FROM 零星工程确认单 s"
                                          " JOIN 零星工程立项记录 p ON p.立项编号 = s.工程编号 WHERE s.工程编号 = ?",
                                          {"TJ-01(2026)-00000101"}}))
             rows << QString(row).replace("<null>", "");
         return rows;
     },
     {"600|门禁确认单.docx|600"},
     {"SELECT * FROM 零星工程确认单 WHERE 工程编号 = 'TJ-01(2026)-00000101'",
      "SELECT * FROM 零星工程资金 ORDER BY ID",
      "SELECT * FROM 零星工程立项记录 WHERE 立项编号 = 'TJ-01(2026)-00000101'"},
     {"预算"}},
};
INSTANTIATE_TEST_SUITE_P(Confirmation, UnsavedWork, ::testing::ValuesIn(kConfirmationCases), CaseName);

}  // namespace
}  // namespace unsavedwork
