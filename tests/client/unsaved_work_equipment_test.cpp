// The equipment windows' actions over work not stored: 保养单管理's 派单 and
// 保存养护单 after a pick of another piece of the same name or a correction
// right after a save; 运行计划管理's 保存 and 运行记录's 保存 with a box
// typed, a piece picked from the tree, a record picked from the list or a
// correction right after a save; 设备监控's 报修 with its panel's boxes typed,
// another cell picked, or the panel closed and opened again; 保养计划审批's
// decisions with an opinion typed or another plan picked; and the order
// sheet, a category, a route and a plan line left with work typed, whose
// question's 是 stores what was shown.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include "equipment/approval/approval_window.h"
#include "equipment/approval/route_window.h"
#include "equipment/ledger/category_window.h"
#include "equipment/monitoring/inspection_window.h"
#include "equipment/monitoring/monitoring_rules.h"
#include "equipment/monitoring/monitoring_window.h"
#include "equipment/operation/plan_calendar_window.h"
#include "equipment/operation/state_calendar_window.h"
#include "leave_work.h"
#include "platform/day_cells.h"
#include "support/tree_dump.h"
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

const QString kOffice = QStringLiteral("0201");

// The window of type W opened before, in front or not.
template <class W>
W* Opened() {
    return app::defaultInstance<W>();
}

// Chooses the entry of `combo` that starts with `code`.
void ChooseCode(QWidget* w, const char* combo, const QString& code) {
    for (const QString& entry : testsupport::comboTexts(UnsavedWork::child<QComboBox>(w, combo)))
        if (entry.startsWith(code)) {
            testsupport::choose(w, combo, entry);
            return;
        }
    ADD_FAILURE() << combo << " offers no " << code.toStdString();
}

// Clicks the item of list `name` that starts with `code`.
void ChooseItem(QWidget* w, const char* name, const QString& code) {
    for (const QString& item : testsupport::listTexts(UnsavedWork::child<QListWidget>(w, name)))
        if (item.startsWith(code)) {
            testsupport::clickItem(w, name, item);
            return;
        }
    ADD_FAILURE() << name << " offers no " << code.toStdString();
}

// Answers `question` No from now on, every other question Yes; each box is kept.
void AnswerNoTo(UnsavedWork& t, const QString& question) {
    platform::MsgBox::setResponder([&t, question](const platform::MsgRecord& box) {
        t.boxes << box;
        if (box.text == question)
            return platform::MsgAnswer::No;
        return box.buttons == platform::MsgButtons::Ok || box.buttons == platform::MsgButtons::OkCancel
                   ? platform::MsgAnswer::Ok
                   : platform::MsgAnswer::Yes;
    });
}

QString Today() { return platform::Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

// ---- 保养单管理

// A hand-made order of 0201 for the spray pump A-001-B, saved.
void SaveHandMadeSprayPumpOrder(UnsavedWork& t) {
    t.orders = t.open<equipment::frm养护单管理>();
    ChooseCode(t.orders, "Combo1", kOffice);
    AnswerNoTo(t, QStringLiteral("是否根据维保月份计划自动生成维保单"));
    testsupport::click(t.orders, "Command1");
    testsupport::click(t.orders, "Command8");
    testsupport::clickItem(t.orders, "List1", QStringLiteral("A-001-B 喷淋泵"));
    testsupport::retype(t.orders, "Text1(3)", QStringLiteral("王五"));
    testsupport::click(t.orders, "Command2");
    ASSERT_EQ(Texts({"SELECT 设备 FROM 设备维保单 WHERE 设备名称 = ?", {"喷淋泵"}}), QStringList{"A-001-B"});
}
// The other spray pump, of the same name, picked over the saved order.
void PickTheOtherSprayPump(UnsavedWork& t) {
    testsupport::click(t.orders, "Command8");
    testsupport::clickItem(t.orders, "List1", QStringLiteral("A-002-B 喷淋泵"));
}
// The spray pump's order: its piece, maintainer, content and whether it is dispatched.
QStringList SprayPumpOrder() {
    QStringList rows;
    for (const QString& row :
         Texts({"SELECT 设备, 维保人, 维保内容, 派单日期 FROM 设备维保单 WHERE 设备名称 = ?", {"喷淋泵"}}))
        rows << row.section('|', 0, 2) + "|" + Flag(row.section('|', 3) != "<null>");
    return rows;
}
const QList<Query> kOrderWrites = {"SELECT * FROM 设备维保单 ORDER BY ID"};

const UnsavedCase kOrderCases[] = {
    {"DispatchAfterAPickOfAnotherPieceOfTheSameName",
     kOfficeHead,
     [](UnsavedWork& t) {
         SaveHandMadeSprayPumpOrder(t);
         PickTheOtherSprayPump(t);
         testsupport::retype(t.orders, "Text1(11)", Today());
     },
     [](UnsavedWork& t) { testsupport::click(t.orders, "Command5"); },
     SprayPumpOrder,
     {"A-002-B|王五||1"},
     kOrderWrites,
     {"养护单已修改"}},
    {"SaveAPickOfAnotherPieceOfTheSameNameRightAfterSaving",
     kOfficeHead,
     [](UnsavedWork& t) {
         SaveHandMadeSprayPumpOrder(t);
         PickTheOtherSprayPump(t);
     },
     [](UnsavedWork& t) { testsupport::click(t.orders, "Command2"); },
     SprayPumpOrder,
     {"A-002-B|王五||0"},
     kOrderWrites,
     {}},
    {"SaveACorrectionRightAfterSavingTheOrder",
     kOfficeHead,
     [](UnsavedWork& t) {
         SaveHandMadeSprayPumpOrder(t);
         testsupport::retype(t.orders, "Text1(3)", QStringLiteral("赵六"));
         testsupport::retype(t.orders, "Text1(5)", QStringLiteral("检查叶轮"));
     },
     [](UnsavedWork& t) { testsupport::click(t.orders, "Command2"); },
     SprayPumpOrder,
     {"A-001-B|赵六|检查叶轮|0"},
     kOrderWrites,
     {}},
};
INSTANTIATE_TEST_SUITE_P(MaintenanceOrders, UnsavedWork, ::testing::ValuesIn(kOrderCases), CaseName);

// The sheet's order, its maintainer typed over and the sheet left by 关闭查看,
// another order clicked or 新增养护单: the question's 是 stores what the
// sheet showed.
QStringList FirstOrdersMaintainer() {
    return Texts({"SELECT 维保人 FROM 设备维保单 WHERE 维保单编号 = ?", {"WBD000001"}});
}
UnsavedCase OrderLeftCase(const char* name, std::function<void(UnsavedWork&)> leave) {
    return {name,
            kOfficeHead,
            [](UnsavedWork& t) {
                t.viewMaintenanceOrder("0201", "WBD000001");
                testsupport::retype(t.orders, "Text1(3)", QStringLiteral("王五"));
            },
            std::move(leave),
            FirstOrdersMaintainer,
            {"王五"},
            kOrderWrites,
            {}};
}
const UnsavedCase kOrderLeftCases[] = {
    OrderLeftCase("CloseViewOverTheMaintainerTyped", [](UnsavedWork& t) { testsupport::click(t.orders, "Command9"); }),
    OrderLeftCase("AnotherOrderOverTheMaintainerTyped",
                  [](UnsavedWork& t) {
                      auto* list = t.child<platform::ListView>(t.orders, "ListView1");
                      for (int r = 0; r < list->rowCount(); ++r)
                          if (list->text(r, 1) == "WBD000005")
                              QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(r).center());
                  }),
    OrderLeftCase("NewOrderOverTheMaintainerTyped", [](UnsavedWork& t) { testsupport::click(t.orders, "Command1"); }),
};
INSTANTIATE_TEST_SUITE_P(MaintenanceOrdersLeft, UnsavedWork, ::testing::ValuesIn(kOrderLeftCases), CaseName);

