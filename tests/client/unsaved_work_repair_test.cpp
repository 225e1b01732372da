// The repair windows' actions over work picked or typed and not stored: an
// office or a piece of equipment picked from a list or a tree, a correction
// typed right after a save, a conclusion or a note typed, an option, a
// visitor or another sheet picked.
#include <QPointer>
#include <QRegularExpression>

#include "repair/closing/closing_list.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/orders/order_list.h"
#include "repair/visits/completion_confirmation_list.h"
#include "repair/visits/completion_confirmation_window.h"
#include "repair/worker_load.h"
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

using testsupport::choose;
using testsupport::click;
using testsupport::retype;

// ---- 报修接待及派工

// A new report of `reporter` in area 西区, its office picked from the
// entry's list and its address typed, not saved.
void NewReport(UnsavedWork& t, const QString& office, const QString& reporter) {
    t.reception = t.open<repair::frm报修接待>();
    choose(t.reception, "Combo9", "002 西区");
    click(t.reception, "Command42");
    choose(t.reception, "Combo10", office);
    choose(t.reception, "Combo4", "业户报修");
    choose(t.reception, "Combo5", "电话");
    retype(t.reception, "Text7(1)", "华茂商业广场A座105");
    retype(t.reception, "Text7(2)", reporter);
    choose(t.reception, "Combo7", "001 厨房");
    choose(t.reception, "Combo1", "自用部位");
    retype(t.reception, "Text7(10)", "水管漏水");
    choose(t.reception, "Combo6", "普通维修");
    choose(t.reception, "Combo2", "001 水电维修");
    choose(t.reception, "Combo11", "上午");
}
void SaveReport(UnsavedWork& t) { click(t.reception, "Command29"); }
void HandOverReport(UnsavedWork& t) { click(t.reception, "Command38"); }

// The report of 林小华 saved under 华茂商业广场, its content corrected after.
void CorrectAfterSave(UnsavedWork& t) {
    NewReport(t, "03 华茂商业广场", "林小华");
    SaveReport(t);
    ASSERT_EQ(Texts({"SELECT 报修内容 FROM PG派工单 WHERE 报修人 = ?", {"林小华"}}), QStringList{"水管漏水"});
    retype(t.reception, "Text7(10)", "水管漏水，已关总阀");
}
// 林小华's report: "office|content|handed over or dispatched".
QStringList LinsReport() {
    QStringList rows;
    for (const QString& row : Texts({"SELECT 管理处, 报修内容, coalesce(上级派工, 0), 派工日期 FROM PG派工单"
                                     " WHERE 报修人 = ?",
                                     {"林小华"}}))
        rows << row.section('|', 0, 1) + "|" +
                    Flag(row.section('|', 2, 2).toInt() != 0 || row.section('|', 3, 3) != "<null>");
    return rows;
}

// The order given a 喷淋泵: "equipment|handed over or dispatched".
QStringList PumpOrder() {
    QStringList rows;
    for (const QString& row : Texts({"SELECT 设备ID, coalesce(上级派工, 0), 派工日期 FROM PG派工单"
                                     " WHERE 设备ID IN ('A-001-B', 'A-002-B')"}))
        rows << row.section('|', 0, 0) + "|" +
                    Flag(row.section('|', 1, 1).toInt() != 0 || row.section('|', 2, 2) != "<null>");
    return rows;
}

// The first order of the list given 喷淋泵 A-001-B and saved, then the other
// 喷淋泵, A-002-B, picked from the equipment tree.
void PickSameNamedEquipment(UnsavedWork& t) {
    t.editFirstReport(QStringLiteral("张伟伟"));
    choose(t.reception, "Combo2", "001 水电维修");
    for (const char* key : {"SA-001-B", "SA-002-B"}) {
        click(t.reception, "Command25");
        testsupport::clickNode(t.reception, "TreeView2", key);
        ASSERT_EQ(testsupport::shownText(t.reception, "Text7(6)"), "喷淋泵");
        if (QByteArray(key) == "SA-001-B") {
            SaveReport(t);
            ASSERT_EQ(PumpOrder(), QStringList{"A-001-B|0"});
        }
    }
}
// The first order of the list dispatched to the first worker offered, then
// taken up again from that worker's orders for 重新派工, its reporter typed over.
QString gRedispatched;
void RetypeOnRedispatch(UnsavedWork& t) {
    t.reception = t.open<repair::frm报修接待>();
    testsupport::doubleClick(t.reception, "MSFlexGrid1", 1, 2);
    gRedispatched = testsupport::shownText(t.reception, "Text7(0)");
    choose(t.reception, "Combo2", "001 水电维修");
    SaveReport(t);
    click(t.reception, "Command35");
    const QStringList workers = testsupport::listTexts(UnsavedWork::child<QListWidget>(t.reception, "List3"));
    ASSERT_FALSE(workers.isEmpty()) << "no worker to dispatch to";
    testsupport::clickItem(t.reception, "List3", workers.first());
    click(t.reception, "Command1");
    click(t.reception, "Command37");
    ASSERT_EQ(Texts({"SELECT count(*) FROM PG派工单 WHERE 编号 = ? AND 派工日期 IS NOT NULL", {gRedispatched}}),
              QStringList{"1"});
    click(t.reception, "Command5");
    auto* load = UnsavedWork::child<repair::WorkerLoadPanel>(t.reception, "Picture12");
    const QString worker = workers.first().section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 1);
    testsupport::doubleClickCell(load->MSFlexGrid2, UnsavedWork::rowOf(load->MSFlexGrid2, 1, worker), 1);
    auto* orders = UnsavedWork::child<repair::WorkerOrdersPanel>(t.reception, "Picture13");
    testsupport::clickCell(orders->MSFlexGrid3, UnsavedWork::rowOf(orders->MSFlexGrid3, 1, gRedispatched), 8);
    ASSERT_EQ(UnsavedWork::button(t.reception, "Command37")->text(), "重新派工");
    retype(t.reception, "Text7(2)", "张伟伟");
}

const QList<Query> kOrders = {"SELECT * FROM PG派工单 ORDER BY ID"};

