// The equipment record's 保存 over an entry left in a panel that was closed
// or hidden, and the spare-part and document registers' saves over a
// correction typed right after a save or over a pick in their trees.
#include <QPlainTextEdit>

#include "equipment/ledger/ledger_fixture.h"
#include "equipment/registers/documents_window.h"
#include "equipment/registers/spare_parts_window.h"
#include "leave_work.h"
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

const QList<Query> kPumpWrites = {"SELECT * FROM 设备 WHERE 编号 = 'SB-01'",
                                  "SELECT * FROM 设备保养单位 WHERE 设备编号 = 'SB-01'",
                                  "SELECT * FROM 设备监控项目 WHERE 设备编号 = 'SB-01'"};

// From here on questions are answered No (notices OK), each box kept.
void AnswerNo(UnsavedWork& t) {
    platform::MsgBox::setResponder([&t](const platform::MsgRecord& box) {
        t.boxes << box;
        return box.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::No : platform::MsgAnswer::Ok;
    });
}

// The pump's name typed and, in the panel `opener` shows, `typed` typed over
// `box` of its first entry; then `leave` pressed, which asks about the entry
// (answered No when `keep`). `column` of `table` holding `typed` counts.
UnsavedCase ClosedPanelCase(const char* name, const char* opener, const char* box, const char* typed, const char* leave,
                            bool keep, const char* table, const char* column, const char* panelTitle,
                            QStringList shown) {
    return {name,
            kOfficeHead,
            [=](UnsavedWork& t) {
                t.viewPumpRecord(QStringLiteral("主泵"));
                testsupport::click(t.record, opener);
                testsupport::retype(t.record, box, QString::fromUtf8(typed));
                if (keep)
                    AnswerNo(t);
                const qsizetype before = t.boxes.size();
                testsupport::click(t.record, leave);
                ASSERT_EQ(t.boxes.size(), before + 1) << "leaving the entry asked nothing";
                EXPECT_TRUE(t.boxes.last().text.startsWith(QString::fromUtf8(panelTitle)))
                    << t.boxes.last().text.toStdString();
            },
            [](UnsavedWork& t) { testsupport::click(t.record, "Command1"); },
            [table, column, typed] {
                const QString holding = QStringLiteral("SELECT count(*) FROM %1 WHERE 设备编号 = ? AND %2 = ?")
                                            .arg(QString::fromUtf8(table), QString::fromUtf8(column));
                return QStringList{Text({"SELECT 名称 FROM 设备 WHERE 编号 = ?", {"SB-01"}}) + "|" +
                                   Text({holding, {"SB-01", QString::fromUtf8(typed)}})};
            },
            std::move(shown),
            kPumpWrites,
            {QString::fromUtf8(panelTitle)}};
}

const UnsavedCase kLedgerRecordCases[] = {
    // Kept when 退出 asked: the entry is still on screen, so 保存 refuses.
    ClosedPanelCase("SaveRecordAfterItsMonitoringPanelWasClosedOverAnEntryKept", "Command6", "Text5(1)", "0.2-0.7",
                    "Command12", true, "设备监控项目", "标准值", "设备、设施监控项目信息已修改", {"主泵|1"}),
    ClosedPanelCase("SaveRecordAfterItsContractorPanelWasClosedOverAnEntryKept", "Command5", "Text4(3)", "0755-1234",
                    "Image1", true, "设备保养单位", "联系方法", "保养单位信息已修改", {"主泵|1"}),
    // Dropped when the other panel's button asked: the record alone is stored.
    ClosedPanelCase("SaveRecordAfterTheOtherPanelHidAnEntryDropped", "Command6", "Text5(1)", "0.2-0.7", "Command5",
                    false, "设备监控项目", "标准值", "设备、设施监控项目信息已修改", {"主泵|0"}),
};
INSTANTIATE_TEST_SUITE_P(LedgerRecord, UnsavedWork, ::testing::ValuesIn(kLedgerRecordCases), CaseName);

// ---- 备品备件 and 资料档案 of 翠湖花园's pump SB-01