// ---- 运行计划管理 and 运行记录

// The piece `code` picked from the panel's tree.
void PickPiece(QWidget* w, const QString& code) {
    testsupport::click(w, "Text4");
    testsupport::click(w, "Command10");
    testsupport::clickNode(w, "TreeView1", QStringLiteral("E") + code);
}
// Clicks (or double-clicks) the cell of `day` in the panel's month.
void DayCell(QWidget* w, int day, bool twice) {
    auto* cells = UnsavedWork::child<platform::DayCells>(w, "Picture3");
    QWidget* cell = cells->cell(cells->cellOfDay(day));
    if (twice)
        QTest::mouseDClick(cell, Qt::LeftButton);
    else
        QTest::mouseClick(cell, Qt::LeftButton);
}
// The panel opened on this month of 0201.
template <class W, class T>
W* OpenOperationPanel(T& t) {
    W* w = t.template open<W>();
    ChooseCode(w, "Combo1", kOffice);
    testsupport::click(w, "Command4");
    testsupport::choose(w, "Combo6", QString::number(platform::Clock::today().month()));
    return w;
}

// 运行计划管理: the domestic water pump's day slot chosen and the 24th and 25th
// of this month marked (its plans take the 1st to the 20th).
template <class T>
void MarkPumpDays(T& t) {
    auto* w = OpenOperationPanel<equipment::frm设备运行计划>(t);
    PickPiece(w, QStringLiteral("SB-01"));
    testsupport::choose(w, "Combo5", QStringLiteral("08:00-17:30(每天开停)"));
    DayCell(w, 24, true);
    DayCell(w, 25, true);
}
equipment::frm设备运行计划* PlanWindow() { return Opened<equipment::frm设备运行计划>(); }
// The days from the 21st of this month the piece's plans take, with their slots' content.
Reading PlannedDays(const char* piece) {
    const QString code = QString::fromUtf8(piece);
    return [code] {
        const QDate today = platform::Clock::today();
        QStringList days;
        for (const QString& row :
             Texts({"SELECT p.开始日期, p.结束日期, s.计划内容 FROM 设备运行计划 p"
                    " INNER JOIN 设备运行时段设置 s ON s.ID = p.时段ID"
                    " WHERE p.设备 = ? AND p.年度 = ? AND p.月份 = ? AND p.开始日期 > 20 ORDER BY p.开始日期",
                    {code, today.year(), today.month()}}))
            for (int d = row.section('|', 0, 0).toInt(); d <= row.section('|', 1, 1).toInt(); ++d)
                days << QString::number(d) + " " + row.section('|', 2);
        return QStringList{days.join(',')};
    };
}
const QList<Query> kPlanWrites = {"SELECT * FROM 设备运行计划 ORDER BY ID",
                                  "SELECT * FROM 设备运行时段设置 ORDER BY ID"};
void SavePlan(UnsavedWork&) { testsupport::click(PlanWindow(), "Command1"); }

const UnsavedCase kOperationPlanCases[] = {
    {"SavePlanWithItsContentTyped",
     kOfficeHead,
     [](UnsavedWork& t) {
         MarkPumpDays(t);
         testsupport::retype(PlanWindow(), "Text2", QStringLiteral("白天供水，压力保持0.5MPa"));
     },
     SavePlan,
     PlannedDays("SB-01"),
     {"24 白天供水，压力保持0.5MPa,25 白天供水，压力保持0.5MPa"},
     kPlanWrites,
     {"时间段"}},
    {"SavePlanAfterAnotherPiecePicked",
     kOfficeHead,
     [](UnsavedWork& t) {
         MarkPumpDays(t);
         PickPiece(PlanWindow(), QStringLiteral("DT-01"));
     },
     SavePlan,
     PlannedDays("DT-01"),
     {"24 客梯运行,25 客梯运行"},
     kPlanWrites,
     {"时间段"}},
    {"SavePlanWithADayAddedRightAfterSaving",
     kOfficeHead,
     [](UnsavedWork& t) {
         MarkPumpDays(t);
         SavePlan(t);
         DayCell(PlanWindow(), 26, true);
     },
     SavePlan,
     PlannedDays("SB-01"),
     {"24 白天供水，压力保持0.4MPa,25 白天供水，压力保持0.4MPa,26 白天供水，压力保持0.4MPa"},
     kPlanWrites,
     {"运行计划"}},
};
INSTANTIATE_TEST_SUITE_P(OperationPlans, UnsavedWork, ::testing::ValuesIn(kOperationPlanCases), CaseName);

// 运行记录: a record of the domestic water pump at 10:30 today, running, added and saved.
template <class T>
void SavePumpRecordOfToday(T& t) {
    auto* w = OpenOperationPanel<equipment::frm设备运行记录>(t);
    PickPiece(w, QStringLiteral("SB-01"));
    DayCell(w, platform::Clock::today().day(), false);
    ASSERT_EQ(testsupport::shownText(w, "Command2"), QStringLiteral("取消新增")) << "the pump has a record today";
    testsupport::retype(w, "Text1(0)", "10");
    testsupport::retype(w, "Text1(1)", "30");
    testsupport::click(w, "Option1(1)");
    testsupport::retype(w, "Text2", QStringLiteral("开泵"));
    testsupport::click(w, "Command1");
}
equipment::frm设备运行记录* StateWindow() { return Opened<equipment::frm设备运行记录>(); }
void RetypeStateText(const QString& text) { testsupport::retype(StateWindow(), "Text2", text); }
// Today's records of `piece`: time and 状态说明.
Reading TodaysRecords(const char* piece) {
    const QString code = QString::fromUtf8(piece);
    return [code] {
        const QDate today = platform::Clock::today();
        return Texts(
            {"SELECT 时间, 状态说明 FROM 设备运行记录 WHERE 设备编号 = ? AND 年 = ? AND 月 = ? AND 日 = ?"
             " ORDER BY 时间",
             {code, today.year(), today.month(), today.day()}});
    };
}
const QList<Query> kStateWrites = {"SELECT * FROM 设备运行记录 ORDER BY ID"};
void SaveState(UnsavedWork&) { testsupport::click(StateWindow(), "Command1"); }