const UnsavedCase kReceptionPickCases[] = {
    {"SaveANewReportUnderAPickedOffice",
     kManager,
     [](UnsavedWork& t) { NewReport(t, "03 华茂商业广场", "林小华"); },
     SaveReport,
     [] {
         return Texts({"SELECT 管理处 FROM PG派工单 WHERE 报修人 = ?", {"林小华"}});
     },
     {"03"},
     kOrders,
     {"管理处"}},
    {"SaveACorrectionTypedRightAfterASave",
     kManager,
     CorrectAfterSave,
     SaveReport,
     LinsReport,
     {"03|水管漏水，已关总阀|0"},
     kOrders,
     {"报修内容"}},
    {"HandOverACorrectionTypedRightAfterASave",
     kManager,
     CorrectAfterSave,
     HandOverReport,
     LinsReport,
     {"03|水管漏水，已关总阀|1"},
     kOrders,
     {"任务单已修改"}},
    {"SaveASameNamedEquipmentPick",
     kReceptionist,
     PickSameNamedEquipment,
     SaveReport,
     PumpOrder,
     {"A-002-B|0"},
     kOrders,
     {"设备"}},
    {"HandOverASameNamedEquipmentPick",
     kReceptionist,
     PickSameNamedEquipment,
     HandOverReport,
     PumpOrder,
     {"A-002-B|1"},
     kOrders,
     {"任务单已修改"}},
    {"RedispatchWithTheReporterTyped",
     kReceptionist,
     RetypeOnRedispatch,
     [](UnsavedWork& t) { click(t.reception, "Command37"); },
     [] {
         return Texts({"SELECT 报修人, 处理状态 FROM PG派工单 WHERE 编号 = ?", {gRedispatched}})
             .replaceInStrings(QRegularExpression("\\|重派工.*"), "|重派工");
     },
     {"张伟伟|重派工"},
     kOrders,
     {"任务单已修改"}},
};
INSTANTIATE_TEST_SUITE_P(ReceptionPicks, UnsavedWork, ::testing::ValuesIn(kReceptionPickCases), CaseName);

// ---- 维修中心派工处理: a correction picked and saved by 保存修改, and one
// picked right after it.

const QList<Query> kCentreOrder = {"SELECT * FROM PG派工单 WHERE 编号 = '00000160'"};
const UnsavedCase kCentreSaveCases[] = {
    {"SaveALevelPicked",
     kDispatcher,
     [](UnsavedWork& t) {
         t.prepareCentreDispatch("00000160");
         choose(t.centre, "Combo8", QStringLiteral("紧急维修"));
     },
     [](UnsavedWork& t) { click(t.centre, "Command23"); },
     [] { return LevelDispatched("00000160"); },
     {"紧急维修|0"},
     kCentreOrder,
     {"维修等级"}},
    {"DispatchALevelPickedRightAfterASave",
     kDispatcher,
     [](UnsavedWork& t) {
         t.prepareCentreDispatch("00000160");
         choose(t.centre, "Combo8", QStringLiteral("紧急维修"));
         click(t.centre, "Command23");
         ASSERT_EQ(LevelDispatched("00000160"), QStringList{"紧急维修|0"});
         choose(t.centre, "Combo8", QStringLiteral("普通维修"));
     },
     [](UnsavedWork& t) { click(t.centre, "Command12"); },
     [] { return LevelDispatched("00000160"); },
     {"普通维修|1"},
     kCentreOrder,
     {"保存修改"}},
};
INSTANTIATE_TEST_SUITE_P(CentreSaves, UnsavedWork, ::testing::ValuesIn(kCentreSaveCases), CaseName);

// ---- 维修工作联系单处理: the decisions over the conclusion typed, and on a
// sheet picked after another.

repair::frm维修工作联系单处理* Sheets(UnsavedWork&) { return app::defaultInstance<repair::frm维修工作联系单处理>(); }
// The pending sheets of every area, the sheet `no` opened by its 处理 and
// `conclusion` typed.
void TypeConclusion(UnsavedWork& t, const QString& no, const QString& conclusion) {
    auto* w = t.open<repair::frm维修工作联系单处理>();
    if (UnsavedWork::grid(w, "MSFlexGrid1")->rows() < 2) {
        for (const QString& area : testsupport::listTexts(UnsavedWork::child<QListWidget>(w, "List1")))
            testsupport::tickItem(w, "List1", area);
        click(w, "Label3");
    }
    const int row = UnsavedWork::rowOf(UnsavedWork::grid(w, "MSFlexGrid1"), repair::kSheetColNo, no);
    ASSERT_GT(row, 0);
    click(w, "MSFlexGrid1", row, repair::kSheetColAction);
    ASSERT_TRUE(UnsavedWork::child<QFrame>(w, "Picture7")->isVisible());
    retype(w, "Text3(16)", conclusion);
}
// Each pending demo sheet: "sheet|conclusion|its follow-up order's decision".
QStringList Decisions() {
    return Texts(
        {"SELECT s.联系单编号, s.处理结果, o.联系单处理结果 FROM PG工作联系单 s"
         " JOIN PG派工单 o ON o.联系单编号 = s.联系单编号"
         " WHERE s.联系单编号 IN ('LXD00000101', 'LXD00000103') ORDER BY s.联系单编号"});
}
const QList<Query> kSheetWrites = {"SELECT * FROM PG工作联系单 ORDER BY ID",
                                   "SELECT ID, 联系单处理日期, 联系单处理结果 FROM PG派工单 ORDER BY ID"};
const UnsavedCase kContactSheetCases[] = {
    {"DispatchWithTheConclusionTyped",
     kManager,
     [](UnsavedWork& t) { TypeConclusion(t, "LXD00000101", "楼上业主已同意，次日施工"); },
     [](UnsavedWork& t) { click(Sheets(t), "Command9"); },
     Decisions,
     {"LXD00000101|楼上业主已同意，次日施工|派工", "LXD00000103|<null>|<null>"},
     kSheetWrites,
     {"处理结论"}},
    {"VoidWithTheConclusionTyped",
     kManager,
     [](UnsavedWork& t) { TypeConclusion(t, "LXD00000101", "业主放弃维修"); },
     [](UnsavedWork& t) { click(Sheets(t), "Command7"); },
     Decisions,
     {"LXD00000101|业主放弃维修|作废", "LXD00000103|<null>|<null>"},
     kSheetWrites,
     {"处理结论"}},
    {"DispatchASheetPickedAfterAnother",
     kManager,
     [](UnsavedWork& t) {
         TypeConclusion(t, "LXD00000101", "楼上业主已同意，次日施工");
         // The first conclusion dropped (否) as another sheet is picked.
         t.gateAnswer = platform::MsgAnswer::No;
         TypeConclusion(t, "LXD00000103", "配件已到");
         t.gateAnswer = platform::MsgAnswer::Yes;
     },
     [](UnsavedWork& t) { click(Sheets(t), "Command9"); },
     Decisions,
     {"LXD00000101|<null>|<null>", "LXD00000103|配件已到|派工"},
     kSheetWrites,
     {"处理结论"}},
};
INSTANTIATE_TEST_SUITE_P(ContactSheets, UnsavedWork, ::testing::ValuesIn(kContactSheetCases), CaseName);