equipment::frm设备备品备件管理* SpareParts(UnsavedWork& t) {
    auto* w = t.open<equipment::frm设备备品备件管理>();
    testsupport::clickNode(w, "TreeView1", QStringLiteral("ESB-01"));
    return w;
}
equipment::frm设备资料档案* Documents(UnsavedWork& t) {
    auto* w = t.open<equipment::frm设备资料档案>();
    testsupport::clickNode(w, "TreeView1", QStringLiteral("ESB-01"));
    return w;
}
void SaveSparePart(UnsavedWork&) {
    testsupport::click(app::defaultInstance<equipment::frm设备备品备件管理>(), "Command2");
}
void SaveDocument(UnsavedWork&) { testsupport::click(app::defaultInstance<equipment::frm设备资料档案>(), "Command2"); }

const QList<Query> kSparePartWrites = {"SELECT * FROM 设备备品备件 ORDER BY ID"};
const QList<Query> kDocumentWrites = {"SELECT * FROM 设备资料档案 ORDER BY ID"};

// The spare parts named `name`: "piece|quantity|keeper".
Reading SparePart(const char* name) {
    const QString n = QString::fromUtf8(name);
    return [n] { return Texts({"SELECT 设备编号, 数量, 保管人 FROM 设备备品备件 WHERE 名称 = ? ORDER BY ID", {n}}); };
}
// The documents named `name`: "piece|remarks".
Reading Document(const char* name) {
    const QString n = QString::fromUtf8(name);
    return [n] { return Texts({"SELECT 设备编号, 备注 FROM 设备资料档案 WHERE 名称 = ? ORDER BY ID", {n}}); };
}

const UnsavedCase kRegisterCases[] = {
    {"SparePartCorrectedRightAfterItsSave",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = SpareParts(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("压力传感器"));
         testsupport::retype(w, "Text1(2)", "1");
         testsupport::retype(w, "Text1(3)", "80");
         testsupport::click(w, "Command2");
         ASSERT_EQ(SparePart("压力传感器")(), QStringList{"SB-01|1|<null>"}) << "the first save stored nothing";
         testsupport::retype(w, "Text1(2)", "4");
     },
     SaveSparePart,
     SparePart("压力传感器"),
     {"SB-01|4|<null>"},
     kSparePartWrites,
     {"备品备件"}},
    // Another piece picked over a correction asks first; 是 stores it.
    {"SparePartChosenCorrectedAndAnotherPiecePicked",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = SpareParts(t);
         testsupport::click(w, "MSFlexGrid1", 1, 1);
         testsupport::retype(w, "Text1(7)", QStringLiteral("王五"));
     },
     [](UnsavedWork&) {
         testsupport::clickNode(app::defaultInstance<equipment::frm设备备品备件管理>(), "TreeView1",
                                QStringLiteral("EDT-01"));
     },
     SparePart("机械密封"),
     {"SB-01|3|王五"},
     kSparePartWrites,
     {"备品备件"}},
    // The department's equipment read again over a new entry asks first; 是
    // stores it with the piece it was typed for.
    {"NewSparePartAfterTheDepartmentTreeWasReadAgain",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = SpareParts(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("压力传感器"));
     },
     [](UnsavedWork&) {
         testsupport::clickNode(app::defaultInstance<equipment::frm设备备品备件管理>(), "TreeView2",
                                QStringLiteral("$0201"));
     },
     SparePart("压力传感器"),
     {"SB-01|<null>|<null>"},
     kSparePartWrites,
     {"请选择设备"}},
    {"DocumentCorrectedRightAfterItsSave",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = Documents(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("变频柜使用说明书"));
         testsupport::retype(w, "Combo1", QStringLiteral("说明书"));
         testsupport::click(w, "Command2");
         ASSERT_EQ(Document("变频柜使用说明书")(), QStringList{"SB-01|<null>"}) << "the first save stored nothing";
         testsupport::retype(w, "Text1(5)", QStringLiteral("缺第3页"));
     },
     SaveDocument,
     Document("变频柜使用说明书"),
     {"SB-01|缺第3页"},
     kDocumentWrites,
     {"设备资料"}},
    // A new entry goes with the piece it was typed for: another piece picked
    // asks first, and 是 stores it there.
    {"NewDocumentTypedAndAnotherPiecePicked",
     kOfficeHead,
     [](UnsavedWork& t) {
         auto* w = Documents(t);
         testsupport::click(w, "Command1");
         testsupport::retype(w, "Text1(0)", QStringLiteral("变频柜使用说明书"));
         testsupport::retype(w, "Combo1", QStringLiteral("说明书"));
     },
     [](UnsavedWork&) {
         testsupport::clickNode(app::defaultInstance<equipment::frm设备资料档案>(), "TreeView1",
                                QStringLiteral("EDT-01"));
     },
     Document("变频柜使用说明书"),
     {"SB-01|<null>"},
     kDocumentWrites,
     {"设备资料"}},
};
INSTANTIATE_TEST_SUITE_P(Registers, UnsavedWork, ::testing::ValuesIn(kRegisterCases), CaseName);