const UnsavedCase kOperationStateCases[] = {
    {"SaveStateRecordCorrectedRightAfterSaving",
     kOfficeHead,
     [](UnsavedWork& t) {
         SavePumpRecordOfToday(t);
         RetypeStateText(QStringLiteral("开泵，压力正常"));
     },
     SaveState,
     TodaysRecords("SB-01"),
     {"10:30|开泵，压力正常"},
     kStateWrites,
     {}},
    {"SaveStateRecordPickedFromTheList",
     kOfficeHead,
     [](UnsavedWork& t) {
         SavePumpRecordOfToday(t);
         QWidget* w = StateWindow();
         testsupport::click(w, "Command2");
         testsupport::retype(w, "Text1(0)", "11");
         testsupport::retype(w, "Text1(1)", "00");
         RetypeStateText(QStringLiteral("巡检"));
         testsupport::click(w, "Command1");
         testsupport::choose(w, "ImageCombo1", QStringLiteral("10:30"));
         RetypeStateText(QStringLiteral("停泵检查"));
     },
     SaveState,
     TodaysRecords("SB-01"),
     {"10:30|停泵检查", "11:00|巡检"},
     kStateWrites,
     {}},
    // Another piece picked over a new record asks first; 是 stores the record
    // with the piece it was typed for.
    {"SaveStateRecordAfterAnotherPiecePicked",
     kOfficeHead,
     [](UnsavedWork& t) {
         SavePumpRecordOfToday(t);
         QWidget* w = StateWindow();
         testsupport::click(w, "Command2");
         testsupport::retype(w, "Text1(0)", "11");
         testsupport::retype(w, "Text1(1)", "00");
         RetypeStateText(QStringLiteral("客梯开启"));
     },
     [](UnsavedWork&) { PickPiece(StateWindow(), QStringLiteral("DT-01")); },
     TodaysRecords("SB-01"),
     {"10:30|开泵", "11:00|客梯开启"},
     kStateWrites,
     {}},
};
INSTANTIATE_TEST_SUITE_P(OperationStates, UnsavedWork, ::testing::ValuesIn(kOperationStateCases), CaseName);

// ---- 设备监控

equipment::frm设备监控* Board() { return Opened<equipment::frm设备监控>(); }
int HourColumn() { return equipment::kFirstHourCol + platform::Clock::currentHour(); }
// The board of 0201 with a fault set on `row`'s current hour and its repair panel open.
template <class T>
void OpenFaultRepair(T& t, int row = 2) {
    auto* w = t.template open<equipment::frm设备监控>();
    ChooseCode(w, "Combo1", kOffice);
    ASSERT_GT(t.grid(w, "MSFlexGrid1")->rows(), 3) << "the board lists fewer than two items";
    testsupport::doubleClick(w, "MSFlexGrid1", row, HourColumn());
    testsupport::click(testsupport::child<QWidget>(w, "Picture1"), "Image1(2)");
    testsupport::click(w, "MSFlexGrid1", row, HourColumn());
    testsupport::click(w, "Command2");
    ASSERT_TRUE(testsupport::child<QWidget>(w, "Frame3")->isVisible());
}
void TypeRepair(const QString& part, const QString& content) {
    QWidget* panel = UnsavedWork::child<QWidget>(Board(), "Frame3");
    testsupport::retype(panel, "Text6(3)", part);
    testsupport::retype(panel, "Text6(4)", content);
}
void RaiseRepair(UnsavedWork& t) { testsupport::click(t.child<QWidget>(Board(), "Frame3"), "Command5"); }
// The internal order holding `content`: its part and content, and whether
// the items on board rows 2 and 3 are under repair this hour, "part|content|1|0".
Reading RepairOf(const char* text) {
    const QString content = QString::fromUtf8(text);
    return [content] {
        platform::FlexGrid* board = UnsavedWork::grid(Board(), "MSFlexGrid1");
        QStringList states;
        for (int row : {2, 3})
            states << Flag(Text({"SELECT t." + equipment::StateColumn(platform::Clock::currentHour()) +
                                     " FROM 设备监控表 t INNER JOIN 设备监控项目 m ON m.ID = t.项目ID"
                                     " INNER JOIN 设备 e ON e.编号 = m.设备编号"
                                     " WHERE e.名称 = ? AND m.监控项目 = ? AND t.日期 = ?",
                                 {board->textMatrix(row, 0), board->textMatrix(row, 1), Today() + " 00:00:00"}}) ==
                           QString::number(equipment::kUnderRepair));
        QStringList rows;
        for (const QString& order : Texts({"SELECT 报修部位, 报修内容 FROM PG派工单 WHERE 报修内容 = ?", {content}}))
            rows << order + "|" + states.join('|');
        return rows;
    };
}
const QList<Query> kBoardWrites = {"SELECT count(*) FROM PG派工单", "SELECT * FROM 设备监控表 ORDER BY ID"};

// 报修 over a part and content typed into the panel of row 2's fault, and
// whatever `then` does after.
UnsavedCase BoardCase(const char* name, std::function<void(UnsavedWork&)> then) {
    return {name,
            kOfficeHead,
            [then](UnsavedWork& t) {
                OpenFaultRepair(t);
                TypeRepair(QStringLiteral("叶轮"), QStringLiteral("出水压力过低"));
                if (then)
                    then(t);
            },
            RaiseRepair,
            RepairOf("出水压力过低"),
            {"叶轮|出水压力过低|1|0"},
            kBoardWrites,
            {}};
}
const UnsavedCase kBoardCases[] = {
    BoardCase("RaiseRepairWithThePartAndContentTyped", {}),
    BoardCase("RaiseRepairAfterAnotherCellPicked",
              [](UnsavedWork&) { testsupport::click(Board(), "MSFlexGrid1", 3, HourColumn()); }),
    BoardCase("RaiseRepairWithThePanelClosedAndOpenedAgain",
              [](UnsavedWork& t) {
                  QWidget* board = Board();
                  testsupport::click(t.child<QWidget>(board, "Frame3"), "Command6");
                  testsupport::click(board, "MSFlexGrid1", 2, HourColumn());
                  testsupport::click(board, "Command2");
                  // The part is filled again with the piece's name; the content stays.
                  testsupport::retype(t.child<QWidget>(board, "Frame3"), "Text6(3)", QStringLiteral("叶轮"));
              }),
};
INSTANTIATE_TEST_SUITE_P(MonitoringBoard, UnsavedWork, ::testing::ValuesIn(kBoardCases), CaseName);

// ---- 保养计划审批