// ---- 维修任务单完成确认: 确认 over the note typed, also after another order was picked.

repair::frm维修服务任务单确认* Confirmations(UnsavedWork&) {
    return app::defaultInstance<repair::frm维修服务任务单确认>();
}
// The orders whose sheets the work showed, and the one shown last.
QStringList gShown;
QString gNoted;
// The list's order of `row` picked, its sheet shown by 详细 and `note` typed.
void TypeNote(UnsavedWork& t, int row, const QString& note) {
    auto* w = t.open<repair::frm维修服务任务单确认>();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    ASSERT_GT(list->rows(), row) << "too few orders wait for their confirmation";
    click(w, "MSFlexGrid1", row, 1);
    gNoted = list->textMatrix(row, repair::kConfirmColNumber);
    if (row == 1)
        gShown.clear();
    gShown << gNoted;
    click(w, "Command3");
    retype(w, "Text1", note);
}
// Those of the orders shown that are confirmed: "the one shown last or another|note".
QStringList Confirmed() {
    QStringList rows;
    for (const QString& number : gShown)
        for (const QString& note :
             Texts({"SELECT 确认情况 FROM PG派工单 WHERE 编号 = ? AND 确认时间 IS NOT NULL", {number}}))
            rows << (number == gNoted ? QStringLiteral("noted|") : QStringLiteral("another|")) + note;
    return rows;
}
void Confirm(UnsavedWork& t) { click(Confirmations(t)->Picture1, "Command1"); }
const QList<Query> kConfirmations = {"SELECT ID, 确认人, 确认时间, 确认情况 FROM PG派工单 ORDER BY ID"};
const UnsavedCase kConfirmationCases[] = {
    {"ConfirmWithTheNoteTyped",
     kOfficeHead,
     [](UnsavedWork& t) { TypeNote(t, 1, "已电话回访，业主满意"); },
     Confirm,
     Confirmed,
     {"noted|已电话回访，业主满意"},
     kConfirmations,
     {"回访"}},
    {"ConfirmAnOrderPickedAfterAnother",
     kOfficeHead,
     [](UnsavedWork& t) {
         TypeNote(t, 1, "已电话回访，业主满意");
         // The first note dropped (否) as another order is picked.
         t.gateAnswer = platform::MsgAnswer::No;
         TypeNote(t, 2, "已上门回访");
         t.gateAnswer = platform::MsgAnswer::Yes;
     },
     Confirm,
     Confirmed,
     {"noted|已上门回访"},
     kConfirmations,
     {"回访"}},
};
INSTANTIATE_TEST_SUITE_P(CompletionConfirmation, UnsavedWork, ::testing::ValuesIn(kConfirmationCases), CaseName);

// ---- 维修任务单回访: the visit ended over an option, a visitor or a way of
// visiting picked, and turned into a rework order over the reason typed.

// The order the visit entry is for.
QString gVisited;
// The first order of the visit list opened on its entry panel.
void OpenVisitEntry(UnsavedWork& t) {
    t.visits = t.open<repair::frm报修回访>();
    platform::FlexGrid* list = t.grid(t.visits, "MSFlexGrid1");
    ASSERT_GT(list->rows(), 1) << "no order waits for its visit";
    testsupport::clickCell(list, 1, 1);
    testsupport::doubleClickCell(list, 1, 1);
    gVisited = t.visits->Picture1->Text8[0]->text();
    click(t.visits->Picture1, "Command5");
}
// The last option of the first question picked in the questionnaire.
void PickLastOption(UnsavedWork& t) {
    OpenVisitEntry(t);
    ASSERT_GT(t.visits->MSFlexGrid2->rows(), 1) << "no question";
    click(t.visits->Picture2, "MSFlexGrid2", t.visits->questionnaire().lastRow(1), repair::kQuestionAnswer);
}
void EndVisit(UnsavedWork& t) {
    click(t.visits, "Command2");
    click(t.visits->Picture6, "Command4");
}
// The visited order's visitor and way, once visited: "visitor|way".
QStringList Visited() {
    return Texts({"SELECT 回访人, 回访方式 FROM PG派工单 WHERE 编号 = ? AND 是否回访 = 1", {gVisited}});
}
const QList<Query> kVisitWrites = {"SELECT count(*) FROM PG维修回访记录",
                                   "SELECT ID, 是否回访, 回访人, 回访方式 FROM PG派工单 ORDER BY ID"};
const UnsavedCase kVisitPickCases[] = {
    {"EndVisitWithAnOptionPicked",
     kReceptionist,
     PickLastOption,
     EndVisit,
     [] {
         return Texts(
             {"SELECT count(*) FROM PG维修回访记录 WHERE 任务单编号 = ? AND 选项 = ?", {gVisited, "迟到30分钟以上"}});
     },
     {"1"},
     kVisitWrites,
     {}},
    {"EndVisitWithTheVisitorAndTheWayPicked",
     kReceptionist,
     [](UnsavedWork& t) {
         OpenVisitEntry(t);
         choose(t.visits, "Combo1", "李明华");
         click(t.visits, "Option1(1)");
     },
     EndVisit,
     Visited,
     {"李明华|上门回访"},
     kVisitWrites,
     {}},
    {"ReworkWithTheReasonTyped",
     kReceptionist,
     [](UnsavedWork& t) {
         OpenVisitEntry(t);
         click(t.visits, "Command2");
         retype(t.visits, "Text10", "墙面仍渗水");
     },
     [](UnsavedWork& t) { click(t.visits->Picture6, "Command13"); },
     [] {
         return Texts(
             {"SELECT o.验收不合格原因, count(r.ID) FROM PG派工单 o LEFT JOIN PG派工单 r ON r.原任务单编号 = o.编号"
              " WHERE o.编号 = ? AND o.是否回访 = 1 GROUP BY o.编号, o.验收不合格原因",
              {gVisited}});
     },
     {"墙面仍渗水|1"},
     {"SELECT count(*) FROM PG维修回访记录", "SELECT * FROM PG派工单 ORDER BY ID"},
     {}},
};
INSTANTIATE_TEST_SUITE_P(VisitPicks, UnsavedWork, ::testing::ValuesIn(kVisitPickCases), CaseName);