// ---- Leaving the work: the registers' list and tree picks and 新增, the
// record dialog's 退出, Escape and ×

template <class W>
W* Shown() {
    return app::defaultInstance<W>();
}
QString Box(QWidget* w, const char* name) { return testsupport::shownText(w, name); }
QString Row(QWidget* w) { return QString::number(UnsavedWork::grid(w, "MSFlexGrid1")->row()); }
QString Selected(QWidget* w, const char* tree) {
    return UnsavedWork::child<platform::KeyedTree>(w, tree)->selectedKey();
}
// The register opened on the piece `key`.
template <class W>
void OpenOn(LeaveWork& t, const QString& key) {
    t.window = t.open<W>();
    testsupport::clickNode(t.window, "TreeView1", key);
}

// Spare parts: "list row|name|keeper|remarks"; documents: "list row|name|remarks".
QStringList SparePartScreen(LeaveWork&) {
    QWidget* w = Shown<equipment::frm设备备品备件管理>();
    return {Selected(w, "TreeView1") + "|" + Row(w) + "|" + Box(w, "Text1(0)") + "|" + Box(w, "Text1(7)") + "|" +
            Box(w, "Text1(8)")};
}
QStringList DocumentScreen(LeaveWork&) {
    QWidget* w = Shown<equipment::frm设备资料档案>();
    return {Selected(w, "TreeView1") + "|" + Row(w) + "|" + Box(w, "Text1(0)") + "|" +
            UnsavedWork::child<QPlainTextEdit>(w, "Text1(5)")->toPlainText()};
}
void ClickRow(LeaveWork& t, int row) { testsupport::click(t.window, "MSFlexGrid1", row, 1); }
void Press(LeaveWork& t, const char* button) { testsupport::click(t.window, button); }
// The rows `sql` reads; a name, when given, is bound to its one "?".
Reading Rows(const char* sql, const QString& name = QString()) {
    const QString q = QString::fromUtf8(sql);
    return [q, name] { return name.isNull() ? Texts({q}) : Texts({q, {name}}); };
}
const QList<Query> kSparePartTable = {"SELECT * FROM 设备备品备件 ORDER BY ID"};
const QList<Query> kDocumentTable = {"SELECT * FROM 设备资料档案 ORDER BY ID"};