equipment::frm设备设施养护计划审批* Approvals() { return Opened<equipment::frm设备设施养护计划审批>(); }
// Clicks the pending item that names the plan `part`.
void ChoosePlan(QWidget* w, const QString& part) {
    for (const QString& item : testsupport::listTexts(UnsavedWork::child<QListWidget>(w, "List1")))
        if (item.contains(part)) {
            testsupport::clickItem(w, "List1", item);
            return;
        }
    ADD_FAILURE() << "no plan " << part.toStdString() << " waits";
}
// 0201's yearly plan of next year and its October plan of this year.
QString YearlyPlan() { return "YHJH0201" + QString::number(platform::Clock::today().year() + 1) + "000004"; }
QString OctoberPlan() { return "YHJH0201" + QString::number(platform::Clock::today().year()) + "10000005"; }
void TypeOpinion(const QString& opinion) { testsupport::retype(Approvals(), "Text1", opinion); }
// Step 1 of each plan: its opinion and decision, "plan|opinion|agreed".
QStringList FirstSteps() {
    QStringList rows;
    for (const QString& plan : {YearlyPlan(), OctoberPlan()})
        rows << Texts({"SELECT 审批意见, 同意 FROM 设备养护计划审批 WHERE 计划编号 = ? AND 环节 = 1", {plan}});
    return rows;
}
const QList<Query> kApprovalWrites = {"SELECT * FROM 设备养护计划审批 ORDER BY ID",
                                      "SELECT * FROM 设备年度维护计划 ORDER BY 计划编号"};

const UnsavedCase kApprovalCases[] = {
    {"AgreeWithAnOpinionTyped",
     kManager,
     [](UnsavedWork& t) {
         ChoosePlan(t.open<equipment::frm设备设施养护计划审批>(), YearlyPlan());
         TypeOpinion(QStringLiteral("同意，按计划执行"));
     },
     [](UnsavedWork&) { testsupport::click(Approvals(), "Command1"); },
     FirstSteps,
     {"同意，按计划执行|1", "<null>|<null>"},
     kApprovalWrites,
     {}},
    {"RejectAfterAnotherPlanPicked",
     kManager,
     [](UnsavedWork& t) {
         ChoosePlan(t.open<equipment::frm设备设施养护计划审批>(), YearlyPlan());
         TypeOpinion(QStringLiteral("预算偏高，请压缩"));
         ChoosePlan(Approvals(), OctoberPlan());
     },
     [](UnsavedWork&) { testsupport::click(Approvals(), "Command2"); },
     FirstSteps,
     {"<null>|<null>", "预算偏高，请压缩|0"},
     kApprovalWrites,
     {}},
};
INSTANTIATE_TEST_SUITE_P(PlanApproval, UnsavedWork, ::testing::ValuesIn(kApprovalCases), CaseName);

// ---- Leaving the work: the board reloaded, another day picked, 报修处理
// pressed on another light or the board closed over a repair typed; the
// viewer's panel filled from another record, a query or 退出 over an order
// typed; the plan panel closed or another month or slot chosen over days
// marked; the panel closed, another piece, slot, month or period, 新增 or
// 退出 over a time slot typed; another piece, department, year, period,
// month, day or record, 详细记录, the panel or the window closed over a
// state record typed

QString Shown(QWidget* w, const char* name) { return testsupport::shownText(w, name); }
// The days of this month the plan panel marks.
QString MarkedDays(QWidget* w) {
    auto* cells = UnsavedWork::child<platform::DayCells>(w, "Picture3");
    QStringList days;
    for (int i = 0; i < platform::DayCells::kCells; ++i)
        if (cells->look(i) == platform::DayCells::Look::Selected)
            days << cells->caption(i);
    return days.join(' ');
}
// A month of the panel's quarter other than this one.
QString OtherMonth(QWidget* w) {
    for (const QString& month : testsupport::comboTexts(UnsavedWork::child<QComboBox>(w, "Combo6")))
        if (month != QString::number(platform::Clock::today().month()))
            return month;
    ADD_FAILURE() << "the quarter has one month";
    return {};
}
// The plan panel of 0201 on the domestic water pump's day slot, no day marked.
void OpenPumpSlot(LeaveWork& t) {
    auto* w = OpenOperationPanel<equipment::frm设备运行计划>(t);
    PickPiece(w, QStringLiteral("SB-01"));
    testsupport::choose(w, "Combo5", QStringLiteral("08:00-17:30(每天开停)"));
    t.window = w;
}
void MarkTwoDays(LeaveWork& t) {
    DayCell(t.window, 24, true);
    DayCell(t.window, 25, true);
}
const QStringList kTwoDaysStored = {"24 白天供水，压力保持0.4MPa,25 白天供水，压力保持0.4MPa"};

// 运行计划管理: a new slot typed over the pump's chosen one and not added.
void TypeSlot(LeaveWork& t) {
    testsupport::click(t.window, "Command9");
    testsupport::retype(t.window, "Text1(0)", "18");
    testsupport::retype(t.window, "Text1(1)", "00");
    testsupport::retype(t.window, "Text1(2)", "21");
    testsupport::retype(t.window, "Text1(3)", "00");
    testsupport::retype(t.window, "Text2", QStringLiteral("傍晚补水"));
}
void AddSlot(LeaveWork& t) { testsupport::click(t.window, "Command8"); }
// The slot the boxes show, "18:00-21:00 傍晚补水".
QString SlotBoxes(QWidget* w) {
    return Shown(w, "Text1(0)") + ":" + Shown(w, "Text1(1)") + "-" + Shown(w, "Text1(2)") + ":" + Shown(w, "Text1(3)") +
           " " + Shown(w, "Text2");
}
QStringList PumpSlots() {
    return Texts({"SELECT 开始时间, 结束时间, 计划内容 FROM 设备运行时段设置 WHERE 设备 = 'SB-01' ORDER BY ID"});
}
const QStringList kPumpSlotsAdded = {"08:00|17:30|白天供水，压力保持0.4MPa", "22:00|00:00|夜间补水",
                                     "18:00|21:00|傍晚补水"};
const QString kSlotTyped = QStringLiteral("18:00-21:00 傍晚补水");
const QString kSlotChosen = QStringLiteral("08:00-17:30 白天供水，压力保持0.4MPa");
// A slot typed over the pump's chosen one, then `action`; the window shows `screen`.
LeaveCase SlotCase(const char* name, std::function<void(LeaveWork&)> action,
                   std::function<QStringList(LeaveWork&)> screen, QStringList kept, QStringList moved) {
    return {name,
            kOfficeHead,
            OpenPumpSlot,
            TypeSlot,
            AddSlot,
            std::move(action),
            QStringLiteral("时间段已修改，是否保存？"),
            PumpSlots,
            kPumpSlotsAdded,
            std::move(screen),
            std::move(kept),
            std::move(moved),
            kPlanWrites};
}