// ---- The gate before work is left: each action that replaces, hides or
// closes a repair window's unsaved work asks first. 是 stores the screen as
// the window's save does (or says what to do first where no save takes the
// work), 否 drops it and goes on, 取消 stays with the typing; the same
// action with nothing typed, or right after a save, asks nothing.

enum class Reply { Yes, No, Cancel, Untyped, AfterSave };

struct GateCase {
    const char* name;
    QStringList login;
    // Opens the window on a record and returns it.
    std::function<QWidget*()> open;
    // Types or picks the work into it.
    std::function<void(QWidget*)> type;
    // The window's own save of that work, when it has one.
    std::function<void(QWidget*)> save;
    // The action that would leave the work.
    std::function<void(QWidget*)> action;
    const char* question;
    // What 是 or the save says once stored (prefixes, in order), or, where
    // no save takes the work, the refusal that 是 gets.
    QStringList notices;
    bool refused;
    // The rows the work changes, as stored now and as the typing stores them.
    Reading stored;
    QStringList typed;
    // What the window shows of the typing, and what the typing reads.
    std::function<QString(QWidget*)> shown;
    const char* typing;
    // Whether the action went where the user asked.
    std::function<bool(QWidget*)> wentOn;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Reply r, std::ostream* os) { *os << int(r); }

class RepairGate : public testsupport::WindowTest, public ::testing::WithParamInterface<std::tuple<GateCase, Reply>> {
protected:
    RepairGate() : WindowTest(QString(), /*withDemo=*/true) {
        const QDateTime now = QDateTime::currentDateTime();
        clock.set(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    }
    void SetUp() override {
        login(std::get<0>(GetParam()).login);
        WindowTest::SetUp();
    }
};

QString gGateOrder;  // the order the record opened is
bool Shown(QWidget* w, const char* panel) { return UnsavedWork::child<QWidget>(w, panel)->isVisible(); }
QString Box(QWidget* w, const char* box) { return testsupport::shownText(w, box); }
int Row(QWidget* w, const char* grid) { return UnsavedWork::grid(w, grid)->row(); }

// 报修接待及派工: the list's first order opened, as 李明华.
QWidget* ReceptionOnFirstOrder() {
    auto* w = app::showDefault<repair::frm报修接待>();
    QApplication::processEvents();
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 2);
    gGateOrder = Box(w, "Text7(0)");
    return w;
}
QStringList Reporter() { return Texts({"SELECT 报修人 FROM PG派工单 WHERE 编号 = ?", {gGateOrder}}); }
GateCase ReceptionCase(const char* name, std::function<void(QWidget*)> action, std::function<bool(QWidget*)> wentOn) {
    return {name,
            kManager,
            ReceptionOnFirstOrder,
            [](QWidget* w) {
                // The demo orders lack a category, which a save asks for.
                choose(w, "Combo2", "001 水电维修");
                retype(w, "Text7(2)", "张伟伟");
            },
            [](QWidget* w) { click(w, "Command29"); },
            std::move(action),
            "任务单已修改，是否保存？",
            {"任务单【"},
            false,
            Reporter,
            {"张伟伟"},
            [](QWidget* w) { return Shown(w, "Picture7") ? Box(w, "Text7(2)") : QString(); },
            "张伟伟",
            std::move(wentOn)};
}

// 报修接待及派工: a new report started by 新增报修 above the list of 西区.
QWidget* ReceptionOnNewReport() {
    auto* w = app::showDefault<repair::frm报修接待>();
    QApplication::processEvents();
    choose(w, "Combo9", "002 西区");
    click(w, "Command42");
    return w;
}
QStringList LinsContent() { return Texts({"SELECT 报修内容 FROM PG派工单 WHERE 报修人 = ?", {"林小华"}}); }

// 报修接待及派工: the list's dispatched orders too, and the first of them that
// is neither closed, voided nor held by a contact sheet opened. 保存 does
// not take its boxes.
int gGateRow = -1;
QWidget* ReceptionOnDispatchedOrder() {
    auto* w = app::showDefault<repair::frm报修接待>();
    QApplication::processEvents();
    click(w, "Check1");  // 已派工
    click(w, "Command2");
    const platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    gGateRow = -1;
    for (int r = 1; r < list->rows() && gGateRow < 0; ++r)
        if (!list->textMatrix(r, repair::kColDispatched).isEmpty() && list->textMatrix(r, repair::kColDone) == "否" &&
            list->textMatrix(r, repair::kColClosed).isEmpty() && list->textMatrix(r, repair::kColSheetResult).isEmpty())
            gGateRow = r;
    if (gGateRow < 0 || list->rows() < 3) {
        ADD_FAILURE() << "no dispatched open order beside another in the list";
        return w;
    }
    testsupport::doubleClick(w, "MSFlexGrid1", gGateRow, 2);
    gGateOrder = Box(w, "Text7(0)");
    EXPECT_FALSE(UnsavedWork::button(w, "Command29")->isEnabled()) << "保存 takes " << gGateOrder.toStdString();
    return w;
}

// 维修中心派工处理: order 00000160 opened, its level corrected.
QWidget* CentreOnOrder() {
    auto* w = app::showDefault<repair::frm报修派工>();
    QApplication::processEvents();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    testsupport::doubleClickCell(list, UnsavedWork::rowOf(list, 2, "00000160"), 2);
    return w;
}

GateCase CentreCase(const char* name, std::function<void(QWidget*)> action) {
    return {name,
            kDispatcher,
            CentreOnOrder,
            [](QWidget* w) { choose(w, "Combo8", QStringLiteral("紧急维修")); },
            [](QWidget* w) { click(w, "Command23"); },
            std::move(action),
            "任务单已修改，是否保存？",
            {"修改信息已保存!"},
            false,
            [] { return LevelDispatched("00000160"); },
            {"紧急维修|0"},
            [](QWidget* w) { return Shown(w, "Frame1") ? Box(w, "Combo8") : QString(); },
            "紧急维修",
            [](QWidget* w) { return !Shown(w, "Frame1"); }};
}

