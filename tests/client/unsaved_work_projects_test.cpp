// The project and document windows' actions over work not yet stored: a box
// typed, a pick from a list, tree or button, an entry in a panel that was
// closed, a correction right after a save.
#include "unsaved_work.h"

#include <QTextEdit>
#include <QTimer>

#include "app/account_picker_window.h"

#include "projects/approval/approval_labels.h"
#include "projects/approval/approval_sheet.h"
#include "projects/approval/approval_window.h"
#include "projects/category_settings/category_window.h"
#include "projects/funding_settings/channel_accounts_window.h"
#include "projects/funding_settings/channel_window.h"
#include "projects/inspection_items/inspection_items_window.h"
#include "support/scripted_dialogs.h"

namespace unsavedwork {
namespace {

// A click where the user sees the cell, on the grid or on an editor laid
// on the cell; a panel over it fails the test.
void ClickSeenCell(QWidget* window, platform::FlexGrid* grid, int row, int col) {
    // Scroll before measuring: a cell outside the visible part of the grid has no spot a user
    // could click. processEvents then lets the scroll and any pending layout or panel changes
    // settle, so the rectangle read next is current.
    grid->scrollTo(grid->model()->index(row, col));
    QApplication::processEvents();
    const QRect cell = grid->cellRect(row, col);
    // The point is kept in window coordinates because childAt, and later the mapping back to the
    // clicked widget, both start from the window. `window` must be an ancestor of `grid` for mapTo
    // and mapFrom to work.
    const QPoint at = grid->mapTo(window, cell.center());
    // childAt gives the deepest visible child at the point, so a panel laid over the grid is found
    // instead of the grid. It gives null when no child lies there. The ASSERT ends this helper
    // alone; the calling step carries on with its next statement.
    QWidget* top = window->childAt(at);
    ASSERT_NE(top, nullptr);
    // The found widget's rectangle, mapped up to the window and down into grid coordinates, so
    // that it can be compared with the cell's rectangle.
    const QRect onCell(grid->mapFrom(window, top->mapTo(window, QPoint(0, 0))), top->size());
    // Three finds pass: the viewport, a widget inside the viewport, or one that fits the cell with
    // 2 pixels to spare on each side. For a cell at (50,40) of 80x20, an editor at (49,39) of
    // 82x22 lies within the widened (48,38) of 84x24 and passes; a panel 300 wide doesn't.
    ASSERT_TRUE(top == grid->viewport() || grid->viewport()->isAncestorOf(top) ||
                cell.adjusted(-2, -2, 2, 2).contains(onCell))
        << "the cell lies under " << top->objectName().toStdString();
    // The click goes to the widget found on top, not to the grid, so an editor laid on the cell
    // receives it as it would from a real mouse.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(window, at));
}
// A click on the list's item where the user sees it; a panel over it fails the test.
void ClickSeenItem(QWidget* window, QListWidget* list, const QString& text) {
    // Exactly one match is required. An absent text stops here, before first() would be called on
    // an empty list, and a duplicate stops too, since the click could then land on the wrong
    // entry.
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    list->scrollToItem(items.first());
    // visualItemRect is relative to the viewport, so the mapping starts from the viewport and not
    // from the list with its frame.
    const QPoint at = list->viewport()->mapTo(window, list->visualItemRect(items.first()).center());
    QWidget* top = window->childAt(at);
    // Stricter than the cell click: only the viewport itself is accepted, with no allowance for an
    // editor. A null `top` fails the comparison as well, and the message then says "nothing".
    ASSERT_TRUE(top == list->viewport()) << text.toStdString() << " lies under "
                                         << (top ? top->objectName().toStdString() : "nothing");
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(window, at));
}
// The row of `grid` whose column `col` reads `text`; fails when none does.
int RowReading(const platform::FlexGrid* grid, int col, const QString& text) {
    // The search starts below the fixed heading rows and stops at the first match, so with
    // duplicate texts the upper row wins.
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        if (grid->textMatrix(r, col) == text)
            return r;
    // ADD_FAILURE instead of ASSERT, because ASSERT can't be used in a function that returns a
    // value. The test is marked failed but goes on, and the caller receives -1 as its row.
    ADD_FAILURE() << "no row reads " << text.toStdString();
    return -1;
}

// ---- 事务处理's 其他记录: a file path left in the file panel, not taken
// with 确定, when another cell is clicked.

// The other record `name` of TJ-03(2026)-00000203: "name|recorder|file|bytes of the file".
Reading OtherRecordFile(const char* name) {
    // The name is turned into a QString and captured by value, because the reading runs long after
    // this call has returned.
    const QString n = QString::fromUtf8(name);
    return [n] {
        QStringList rows;
        // The content is the last column because section('|', 3) takes everything after the third
        // bar, so bars inside the file still count. "验收单|李娜|报告.pdf|%PDF report" becomes
        // "验收单|李娜|报告.pdf|11". A null content gives 0 instead of the length of the text "<null>".
        // The size counts characters, which equals bytes for this ASCII content.
        for (const QString& row :
             Texts({"SELECT 记录名称, 记录人, coalesce(记录文件名, ''), 记录内容 FROM 零星工程其他记录"
                    " WHERE 工程编号 = ? AND 记录名称 = ?",
                    {"TJ-03(2026)-00000203", n}}))
            rows << row.section('|', 0, 2) + "|" +
                        QString::number(row.section('|', 3) == "<null>" ? 0 : row.section('|', 3).size());
        return rows;
    };
}
// A file of 11 bytes in the work folder.
QString ReportFile(UnsavedWork& t) {
    const QString path = t.work.filePath(QStringLiteral("报告.pdf"));
    QFile file(path);
    // EXPECT and not ASSERT, since the function returns a value. The QFile closes when it goes out
    // of scope at the return, so the 11 bytes are on disk before a path is typed or browsed.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF report");
    return path;
}
// A new record with its file panel opened by the file cell's link.
void OpenNewRecordsFilePanel(UnsavedWork& t, const char* name) {
    t.newOtherRecord("TJ-03(2026)-00000203", QString::fromUtf8(name), QStringLiteral("李娜"));
    platform::FlexGrid* records = UnsavedWork::grid(t.transactions, "MSFlexGrid6(3)");
    // The new record is taken to be the grid's last row, and column 5 is its file cell. That cell
    // must be clicked before the link label.
    testsupport::click(t.transactions, "MSFlexGrid6(3)", records->rows() - 1, 5);
    t.transactionLabel(projects::transactions_labels::kRecordFileLink);
}
// Builds a case whose edit step leaves a path in the file panel and then clicks a cell; the action
// is the record's save. A negative `clickedRow` means the new record's own row. It is worked out
// when the case runs, because the table is built before a window or a row count exists.
UnsavedCase FilePathCase(const char* name, std::function<void(UnsavedWork&)> choose, int clickedRow, int clickedCol) {
    return {name,
            kManager,
            [=](UnsavedWork& t) {
                OpenNewRecordsFilePanel(t, "验收单");
                choose(t);
                platform::FlexGrid* records = UnsavedWork::grid(t.transactions, "MSFlexGrid6(3)");
                // This click belongs to the edit step, so the panel is left before the save label
                // is pressed. The expected reading still has the file name and its 11 bytes.
                testsupport::click(t.transactions, "MSFlexGrid6(3)", clickedRow < 0 ? records->rows() - 1 : clickedRow,
                                   clickedCol);
            },
            [](UnsavedWork& t) { t.transactionLabel(projects::transactions_labels::kSaveOtherRecord); },
            OtherRecordFile("验收单"),
            {"验收单|李娜|报告.pdf|11"},
            {"SELECT * FROM 零星工程其他记录 ORDER BY ID"},
            {"文件"}};
}
void TypePath(UnsavedWork& t) { testsupport::retype(t.transactions, "Text11", ReportFile(t)); }
void BrowsePath(UnsavedWork& t) {
    // The answer is queued before the click because the file dialog opens during it, and `dialogs`
    // must stay alive until the click returns. done() then checks that the queued answer was used
    // up.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectOpen(ReportFile(t));
    testsupport::click(t.transactions, "Command11(0)");
    EXPECT_TRUE(dialogs.done());
}
// Row 1 is another record and -1 the new one. Column 3 is the name cell and column 5 the file
// cell, so the last case leaves for the same kind of cell on a different record.
const UnsavedCase kOtherRecordCases[] = {
    FilePathCase("FilePathTypedThenAnotherRowClicked", TypePath, 1, 3),
    FilePathCase("FilePathTypedThenTheNameCellClicked", TypePath, -1, 3),
    FilePathCase("FileBrowsedThenAnotherRowClicked", BrowsePath, 1, 5),
};
// The one fixture is instantiated once per table in this file, so each prefix must be unique.
// CaseName supplies the readable part of the test name.
INSTANTIATE_TEST_SUITE_P(OtherRecordFiles, UnsavedWork, ::testing::ValuesIn(kOtherRecordCases), CaseName);

// ---- 立项审批: 同意 and 不同意 over the opinion typed, also after it was saved
// by 返回 and corrected; another record opened over an opinion typed.

projects::frm工程立项审批* Approvals(UnsavedWork& t) { return t.open<projects::frm工程立项审批>(); }
void ApprovalLabel(UnsavedWork& t, projects::ApprovalLabel role) {
    // The role's number is turned into the label's widget name. The temporary byte array lives
    // until the end of the full expression, so the pointer stays valid during the click.
    testsupport::click(Approvals(t), app::LabelName(int(role)).toUtf8().constData());
    QApplication::processEvents();
}
// A click on 审批 of the project's pending record, where the user sees it.
void OpenPendingApproval(UnsavedWork& t, const char* project) {
    // Column 2 of the pending grid holds the project number and column 9 the cell that opens the
    // sheet. The row is looked up by number at each call, so it doesn't depend on the order of the
    // pending records.
    projects::frm工程立项审批* w = Approvals(t);
    ClickSeenCell(w, w->MSFlexGrid1, RowReading(w->MSFlexGrid1, 2, QString::fromUtf8(project)), 9);
    // Without this check a click that opened nothing would show up later as a puzzling wrong
    // opinion.
    ASSERT_TRUE(w->Picture3->isVisible()) << "no sheet";
}
void TypeOpinion(UnsavedWork& t, const char* project, const char* opinion) {
    // The sheet has to be open first, and the box is then looked up under Picture3, not in the
    // whole window.
    OpenPendingApproval(t, project);
    testsupport::retype(Approvals(t)->Picture3, "Text2", QString::fromUtf8(opinion));
}
// The opinion of the project's step waiting for 1002 and whether it is decided, "opinion|agreed".
Reading StepOpinion(const char* project, int step) {
    // Both arguments are copied into the reading, which can run several times: one case also calls
    // it in the middle of its edit step.
    const QString p = QString::fromUtf8(project);
    return [p, step] {
        // An undecided step reads -1, which keeps it apart from 0 for rejected and 1 for agreed.
        // "待复核|-1" is therefore an opinion stored without a decision.
        return Texts({"SELECT coalesce(审批意见, ''), coalesce(同意, -1) FROM 零星工程审批表 WHERE 编号 = ? AND 序 = ?",
                      {p, step}});
    };
}
// Both tables are listed whole and in ID order, so the row order is fixed and a change in another
// project's row is visible too.
const QList<Query> kApprovalWrites = {"SELECT * FROM 零星工程审批表 ORDER BY ID",
                                      "SELECT * FROM 零星工程立项记录 ORDER BY ID"};
// The first three cases end in a decision, so they expect 1 or 0 and an empty last list. The other
// two leave the record for another one: the opinion must be stored with the step still undecided
// (-1), and the last list holds 审批意见.
const UnsavedCase kApprovalCases[] = {
    {"ApproveWithTheOpinionTyped",
     kManager,
     [](UnsavedWork& t) { TypeOpinion(t, "TJ-01(2026)-00000021", "同意，周末施工"); },
     [](UnsavedWork& t) { ApprovalLabel(t, projects::ApprovalLabel::Approve); },
     StepOpinion("TJ-01(2026)-00000021", 2),
     {"同意，周末施工|1"},
     kApprovalWrites,
     {}},
    {"RejectWithTheOpinionTyped",
     kManager,
     [](UnsavedWork& t) { TypeOpinion(t, "TJ-01(2026)-00000021", "先修排水"); },
     [](UnsavedWork& t) { ApprovalLabel(t, projects::ApprovalLabel::Reject); },
     StepOpinion("TJ-01(2026)-00000021", 2),
     {"先修排水|0"},
     kApprovalWrites,
     {}},
    {"ApproveWithTheOpinionCorrectedAfterItWasSaved",
     kManager,
     [](UnsavedWork& t) {
         // The first opinion has to reach the table through 返回 before the correction is typed. The
         // check in between reads the step at once and expects it undecided; otherwise the case
         // would only repeat the plain approval. The second TypeOpinion finds the project in the
         // pending grid again, which works because it is still undecided.
         TypeOpinion(t, "TJ-01(2026)-00000021", "待复核");
         ApprovalLabel(t, projects::ApprovalLabel::Back);
         ASSERT_EQ(StepOpinion("TJ-01(2026)-00000021", 2)(), QStringList{"待复核|-1"}) << "返回 did not save";
         TypeOpinion(t, "TJ-01(2026)-00000021", "已复核，同意");
     },
     [](UnsavedWork& t) { ApprovalLabel(t, projects::ApprovalLabel::Approve); },
     StepOpinion("TJ-01(2026)-00000021", 2),
     {"已复核，同意|1"},
     kApprovalWrites,
     {}},
    {"AnotherRecordOpenedOverTheOpinionTyped",
     kManager,
     [](UnsavedWork& t) { TypeOpinion(t, "TJ-01(2026)-00000021", "请补充预算"); },
     [](UnsavedWork& t) { OpenPendingApproval(t, "XF-01(2026)-00000003"); },
     StepOpinion("TJ-01(2026)-00000021", 2),
     {"请补充预算|-1"},
     kApprovalWrites,
     {"审批意见"}},
    {"DecidedRecordOpenedOverTheOpinionTyped",
     kManager,
     [](UnsavedWork& t) { TypeOpinion(t, "TJ-01(2026)-00000021", "请补充预算"); },
     [](UnsavedWork& t) {
         // The decided records are in their own grid, MSFlexGrid3, so the navigation label is
         // clicked before the row is looked up. Number and opening cell are in columns 2 and 9
         // there as well.
         ApprovalLabel(t, projects::ApprovalLabel::DecidedNav);
         projects::frm工程立项审批* w = Approvals(t);
         ClickSeenCell(w, w->MSFlexGrid3, RowReading(w->MSFlexGrid3, 2, "TJ-01(2026)-00000004"), 9);
     },
     StepOpinion("TJ-01(2026)-00000021", 2),
     {"请补充预算|-1"},
     kApprovalWrites,
     {"审批意见"}},
};
INSTANTIATE_TEST_SUITE_P(Approvals, UnsavedWork, ::testing::ValuesIn(kApprovalCases), CaseName);

// ---- 工程项目资金渠道设置: 保存 over a name typed, also right after a save;
// another channel clicked or 新增 over a rename typed.

projects::frm工程项目资金渠道设置* Channels(UnsavedWork& t) { return t.open<projects::frm工程项目资金渠道设置>(); }
void ClickChannel(UnsavedWork& t, const char* name) {
    // The channel is found by the name the grid shows at that moment, so after a rename has been
    // saved the caller must pass the new name.
    projects::frm工程项目资金渠道设置* w = Channels(t);
    ClickSeenCell(w, w->MSFlexGrid1, RowReading(w->MSFlexGrid1, projects::kChannelName, QString::fromUtf8(name)),
                  projects::kChannelName);
}
void RenameChannel(UnsavedWork& t, const char* name, const char* typed) {
    // The channel has to be clicked first: Text1 belongs to the window, not to a row, and takes
    // its meaning from the channel chosen last.
    ClickChannel(t, name);
    testsupport::retype(Channels(t), "Text1", QString::fromUtf8(typed));
}
void SaveChannel(UnsavedWork& t) { testsupport::click(Channels(t), "Command2"); }
// All names come back as one comma-joined string in ID order. A renamed channel therefore keeps
// its place, and an added one stands last.
const Reading kChannelNames = [] { return QStringList{Text({"SELECT 渠道 FROM 零星工程资金渠道 ORDER BY ID"})}; };
const QList<Query> kChannelWrites = {"SELECT * FROM 零星工程资金渠道 ORDER BY ID"};
// The first three cases finish with the save button and expect an empty last list. The last two
// leave the rename unsaved, expect it stored all the same, and list the channel under its old name
// 专项维修资金, not the typed one.
const UnsavedCase kChannelCases[] = {
    {"ChannelRenamed",
     kManager,
     [](UnsavedWork& t) { RenameChannel(t, "专项维修资金", "专项维修基金"); },
     SaveChannel,
     kChannelNames,
     {"专项维修基金,物业公司承担,业主自筹"},
     kChannelWrites,
     {}},
    {"ChannelAdded",
     kManager,
     [](UnsavedWork& t) {
         // The button that begins a new channel comes before the typing; without it the text would
         // go to whatever the box held before.
         testsupport::click(Channels(t), "Command1");
         testsupport::type(Channels(t), "Text1", QStringLiteral("政府补贴"));
     },
     SaveChannel,
     kChannelNames,
     {"专项维修资金,物业公司承担,业主自筹,政府补贴"},
     kChannelWrites,
     {}},
    {"ChannelRenamedAgainRightAfterItsSave",
     kManager,
     [](UnsavedWork& t) {
         // The second rename looks the channel up as 专项维修基金, so it also needs the grid to show the
         // saved name. If the second save were lost, the reading would stop at 专项维修基金 instead of
         // 公共维修基金.
         RenameChannel(t, "专项维修资金", "专项维修基金");
         SaveChannel(t);
         RenameChannel(t, "专项维修基金", "公共维修基金");
     },
     SaveChannel,
     kChannelNames,
     {"公共维修基金,物业公司承担,业主自筹"},
     kChannelWrites,
     {}},
    {"AnotherChannelClickedOverARename",
     kManager,
     [](UnsavedWork& t) { RenameChannel(t, "专项维修资金", "专项维修基金"); },
     [](UnsavedWork& t) { ClickChannel(t, "业主自筹"); },
     kChannelNames,
     {"专项维修基金,物业公司承担,业主自筹"},
     kChannelWrites,
     {"专项维修资金"}},
    {"NewChannelBegunOverARename",
     kManager,
     [](UnsavedWork& t) { RenameChannel(t, "专项维修资金", "专项维修基金"); },
     [](UnsavedWork& t) { testsupport::click(Channels(t), "Command1"); },
     kChannelNames,
     {"专项维修基金,物业公司承担,业主自筹"},
     kChannelWrites,
     {"专项维修资金"}},
};
INSTANTIATE_TEST_SUITE_P(Channels, UnsavedWork, ::testing::ValuesIn(kChannelCases), CaseName);

// ---- 资金渠道对应预算科目设置: 保存/刷新 over a channel picked from the list,
// an account picked with the picker, an entry row begun, a correction right
// after a save; another department or category chosen, 删除 pressed, over a
// setting changed.

using AccountsWindow = projects::frm零星工程资金渠道对应预算科目设置;
AccountsWindow* Accounts(UnsavedWork& t) { return t.open<AccountsWindow>(); }
void ShowSettings(UnsavedWork& t, const char* department, const char* category) {
    // Settings belong to a pair of department and category, so both lists are set before a row is
    // looked up or typed in.
    testsupport::choose(Accounts(t), "Combo1", QString::fromUtf8(department));
    testsupport::choose(Accounts(t), "Combo2", QString::fromUtf8(category));
}
// The setting of the channel in the grid of the department and category shown.
int SettingRow(UnsavedWork& t, const char* channel) {
    // Looked up afresh at each use, after the department and category are shown, because a save or
    // another choice may leave the rows in a different order.
    return RowReading(Accounts(t)->MSFlexGrid1, projects::kSettingChannel, QString::fromUtf8(channel));
}
void TypeSetting(UnsavedWork& t, int row, int col, const char* text) {
    AccountsWindow* w = Accounts(t);
    // The one box Text1 serves whichever cell was clicked last, so the click must come before the
    // typing.
    ClickSeenCell(w, w->MSFlexGrid1, row, col);
    testsupport::retype(w, "Text1", QString::fromUtf8(text));
}
// The account picked in the picker that the cell's drop button opens.
void PickAccount(UnsavedWork& t, int row, int col, const char* account) {
    AccountsWindow* w = Accounts(t);
    ClickSeenCell(w, w->MSFlexGrid1, row, col);
    const QString text = QString::fromUtf8(account);
    // The picker is worked by a timer set before the drop button is clicked, because that click
    // may not return until the picker is closed; the queued step then runs from the picker's own
    // event loop. The text is captured by value, so the step doesn't depend on this function's
    // locals.
    QTimer::singleShot(0, [text] {
        app::frm财务科目浏览* picker = app::frm财务科目浏览::Default();
        testsupport::clickNode(picker->TreeView1, picker->TreeView1->findText(text));
        QTest::mouseClick(picker->Command1, Qt::LeftButton);
    });
    testsupport::click(w, "Command4");
    // The picker is reached through the shared Default(), so it is unloaded here to keep this
    // case's choice out of a later one.
    app::frm财务科目浏览::Unload();
}
void SaveSettings(UnsavedWork& t) { testsupport::click(Accounts(t), "Command1"); }
// The settings of 翠湖花园's department for the category: "channel:freeze account,…".
Reading Settings(const char* category) {
    // Joins the settings of department 0201 in ID order into one string. A null account turns into
    // an empty text, so a channel without one reads "业主自筹:". With no settings at all the result is
    // a list holding one empty string, not an empty list.
    const QString c = QString::fromUtf8(category);
    return [c] {
        QStringList settings;
        for (const QString& row : Texts({"SELECT 资金渠道, coalesce(预算科目, '') FROM 零星工程资金与科目关系设置"
                                         " WHERE 对应部门 = ? AND 工程类别 = ? ORDER BY ID",
                                         {"0201", c}}))
            settings << row.section('|', 0, 0) + ":" + row.section('|', 1, 1);
        return QStringList{settings.join(',')};
    };
}
const QList<Query> kSettingWrites = {"SELECT * FROM 零星工程资金与科目关系设置 ORDER BY ID"};
const char* const kCuihu = "0201 翠湖花园管理处";
// The state after the freeze account of 业主自筹 has been set to 640101. The cell is filled with
// "640101 物业服务成本", yet only the code is expected in the table.
const QStringList kOwnersFreeze = {"专项维修资金:660205,物业公司承担:640101,业主自筹:640101"};
// Cases that share one edit, a freeze account typed for 业主自筹, and differ in the action that
// follows. The action is not the save button, and the typed account is still expected in the
// table.
UnsavedCase OwnersFreezeTyped(const char* name, std::function<void(UnsavedWork&)> action, QStringList names) {
    return {name,
            kManager,
            [](UnsavedWork& t) {
                // The category must be shown before SettingRow searches the grid, which holds only
                // the settings of the pair chosen.
                ShowSettings(t, kCuihu, "土建维修");
                TypeSetting(t, SettingRow(t, "业主自筹"), projects::kSettingFreeze, "640101 物业服务成本");
            },
            std::move(action),
            Settings("土建维修"),
            kOwnersFreeze,
            kSettingWrites,
            std::move(names)};
}
const UnsavedCase kChannelAccountCases[] = {
    {"ChannelPickedForTheEntryRow",
     kManager,
     [](UnsavedWork& t) {
         ShowSettings(t, kCuihu, "消防整改");
         AccountsWindow* w = Accounts(t);
         // The entry row is the grid's last row. With a channel cell active, Command4 drops the
         // list List1; with the freeze cell active the same button opens the account picker.
         ClickSeenCell(w, w->MSFlexGrid1, w->MSFlexGrid1->rows() - 1, projects::kSettingChannel);
         testsupport::click(w, "Command4");
         testsupport::clickItem(w, "List1", QStringLiteral("业主自筹"));
     },
     SaveSettings,
     Settings("消防整改"),
     {"专项维修资金:660205,物业公司承担:640101,业主自筹:"},
     kSettingWrites,
     {}},
    {"AccountPickedWithThePicker",
     kManager,
     [](UnsavedWork& t) {
         ShowSettings(t, kCuihu, "土建维修");
         PickAccount(t, SettingRow(t, "业主自筹"), projects::kSettingFreeze, "640101 物业服务成本");
     },
     SaveSettings,
     Settings("土建维修"),
     kOwnersFreeze,
     kSettingWrites,
     {}},
    {"SettingCorrectedRightAfterItsSave",
     kManager,
     [](UnsavedWork& t) {
         ShowSettings(t, kCuihu, "土建维修");
         // The first save stores 660205 and the correction goes back to 640101. If the second save
         // did nothing, the reading would end in 业主自筹:660205, so the two values must differ.
         TypeSetting(t, SettingRow(t, "业主自筹"), projects::kSettingFreeze, "660205 维修费");
         SaveSettings(t);
         TypeSetting(t, SettingRow(t, "业主自筹"), projects::kSettingFreeze, "640101 物业服务成本");
     },
     SaveSettings,
     Settings("土建维修"),
     kOwnersFreeze,
     kSettingWrites,
     {}},
    {"EntryRowBegunWithoutItsAccount",
     kManager,
     [](UnsavedWork& t) {
         // 华茂 has no setting for 消防整改: its entry row starts without an account.
         testsupport::choose(Accounts(t), "Combo1", QStringLiteral("0203 华茂商业广场管理处"));
         testsupport::choose(Accounts(t), "Combo2", QStringLiteral("消防整改"));
         // With no settings listed, the entry row is the first one below the heading, row 1, which
         // is also the row named in the expected 第1行数据不完整.
         TypeSetting(t, 1, projects::kSettingChannel, "业主自筹");
     },
     SaveSettings,
     [] {
         // Reads the channel alone, since the account is what the row lacks. The case expects the
         // row in the table even though the message calls it incomplete.
         return Texts({"SELECT 资金渠道 FROM 零星工程资金与科目关系设置 WHERE 对应部门 = ? AND 工程类别 = ?",
                       {"0203", "消防整改"}});
     },
     {"业主自筹"},
     kSettingWrites,
     {"第1行数据不完整"}},
    OwnersFreezeTyped("AnotherCategoryChosenOverASettingChanged",
                      [](UnsavedWork& t) { testsupport::choose(Accounts(t), "Combo2", QStringLiteral("设备更新")); },
                      {"已修改"}),
    OwnersFreezeTyped(
        "AnotherDepartmentChosenOverASettingChanged",
        [](UnsavedWork& t) { testsupport::choose(Accounts(t), "Combo1", QStringLiteral("0203 华茂商业广场管理处")); },
        {"已修改"}),
    OwnersFreezeTyped("AnotherSettingDeletedOverASettingChanged",
                      [](UnsavedWork& t) {
                          // The delete button works on the setting clicked last, here 专项维修资金. The
                          // expected result still contains 专项维修资金:660205, so this case wants the
                          // changed account stored and the other setting left in place.
                          AccountsWindow* w = Accounts(t);
                          ClickSeenCell(w, w->MSFlexGrid1, SettingRow(t, "专项维修资金"), projects::kSettingChannel);
                          testsupport::click(w, "Command2");
                      },
                      {"已修改"}),
};
INSTANTIATE_TEST_SUITE_P(ChannelAccounts, UnsavedWork, ::testing::ValuesIn(kChannelAccountCases), CaseName);

// ---- 类别及审批环节: 保存 over a step picked in the tree and list, a
// decisive mark given to another step, a correction right after a save;
// another category chosen over a step changed; the category panel closed
// over a name typed.

using CategoryWindow = projects::frm工程项目类别及审批环节设置;
CategoryWindow* Categories(UnsavedWork& t) { return t.open<CategoryWindow>(); }
void ChooseCategory(UnsavedWork& t, const char* category) {
    testsupport::choose(Categories(t), "Combo1", QString::fromUtf8(category));
}
// The department and the first of its posts picked for the step row, with
// the cell's drop buttons.
void PickStep(UnsavedWork& t, int row, const char* department) {
    // The department comes before the post, because the list of posts depends on it. Tree keys are
    // "$" followed by the code, as in "$0103". The department needs at least one post, since the
    // text of item 0 is read without a check. For 0103 in row 3 the stored step reads
    // "3:0103/010301/0".
    CategoryWindow* w = Categories(t);
    ClickSeenCell(w, w->MSFlexGrid1, row, projects::kStepDepartment);
    testsupport::click(w, "Command1(0)");
    testsupport::clickNode(w, "TreeView2", QStringLiteral("$") + QString::fromUtf8(department));
    testsupport::click(w, "Command1(1)");
    testsupport::clickItem(w, "List1", w->List1->item(0)->text());
}
void MarkDecisive(UnsavedWork& t, int row) {
    CategoryWindow* w = Categories(t);
    // The click on the cell is the whole edit: no box or button follows it, so the change exists
    // only in the grid until it is stored.
    ClickSeenCell(w, w->MSFlexGrid1, row, projects::kStepDecisive);
}
void SaveSteps(UnsavedWork& t) { testsupport::click(Categories(t), "Command2"); }
const QList<Query> kStepWrites = {"SELECT * FROM 零星工程立项审批环节设置 ORDER BY ID"};
// The category panel opened on 土建维修, its name typed over.
void RenameCategory(UnsavedWork& t, const char* name) {
    // The category is chosen before the panel opens, so that the name box holds that category's
    // name. Label2 both opens and shuts the panel, so it must be closed when this runs.
    ChooseCategory(t, "土建维修");
    testsupport::click(Categories(t), "Label2");
    testsupport::retype(Categories(t), "Text1(0)", QString::fromUtf8(name));
}
const Reading kCategoryNames = [] { return QStringList{Text({"SELECT 类别 FROM 零星工程项目类别 ORDER BY ID"})}; };
const QList<Query> kCategoryWrites = {"SELECT * FROM 零星工程项目类别 ORDER BY ID"};
// Steps read "row:department/post/decisive". 土建维修 starts with two steps, 0201 not decisive and
// 0102 decisive, so row 3 is the empty new row.
const UnsavedCase kCategoryCases[] = {
    {"StepPickedForTheNewRow",
     kManager,
     [](UnsavedWork& t) {
         ChooseCategory(t, "土建维修");
         PickStep(t, 3, "0103");
     },
     SaveSteps,
     CategorySteps("土建维修"),
     {"1:0201/020101/0,2:0102/010201/1,3:0103/010301/0"},
     kStepWrites,
     {}},
    {"StepMarkedDecisiveThenANewStepPicked",
     kManager,
     [](UnsavedWork& t) {
         ChooseCategory(t, "土建维修");
         // Marking step 1 leaves step 2 marked: the expected text has /1 on both, so the mark is
         // not exclusive. The new step is then picked on top of that unsaved mark, and one save
         // must store both.
         MarkDecisive(t, 1);
         PickStep(t, 3, "0103");
     },
     SaveSteps,
     CategorySteps("土建维修"),
     {"1:0201/020101/1,2:0102/010201/1,3:0103/010301/0"},
     kStepWrites,
     {}},
    {"StepCorrectedRightAfterItsSave",
     kManager,
     [](UnsavedWork& t) {
         ChooseCategory(t, "土建维修");
         PickStep(t, 3, "0103");
         SaveSteps(t);
         // Row 3 was the new row before the save and is a stored step now, so the second save has
         // to change it to /1 and not add it again.
         MarkDecisive(t, 3);
     },
     SaveSteps,
     CategorySteps("土建维修"),
     {"1:0201/020101/0,2:0102/010201/1,3:0103/010301/1"},
     kStepWrites,
     {}},
    {"AnotherCategoryChosenOverAStepChanged",
     kManager,
     [](UnsavedWork& t) {
         ChooseCategory(t, "土建维修");
         MarkDecisive(t, 1);
     },
     [](UnsavedWork& t) { ChooseCategory(t, "设备更新"); },
     CategorySteps("土建维修"),
     {"1:0201/020101/1,2:0102/010201/1"},
     kStepWrites,
     {"审批环节"}},
    {"CategoryPanelClosedOverANameTyped",
     kManager,
     [](UnsavedWork& t) { RenameCategory(t, "土建维修工程"); },
     [](UnsavedWork& t) { testsupport::click(Categories(t), "Command4(3)"); },
     kCategoryNames,
     {"土建维修工程,设备更新,消防整改,屋面 防水"},
     kCategoryWrites,
     {"工程类别"}},
    {"CategoryPanelToggledShutOverANameTyped",
     kManager,
     [](UnsavedWork& t) { RenameCategory(t, "土建维修工程"); },
     [](UnsavedWork& t) { testsupport::click(Categories(t), "Label2"); },
     kCategoryNames,
     {"土建维修工程,设备更新,消防整改,屋面 防水"},
     kCategoryWrites,
     {"工程类别"}},
    {"CategoryPanelClosedOverANewCategoryTyped",
     kManager,
     [](UnsavedWork& t) {
         // Begins a category from nothing: the panel is opened, Command4(0) starts the new entry,
         // and then the name is typed. The order matters, since no category was chosen beforehand.
         testsupport::click(Categories(t), "Label2");
         testsupport::click(Categories(t), "Command4(0)");
         testsupport::type(Categories(t), "Text1(0)", QStringLiteral("绿化改造"));
     },
     [](UnsavedWork& t) { testsupport::click(Categories(t), "Command4(3)"); },
     kCategoryNames,
     {"土建维修,设备更新,消防整改,屋面 防水,绿化改造"},
     kCategoryWrites,
     {"工程类别"}},
    {"CategoryRenamedAgainRightAfterItsSave",
     kManager,
     [](UnsavedWork& t) {
         RenameCategory(t, "土建维修工程");
         // Label2 toggles the panel, so the next click opens it only because the save has closed
         // it. If a save left the panel open, that click would shut it and the retyping would have
         // no visible box.
         testsupport::click(Categories(t), "Command4(1)");
         testsupport::click(Categories(t), "Label2");
         testsupport::retype(Categories(t), "Text1(0)", QStringLiteral("土建工程"));
     },
     [](UnsavedWork& t) { testsupport::click(Categories(t), "Command4(1)"); },
     kCategoryNames,
     {"土建工程,设备更新,消防整改,屋面 防水"},
     kCategoryWrites,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Categories, UnsavedWork, ::testing::ValuesIn(kCategoryCases), CaseName);

// ---- 施工检查内容设置: the editing panel's 保存 over an item typed, also
// right after a save; the panel closed, another item opened, another kind or
// category chosen, over an entry typed.

using ItemsWindow = projects::frm工程项目施工检查内容设置;
ItemsWindow* Items(UnsavedWork& t) { return t.open<ItemsWindow>(); }
// 土建维修's 进度检查 items listed.
void ListProgressItems(UnsavedWork& t) {
    // Category nodes have keys made of "G" and the category's name. Category and kind together
    // decide which items are listed, so both are set before a row number means anything.
    testsupport::clickNode(Items(t), "TreeView1", QStringLiteral("G土建维修"));
    testsupport::click(Items(t), "Option1(0)");
}
void EditItem(UnsavedWork& t, int row) {
    ItemsWindow* w = Items(t);
    // The edit cell of a row opens the panel for that row's item; in the last row it opens the
    // panel for adding one. The row numbers used by the cases hold only for the category and kind
    // listed.
    ClickSeenCell(w, w->MSFlexGrid1, row, projects::kItemEdit);
    ASSERT_TRUE(w->Picture3->isVisible()) << "no editing panel";
}
// 工期节点 opened in the panel, its indicators typed over.
void TypeIndicators(UnsavedWork& t, const char* indicators) {
    ListProgressItems(t);
    EditItem(t, 1);
    testsupport::retype(Items(t), "Text1(3)", QString::fromUtf8(indicators));
}
void SaveItem(UnsavedWork& t) { testsupport::click(Items(t), "Command1"); }
// Reads the item by its ID, while the edit steps reach it as row 1 of the list. The two must stay
// the same item, so a change in the test data's order affects both places.
const Reading kNodeIndicators = [] {
    return Texts({"SELECT coalesce(指标参数, '') FROM 零星工程检查内容 WHERE ID = ?", {2121}});
};
const QList<Query> kItemWrites = {"SELECT * FROM 零星工程检查内容 ORDER BY ID"};
// Cases with the same indicators typed and a different action. `names` is empty for the save
// itself and holds 检查内容 for the ways of leaving the panel. The stored value must be the same in
// both.
UnsavedCase IndicatorsTyped(const char* name, std::function<void(UnsavedWork&)> action, QStringList names) {
    return {name,
            kOfficeHead,
            [](UnsavedWork& t) { TypeIndicators(t, "滞后不超过2天"); },
            action,
            kNodeIndicators,
            {"滞后不超过2天"},
            kItemWrites,
            names};
}
// A new item typed in the adding row's panel: it belongs to the category and kind listed.
UnsavedCase NewItemTyped(const char* name, std::function<void(UnsavedWork&)> action) {
    return {name,
            kOfficeHead,
            [](UnsavedWork& t) {
                ListProgressItems(t);
                // The adding row is the last row, so its number is taken from the grid after the
                // items have been listed.
                EditItem(t, Items(t)->MSFlexGrid1->rows() - 1);
                testsupport::type(Items(t), "Text1(1)", QStringLiteral("竣工资料"));
            },
            std::move(action),
            [] {
                // The category and kind are read along with the name because some actions switch
                // to another kind or category. The new item must still be stored under 土建维修 and
                // 进度检查, which were listed when it was typed, and not under the new choice.
                return Texts({"SELECT 工程类别, 项目标识 FROM 零星工程检查内容 WHERE 内容名称 = ?", {"竣工资料"}});
            },
            {"土建维修|进度检查"},
            kItemWrites,
            {"检查内容"}};
}
const UnsavedCase kInspectionItemCases[] = {
    IndicatorsTyped("ItemTypedAndSaved", SaveItem, {}),
    {"ItemCorrectedRightAfterItsSave",
     kOfficeHead,
     [](UnsavedWork& t) {
         // Five days are saved first and two days after that, so a second save that did nothing
         // would leave "滞后不超过5天" in the reading.
         TypeIndicators(t, "滞后不超过5天");
         SaveItem(t);
         EditItem(t, 1);
         testsupport::retype(Items(t), "Text1(3)", QStringLiteral("滞后不超过2天"));
     },
     SaveItem,
     kNodeIndicators,
     {"滞后不超过2天"},
     kItemWrites,
     {}},
    IndicatorsTyped("PanelClosedOverAnItemTyped", [](UnsavedWork& t) { testsupport::click(Items(t), "Command2"); },
                    {"检查内容"}),
    IndicatorsTyped("PanelShutWithItsImageOverAnItemTyped",
                    [](UnsavedWork& t) { testsupport::click(Items(t), "Image1(0)"); }, {"检查内容"}),
    IndicatorsTyped("AnotherItemOpenedOverAnItemTyped", [](UnsavedWork& t) { EditItem(t, 2); }, {"检查内容"}),
    IndicatorsTyped("AnotherKindChosenOverAnItemTyped",
                    [](UnsavedWork& t) { testsupport::click(Items(t), "Option1(1)"); }, {"检查内容"}),
    IndicatorsTyped("AnotherCategoryChosenOverAnItemTyped",
                    [](UnsavedWork& t) { testsupport::clickNode(Items(t), "TreeView1", QStringLiteral("G设备更新")); },
                    {"检查内容"}),
    NewItemTyped("PanelClosedOverANewItemTyped", [](UnsavedWork& t) { testsupport::click(Items(t), "Command2"); }),
    NewItemTyped("AnotherKindChosenOverANewItemTyped",
                 [](UnsavedWork& t) { testsupport::click(Items(t), "Option1(1)"); }),
    NewItemTyped("AnotherCategoryChosenOverANewItemTyped",
                 [](UnsavedWork& t) { testsupport::clickNode(Items(t), "TreeView1", QStringLiteral("G设备更新")); }),
};
INSTANTIATE_TEST_SUITE_P(InspectionItems, UnsavedWork, ::testing::ValuesIn(kInspectionItemCases), CaseName);

// ---- 文件起草's custom-path editor: the name box's 确定 over a path added,
// renamed right after its add, or renamed while another path was chosen in
// the list meanwhile.

void DraftsLabel(UnsavedWork& t, int index) {
    // An index of 21 gives the widget name "Label1(21)". Events are processed after the click so
    // that a panel it opens is in place before the next label is pressed.
    testsupport::click(t.drafts, QStringLiteral("Label1(%1)").arg(index).toUtf8().constData());
    QApplication::processEvents();
}
// The custom-path editor opened from the routing panel's add-step panel.
void OpenPathEditor(UnsavedWork& t) {
    // The labels have to be pressed in this order, since each step relies on the panel opened by
    // the one before it.
    t.draftWithRouting(QStringLiteral("路线调整"));
    DraftsLabel(t, 21);  // 添加流转环节
    DraftsLabel(t, 28);  // 添加自定义的环节
    DraftsLabel(t, 9);   // 编辑
}
void AddPath(UnsavedWork& t, const char* name) {
    DraftsLabel(t, 13);  // + 添加
    // retype and not type, because the box may still hold a name from the path added before; the
    // five adds in a row depend on this.
    testsupport::retype(t.drafts, "Text6", QString::fromUtf8(name));
    DraftsLabel(t, 19);  // 确定
}
// The same label confirms an added path and a renamed one. Which of the two happens depends on
// whether label 13 or label 16 was pressed before it.
void ConfirmPathName(UnsavedWork& t) { DraftsLabel(t, 19); }
// The paths of user 1002, comma-joined in ID order. The first case expects its one path to be the
// whole result, so the user must start without any.
const Reading kOwnPaths = [] {
    return QStringList{Text({"SELECT 路径名称 FROM XZ自定义流转路径设置 WHERE 工号 = ? ORDER BY ID", {"1002"}})};
};
const QList<Query> kPathWrites = {"SELECT * FROM XZ自定义流转路径设置 ORDER BY ID"};
const UnsavedCase kCustomPathCases[] = {
    {"PathAdded",
     kManager,
     [](UnsavedWork& t) {
         OpenPathEditor(t);
         DraftsLabel(t, 13);
         testsupport::type(t.drafts, "Text6", QStringLiteral("巡检路线"));
     },
     ConfirmPathName,
     kOwnPaths,
     {"巡检路线"},
     kPathWrites,
     {}},
    {"PathRenamedRightAfterItsAdd",
     kManager,
     [](UnsavedWork& t) {
         // Nothing is chosen in the list between the add and 修改, so the rename must apply to the
         // path just added. A second insert instead of an update would give two names in the
         // reading.
         OpenPathEditor(t);
         AddPath(t, "巡检路线");
         DraftsLabel(t, 16);  // ┫ 修改
         testsupport::retype(t.drafts, "Text6", QStringLiteral("夜间巡检路线"));
     },
     ConfirmPathName,
     kOwnPaths,
     {"夜间巡检路线"},
     kPathWrites,
     {}},
    // The list dropped before 修改: its lower entries show below the name box.
    // A click there over the typed name is asked about; 取消 keeps the box
    // on the path it was opened on.
    {"PathRenamedWhileAnotherWasChosen",
     kManager,
     [](UnsavedWork& t) {
         OpenPathEditor(t);
         // Five paths make the dropped list long enough for its lower entries to show below the
         // name box, where 路线五 is clicked later.
         for (const char* name : {"路线一", "路线二", "路线三", "路线四", "路线五"})
             AddPath(t, name);
         // The editor panel is passed as the window for the list clicks, so the check for what
         // lies on top looks at the editor's own children.
         QWidget* editor = UnsavedWork::child<QWidget>(t.drafts, "Picture14");
         auto* paths = UnsavedWork::child<QListWidget>(t.drafts, "List2");
         // Picture8(6) drops the list. It is pressed once to choose 路线一, and again so that the
         // list stays down when the name box opens.
         testsupport::click(t.drafts, "Picture8(6)");
         ClickSeenItem(editor, paths, QStringLiteral("路线一"));
         testsupport::click(t.drafts, "Picture8(6)");
         DraftsLabel(t, 16);  // ┫ 修改
         testsupport::retype(t.drafts, "Text6", QStringLiteral("路线六"));
         // Cancel is set just for the next click and put back to Yes right after it, so a later
         // question gets the usual answer. Were the click to move the box to 路线五, the confirmed
         // name would replace the fifth entry; the expected list has 路线六 in the first place, where
         // 路线一 was.
         t.gateAnswer = platform::MsgAnswer::Cancel;
         ClickSeenItem(editor, paths, QStringLiteral("路线五"));
         t.gateAnswer = platform::MsgAnswer::Yes;
     },
     ConfirmPathName,
     kOwnPaths,
     {"路线六,路线二,路线三,路线四,路线五"},
     kPathWrites,
     {}},
};
INSTANTIATE_TEST_SUITE_P(CustomPaths, UnsavedWork, ::testing::ValuesIn(kCustomPathCases), CaseName);

}  // namespace
}  // namespace unsavedwork