// Whether the panel is up, with the slot its boxes show.
QStringList SlotPanel(LeaveWork& t) {
    const bool open = UnsavedWork::child<QWidget>(t.window, "Picture1")->isVisible();
    return QStringList{open ? "1|" + SlotBoxes(t.window) : QStringLiteral("0")};
}
QString ThisYear() { return QString::number(platform::Clock::today().year()); }
QString OtherYear() { return QString::number(platform::Clock::today().year() + 1); }
// The year chosen, and whether the panel's month is still this one, with the slot shown.
QStringList SlotYear(LeaveWork& t) {
    const QString year = Shown(t.window, "Combo2") + "|";
    const QString month = Shown(t.window, "Combo6");
    if (month.isEmpty())
        return QStringList{year + "none"};
    return QStringList{year + (month == QString::number(platform::Clock::today().month()) ? "this|" : "other|") +
                       SlotBoxes(t.window)};
}

// The piece the plan panel shows, whether its slot entry is open and the slot its boxes show.
QStringList SlotEntry(LeaveWork& t) {
    const QString piece = Shown(t.window, "Text4").section(' ', 0, 0);
    const bool open = UnsavedWork::child<QWidget>(t.window, "Frame2")->isEnabled();
    return {piece + (open ? "|1|" : "|0|") + SlotBoxes(t.window)};
}

// 运行记录: the pump's 10:30 record of today saved, then 新增记录.
void OpenPumpRecordAdding(LeaveWork& t) {
    SavePumpRecordOfToday(t);
    t.window = StateWindow();
    testsupport::click(t.window, "Command2");
}
// A new record typed: 11:00, the state kept from the record shown.
void TypeStateRecord(LeaveWork& t) {
    testsupport::retype(t.window, "Text1(0)", "11");
    testsupport::retype(t.window, "Text1(1)", "00");
    RetypeStateText(QStringLiteral("客梯开启"));
}
// The record the day panel's boxes show, "11:00|1|客梯开启"; "-" for no state.
QString StateBoxes(QWidget* w) {
    QString state = QStringLiteral("-");
    for (int i = 0; i < 4; ++i)
        if (UnsavedWork::child<QRadioButton>(w, QStringLiteral("Option1(%1)").arg(i).toUtf8().constData())->isChecked())
            state = QString::number(i);
    return Shown(w, "Text1(0)") + ":" + Shown(w, "Text1(1)") + "|" + state + "|" + Shown(w, "Text2");
}
// Whether the day panel is up, with the record its boxes show.
QStringList StatePanel(LeaveWork& t) {
    const bool open = UnsavedWork::child<QWidget>(t.window, "Picture1")->isVisible();
    return {open ? "1|" + StateBoxes(t.window) : QStringLiteral("0")};
}
// Whether the panel's month is this one, another or none, with the record shown.
QStringList StateMonth(LeaveWork& t) {
    const QString month = Shown(t.window, "Combo6");
    if (month.isEmpty())
        return {"none"};
    return {(month == QString::number(platform::Clock::today().month()) ? "this|" : "other|") + StateBoxes(t.window)};
}
// A new record typed after the pump's record of today, then `action`.
LeaveCase StateCase(const char* name, std::function<void(LeaveWork&)> action,
                    std::function<QStringList(LeaveWork&)> screen, QStringList kept, QStringList moved) {
    return {name,
            kOfficeHead,
            OpenPumpRecordAdding,
            TypeStateRecord,
            [](LeaveWork& t) { testsupport::click(t.window, "Command1"); },
            std::move(action),
            QStringLiteral("运行记录已修改，是否保存？"),
            TodaysRecords("SB-01"),
            {"10:30|开泵", "11:00|客梯开启"},
            std::move(screen),
            std::move(kept),
            std::move(moved),
            kStateWrites};
}
const QString kStateTyped = QStringLiteral("11:00|1|客梯开启");
// No record chosen: the boxes as the panel first shows them (the recorder stays).
const QString kNoStateRecord = QStringLiteral("00:00|-|");