const LeaveCase kRegisterLeaveCases[] = {
    {"SparePartRowClickedOverRemarksTyped",
     kOfficeHead,
     [](LeaveWork& t) { OpenOn<equipment::frm设备备品备件管理>(t, "EDT-01"); },
     [](LeaveWork& t) {
         ClickRow(t, 1);
         testsupport::retype(t.window, "Text1(8)", QStringLiteral("已订货"));
     },
     [](LeaveWork& t) { Press(t, "Command2"); },
     [](LeaveWork& t) { ClickRow(t, 2); },
     QStringLiteral("备品备件已修改，是否保存？"),
     Rows("SELECT 名称, 备注 FROM 设备备品备件 WHERE 设备编号 = 'DT-01' ORDER BY ID"),
     {"曳引钢丝绳|已订货", "门机皮带|备用"},
     SparePartScreen,
     {"EDT-01|1|曳引钢丝绳|黄建国|已订货"},
     {"EDT-01|2|门机皮带|黄建国|备用"},
     kSparePartTable},
    {"SparePartPieceClickedOverAKeeperTyped",
     kOfficeHead,
     [](LeaveWork& t) { OpenOn<equipment::frm设备备品备件管理>(t, "ESB-01"); },
     [](LeaveWork& t) {
         ClickRow(t, 1);
         testsupport::retype(t.window, "Text1(7)", QStringLiteral("王五"));
     },
     [](LeaveWork& t) { Press(t, "Command2"); },
     [](LeaveWork& t) { testsupport::clickNode(t.window, "TreeView1", QStringLiteral("EDT-01")); },
     QStringLiteral("备品备件已修改，是否保存？"),
     Rows("SELECT 设备编号, 保管人 FROM 设备备品备件 WHERE 名称 = ?", QStringLiteral("机械密封")),
     {"SB-01|王五"},
     SparePartScreen,
     {"ESB-01|1|机械密封|王五|"},
     // The other piece's list, no row chosen: nothing of the last one shows.
     {"EDT-01|0|||"},
     kSparePartTable},
    {"NewSparePartOverTheDepartmentReadAgain",
     kOfficeHead,
     [](LeaveWork& t) { OpenOn<equipment::frm设备备品备件管理>(t, "ESB-01"); },
     [](LeaveWork& t) {
         Press(t, "Command1");
         testsupport::retype(t.window, "Text1(0)", QStringLiteral("压力传感器"));
     },
     [](LeaveWork& t) { Press(t, "Command2"); },
     [](LeaveWork& t) { testsupport::clickNode(t.window, "TreeView2", QStringLiteral("$0201")); },
     QStringLiteral("备品备件已修改，是否保存？"),
     Rows("SELECT 设备编号, 名称 FROM 设备备品备件 WHERE 名称 = ?", QStringLiteral("压力传感器")),
     {"SB-01|压力传感器"},
     [](LeaveWork& t) {
         return QStringList{SparePartScreen(t).first() + "|" +
                            UnsavedWork::grid(t.window, "MSFlexGrid1")->textMatrix(1, 1)};
     },
     {"ESB-01|0|压力传感器|||机械密封"},
     {"|0||||"},
     kSparePartTable},
    {"DocumentRowClickedOverRemarksTyped",
     kOfficeHead,
     [](LeaveWork& t) { OpenOn<equipment::frm设备资料档案>(t, "EDT-01"); },
     [](LeaveWork& t) {
         ClickRow(t, 1);
         testsupport::type(t.window, "Text1(5)", QStringLiteral("缺第3页"));
     },
     [](LeaveWork& t) { Press(t, "Command2"); },
     [](LeaveWork& t) { ClickRow(t, 2); },
     QStringLiteral("设备资料已修改，是否保存？"),
     Rows("SELECT 名称, 备注 FROM 设备资料档案 WHERE 设备编号 = 'DT-01' ORDER BY ID"),
     {"曳引机使用说明书|缺第3页", "电气原理图|2023年改造后版本"},
     DocumentScreen,
     {"EDT-01|1|曳引机使用说明书|缺第3页"},
     {"EDT-01|2|电气原理图|2023年改造后版本"},
     kDocumentTable},
    {"NewDocumentOverAnotherPiece",
     kOfficeHead,
     [](LeaveWork& t) { OpenOn<equipment::frm设备资料档案>(t, "ESB-01"); },
     [](LeaveWork& t) {
         Press(t, "Command1");
         testsupport::retype(t.window, "Text1(0)", QStringLiteral("变频柜使用说明书"));
         testsupport::retype(t.window, "Combo1", QStringLiteral("说明书"));
     },
     [](LeaveWork& t) { Press(t, "Command2"); },
     [](LeaveWork& t) { testsupport::clickNode(t.window, "TreeView1", QStringLiteral("EDT-01")); },
     QStringLiteral("设备资料已修改，是否保存？"),
     Rows("SELECT 设备编号, 资料类别 FROM 设备资料档案 WHERE 名称 = ?", QStringLiteral("变频柜使用说明书")),
     {"SB-01|说明书"},
     DocumentScreen,
     {"ESB-01|0|变频柜使用说明书|"},
     {"EDT-01|0||"},
     kDocumentTable},
    {"NewDocumentOverACorrection",
     kOfficeHead,
     [](LeaveWork& t) { OpenOn<equipment::frm设备资料档案>(t, "EDT-01"); },
     [](LeaveWork& t) {
         ClickRow(t, 2);
         testsupport::retype(t.window, "Text1(0)", QStringLiteral("电气原理图（修订）"));
     },
     [](LeaveWork& t) { Press(t, "Command2"); },
     [](LeaveWork& t) { Press(t, "Command1"); },
     QStringLiteral("设备资料已修改，是否保存？"),
     Rows("SELECT 名称 FROM 设备资料档案 WHERE 设备编号 = 'DT-01' ORDER BY ID"),
     {"曳引机使用说明书", "电气原理图（修订）"},
     [](LeaveWork& t) { return QStringList{Box(t.window, "Command1") + "|" + Box(t.window, "Text1(0)")}; },
     {"新增|电气原理图（修订）"},
     {"取消|"},
     kDocumentTable},
};
INSTANTIATE_TEST_SUITE_P(Registers, LeaveWork, LEAVE_WORK_ROWS(kRegisterLeaveCases), LeaveName);