// 维修工作联系单处理: sheet LXD00000101 opened by its 处理.
QWidget* SheetsOnPendingSheet() {
    auto* w = app::showDefault<repair::frm维修工作联系单处理>();
    QApplication::processEvents();
    for (const QString& area : testsupport::listTexts(UnsavedWork::child<QListWidget>(w, "List1")))
        testsupport::tickItem(w, "List1", area);
    click(w, "Label3");
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    click(w, "MSFlexGrid1", UnsavedWork::rowOf(list, repair::kSheetColNo, "LXD00000101"), repair::kSheetColAction);
    return w;
}

// 维修任务单完成确认: the first order's sheet, as 郑小军.
QWidget* ConfirmationOnFirstOrder() {
    auto* w = app::showDefault<repair::frm维修服务任务单确认>();
    QApplication::processEvents();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    click(w, "MSFlexGrid1", 1, 1);
    gGateOrder = list->textMatrix(1, repair::kConfirmColNumber);
    click(w, "Command3");
    return w;
}

// 维修任务单销单: order 00000016 opened, its labour list shown.
QWidget* ClosingOnLabour() {
    auto* w = app::showDefault<repair::frm报修销单>();
    QApplication::processEvents();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    testsupport::doubleClickCell(list, repair::FindClosingRow(*list, "00000016"), 1);
    click(w, "Command14");
    return w;
}
repair::ClosingLabourPanel* Labour(QWidget* w) { return UnsavedWork::child<repair::ClosingLabourPanel>(w, "Picture3"); }

// 维修任务单销单: 更换水龙头's hours typed in the labour list and put into
// the cell by Enter, not saved.
GateCase ClosingLabourCase(const char* name, std::function<void(QWidget*)> action,
                           std::function<bool(QWidget*)> wentOn) {
    return {name,
            kManager,
            ClosingOnLabour,
            [](QWidget* w) {
                platform::FlexGrid* g = Labour(w)->MSFlexGrid2;
                UnsavedWork::typeInCell(g, Labour(w)->Text5, UnsavedWork::rowOf(g, repair::kLabourName, "更换水龙头"),
                                        repair::kLabourHours, "2", true);
            },
            [](QWidget* w) { QTest::mouseClick(Labour(w)->Command19, Qt::LeftButton); },
            std::move(action),
            "人工费清单已修改，是否保存？",
            {},
            false,
            [] {
                return Texts({"SELECT 维修工时 FROM PG维修人工费清单 WHERE 任务单编号 = ? AND 维修项目 = ?",
                              {"00000016", "更换水龙头"}})
                    .replaceInStrings(QRegularExpression("\\.0+$"), "");
            },
            {"2"},
            [](QWidget* w) {
                platform::FlexGrid* g = Labour(w)->MSFlexGrid2;
                return Shown(w, "Frame1") ? g->textMatrix(UnsavedWork::rowOf(g, repair::kLabourName, "更换水龙头"),
                                                          repair::kLabourHours)
                                          : QString();
            },
            "2",
            std::move(wentOn)};
}

// 维修任务单销单: order 00000016 opened, its material list shown and the
// customer's own hose given 3 in place of 2 by Enter, not saved.
QWidget* ClosingOnMaterial() {
    auto* w = app::showDefault<repair::frm报修销单>();
    QApplication::processEvents();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    testsupport::doubleClickCell(list, repair::FindClosingRow(*list, "00000016"), 1);
    click(w, "Command13");
    return w;
}
repair::ClosingMaterialPanel* Material(QWidget* w) {
    return UnsavedWork::child<repair::ClosingMaterialPanel>(w, "Picture5");
}
int HoseRow(QWidget* w) { return UnsavedWork::rowOf(Material(w)->MSFlexGrid3, repair::kMatName, "不锈钢软管"); }

// 维修任务单回访: the first order's visit entry, as 王秀英.
QWidget* VisitEntryOfFirstOrder() {
    auto* w = app::showDefault<repair::frm报修回访>();
    QApplication::processEvents();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    testsupport::clickCell(list, 1, 1);
    testsupport::doubleClickCell(list, 1, 1);
    click(UnsavedWork::child<QWidget>(w, "Picture1"), "Command5");
    return w;
}

bool Closed(QWidget* w) { return !app::isLoaded<repair::frm报修接待>() || !w->isVisible(); }