// The title bar's ×.
void CloseFrame(LeaveWork& t) {
    auto* frame = qobject_cast<QMdiSubWindow*>(t.window->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->close();
    testsupport::settle();
}
// "closed" once the window of type W is closed, else "open|" and what `shown` reads of it.
template <class W>
QStringList OpenOrClosed(const std::function<QString(QWidget*)>& shown) {
    testsupport::settle();
    return {app::isLoaded<W>() ? "open|" + shown(Opened<W>()) : QStringLiteral("closed")};
}

// 设备监控: faults on rows 2 and 3 this hour, the repair panel open for row 2.
void OpenTwoFaults(LeaveWork& t) {
    OpenFaultRepair(t);
    t.window = Board();
    testsupport::doubleClick(t.window, "MSFlexGrid1", 3, HourColumn());
    testsupport::click(UnsavedWork::child<QWidget>(t.window, "Picture1"), "Image1(2)");
}
// The board's chosen row and what the repair panel's 报修部位 holds: "piece"
// where it is filled with that row's piece.
QStringList LightScreen(LeaveWork& t) {
    platform::FlexGrid* board = UnsavedWork::grid(t.window, "MSFlexGrid1");
    QWidget* panel = UnsavedWork::child<QWidget>(t.window, "Frame3");
    if (!panel->isVisible())
        return {"0"};
    const QString part = Shown(panel, "Text6(3)");
    return {QString::number(board->row()) + "|" +
            (part == board->textMatrix(board->row(), 0) ? QStringLiteral("piece") : part)};
}

// The board of row 2's fault left over the repair typed into its panel: the
// day it shows, whether the panel is up and its 报修内容.
LeaveCase BoardLeftCase(const char* name, std::function<void(LeaveWork&)> action, const char* moved) {
    return {name,
            kOfficeHead,
            [](LeaveWork& t) {
                OpenFaultRepair(t);
                t.window = Board();
            },
            [](LeaveWork&) { TypeRepair(QStringLiteral("叶轮"), QStringLiteral("出水压力过低")); },
            [](LeaveWork&) { testsupport::click(UnsavedWork::child<QWidget>(Board(), "Frame3"), "Command5"); },
            std::move(action),
            QStringLiteral("报修单已修改，是否保存？"),
            RepairOf("出水压力过低"),
            {"叶轮|出水压力过低|1|0"},
            [](LeaveWork& t) {
                QWidget* panel = UnsavedWork::child<QWidget>(t.window, "Frame3");
                const bool today = UnsavedWork::child<QDateEdit>(t.window, "DTPicker1")->date() ==
                                   platform::Clock::today();
                const QString day = today ? "today|" : "other|";
                return QStringList{day + (panel->isVisible() ? "1|" + Shown(panel, "Text6(4)") : QStringLiteral("0"))};
            },
            {"today|1|出水压力过低"},
            {QString::fromUtf8(moved)},
            kBoardWrites};
}

// The internal order holding `content`: its part and content.
Reading OrderOf(const char* text) {
    const QString content = QString::fromUtf8(text);
    return [content] { return Texts({"SELECT 报修部位, 报修内容 FROM PG派工单 WHERE 报修内容 = ?", {content}}); };
}

// 设备巡检记录查看: the rows of the full list whose 结论 shows red.
QList<int> AbnormalRows(QWidget* w) {
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    QList<int> rows;
    for (int r = list->fixedRows(); r < list->rows(); ++r)
        if (list->cellForeColor(r, equipment::kConclusionCol) == QColor(255, 0, 0))
            rows << r;
    return rows;
}
// The first abnormal row of another item than the first abnormal row's.
int OtherAbnormalRow(QWidget* w) {
    platform::FlexGrid* list = UnsavedWork::grid(w, "MSFlexGrid1");
    const QList<int> rows = AbnormalRows(w);
    for (int r : rows)
        if (list->textMatrix(r, equipment::kItemCol) != list->textMatrix(rows.first(), equipment::kItemCol))
            return r;
    ADD_FAILURE() << "the list shows one abnormal item only";
    return -1;
}
QWidget* InspectionPanel(LeaveWork& t) { return UnsavedWork::child<QWidget>(t.window, "Frame3"); }
// The viewer on 0201's last ten days, its repair panel filled from the first abnormal conclusion.
void OpenInspectionRepair(LeaveWork& t) {
    auto* w = t.open<equipment::frm设备巡检记录查看>();
    t.window = w;
    testsupport::click(w, "Command4");
    UnsavedWork::child<QDateEdit>(w, "DTPicker1")->setDate(platform::Clock::today().addDays(-9));
    testsupport::tickNode(UnsavedWork::child<platform::KeyedTree>(w, "TreeView1"), QStringLiteral("$0201"));
    testsupport::click(w, "Command10");
    const QList<int> abnormal = AbnormalRows(w);
    ASSERT_FALSE(abnormal.isEmpty()) << "no abnormal conclusion listed";
    testsupport::doubleClick(w, "MSFlexGrid1", abnormal.first(), equipment::kConclusionCol);
    ASSERT_TRUE(InspectionPanel(t)->isVisible());
}
// Whether the repair panel is up, with its 报修部位: "other" where it is
// filled from OtherAbnormalRow.
QString InspectionPart(QWidget* w) {
    const QString part = Shown(UnsavedWork::child<QWidget>(w, "Frame3"), "Text6(3)");
    const int other = OtherAbnormalRow(w);
    return other > 0 && part == UnsavedWork::grid(w, "MSFlexGrid1")->textMatrix(other, equipment::kItemCol)
               ? QStringLiteral("other")
               : part;
}
QStringList InspectionScreen(LeaveWork& t) {
    return {InspectionPanel(t)->isVisible() ? "1|" + InspectionPart(t.window) : QStringLiteral("0")};
}
// An order typed into the panel, then `action`.
LeaveCase InspectionCase(const char* name, std::function<void(LeaveWork&)> action,
                         std::function<QStringList(LeaveWork&)> screen, QStringList kept, QStringList moved) {
    return {name,
            kOfficeHead,
            OpenInspectionRepair,
            [](LeaveWork& t) {
                testsupport::retype(InspectionPanel(t), "Text6(3)", QStringLiteral("叶轮"));
                testsupport::retype(InspectionPanel(t), "Text6(4)", QStringLiteral("出口流量偏低"));
            },
            [](LeaveWork& t) { testsupport::click(InspectionPanel(t), "Command5"); },
            std::move(action),
            QStringLiteral("报修单已修改，是否保存？"),
            OrderOf("出口流量偏低"),
            {"叶轮|出口流量偏低"},
            std::move(screen),
            std::move(kept),
            std::move(moved),
            {"SELECT count(*) FROM PG派工单", "SELECT * FROM 检查记录 ORDER BY ID"}};
}

const LeaveCase kEquipmentLeaveCases[] = {
    BoardLeftCase(
        "BoardReloadedOverARepairTyped", [](LeaveWork& t) { ChooseCode(t.window, "Combo1", kOffice); }, "today|0"),
    BoardLeftCase(
        "BoardDayPickedOverARepairTyped",
        [](LeaveWork& t) {
            // Picked from the box's calendar, as a whole date.
            QCalendarWidget* calendar = UnsavedWork::child<QDateEdit>(t.window, "DTPicker1")->calendarWidget();
            const QDate yesterday = platform::Clock::today().addDays(-1);
            calendar->setCurrentPage(yesterday.year(), yesterday.month());
            calendar->setSelectedDate(yesterday);
            emit calendar->clicked(yesterday);
            QApplication::processEvents();
        },
        "other|0"),
    BoardLeftCase(
        "BoardDayTypedOverARepairTyped",
        [](LeaveWork& t) {
            // Enter on the day shown changes nothing; the next day counts once
            // typed whole, not at the first digits that form a date.
            auto* box = UnsavedWork::child<QDateEdit>(t.window, "DTPicker1");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            testsupport::retypeText(box, platform::Clock::today().addDays(-1).toString(Qt::ISODate));
            QApplication::processEvents();
            EXPECT_TRUE(t.questions.isEmpty()) << "asked while the day was typed";
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        },
        "other|0"),
    {"PlanPanelClosedOverDaysMarked",
     kOfficeHead,
     OpenPumpSlot,
     MarkTwoDays,
     [](LeaveWork& t) { testsupport::click(t.window, "Command1"); },
     [](LeaveWork& t) { testsupport::click(t.window, "Command7"); },
     QStringLiteral("运行计划已修改，是否保存？"),
     PlannedDays("SB-01"),
     kTwoDaysStored,
     [](LeaveWork& t) {
         QWidget* panel = UnsavedWork::child<QWidget>(t.window, "Picture1");
         return QStringList{panel->isVisible() ? "1|" + MarkedDays(t.window) : QStringLiteral("0")};
     },
     {"1|24 25"},
     {"0"},
     kPlanWrites},
    {"PlanMonthChosenOverDaysMarked",
     kOfficeHead,
     OpenPumpSlot,
     MarkTwoDays,
     [](LeaveWork& t) { testsupport::click(t.window, "Command1"); },
     [](LeaveWork& t) { testsupport::choose(t.window, "Combo6", OtherMonth(t.window)); },
     QStringLiteral("运行计划已修改，是否保存？"),
     PlannedDays("SB-01"),
     kTwoDaysStored,
     [](LeaveWork& t) {
         const bool thisMonth = Shown(t.window, "Combo6") == QString::number(platform::Clock::today().month());
         return QStringList{(thisMonth ? "this|" : "other|") + MarkedDays(t.window)};
     },
     {"this|24 25"},
     {"other|"},
     kPlanWrites},
    StateCase(
        "StatePiecePickedOverARecordTyped", [](LeaveWork& t) { PickPiece(t.window, QStringLiteral("DT-01")); },
        [](LeaveWork& t) {
            const QString piece = Shown(t.window, "Text4").section(' ', 0, 0);
            return QStringList{piece == "SB-01" ? piece + "|" + Shown(t.window, "Text2") : piece};
        },
        {"SB-01|客梯开启"}, {"DT-01"}),
    // The department read again puts the panel away.
    StateCase("StateDepartmentChosenOverARecordTyped", [](LeaveWork& t) { ChooseCode(t.window, "Combo1", kOffice); },
              StatePanel, {"1|" + kStateTyped}, {"0"}),
    // Another year or period labels the calendar anew: the panel's month is left unchosen.
    StateCase("StateYearChosenOverARecordTyped",
              [](LeaveWork& t) { testsupport::choose(t.window, "Combo2", OtherYear()); }, StateMonth,
              {"this|" + kStateTyped}, {"none"}),
    StateCase("StatePeriodChosenOverARecordTyped",
              [](LeaveWork& t) { testsupport::choose(t.window, "Combo3", QStringLiteral("全年")); }, StateMonth,
              {"this|" + kStateTyped}, {"none"}),
    // Another month, day or the panel opened anew shows no record: nothing of
    // the record shown before is left as the next one's entry.
    StateCase("StateMonthChosenOverARecordTyped",
              [](LeaveWork& t) { testsupport::choose(t.window, "Combo6", OtherMonth(t.window)); }, StateMonth,
              {"this|" + kStateTyped}, {"other|" + kNoStateRecord}),
    StateCase(
        "StateDayClickedOverARecordTyped",
        [](LeaveWork& t) {
            const int today = platform::Clock::today().day();
            DayCell(t.window, today > 1 ? today - 1 : today, false);
        },
        [](LeaveWork& t) { return QStringList{StateBoxes(t.window)}; }, {kStateTyped}, {kNoStateRecord}),
    StateCase(
        "StateDetailsOpenedAgainOverARecordTyped", [](LeaveWork& t) { testsupport::click(t.window, "Command4"); },
        [](LeaveWork& t) { return QStringList{StateBoxes(t.window)}; }, {kStateTyped}, {kNoStateRecord}),
    // The record chosen from the list replaces the new one's entry.
    StateCase(
        "StateRecordChosenOverARecordTyped",
        [](LeaveWork& t) { testsupport::choose(t.window, "ImageCombo1", QStringLiteral("10:30")); },
        [](LeaveWork& t) { return QStringList{Shown(t.window, "ImageCombo1") + "|" + StateBoxes(t.window)}; },
        {"10:30|" + kStateTyped}, {"10:30|10:30|1|开泵"}),
    StateCase("StatePanelClosedOverARecordTyped", [](LeaveWork& t) { testsupport::click(t.window, "Command7"); },
              StatePanel, {"1|" + kStateTyped}, {"0"}),
    StateCase("StateWindowClosedOverARecordTyped", CloseFrame,
              [](LeaveWork&) { return OpenOrClosed<equipment::frm设备运行记录>(StateBoxes); }, {"open|" + kStateTyped},
              {"closed"}),
    SlotCase("SlotPanelClosedOverASlotTyped", [](LeaveWork& t) { testsupport::click(t.window, "Command7"); }, SlotPanel,
             {"1|" + kSlotTyped}, {"0"}),
    // The department chosen again reads the calendar anew and puts the panel away.
    SlotCase("SlotDepartmentChosenOverASlotTyped", [](LeaveWork& t) { ChooseCode(t.window, "Combo1", kOffice); },
             SlotPanel, {"1|" + kSlotTyped}, {"0"}),
    // Another year, picked or typed, labels the calendar anew as a period does.
    SlotCase("SlotYearChosenOverASlotTyped", [](LeaveWork& t) { testsupport::choose(t.window, "Combo2", OtherYear()); },
             SlotYear, {ThisYear() + "|this|" + kSlotTyped}, {OtherYear() + "|none"}),
    SlotCase("SlotYearTypedOverASlotTyped",
             [](LeaveWork& t) {
                 auto* years = UnsavedWork::child<QComboBox>(t.window, "Combo2");
                 testsupport::retypeText(years, OtherYear());
                 QTest::keyClick(years->lineEdit(), Qt::Key_Return);
             },
             SlotYear, {ThisYear() + "|this|" + kSlotTyped}, {OtherYear() + "|none"}),
    SlotCase(
        "SlotPiecePickedOverASlotTyped", [](LeaveWork& t) { PickPiece(t.window, QStringLiteral("DT-01")); },
        [](LeaveWork& t) {
            const QString piece = Shown(t.window, "Text4").section(' ', 0, 0);
            return QStringList{piece == "SB-01" ? piece + "|" + SlotBoxes(t.window) : piece};
        },
        {"SB-01|" + kSlotTyped}, {"DT-01"}),
    // A piece without slots opens its first slot's entry empty, not with the slot of the piece before.
    SlotCase("SlotPiecePickedWithoutSlotsOverASlotTyped",
             [](LeaveWork& t) { PickPiece(t.window, QStringLiteral("DT-02")); }, SlotEntry, {"SB-01|1|" + kSlotTyped},
             {"DT-02|1|00:00-00:00 "}),
    SlotCase(
        "AnotherSlotChosenOverASlotTyped",
        [](LeaveWork& t) { testsupport::choose(t.window, "Combo5", QStringLiteral("22:00-00:00(每天开停)")); },
        [](LeaveWork& t) { return QStringList{SlotBoxes(t.window)}; }, {kSlotTyped},
        {QStringLiteral("22:00-00:00 夜间补水")}),
    SlotCase("SlotPanelClosedByItsPictureOverASlotTyped", [](LeaveWork& t) { testsupport::click(t.window, "Image2"); },
             SlotPanel, {"1|" + kSlotTyped}, {"0"}),
    {"PlanSlotChosenOverDaysMarked",
     kOfficeHead,
     OpenPumpSlot,
     MarkTwoDays,
     [](LeaveWork& t) { testsupport::click(t.window, "Command1"); },
     [](LeaveWork& t) { testsupport::choose(t.window, "Combo5", QStringLiteral("22:00-00:00(每天开停)")); },
     QStringLiteral("运行计划已修改，是否保存？"),
     PlannedDays("SB-01"),
     kTwoDaysStored,
     [](LeaveWork& t) { return QStringList{Shown(t.window, "Combo5") + "|" + MarkedDays(t.window)}; },
     {"08:00-17:30(每天开停)|24 25"},
     {"22:00-00:00(每天开停)|"},
     kPlanWrites},
    SlotCase(
        "SlotMonthChosenOverASlotTyped",
        [](LeaveWork& t) { testsupport::choose(t.window, "Combo6", OtherMonth(t.window)); },
        [](LeaveWork& t) {
            const bool thisMonth = Shown(t.window, "Combo6") == QString::number(platform::Clock::today().month());
            return QStringList{(thisMonth ? "this|" : "other|") + SlotBoxes(t.window)};
        },
        {"this|" + kSlotTyped}, {"other|" + kSlotChosen}),
    // Another period labels the calendar anew: the panel's month is left unchosen.
    SlotCase(
        "SlotPeriodChosenOverASlotTyped",
        [](LeaveWork& t) { testsupport::choose(t.window, "Combo3", QStringLiteral("全年")); },
        [](LeaveWork& t) {
            const QString month = Shown(t.window, "Combo6");
            if (month.isEmpty())
                return QStringList{"none"};
            return QStringList{(month == QString::number(platform::Clock::today().month()) ? "this|" : "other|") +
                               SlotBoxes(t.window)};
        },
        {"this|" + kSlotTyped}, {"none"}),
    // 新增 opens the panel anew: no slot listed until a piece is picked.
    SlotCase(
        "NewPlanOverASlotTyped", [](LeaveWork& t) { testsupport::click(t.window, "Command4"); },
        [](LeaveWork& t) {
            const int listed = UnsavedWork::child<QComboBox>(t.window, "Combo5")->count();
            return QStringList{listed == 0 ? QStringLiteral("0") : QString::number(listed) + "|" + SlotBoxes(t.window)};
        },
        {"2|" + kSlotTyped}, {"0"}),
    SlotCase(
        "PlanWindowLeftOverASlotTyped", [](LeaveWork& t) { testsupport::click(t.window, "Command5"); },
        [](LeaveWork&) {
            testsupport::settle();
            return QStringList{app::isLoaded<equipment::frm设备运行计划>() ? "open|" + SlotBoxes(PlanWindow())
                                                                           : QStringLiteral("closed")};
        },
        {"open|" + kSlotTyped}, {"closed"}),
    // 报修处理 on another fault light over the repair typed for row 2.
    {"AnotherLightOverARepairTyped",
     kOfficeHead,
     OpenTwoFaults,
     [](LeaveWork&) { TypeRepair(QStringLiteral("叶轮"), QStringLiteral("出水压力过低")); },
     [](LeaveWork& t) { testsupport::click(UnsavedWork::child<QWidget>(t.window, "Frame3"), "Command5"); },
     [](LeaveWork& t) {
         testsupport::click(t.window, "MSFlexGrid1", 3, HourColumn());
         testsupport::click(t.window, "Command2");
     },
     QStringLiteral("报修单已修改，是否保存？"),
     RepairOf("出水压力过低"),
     {"叶轮|出水压力过低|1|0"},
     LightScreen,
     {"3|叶轮"},
     {"3|piece"},
     kBoardWrites},
    {"BoardClosedOverARepairTyped",
     kOfficeHead,
     [](LeaveWork& t) {
         OpenFaultRepair(t);
         t.window = Board();
     },
     [](LeaveWork&) { TypeRepair(QStringLiteral("叶轮"), QStringLiteral("出水压力过低")); },
     [](LeaveWork&) { testsupport::click(UnsavedWork::child<QWidget>(Board(), "Frame3"), "Command5"); },
     CloseFrame,
     QStringLiteral("报修单已修改，是否保存？"),
     OrderOf("出水压力过低"),
     {"叶轮|出水压力过低"},
     [](LeaveWork&) {
         return OpenOrClosed<equipment::frm设备监控>(
             [](QWidget* w) { return Shown(UnsavedWork::child<QWidget>(w, "Frame3"), "Text6(4)"); });
     },
     {"open|出水压力过低"},
     {"closed"},
     kBoardWrites},
    // 设备巡检记录查看: the panel filled from another abnormal conclusion, a
    // query (which puts the panel away) and 退出 over an order typed.
    InspectionCase("InspectionPanelFilledFromAnotherRecordOverAnOrderTyped",
                   [](LeaveWork& t) {
                       testsupport::doubleClick(t.window, "MSFlexGrid1", OtherAbnormalRow(t.window),
                                                equipment::kConclusionCol);
                   },
                   InspectionScreen, {"1|叶轮"}, {"1|other"}),
    InspectionCase("InspectionQueryOverAnOrderTyped",
                   [](LeaveWork& t) {
                       testsupport::click(t.window, "Command4");
                       testsupport::click(t.window, "Command10");
                   },
                   InspectionScreen, {"1|叶轮"}, {"0"}),
    InspectionCase(
        "InspectionViewerLeftOverAnOrderTyped", [](LeaveWork& t) { testsupport::click(t.window, "Command3"); },
        [](LeaveWork&) {
            return OpenOrClosed<equipment::frm设备巡检记录查看>(
                [](QWidget* w) { return Shown(UnsavedWork::child<QWidget>(w, "Frame3"), "Text6(3)"); });
        },
        {"open|叶轮"}, {"closed"}),
};
INSTANTIATE_TEST_SUITE_P(EquipmentWindows, LeaveWork, LEAVE_WORK_ROWS(kEquipmentLeaveCases), LeaveName);

// ---- 设备设施类别设置, 养护计划审批流程设置 and 保养计划管理, left with work typed

const UnsavedCase kSettingsLeftCases[] = {
    {"AnotherCategoryOverADescriptionTyped",
     kOfficeHead,
     [](UnsavedWork& t) {
         QWidget* w = t.open<equipment::frm设备设施类别>();
         testsupport::clickNode(w, "TreeView1", "S010201");
         testsupport::retype(w, "Text3", QStringLiteral("生活、排污、消防水泵"));
     },
     [](UnsavedWork&) { testsupport::clickNode(Opened<equipment::frm设备设施类别>(), "TreeView1", "S0101"); },
     [] {
         return Texts({"SELECT 说明 FROM 设备类别 WHERE 编号 = ?", {"010201"}});
     },
     {"生活、排污、消防水泵"},
     {"SELECT * FROM 设备类别 ORDER BY 编号"},
     {}},
    {"AnotherDepartmentAfterAStepMovedDown",
     kOfficeHead,
     [](UnsavedWork& t) {
         QWidget* w = t.open<equipment::frm设备设施养护计划审批流程>();
         ChooseItem(w, "List1", kOffice);
         testsupport::click(w, "MSFlexGrid1", 1, 1);
         testsupport::click(w, "Command1(1)");
     },
     [](UnsavedWork&) { ChooseItem(Opened<equipment::frm设备设施养护计划审批流程>(), "List1", "0202"); },
     [] {
         return Texts({"SELECT 岗位 FROM 设备养护计划审批流程 WHERE 计划部门 = ? ORDER BY 环节号", {kOffice}});
     },
     {"010202", "010201"},
     {"SELECT * FROM 设备养护计划审批流程 ORDER BY ID"},
     {}},
    {"QueryOverACostTyped",
     kOfficeHead,
     [](UnsavedWork& t) {
         t.showMonthlyPlanLine(kOffice);
         testsupport::retype(t.plans, "Text3", "150");
     },
     [](UnsavedWork& t) { testsupport::click(t.plans, "Command1(0)"); },
     [] {
         return Texts({"SELECT count(*) FROM 设备年度养护计划详细 WHERE 计划编号 = ? AND 费用 = 150",
                       {"YHJH0201" + platform::Clock::today().toString("yyyyMM") + "000003"}});
     },
     {"1"},
     {"SELECT * FROM 设备年度养护计划详细 ORDER BY ID"},
     {}},
};
INSTANTIATE_TEST_SUITE_P(SettingsLeft, UnsavedWork, ::testing::ValuesIn(kSettingsLeftCases), CaseName);

}  // namespace
}  // namespace unsavedwork