// The demo pump's record dialog as 查看 shows it, nothing typed.
void OpenPumpRecord(LeaveWork& t) {
    auto* record = new equipment::frm设备信息(PumpHandOver(), t.main);
    record->Load();
    record->show();
    QApplication::processEvents();
    t.window = record;
}
// Whether the dialog is still up, and with what name.
QStringList RecordScreen(LeaveWork& t) {
    return {t.window->isVisible() ? "shown|" + Box(t.window, "Text3(1)") : QStringLiteral("closed")};
}

// The copies of the pump a batch copy made: those past the demo's SB-03.
const QString kPumpCopies = QStringLiteral(
    "SELECT count(*) FROM 设备 WHERE 编号 LIKE 'SB-0%' AND 编号 NOT IN ('SB-01', 'SB-02', 'SB-03')");
QString PumpCopies() { return Text({kPumpCopies}); }
// The pump's name, and how many of its copies bear another name: a copy is
// of the record as stored.
QStringList PumpAndItsCopies() {
    return {Text({"SELECT 名称 FROM 设备 WHERE 编号 = 'SB-01'"}) + "|" +
            Text({kPumpCopies + " AND 名称 <> (SELECT 名称 FROM 设备 WHERE 编号 = 'SB-01')"})};
}
// One copy of the pump, numbered on from the "01" of its code.
void CopyPumpOnce(LeaveWork& t) {
    equipment_test::selectWithMouse(t.window, "Text2", 3, 2);
    testsupport::retype(t.window, "Text19", "1");
    Press(t, "Command13");
}