// 维修任务单销单: order 00000016 opened and its closing panel shown by 销单.
QWidget* ClosingPanelOf16() {
    auto* w = app::showDefault<repair::frm报修销单>();
    QApplication::processEvents();
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    testsupport::doubleClickCell(list, repair::FindClosingRow(*list, "00000016"), 1);
    click(w, "Command26");
    return w;
}
// The repair left unfinished and routed to a contact sheet: the sheet shows.
QWidget* ClosingOnContactSheet() {
    QWidget* w = ClosingPanelOf16();
    click(w, "Check2");
    retype(w, "Text2(5)", "需协调楼上业主");
    click(w, "Command3");
    click(w, "Option7(1)");
    click(w, "Command53");
    return w;
}
QStringList SheetReasons() { return Texts({"SELECT 联系原因 FROM PG工作联系单 WHERE 任务单号 = ?", {"00000016"}}); }
GateCase SheetCase(const char* name, std::function<void(QWidget*)> action, std::function<bool(QWidget*)> wentOn) {
    return {name,
            kManager,
            ClosingOnContactSheet,
            [](QWidget* w) { retype(w, "Text19(7)", "楼上卫生间漏水，需业主配合"); },
            {},
            std::move(action),
            "工作联系单已修改，是否保存？",
            {"由于本次维修未完成，自动生成跟随单，跟随单编号为：", "任务单【00000016】销单处理完成!"},
            false,
            SheetReasons,
            {"楼上卫生间漏水，需业主配合"},
            [](QWidget* w) { return Shown(w, "Picture14") ? Box(w, "Text19(7)") : QString(); },
            "楼上卫生间漏水，需业主配合",
            std::move(wentOn)};
}
// The repair finished, 确定销单 pressed: the completion choice shows.
QWidget* ClosingOnCompletionChoice() {
    QWidget* w = ClosingPanelOf16();
    const QDateTime now = platform::Clock::now();
    retype(w, "Text2(0)", now.addSecs(-7200).toString("yyyy-MM-dd HH:mm"));
    retype(w, "Text2(1)", now.addSecs(-3600).toString("yyyy-MM-dd HH:mm"));
    click(w, "Option1(3)");
    click(w, "Option4(1)");
    click(w, "Command3");
    return w;
}
GateCase ChoiceCase(const char* name, std::function<void(QWidget*)> action, std::function<bool(QWidget*)> wentOn) {
    return {name,
            kManager,
            ClosingOnCompletionChoice,
            [](QWidget* w) {
                click(w, "Option6(1)");
                retype(w, "Text24", "业主已自行修好");
            },
            {},
            std::move(action),
            "取消原因已修改，是否保存？",
            {"维修任务单【00000016】销单操作完成!"},
            false,
            [] {
                return Texts({"SELECT 维修情况 FROM PG派工单 WHERE 编号 = ?", {"00000016"}});
            },
            {"报修人取消，原因：业主已自行修好"},
            [](QWidget* w) { return Shown(w, "Picture2") ? Box(w, "Text24") : QString(); },
            "业主已自行修好",
            std::move(wentOn)};
}
// 维修任务单回访: the first order's visit confirmed by 确定, its conclusion panel shown.
QWidget* VisitConclusionOfFirstOrder() {
    QWidget* w = VisitEntryOfFirstOrder();
    click(w, "Command2");
    return w;
}
GateCase ConclusionCase(const char* name, std::function<void(QWidget*)> action, std::function<bool(QWidget*)> wentOn) {
    return {name,
            kReceptionist,
            VisitConclusionOfFirstOrder,
            [](QWidget* w) { retype(w, "Text10", "水管仍在漏水"); },
            {},
            std::move(action),
            "不合格原因已修改，是否保存？",
            {"不合格原因随验收结论保存，请先选择验收结论!"},
            true,
            [] { return Texts({"SELECT count(*) FROM PG维修回访记录"}); },
            {},
            [](QWidget* w) { return Shown(w, "Picture6") ? Box(w, "Text10") : QString(); },
            "水管仍在漏水",
            std::move(wentOn)};
}

