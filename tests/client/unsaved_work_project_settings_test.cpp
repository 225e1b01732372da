// The project settings, approval and application windows left with work
// typed or picked: another category, item, kind, department, record or
// project picked, a panel closed or toggled shut, 新增 over an edit, 粘贴到,
// 返回, 退出 and the title bar's ×.
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

#include "leave_work.h"
#include "projects/application/entry_sheet.h"
#include "projects/approval/approval_sheet.h"
#include "projects/approval/approval_window.h"
#include "projects/category_settings/category_window.h"
#include "projects/funding_settings/channel_accounts_window.h"
#include "projects/inspection_items/inspection_items_window.h"
#include "unsaved_work.h"

namespace unsavedwork {
namespace {

// The window of type W, or nothing once it is closed.
template <class W>
W* StillOpen() {
    // Asking isLoaded first means a window already unloaded gives null without its default
    // instance being requested. One that is loaded but hidden gives null too, so the screen
    // readers below report both as "closed".
    if (!app::isLoaded<W>())
        return nullptr;
    W* w = app::defaultInstance<W>();
    return w->isVisible() ? w : nullptr;
}
QString Box(QWidget* w, const char* name) { return testsupport::shownText(w, name); }
// `control` may be a button, a label, an image or an option button. Events are processed after the
// click so that anything it queued has run before the next step presses or reads something.
void Press(LeaveWork& t, const char* control) {
    testsupport::click(t.window, control);
    QApplication::processEvents();
}
// The title bar's ×.
void CloseFrame(LeaveWork& t) {
    // The window is the widget inside an MDI frame, so the frame is its parent. Closing the frame
    // sends the close through QMdiSubWindow, as × does, instead of going straight to the inner
    // widget. A failed ASSERT returns from this helper only; the calling step runs on.
    auto* frame = qobject_cast<QMdiSubWindow*>(t.window->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->close();
    QApplication::processEvents();
}
// A click on the cell where the user sees it.
void ClickCell(platform::FlexGrid* grid, int row, int col) {
    // A cell scrolled out of the viewport has no place on screen to click, so it is brought into
    // view first, and events are processed to let the grid settle before its position is used.
    grid->scrollTo(grid->model()->index(row, col));
    QApplication::processEvents();
    testsupport::clickCell(grid, row, col);
    QApplication::processEvents();
}
// The rows `sql` reads, its values bound.
Reading Rows(const char* sql, QVariantList values = {}) {
    // The query and its values are captured by copy, so the reading can sit in a static table and
    // be run later, giving what the database holds at that moment. `values` are bound in the order
    // of the "?" marks and stay empty for a query without any.
    const QString q = QString::fromUtf8(sql);
    return [q, values] { return Texts({q, values}); };
}

// ---- 类别及审批环节: the steps of 土建维修 changed, or its name typed in the
// category panel opened by 编辑类别.

using CategoryWindow = projects::frm工程项目类别及审批环节设置;
// Choosing the category is what fills the step grid. 土建维修 is entry 0 of Combo1, which is the
// leading 0 in the expected screens.
void OpenCategories(LeaveWork& t) {
    t.window = t.open<CategoryWindow>();
    testsupport::choose(t.window, "Combo1", QStringLiteral("土建维修"));
}
// Label2 toggles the panel, so this must start from a freshly opened window: a second press would
// shut the panel again.
void OpenCategoryPanel(LeaveWork& t) {
    OpenCategories(t);
    Press(t, "Label2");
}
// The cast is unchecked and relies on OpenCategories having set t.window. The click turns row 1's
// empty decisive cell into 是, so "0201/020101/" becomes "0201/020101/是".
void MarkFirstStepDecisive(LeaveWork& t) {
    auto* w = static_cast<CategoryWindow*>(t.window);
    ClickCell(w->MSFlexGrid1, 1, projects::kStepDecisive);
}
// 0103's first post picked for the new step's row.
void PickNewStep(LeaveWork& t) {
    // 土建维修 has two steps, so row 3 is the blank one at the end of the grid. The department has to
    // be picked before the post, because List1's first item is read only once 0103 has been
    // chosen. The row then reads "0103/010301/".
    auto* w = static_cast<CategoryWindow*>(t.window);
    ClickCell(w->MSFlexGrid1, 3, projects::kStepDepartment);
    Press(t, "Command1(0)");
    testsupport::clickNode(w, "TreeView2", QStringLiteral("$0103"));
    Press(t, "Command1(1)");
    testsupport::clickItem(w, "List1", w->List1->item(0)->text());
}
void RenameCategory(LeaveWork& t) { testsupport::retype(t.window, "Text1(0)", QStringLiteral("土建维修工程")); }
// The panel's 保存 closes it; 编辑类别 opens it again on the name stored.
void SaveAndReopenCategoryPanel(LeaveWork& t) {
    // Reopening matters because the actions of these cases start from an open panel. With the
    // panel still shut, the toggle case's Label2 would open it instead of closing it.
    Press(t, "Command4(1)");
    Press(t, "Label2");
}
void SaveSteps(LeaveWork& t) { Press(t, "Command2"); }
// "list index|panel name|panel's 新增 caption, or -|the steps listed as codes".
QStringList CategoryScreen(LeaveWork&) {
    // The window is looked up again and t.window is not used, because the action may have closed
    // it and left that pointer stale.
    CategoryWindow* w = StillOpen<CategoryWindow>();
    if (!w)
        return {"closed"};
    QStringList steps;
    for (int r = 1; r < w->MSFlexGrid1->rows(); ++r) {
        QStringList cells;
        // Cutting each cell at its first space leaves the code of "code name" texts, while the
        // decisive cell is 是 or empty. The loop relies on the columns from kStepDepartment to
        // kStepDecisive being adjacent. A blank row comes out as "//".
        for (int c = projects::kStepDepartment; c <= projects::kStepDecisive; ++c)
            cells << w->MSFlexGrid1->textMatrix(r, c).section(' ', 0, 0);
        steps << cells.join('/');
    }
    // An open panel adds two parts and a shut one only "-". After 新增 the name is empty and the
    // button's caption has changed, which gives "0||取消新增|" before the steps.
    const QString panel = w->Picture1->isVisible() ? Box(w, "Text1(0)") + "|" + Box(w, "Command4(0)") : "-";
    return {QString::number(w->Combo1->currentIndex()) + "|" + panel + "|" + steps.join(',')};
}
// Both tables are read whole and in ID order, so a change to another category's row shows as well
// as one to 土建维修's. This list and the strings below must stay above the case table that copies
// them: objects at namespace scope in one file are initialised in order of definition.
const QList<Query> kCategoryTables = {"SELECT * FROM 零星工程项目类别 ORDER BY ID",
                                      "SELECT * FROM 零星工程立项审批环节设置 ORDER BY ID"};
const QString kStepsQuestion = QStringLiteral("审批环节已修改，是否保存？");
const QString kCategoryQuestion = QStringLiteral("工程类别已修改，是否保存？");
// Text puts the rows into one comma-separated string, so the expected value covers the names of
// all four categories and their order, not just the renamed one.
const Reading kCategoryNames = [] { return QStringList{Text({"SELECT 类别 FROM 零星工程项目类别 ORDER BY ID"})}; };
const QStringList kRenamed = {"土建维修工程,设备更新,消防整改,屋面 防水"};
// The two stored steps of 土建维修, of which only the second is decisive, followed by the grid's blank
// row "//".
const char* const kCivilSteps = "0201/020101/,0102/010201/是,//";
// The category panel over 土建维修's name typed, left by `action`.
LeaveCase CategoryPanelCase(const char* name, std::function<void(LeaveWork&)> action, const char* moved) {
    // Only the action and the screen it leads to differ between the panel cases. The first
    // expected screen has the typed name still in the open panel; the second is the window once
    // the action has gone through. The steps are the same in both, since only the name was edited.
    return {name,
            kManager,
            OpenCategoryPanel,
            RenameCategory,
            SaveAndReopenCategoryPanel,
            std::move(action),
            kCategoryQuestion,
            kCategoryNames,
            kRenamed,
            CategoryScreen,
            {QStringLiteral("0|土建维修工程|新增|") + kCivilSteps},
            {QString::fromUtf8(moved)},
            kCategoryTables};
}

// CategorySteps gives "order:department/post/decisive" with 1 for 是. In the first row the click
// makes step 1 decisive, so "1:0201/020101/1" is stored, and the move lists 设备更新's own steps under
// index 1. In the second, the picked step becomes number 3 with 0, and the screen shows no "//"
// after it because the blank row has been filled.
const LeaveCase kCategoryLeaveCases[] = {
    {"CategoryChosenOverAStepMarkedDecisive",
     kManager,
     OpenCategories,
     MarkFirstStepDecisive,
     SaveSteps,
     [](LeaveWork& t) { testsupport::choose(t.window, "Combo1", QStringLiteral("设备更新")); },
     kStepsQuestion,
     CategorySteps("土建维修"),
     {"1:0201/020101/1,2:0102/010201/1"},
     CategoryScreen,
     {"0|-|0201/020101/是,0102/010201/是,//"},
     {"1|-|0102/010202/,0101/010101/是,//"},
     kCategoryTables},
    {"WindowExitedOverANewStepPicked",
     kManager,
     OpenCategories,
     PickNewStep,
     SaveSteps,
     [](LeaveWork& t) { Press(t, "Command5"); },
     kStepsQuestion,
     CategorySteps("土建维修"),
     {"1:0201/020101/0,2:0102/010201/1,3:0103/010301/0"},
     CategoryScreen,
     {"0|-|0201/020101/,0102/010201/是,0103/010301/"},
     {"closed"},
     kCategoryTables},
    CategoryPanelCase(
        "CategoryPanelClosedOverANameTyped", [](LeaveWork& t) { Press(t, "Command4(3)"); },
        "0|-|0201/020101/,0102/010201/是,//"),
    CategoryPanelCase(
        "CategoryPanelToggledShutOverANameTyped", [](LeaveWork& t) { Press(t, "Label2"); },
        "0|-|0201/020101/,0102/010201/是,//"),
    CategoryPanelCase(
        "NewCategoryBegunOverANameTyped", [](LeaveWork& t) { Press(t, "Command4(0)"); },
        "0||取消新增|0201/020101/,0102/010201/是,//"),
    CategoryPanelCase("WindowClosedByItsFrameOverANameTyped", CloseFrame, "closed"),
};
// The prefix goes with the suite name to make the test names, so each LeaveWork table needs a
// prefix of its own in this program.
INSTANTIATE_TEST_SUITE_P(Categories, LeaveWork, LEAVE_WORK_ROWS(kCategoryLeaveCases), LeaveName);

// ---- 施工检查内容设置: 土建维修's 进度检查 item 1 opened in the editing panel
// and its indicators typed over, or a new item typed in the adding row's panel.

using ItemsWindow = projects::frm工程项目施工检查内容设置;
ItemsWindow* Items(LeaveWork& t) { return static_cast<ItemsWindow*>(t.window); }
// Picture3 serves both for editing an item and for adding one from the last row. The check also
// holds when a move to another row is cancelled, because the first item's panel is then still up.
void EditItem(LeaveWork& t, int row) {
    ClickCell(Items(t)->MSFlexGrid1, row, projects::kItemEdit);
    ASSERT_TRUE(Items(t)->Picture3->isVisible()) << "no editing panel";
}
// The category has to be picked before the kind: picking a category leaves no kind checked, which
// the expected screens show as -1.
void ListProgressItems(LeaveWork& t) {
    t.window = t.open<ItemsWindow>();
    testsupport::clickNode(t.window, "TreeView1", QStringLiteral("G土建维修"));
    Press(t, "Option1(0)");
}
void OpenFirstItem(LeaveWork& t) {
    ListProgressItems(t);
    EditItem(t, 1);
}
void TypeIndicators(LeaveWork& t) { testsupport::retype(t.window, "Text1(3)", QStringLiteral("滞后不超过2天")); }
// The panel's 保存 puts it away; the item is opened again as stored.
void SaveAndReopenItem(LeaveWork& t) {
    // The actions leave an open panel, so after a save the item must be opened again or there
    // would be nothing to leave.
    Press(t, "Command1");
    EditItem(t, 1);
}
// "category listed|kind listed|item highlighted|the panel's name and indicators, or -".
QStringList ItemsScreen(LeaveWork&) {
    ItemsWindow* w = StillOpen<ItemsWindow>();
    if (!w)
        return {"closed"};
    // Stays -1 when no kind is checked, as happens after another category is picked.
    int kind = -1;
    for (int i = 0; i < int(w->Option1.size()); ++i)
        if (w->Option1[size_t(i)]->isChecked())
            kind = i;
    // The box typed into as Text1(3) is reached here as Text1_[1]. It is a multi-line editor, so
    // its content is read with toPlainText.
    const QString panel = w->Picture3->isVisible() ? Box(w, "Text1(1)") + "|" + w->Text1_[1]->toPlainText() : "-";
    // A row below 1 counts as no item highlighted and gives an empty name. The adding row gives an
    // empty name as well, since its name cell is not filled while the new item is typed in the
    // panel.
    const int row = w->MSFlexGrid1->row();
    const QString highlighted = row >= 1 ? w->MSFlexGrid1->textMatrix(row, projects::kItemName) : QString();
    return {w->TreeView1->selectedKey() + "|" + QString::number(kind) + "|" + highlighted + "|" + panel};
}
const QList<Query> kItemTable = {"SELECT * FROM 零星工程检查内容 ORDER BY ID"};
const QString kItemQuestion = QStringLiteral("检查内容已修改，是否保存？");
LeaveCase IndicatorsCase(const char* name, std::function<void(LeaveWork&)> action, const char* moved) {
    // The stored value is read by ID 2121, the 工期节点 item that OpenFirstItem opens in row 1.
    // coalesce turns a null into an empty text, so an item without indicators reads as "".
    return {name,
            kOfficeHead,
            OpenFirstItem,
            TypeIndicators,
            SaveAndReopenItem,
            std::move(action),
            kItemQuestion,
            Rows("SELECT coalesce(指标参数, '') FROM 零星工程检查内容 WHERE ID = ?", {2121}),
            {"滞后不超过2天"},
            ItemsScreen,
            {"G土建维修|0|工期节点|工期节点|滞后不超过2天"},
            {QString::fromUtf8(moved)},
            kItemTable};
}
// Closing the panel keeps the item highlighted, opening item 2 swaps the panel to 材料进场 with empty
// indicators, and another kind or category leaves neither highlight nor panel.
const LeaveCase kItemLeaveCases[] = {
    IndicatorsCase(
        "PanelClosedOverIndicatorsTyped", [](LeaveWork& t) { Press(t, "Command2"); }, "G土建维修|0|工期节点|-"),
    IndicatorsCase(
        "PanelShutWithItsImageOverIndicatorsTyped", [](LeaveWork& t) { Press(t, "Image1(0)"); },
        "G土建维修|0|工期节点|-"),
    IndicatorsCase(
        "AnotherItemOpenedOverIndicatorsTyped", [](LeaveWork& t) { EditItem(t, 2); }, "G土建维修|0|材料进场|材料进场|"),
    IndicatorsCase(
        "AnotherKindChosenOverIndicatorsTyped", [](LeaveWork& t) { Press(t, "Option1(1)"); }, "G土建维修|1||-"),
    IndicatorsCase(
        "AnotherCategoryChosenOverIndicatorsTyped",
        [](LeaveWork& t) { testsupport::clickNode(t.window, "TreeView1", QStringLiteral("G设备更新")); },
        "G设备更新|-1||-"),
    IndicatorsCase(
        "WindowExitedOverIndicatorsTyped", [](LeaveWork& t) { Press(t, "Label1(2)"); }, "closed"),
    IndicatorsCase("WindowClosedByItsFrameOverIndicatorsTyped", CloseFrame, "closed"),
    {"AnotherCategoryChosenOverANewItemTyped",
     kOfficeHead,
     [](LeaveWork& t) {
         // The adding row is the last one, so its number is known only after the items are listed.
         // The item must be stored as 土建维修 and 进度检查, which it was typed under, even though the
         // action moves the tree to 设备更新.
         ListProgressItems(t);
         EditItem(t, Items(t)->MSFlexGrid1->rows() - 1);
     },
     [](LeaveWork& t) { testsupport::type(t.window, "Text1(1)", QStringLiteral("竣工资料")); },
     [](LeaveWork& t) { Press(t, "Command1"); },
     [](LeaveWork& t) { testsupport::clickNode(t.window, "TreeView1", QStringLiteral("G设备更新")); },
     kItemQuestion,
     Rows("SELECT 工程类别, 项目标识 FROM 零星工程检查内容 WHERE 内容名称 = ?", {"竣工资料"}),
     {"土建维修|进度检查"},
     ItemsScreen,
     {"G土建维修|0||竣工资料|"},
     {"G设备更新|-1||-"},
     kItemTable},
};
INSTANTIATE_TEST_SUITE_P(InspectionItems, LeaveWork, LEAVE_WORK_ROWS(kItemLeaveCases), LeaveName);

// ---- 资金渠道对应预算科目设置: 翠湖花园's 土建维修 settings, 业主自筹's
// freeze account typed over.

using AccountsWindow = projects::frm零星工程资金渠道对应预算科目设置;
AccountsWindow* Accounts(LeaveWork& t) { return static_cast<AccountsWindow*>(t.window); }
// The combo entry is code and name together. The screen cuts it to "0201", and the query binds
// that code alone.
const QString kCuihu = QStringLiteral("0201 翠湖花园管理处");
void ShowSettings(LeaveWork& t, const QString& department, const char* category) {
    testsupport::choose(t.window, "Combo1", department);
    testsupport::choose(t.window, "Combo2", QString::fromUtf8(category));
}
void OpenCivilSettings(LeaveWork& t) {
    t.window = t.open<AccountsWindow>();
    ShowSettings(t, kCuihu, "土建维修");
}
// The row is found by channel name, so the case doesn't depend on the order of the settings. The
// cell must be clicked first, because Text1 edits the cell last chosen. The entry typed holds code
// and name, but what is stored is "640101" alone.
void TypeOwnersFreeze(LeaveWork& t) {
    platform::FlexGrid* grid = Accounts(t)->MSFlexGrid1;
    ClickCell(grid, UnsavedWork::rowOf(grid, projects::kSettingChannel, QStringLiteral("业主自筹")),
              projects::kSettingFreeze);
    testsupport::retype(t.window, "Text1", QStringLiteral("640101 物业服务成本"));
}
// "department|category|channel:freeze account code,…" as shown.
QStringList AccountsScreen(LeaveWork&) {
    AccountsWindow* w = StillOpen<AccountsWindow>();
    if (!w)
        return {"closed"};
    QStringList rows;
    // The blank row at the end of the grid has neither channel nor account and reads ":", which is
    // why most expected screens end in ",:".
    for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
        rows << w->MSFlexGrid1->textMatrix(r, projects::kSettingChannel) + ":" +
                    w->MSFlexGrid1->textMatrix(r, projects::kSettingFreeze).section(' ', 0, 0);
    return {Box(w, "Combo1").section(' ', 0, 0) + "|" + Box(w, "Combo2") + "|" + rows.join(',')};
}
// `open` is a parameter because the paste case has to copy another category's settings before 土建维修
// is shown; the other cases pass OpenCivilSettings.
LeaveCase OwnersFreezeCase(const char* name, std::function<void(LeaveWork&)> open,
                           std::function<void(LeaveWork&)> action, const char* moved) {
    return {
        name,
        kManager,
        std::move(open),
        TypeOwnersFreeze,
        [](LeaveWork& t) { Press(t, "Command1"); },
        std::move(action),
        QStringLiteral("资金渠道对应预算科目设置已修改，是否保存？"),
        [] {
            // Each row arrives as "channel|account" and is rewritten in the screen's form, so
            // "业主自筹|640101" becomes "业主自筹:640101". Joined into one string, the settings are
            // compared by number and order as well as by value.
            QStringList settings;
            for (const QString& row : Texts({"SELECT 资金渠道, coalesce(预算科目, '') FROM 零星工程资金与科目关系设置"
                                             " WHERE 对应部门 = ? AND 工程类别 = ? ORDER BY ID",
                                             {"0201", "土建维修"}}))
                settings << row.section('|', 0, 0) + ":" + row.section('|', 1, 1);
            return QStringList{settings.join(',')};
        },
        {"专项维修资金:660205,物业公司承担:640101,业主自筹:640101"},
        AccountsScreen,
        {"0201|土建维修|专项维修资金:660205,物业公司承担:640101,业主自筹:640101,:"},
        {QString::fromUtf8(moved)},
        {"SELECT * FROM 零星工程资金与科目关系设置 ORDER BY ID"}};
}
// The settings moved to have their own accounts: under 设备更新, 业主自筹 has no freeze account and reads
// "业主自筹:". After the paste 业主自筹 is gone from the list, so pasting replaces the rows instead of
// merging them.
const LeaveCase kAccountLeaveCases[] = {
    OwnersFreezeCase(
        "AnotherCategoryChosenOverAFreezeAccountTyped", OpenCivilSettings,
        [](LeaveWork& t) { testsupport::choose(t.window, "Combo2", QStringLiteral("设备更新")); },
        "0201|设备更新|专项维修资金:660205,物业公司承担:640101,业主自筹:,:"),
    OwnersFreezeCase(
        "AnotherDepartmentChosenOverAFreezeAccountTyped", OpenCivilSettings,
        [](LeaveWork& t) { testsupport::choose(t.window, "Combo1", QStringLiteral("0203 华茂商业广场管理处")); },
        "0203|土建维修|物业公司承担:640101,专项维修资金:660205,:"),
    // 消防整改's settings copied first; pasted, they take the place of those shown.
    OwnersFreezeCase(
        "PastedOverAFreezeAccountTyped",
        [](LeaveWork& t) {
            // The copy is made before anything is typed, so the switch back to 土建维修 passes over no
            // edit and it is the paste that meets the unsaved account.
            t.window = t.open<AccountsWindow>();
            ShowSettings(t, kCuihu, "消防整改");
            Press(t, "Label1(1)");
            ShowSettings(t, kCuihu, "土建维修");
        },
        [](LeaveWork& t) { Press(t, "Label1(2)"); }, "0201|土建维修|专项维修资金:660205,物业公司承担:640101"),
    OwnersFreezeCase(
        "WindowExitedOverAFreezeAccountTyped", OpenCivilSettings, [](LeaveWork& t) { Press(t, "Command3"); }, "closed"),
    OwnersFreezeCase("WindowClosedByItsFrameOverAFreezeAccountTyped", OpenCivilSettings, CloseFrame, "closed"),
};
INSTANTIATE_TEST_SUITE_P(ChannelAccounts, LeaveWork, LEAVE_WORK_ROWS(kAccountLeaveCases), LeaveName);

// ---- 立项审批: the opinion typed on TJ-01(2026)-00000021's pending record.

using ApprovalWindow = projects::frm工程立项审批;
ApprovalWindow* Approvals(LeaveWork& t) { return static_cast<ApprovalWindow*>(t.window); }
// LabelName turns the role's number into the control's name. The temporary byte array lives until
// the whole call ends, so the pointer stays valid while Press uses it.
void ApprovalLabel(LeaveWork& t, projects::ApprovalLabel role) {
    Press(t, app::LabelName(int(role)).toUtf8().constData());
}
// A click on 审批 of the project's pending record.
void OpenPendingApproval(LeaveWork& t, const char* project) {
    // Column 2 holds the project number and column 9 the 审批 cell. The sheet is expected to be up
    // even when the move to another record is cancelled, since the earlier sheet then stays.
    ApprovalWindow* w = Approvals(t);
    ClickCell(w->MSFlexGrid1, UnsavedWork::rowOf(w->MSFlexGrid1, 2, QString::fromUtf8(project)), 9);
    ASSERT_TRUE(w->Picture3->isVisible()) << "no sheet";
}
const char* const kPendingProject = "TJ-01(2026)-00000021";
void OpenApprovals(LeaveWork& t) {
    t.window = t.open<ApprovalWindow>();
    OpenPendingApproval(t, kPendingProject);
}
// "pending row highlighted|the sheet's project and opinion, or -".
QStringList ApprovalScreen(LeaveWork&) {
    // The highlight is read from the pending list even when the sheet shows a decided record, so
    // the two project numbers can differ.
    ApprovalWindow* w = StillOpen<ApprovalWindow>();
    if (!w)
        return {"closed"};
    const QString sheet = w->Picture3->isVisible()
                              ? w->Picture3->projectNumber() + "|" + w->Picture3->Text2->toPlainText()
                              : QStringLiteral("-");
    return {w->MSFlexGrid1->textMatrix(w->MSFlexGrid1->row(), 2) + "|" + sheet};
}
LeaveCase OpinionCase(const char* name, std::function<void(LeaveWork&)> action, const char* moved) {
    // Row 2 of the project's approvals is the pending one. A null 同意 reads as -1, so "请补充预算|-1"
    // means the opinion was stored without a decision being made.
    return {name,
            kManager,
            OpenApprovals,
            [](LeaveWork& t) { testsupport::retype(t.window, "Text2", QStringLiteral("请补充预算")); },
            // The opinion is stored when 返回 asks (是); the record is opened again.
            [](LeaveWork& t) {
                ApprovalLabel(t, projects::ApprovalLabel::Back);
                OpenPendingApproval(t, kPendingProject);
            },
            std::move(action),
            QStringLiteral("审批意见已修改，是否保存？"),
            Rows("SELECT coalesce(审批意见, ''), coalesce(同意, -1) FROM 零星工程审批表 WHERE 编号 = ? AND 序 = ?",
                 {kPendingProject, 2}),
            {"请补充预算|-1"},
            ApprovalScreen,
            {"TJ-01(2026)-00000021|TJ-01(2026)-00000021|请补充预算"},
            {QString::fromUtf8(moved)},
            {"SELECT * FROM 零星工程审批表 ORDER BY ID", "SELECT * FROM 零星工程立项记录 ORDER BY ID"}};
}
// 返回 puts the sheet away but keeps the row highlighted, which gives "TJ-01(2026)-00000021|-".
// Opening another pending record moves the highlight along with the sheet.
const LeaveCase kApprovalLeaveCases[] = {
    OpinionCase(
        "BackOverAnOpinionTyped", [](LeaveWork& t) { ApprovalLabel(t, projects::ApprovalLabel::Back); },
        "TJ-01(2026)-00000021|-"),
    OpinionCase(
        "AnotherRecordOpenedOverAnOpinionTyped", [](LeaveWork& t) { OpenPendingApproval(t, "XF-01(2026)-00000003"); },
        "XF-01(2026)-00000003|XF-01(2026)-00000003|"),
    OpinionCase(
        "DecidedRecordOpenedOverAnOpinionTyped",
        [](LeaveWork& t) {
            // The decided records are in a grid of their own, so DecidedNav brings up that list
            // before the click. The pending list's highlight stays on the first project while the
            // sheet changes to TJ-01(2026)-00000004.
            ApprovalLabel(t, projects::ApprovalLabel::DecidedNav);
            platform::FlexGrid* decided = Approvals(t)->MSFlexGrid3;
            ClickCell(decided, UnsavedWork::rowOf(decided, 2, QStringLiteral("TJ-01(2026)-00000004")), 9);
        },
        "TJ-01(2026)-00000021|TJ-01(2026)-00000004|路面问题属市政范围，请联系市政部门"),
    OpinionCase(
        "WindowExitedOverAnOpinionTyped", [](LeaveWork& t) { ApprovalLabel(t, projects::ApprovalLabel::Exit); },
        "closed"),
    OpinionCase("WindowClosedByItsFrameOverAnOpinionTyped", CloseFrame, "closed"),
};
INSTANTIATE_TEST_SUITE_P(Approvals, LeaveWork, LEAVE_WORK_ROWS(kApprovalLeaveCases), LeaveName);

// ---- 立项申请: TJ-01(2026)-00000001's term typed over on its sheet, or a new
// project typed in full.

using ApplicationWindow = projects::frm工程项目立项申请;
ApplicationWindow* Applications(LeaveWork& t) { return static_cast<ApplicationWindow*>(t.window); }
void ApplicationLabel(LeaveWork& t, projects::ApplicationLabel role) {
    Press(t, app::LabelName(int(role)).toUtf8().constData());
}
// 修改 on the new project's row.
void EditProject(LeaveWork& t, const char* number) {
    // Column 1 holds the project number and column 8 the 修改 cell. Nothing is checked here, so
    // OpenEditedProject makes sure itself that the sheet came up.
    platform::FlexGrid* list = Applications(t)->MSFlexGrid1;
    ClickCell(list, UnsavedWork::rowOf(list, 1, QString::fromUtf8(number)), 8);
}
const char* const kEditedProject = "TJ-01(2026)-00000001";
void OpenEditedProject(LeaveWork& t) {
    t.window = t.open<ApplicationWindow>();
    EditProject(t, kEditedProject);
    ASSERT_TRUE(Applications(t)->Picture3->isVisible()) << "no sheet";
}
// "list shown|new project highlighted|the sheet's project and term, or -".
QStringList ApplicationScreen(LeaveWork&) {
    ApplicationWindow* w = StillOpen<ApplicationWindow>();
    if (!w)
        return {"closed"};
    // A new application's sheet has neither number nor term yet and reads "|", whereas "-" means
    // that no sheet is shown.
    const QString sheet = w->Picture3->isVisible() ? w->Picture3->projectNumber() + "|" + Box(w->Picture3, "Text1(6)")
                                                   : QStringLiteral("-");
    // The name of the stacked page tells which list is in front. The highlight comes from the new
    // projects' list even when another page is shown.
    return {w->ListPanels->currentWidget()->objectName() + "|" + w->MSFlexGrid1->textMatrix(w->MSFlexGrid1->row(), 1) +
            "|" + sheet};
}
const QList<Query> kProjectTables = {"SELECT * FROM 零星工程立项记录 ORDER BY ID",
                                     "SELECT * FROM 零星工程审批表 ORDER BY ID"};
LeaveCase TermCase(const char* name, std::function<void(LeaveWork&)> action, const char* moved,
                   const char* list = "Picture2") {
    // `list` is the page in front while the typed term is still on the sheet. It is Picture2
    // unless the action switches lists before it reaches the click that asks.
    return {name,
            kOfficeHead,
            OpenEditedProject,
            [](LeaveWork& t) { testsupport::retype(t.window, "Text1(6)", QStringLiteral("35天")); },
            [](LeaveWork& t) { ApplicationLabel(t, projects::ApplicationLabel::Confirm); },
            std::move(action),
            QStringLiteral("立项申请已修改，是否保存？"),
            Rows("SELECT 工程期限 FROM 零星工程立项记录 WHERE 立项编号 = ?", {kEditedProject}),
            {"35天"},
            ApplicationScreen,
            {QString::fromUtf8(list) + "|TJ-01(2026)-00000001|TJ-01(2026)-00000001|35天"},
            {QString::fromUtf8(moved)},
            kProjectTables};
}
const LeaveCase kApplicationLeaveCases[] = {
    TermCase(
        "AnotherProjectOpenedOverATermTyped", [](LeaveWork& t) { EditProject(t, "LX-01(2026)-00000002"); },
        "Picture2|LX-01(2026)-00000002|LX-01(2026)-00000002|15天"),
    TermCase(
        "ProjectUnderApprovalOpenedOverATermTyped",
        [](LeaveWork& t) {
            // Changing to the list under approval leaves the sheet and the typed 35天 in place, so
            // it is the click on a row there that meets the edit. That is why this case expects
            // Picture4 with the old sheet as well.
            ApplicationLabel(t, projects::ApplicationLabel::UnderApprovalNav);
            ClickCell(Applications(t)->MSFlexGrid3, 1, 8);
        },
        "Picture4|TJ-01(2026)-00000001|XF-01(2026)-00000003|20天", "Picture4"),
    TermCase(
        "NewApplicationOverATermTyped",
        [](LeaveWork& t) { ApplicationLabel(t, projects::ApplicationLabel::NewApplication); },
        "Picture2|TJ-01(2026)-00000001||"),
    TermCase(
        "BackOverATermTyped", [](LeaveWork& t) { ApplicationLabel(t, projects::ApplicationLabel::Back); },
        "Picture2|TJ-01(2026)-00000001|-"),
    TermCase(
        "WindowExitedOverATermTyped", [](LeaveWork& t) { ApplicationLabel(t, projects::ApplicationLabel::Exit); },
        "closed"),
    TermCase("WindowClosedByItsFrameOverATermTyped", CloseFrame, "closed"),
    // 是 adds the project; its sheet then goes as 返回 asked.
    {"BackOverANewProjectTyped",
     kOfficeHead,
     [](LeaveWork& t) {
         t.window = t.open<ApplicationWindow>();
         ApplicationLabel(t, projects::ApplicationLabel::NewApplication);
     },
     [](LeaveWork& t) {
         // The category is picked from List1, which Command1(0) brings up; the other three values
         // are typed. The address, category and term are read back from the record found by its
         // name, 单元门更换.
         testsupport::retype(t.window, "Text1(3)", QStringLiteral("翠湖花园5栋"));
         Press(t, "Command1(0)");
         testsupport::clickItem(t.window, "List1", QStringLiteral("土建维修"));
         testsupport::retype(t.window, "Text1(5)", QStringLiteral("单元门更换"));
         testsupport::retype(t.window, "Text1(6)", QStringLiteral("20天"));
     },
     [](LeaveWork& t) { ApplicationLabel(t, projects::ApplicationLabel::Confirm); },
     [](LeaveWork& t) { ApplicationLabel(t, projects::ApplicationLabel::Back); },
     QStringLiteral("立项申请已修改，是否保存？"),
     Rows("SELECT 工程地址, 工程类别, 工程期限 FROM 零星工程立项记录 WHERE 工程名称 = ?", {"单元门更换"}),
     {"翠湖花园5栋|土建维修|20天"},
     [](LeaveWork& t) {
         ApplicationWindow* w = StillOpen<ApplicationWindow>();
         // The new-project count follows the list.
         const bool counted = w->Label1[projects::ApplicationLabel::NewCount]->text() ==
                              QString::number(w->MSFlexGrid1->rows() - 1);
         // Only the page name is taken from ApplicationScreen. The sheet is told by its project
         // name, since a project not yet stored has no number to go by.
         return QStringList{ApplicationScreen(t).first().section('|', 0, 0) + "|" + Flag(counted) + "|" +
                            (w->Picture3->isVisible() ? Box(w->Picture3, "Text1(5)") : QStringLiteral("-"))};
     },
     {"Picture2|1|单元门更换"},
     {"Picture2|1|-"},
     kProjectTables},
};
INSTANTIATE_TEST_SUITE_P(Applications, LeaveWork, LEAVE_WORK_ROWS(kApplicationLeaveCases), LeaveName);

}  // namespace
}  // namespace unsavedwork