// The dialog is left by 退出, Escape, its × or a copy (a save closes it, so
// no row plays a save).
const LeaveCase kRecordLeaveCases[] = {
    {"RecordLeftOverItsNameTyped",
     kOfficeHead,
     OpenPumpRecord,
     [](LeaveWork& t) { testsupport::retype(t.window, "Text3(1)", QStringLiteral("主泵")); },
     {},
     [](LeaveWork& t) { Press(t, "Command2"); },
     QStringLiteral("设备信息已修改，是否保存？"),
     Rows("SELECT 名称 FROM 设备 WHERE 编号 = 'SB-01'"),
     {"主泵"},
     RecordScreen,
     {"shown|主泵"},
     {"closed"},
     kPumpWrites},
    // A contractor's entry alone is stored by its panel's 确定.
    {"RecordLeftOverAContractorEntryTyped",
     kOfficeHead,
     [](LeaveWork& t) {
         OpenPumpRecord(t);
         Press(t, "Command5");
     },
     [](LeaveWork& t) { testsupport::retype(t.window, "Text4(3)", QStringLiteral("0755-1234")); },
     {},
     [](LeaveWork& t) { Press(t, "Command2"); },
     QStringLiteral("保养单位信息已修改，是否保存？"),
     Rows("SELECT 保养单位, 联系方法 FROM 设备保养单位 WHERE 设备编号 = 'SB-01' ORDER BY ID"),
     {"清泉水务设备维修部|0755-26881234", "恒流泵业服务公司|0755-1234"},
     RecordScreen,
     {"shown|生活水泵"},
     {"closed"},
     kPumpWrites},
    // Escape, where the user types, and the title bar's ×, as 退出.
    {"RecordLeftByEscapeOverItsNameTyped",
     kOfficeHead,
     OpenPumpRecord,
     [](LeaveWork& t) { testsupport::retype(t.window, "Text3(1)", QStringLiteral("主泵")); },
     {},
     [](LeaveWork& t) {
         QWidget* focus = t.window->focusWidget();
         QTest::keyClick(focus ? focus : t.window, Qt::Key_Escape);
         QApplication::processEvents();
     },
     QStringLiteral("设备信息已修改，是否保存？"),
     Rows("SELECT 名称 FROM 设备 WHERE 编号 = 'SB-01'"),
     {"主泵"},
     RecordScreen,
     {"shown|主泵"},
     {"closed"},
     kPumpWrites},
    {"RecordClosedByItsTitleBarOverItsNameTyped",
     kOfficeHead,
     OpenPumpRecord,
     [](LeaveWork& t) { testsupport::retype(t.window, "Text3(1)", QStringLiteral("主泵")); },
     {},
     [](LeaveWork& t) {
         t.window->close();
         QApplication::processEvents();
     },
     QStringLiteral("设备信息已修改，是否保存？"),
     Rows("SELECT 名称 FROM 设备 WHERE 编号 = 'SB-01'"),
     {"主泵"},
     RecordScreen,
     {"shown|主泵"},
     {"closed"},
     kPumpWrites},
    {"RecordClosedByItsTitleBarOverAContractorEntryTyped",
     kOfficeHead,
     [](LeaveWork& t) {
         OpenPumpRecord(t);
         Press(t, "Command5");
     },
     [](LeaveWork& t) { testsupport::retype(t.window, "Text4(3)", QStringLiteral("0755-1234")); },
     {},
     [](LeaveWork& t) {
         t.window->close();
         QApplication::processEvents();
     },
     QStringLiteral("保养单位信息已修改，是否保存？"),
     Rows("SELECT 保养单位, 联系方法 FROM 设备保养单位 WHERE 设备编号 = 'SB-01' ORDER BY ID"),
     {"清泉水务设备维修部|0755-26881234", "恒流泵业服务公司|0755-1234"},
     RecordScreen,
     {"shown|生活水泵"},
     {"closed"},
     kPumpWrites},
    {"RecordCopiedOverItsNameTyped",
     kOfficeHead,
     OpenPumpRecord,
     [](LeaveWork& t) { testsupport::retype(t.window, "Text3(1)", QStringLiteral("主泵")); },
     {},
     CopyPumpOnce,
     QStringLiteral("设备信息已修改，是否保存？"),
     PumpAndItsCopies,
     {"主泵|0"},
     [](LeaveWork& t) { return QStringList{RecordScreen(t).first() + "|" + PumpCopies()}; },
     {"shown|主泵|0"},
     {"closed|1"},
     kPumpWrites},
};
INSTANTIATE_TEST_SUITE_P(LedgerRecord, LeaveWork,
                         ::testing::Combine(::testing::ValuesIn(kRecordLeaveCases),
                                            ::testing::Values(Leave::Yes, Leave::No, Leave::Cancel,
                                                              Leave::NothingTyped)),
                         LeaveName);

}  // namespace
}  // namespace unsavedwork