const GateCase kGateCases[] = {
    ReceptionCase(
        "ReceptionListClick", [](QWidget* w) { click(w, "MSFlexGrid1", 2, 2); },
        [](QWidget* w) { return !Shown(w, "Picture7") && Row(w, "MSFlexGrid1") == 2; }),
    ReceptionCase(
        "ReceptionAnotherOrderOpened", [](QWidget* w) { testsupport::doubleClick(w, "MSFlexGrid1", 2, 2); },
        [](QWidget* w) {
            return Shown(w, "Picture7") && Box(w, "Text7(0)") == UnsavedWork::grid(w, "MSFlexGrid1")->textMatrix(2, 2);
        }),
    ReceptionCase(
        "ReceptionPanelClosed", [](QWidget* w) { click(w, "Command14"); },
        [](QWidget* w) { return !Shown(w, "Picture7"); }),
    ReceptionCase(
        "ReceptionNewReport", [](QWidget* w) { click(w, "Command41"); },
        [](QWidget* w) { return Box(w, "Text7(0)") == repair::kNumberOnSave && Box(w, "Text7(2)").isEmpty(); }),
    ReceptionCase(
        "ReceptionNewReportAboveTheList", [](QWidget* w) { click(w, "Command42"); },
        [](QWidget* w) { return Box(w, "Text7(0)") == repair::kNumberOnSave; }),
    ReceptionCase(
        "ReceptionRefreshed", [](QWidget* w) { click(w, "Command2"); },
        [](QWidget* w) { return !Shown(w, "Picture7"); }),
    ReceptionCase(
        "ReceptionLeft", [](QWidget* w) { click(w, "Command43"); }, Closed),
    // 取消 puts the area back.
    ReceptionCase(
        "ReceptionAnotherArea", [](QWidget* w) { choose(w, "Combo9", "002 西区"); },
        [](QWidget* w) { return Box(w, "Combo9") == "002 西区" && !Shown(w, "Picture7"); }),
    // 取消新增 goes on to the list's order; right after the save the button
    // is 新增报修 again and starts another report.
    {"ReceptionNewReportCancelled",
     kManager,
     ReceptionOnNewReport,
     [](QWidget* w) {
         choose(w, "Combo10", "03 华茂商业广场");
         choose(w, "Combo4", "业户报修");
         choose(w, "Combo5", "电话");
         retype(w, "Text7(1)", "华茂商业广场A座105");
         retype(w, "Text7(2)", "林小华");
         choose(w, "Combo7", "001 厨房");
         choose(w, "Combo1", "自用部位");
         retype(w, "Text7(10)", "水管漏水");
         choose(w, "Combo6", "普通维修");
         choose(w, "Combo2", "001 水电维修");
         choose(w, "Combo11", "上午");
     },
     [](QWidget* w) { click(w, "Command29"); },
     [](QWidget* w) { click(w, "Command41"); },
     "任务单已修改，是否保存？",
     {"新增报修单【"},
     false,
     LinsContent,
     {"水管漏水"},
     [](QWidget* w) {
         return Shown(w, "Picture7") && Box(w, "Text7(0)") == repair::kNumberOnSave ? Box(w, "Text7(2)") : QString();
     },
     "林小华",
     [](QWidget* w) {
         return !Shown(w, "Picture7") || Box(w, "Text7(0)") != repair::kNumberOnSave || Box(w, "Text7(2)").isEmpty();
     }},
    // 保存 takes nothing of a dispatched order: 是 says so and the user stays.
    {"ReceptionDispatchedListClick",
     kManager,
     ReceptionOnDispatchedOrder,
     [](QWidget* w) { retype(w, "Text7(2)", "张伟伟"); },
     {},
     [](QWidget* w) { click(w, "MSFlexGrid1", gGateRow == 1 ? 2 : 1, 2); },
     "任务单已修改，是否保存？",
     {"该任务单不能保存修改，请放弃修改后再继续!"},
     true,
     Reporter,
     {},
     [](QWidget* w) { return Shown(w, "Picture7") ? Box(w, "Text7(2)") : QString(); },
     "张伟伟",
     [](QWidget* w) { return !Shown(w, "Picture7") && Row(w, "MSFlexGrid1") != gGateRow; }},
    CentreCase("CentreFrameClosed", [](QWidget* w) { click(w, "Command6"); }),
    CentreCase("CentreListClick", [](QWidget* w) { click(w, "MSFlexGrid1", 1, 2); }),
    {"ContactSheetClosed",
     kManager,
     SheetsOnPendingSheet,
     [](QWidget* w) { retype(w, "Text3(16)", "楼上业主已同意，次日施工"); },
     {},
     [](QWidget* w) { click(w, "Command6"); },
     "联系单处理结论已修改，是否保存？",
     {"处理结论随处理结果保存，请先选择“派工”或“作废”!"},
     true,
     Decisions,
     {},
     [](QWidget* w) { return Shown(w, "Picture7") ? Box(w, "Text3(16)") : QString(); },
     "楼上业主已同意，次日施工",
     [](QWidget* w) { return !Shown(w, "Picture7"); }},
    {"ContactSheetListRefreshed",
     kManager,
     SheetsOnPendingSheet,
     [](QWidget* w) { retype(w, "Text3(16)", "楼上业主已同意，次日施工"); },
     {},
     [](QWidget* w) { click(w, "Command4"); },
     "联系单处理结论已修改，是否保存？",
     {"处理结论随处理结果保存，请先选择“派工”或“作废”!"},
     true,
     Decisions,
     {},
     // 取消 keeps the list the sheet was opened from as well.
     [](QWidget* w) {
         const bool listed = UnsavedWork::grid(w, "MSFlexGrid1")->rows() > 1;
         return Shown(w, "Picture7") ? Box(w, "Text3(16)") + (listed ? "" : " (list emptied)") : QString();
     },
     "楼上业主已同意，次日施工",
     [](QWidget* w) { return !Shown(w, "Picture7") && UnsavedWork::grid(w, "MSFlexGrid1")->rows() > 1; }},
    {"ConfirmationAnotherOrderPicked",
     kOfficeHead,
     ConfirmationOnFirstOrder,
     [](QWidget* w) { retype(w, "Text1", "已电话回访，业主满意"); },
     [](QWidget* w) { click(UnsavedWork::child<QWidget>(w, "Picture1"), "Command1"); },
     [](QWidget* w) { click(w, "MSFlexGrid1", 2, 1); },
     "回访情况已修改，是否保存？",
     {},
     false,
     [] {
         return Texts({"SELECT 确认情况 FROM PG派工单 WHERE 编号 = ?", {gGateOrder}});
     },
     {"已电话回访，业主满意"},
     [](QWidget* w) { return testsupport::shownText(w, "Text1"); },
     "已电话回访，业主满意",
     [](QWidget* w) {
         const platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
         return list->textMatrix(list->row(), repair::kConfirmColNumber) != gGateOrder &&
                testsupport::shownText(w, "Text1").isEmpty();
     }},
    ClosingLabourCase(
        "ClosingOrderFrameClosed", [](QWidget* w) { click(w, "Command6"); },
        [](QWidget* w) { return !Shown(w, "Frame1"); }),
    ClosingLabourCase(
        "ClosingListRefreshed", [](QWidget* w) { click(w, "Command34"); },
        [](QWidget* w) { return !Shown(w, "Frame1"); }),
    {"ClosingMaterialFrameClosed",
     kManager,
     ClosingOnMaterial,
     [](QWidget* w) {
         UnsavedWork::typeInCell(Material(w)->MSFlexGrid3, Material(w)->Text6, HoseRow(w), repair::kMatQuantity, "3",
                                 true);
     },
     [](QWidget* w) { QTest::mouseClick(Material(w)->Command17, Qt::LeftButton); },
     [](QWidget* w) { click(w, "Command6"); },
     "材料清单已修改，是否保存？",
     {},
     false,
     [] {
         return Texts({"SELECT 数量 FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料名称 = ?",
                       {"00000016", "不锈钢软管"}})
             .replaceInStrings(QRegularExpression("\\.0+$"), "");
     },
     {"3"},
     [](QWidget* w) {
         return Shown(w, "Frame1") ? Material(w)->MSFlexGrid3->textMatrix(HoseRow(w), repair::kMatQuantity) : QString();
     },
     "3",
     [](QWidget* w) { return !Shown(w, "Frame1"); }},
    {"VisitEntryLeft",
     kReceptionist,
     VisitEntryOfFirstOrder,
     [](QWidget* w) { choose(w, "Combo1", "李明华"); },
     {},
     [](QWidget* w) { click(w, "Command3"); },
     "回访记录已修改，是否保存？",
     {"回访记录随验收结论保存，请先点击“确定”选择验收结论!"},
     true,
     [] { return Texts({"SELECT count(*) FROM PG维修回访记录"}); },
     {},
     [](QWidget* w) { return Shown(w, "Picture2") ? Box(w, "Combo1") : QString(); },
     "李明华",
     [](QWidget* w) { return !Shown(w, "Picture2"); }},
    SheetCase(
        "ClosingSheetClosed", [](QWidget* w) { click(w, "Command56"); },
        [](QWidget* w) { return !Shown(w, "Picture14"); }),
    SheetCase(
        "ClosingSheetClosedByItsIcon", [](QWidget* w) { click(w, "Image1(1)"); },
        [](QWidget* w) { return !Shown(w, "Picture14"); }),
    SheetCase(
        "ClosingSheetRouteConfirmedAgain", [](QWidget* w) { click(w, "Command53"); },
        [](QWidget* w) { return !Shown(w, "Picture14"); }),
    ChoiceCase(
        "ClosingChoiceCancelled", [](QWidget* w) { click(w, "Command66"); },
        [](QWidget* w) { return !Shown(w, "Picture2"); }),
    ChoiceCase(
        "ClosingChoiceShownAfresh", [](QWidget* w) { click(w, "Command3"); },
        // 是 closed the order; 否 shows the choice afresh.
        [](QWidget* w) { return !Shown(w, "Frame1") || (Shown(w, "Picture2") && Box(w, "Text24").isEmpty()); }),
    {"ClosingPanelPayerCancelled",
     kManager,
     ClosingPanelOf16,
     [](QWidget* w) { retype(w, "Text11", "王先生"); },
     {},
     [](QWidget* w) { click(w, "Command27"); },
     "销单信息已修改，是否保存？",
     {"请设置维修完成时间！"},
     true,
     [] {
         return Texts({"SELECT 是否销单 FROM PG派工单 WHERE 编号 = ?", {"00000016"}});
     },
     {},
     [](QWidget* w) { return Shown(w, "Picture8") ? Box(w, "Text11") : QString(); },
     "王先生",
     [](QWidget* w) { return !Shown(w, "Picture8"); }},
    // A booked fee typed over what the lines wrote is the panel's too.
    {"ClosingPanelFeeCancelled",
     kManager,
     ClosingPanelOf16,
     [](QWidget* w) { retype(w, "Text9(0)", "80.00"); },
     {},
     [](QWidget* w) { click(w, "Command27"); },
     "销单信息已修改，是否保存？",
     {"请设置维修完成时间！"},
     true,
     [] {
         return Texts({"SELECT 是否销单 FROM PG派工单 WHERE 编号 = ?", {"00000016"}});
     },
     {},
     [](QWidget* w) { return Shown(w, "Picture8") ? Box(w, "Text9(0)") : QString(); },
     "80.00",
     [](QWidget* w) { return !Shown(w, "Picture8"); }},
    ConclusionCase(
        "VisitConclusionClosed", [](QWidget* w) { click(w, "Image2(2)"); },
        [](QWidget* w) { return !Shown(w, "Picture6"); }),
    ConclusionCase(
        "VisitConclusionShownAfresh", [](QWidget* w) { click(w, "Command2"); },
        [](QWidget* w) { return Shown(w, "Picture6") && Box(w, "Text10").isEmpty(); }),
};

TEST_P(RepairGate, AsksBeforeTheWorkIsLeft) {
    const auto& [c, reply] = GetParam();
    if (reply == Reply::AfterSave && !c.save)
        GTEST_SKIP() << "no save takes this work";
    QPointer<QWidget> w = c.open();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList before = c.stored();
    if (reply != Reply::Untyped)
        c.type(w);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(c.stored(), before) << "typing stored by itself";
    if (reply == Reply::AfterSave) {
        for (const QString& notice : c.notices)
            messages.expectPrefix(notice);
        c.save(w);
        ASSERT_TRUE(messages.done());
        ASSERT_EQ(c.stored(), c.typed) << "the save stores the typing";
    }
    const QString question = QString::fromUtf8(c.question);
    const auto answer = reply == Reply::Yes  ? platform::MsgAnswer::Yes
                        : reply == Reply::No ? platform::MsgAnswer::No
                                             : platform::MsgAnswer::Cancel;
    if (reply == Reply::Yes || reply == Reply::No || reply == Reply::Cancel)
        messages.expect(question, answer);
    if (reply == Reply::Yes)
        for (const QString& notice : c.notices)
            messages.expectPrefix(notice);
    c.action(w);
    QApplication::processEvents();
    EXPECT_TRUE(messages.done()) << "asked: " << messages.texts().join(" / ").toStdString();

    const bool stays = reply == Reply::Cancel || (reply == Reply::Yes && c.refused);
    if (reply == Reply::AfterSave || (reply == Reply::Yes && !c.refused))
        EXPECT_EQ(c.stored(), c.typed);
    else
        EXPECT_EQ(c.stored(), before) << "written though not stored by 是";
    if (stays) {
        ASSERT_TRUE(w) << "the window closed";
        EXPECT_EQ(c.shown(w), QString::fromUtf8(c.typing)) << "the typing is not kept";
        EXPECT_FALSE(c.wentOn(w)) << "the action went on";
    } else {
        EXPECT_TRUE(!w || c.wentOn(w)) << "the action did not go on";
    }
}

// The closing panel is typed itself, so these actions ask even where the
// panel they name holds nothing: 是 alone is played. The gate names the
// panel typed furthest along, and 是 carries the closing on from there.
class ClosingChainGate : public RepairGate {};

TEST_P(ClosingChainGate, YesCarriesTheClosingOnFromTheFurthestPanel) {
    const GateCase& c = std::get<0>(GetParam());
    QPointer<QWidget> w = c.open();
    c.type(w);
    ASSERT_FALSE(HasFatalFailure());
    messages.expect(QString::fromUtf8(c.question), platform::MsgAnswer::Yes);
    for (const QString& notice : c.notices)
        messages.expectPrefix(notice);
    c.action(w);
    QApplication::processEvents();
    EXPECT_TRUE(messages.done()) << "asked: " << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(c.stored(), c.typed);
    EXPECT_TRUE(!w || c.wentOn(w)) << "the action did not go on";
}

const GateCase kClosingChainCases[] = {
    SheetCase(
        "SheetOverAnotherOrderOpened",
        [](QWidget* w) {
            platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
            testsupport::doubleClickCell(list, repair::FindClosingRow(*list, "00000019"), 1);
        },
        [](QWidget* w) { return !Shown(w, "Picture14") && Shown(w, "Frame1") && Box(w, "Text1(6)") == "00000019"; }),
    SheetCase(
        "SheetOverTheClosingPanelCancelled", [](QWidget* w) { click(w, "Command27"); },
        [](QWidget* w) { return !Shown(w, "Picture14") && !Shown(w, "Picture8"); }),
    ChoiceCase(
        "ChoiceOverTheWindowLeft", [](QWidget* w) { click(w, "Command52"); },
        [](QWidget* w) { return !w->isVisible(); }),
};
std::string ChainName(const ::testing::TestParamInfo<std::tuple<GateCase, Reply>>& row) {
    return std::get<0>(row.param).name;
}
INSTANTIATE_TEST_SUITE_P(Closing, ClosingChainGate,
                         ::testing::Combine(::testing::ValuesIn(kClosingChainCases), ::testing::Values(Reply::Yes)),
                         ChainName);

std::string GateName(const ::testing::TestParamInfo<std::tuple<GateCase, Reply>>& info) {
    static const char* const replies[] = {"Yes", "No", "Cancel", "Untyped", "AfterSave"};
    return std::string(std::get<0>(info.param).name) + replies[int(std::get<1>(info.param))];
}
INSTANTIATE_TEST_SUITE_P(Windows, RepairGate,
                         ::testing::Combine(::testing::ValuesIn(kGateCases),
                                            ::testing::Values(Reply::Yes, Reply::No, Reply::Cancel, Reply::Untyped,
                                                              Reply::AfterSave)),
                         GateName);

}  // namespace
}  // namespace unsavedwork
