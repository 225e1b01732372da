// 工程项目立项申请 as a user of an office meets it: the offices offered, the
// five state lists with their counts and grids, and the void.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStackedWidget>

#include "application_fixture.h"
#include "client/menu_commands.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "projects/application/application_window.h"

namespace {

using platform::MsgAnswer;
using projects::frm工程项目立项申请;
using testsupport::ApplicationRegister;
using testsupport::gridRows;
using testsupport::rowsOf;
using Label = projects::ApplicationLabel;

QFrame* frame(QWidget* w, const char* name) { return testsupport::child<QFrame>(w, name); }
// The list panel in front.
QWidget* shownList(QWidget* w) { return testsupport::child<QStackedWidget>(w, "ListPanels")->currentWidget(); }

// Offices 03 南山 and 04 北岸 are in the same data, as the permission test further down shows, and
// must stay out of this list. The first entry left becomes the chosen office without a click.
TEST_F(ApplicationRegister, OpensOnTheFirstOfTheOfficesOfEveryPostTheUserHoldsNow) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    EXPECT_EQ(w->windowTitle(), "工程项目立项申请");
    // The form is the content widget of an MDI sub-window, so the maximized state sits on its
    // parent and not on the form itself.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List4")),
              QStringList({"01 翠湖 花园", "02 碧水湾", "05 旧城"}));
    QLineEdit* office = child<QLineEdit>(w, "Text3");
    EXPECT_EQ(office->text(), "01 翠湖 花园");
    // The box shows the office's text alone. The department behind it is checked apart, because
    // both have to change together when another office is picked below.
    EXPECT_EQ(w->ChosenOffice.department, "D1");
    EXPECT_FALSE(frame(w, "Picture7")->isVisible());
    EXPECT_EQ(shownList(w), frame(w, "Picture2"));

    // The office pop-up: another office reloads the register for it.
    testsupport::click(w, "Command1(5)");
    EXPECT_TRUE(frame(w, "Picture7")->isVisible());
    testsupport::clickItem(w, "List4", QStringLiteral("02 碧水湾"));
    EXPECT_FALSE(frame(w, "Picture7")->isVisible());
    EXPECT_EQ(office->text(), "02 碧水湾");
    EXPECT_EQ(w->ChosenOffice.department, "D2");
    // One project in all for office 02, and it is new: the first count is that of the new list,
    // the other four lists must come up empty and not keep the rows of office 01.
    EXPECT_EQ(counts(w), QStringList({"1", "0", "0", "0", "0"}));
    // The 2 is the last column taken into the row text, so just the running number, the project
    // number and the name are compared.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 2), QStringList({"1|LX-02(2026)-00000011|别处的"}));
}

// Hands one extra row to the base fixture, in place before the test body opens the window. The
// permission names a department and a post, not a user, so it reaches the user through the post
// held.
class ApplicationRegisterWithPermission : public ApplicationRegister {
protected:
    ApplicationRegisterWithPermission()
        : ApplicationRegister(QStringLiteral(
              "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('工程项目立项', 'D1', 'P1');")) {}
};

// The permission row is the sole difference from the opening test: 03 and 04 join the list in
// their place by number, and the first entry is still the one chosen.
TEST_F(ApplicationRegisterWithPermission, OffersEveryOfficeEndedOnesToo) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List4")),
              QStringList({"01 翠湖 花园", "02 碧水湾", "03 南山", "04 北岸", "05 旧城"}));
    EXPECT_EQ(child<QLineEdit>(w, "Text3")->text(), "01 翠湖 花园");
}

// One reading of the register fills the five grids. The IDs in the last column show the sorting: 1
// and 2 are new, 4 and 5 under approval, 7 and 8 in progress, 10 completed, 6 not approved, and
// none of them turns up in two lists.
TEST_F(ApplicationRegister, SortsTheOfficesProjectsIntoFiveListsByState) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // These figures have to agree with the rows compared below: 2 + 2 + 2 + 1 + 1 makes the eight
    // projects shown for the office.
    EXPECT_EQ(counts(w), QStringList({"2", "2", "2", "1", "1"}));
    platform::FlexGrid* grid1 = grid(w, "MSFlexGrid1");
    platform::FlexGrid* grid3 = grid(w, "MSFlexGrid3");
    platform::FlexGrid* grid4 = grid(w, "MSFlexGrid4");
    platform::FlexGrid* grid5 = grid(w, "MSFlexGrid5");
    platform::FlexGrid* grid7 = grid(w, "MSFlexGrid7");
    // Counted from 0, columns 8, 9 and 10 hold 修改, 提交 and 作废, and column 11 the ID; other tests
    // click and read these cells by number, so a moved column breaks them too. The quote and the
    // semicolon in the first name must come through unchanged, and a field without a value gives
    // empty text between two bars.
    EXPECT_EQ(gridRows(grid1),
              QStringList({"1|LX-01(2026)-00000001|屋顶'防水;改造|1栋|土建|电梯 消防|30天|2026-03-01|修改|提交|作废|1",
                           "2|LX-01(2026)-00000002|换水泵||设备|||2026-03-02|修改|提交|作废|2"}));
    EXPECT_EQ(gridRows(grid3), QStringList({"1|LX-01(2026)-00000004|审批一||土建|||2026-02-01|查看|审批情况|4",
                                            "2|LX-01(2026)-00000005|审批二||土建|||2026-02-03|查看|审批情况|5"}));
    // Office names whole; the budget sums the sheets, none leaves it empty.
    EXPECT_EQ(gridRows(grid4),
              QStringList({"1|翠湖 花园|LX-01(2026)-00000007|在建有预算|土建|2026-01-08|1234.50|出资方已确认|查看|7",
                           "2|翠湖 花园|LX-01(2026)-00000008|在建无预算|设备|2026-01-08|||查看|8"}));
    // In this list, as in those in progress and not approved, the office name takes column 1, so
    // the project number moves to column 2 and the name to column 3.
    EXPECT_EQ(gridRows(grid5),
              QStringList({"1|翠湖 花园|LX-01(2025)-00000010|已结算|土建|2025-01-08|900.00|880.50||按时完成|查看|10"}));
    EXPECT_EQ(
        gridRows(grid7),
        QStringList({"1|翠湖 花园|LX-01(2026)-00000006|未批|设备|2026-01-05|2026-01-09 15:30:00|查看|审批情况|6"}));

    // Headers, the hidden key column; action words blue; even rows shaded
    // in the new and under-approval grids only.
    EXPECT_EQ(grid1->textMatrix(0, 1), "工程编号");
    EXPECT_EQ(grid7->textMatrix(0, 5), "提交日期");
    // What differs in looks from grid to grid: the columns with clickable words, which lie
    // elsewhere in each layout, and whether even rows carry a background.
    struct GridLook {
        platform::FlexGrid* grid;
        QList<int> actions;
        bool shaded;
    };
    for (const GridLook& g :
         {GridLook{grid1, {8, 9, 10}, true}, GridLook{grid3, {8, 9}, true}, GridLook{grid4, {8}, false},
          GridLook{grid5, {10}, false}, GridLook{grid7, {7, 8}, false}}) {
        const QString name = g.grid->objectName();
        // Zero width hides the ID but keeps its text in the cell, where a click on the row can
        // still find which project it belongs to.
        EXPECT_EQ(g.grid->colWidth(g.grid->cols() - 1), 0) << name.toStdString();
        for (int r = 1; r < g.grid->rows(); ++r) {
            for (int c : g.actions)
                EXPECT_EQ(g.grid->cellForeColor(r, c), QColor(0, 0, 255)) << name.toStdString() << r << c;
            // A cell without a background of its own gives an invalid colour. In grid1 row 2 must
            // be coloured and row 1 not; in grid4 row 2 stays plain as well. Columns 1 to 7 exist
            // in all five grids, the narrowest having ten columns.
            for (int c = 1; c <= 7; ++c)
                EXPECT_EQ(g.grid->cellBackColor(r, c).isValid(), g.shaded && r % 2 == 0)
                    << name.toStdString() << " row " << r << " col " << c;
            // Every shown text whole.
            const QFontMetrics metrics(g.grid->font());
            // Font metrics measure in pixels while colWidth is in twips, hence the conversion. The
            // loop stops before the hidden last column, whose zero width would fail the check.
            for (int c = 1; c < g.grid->cols() - 1; ++c)
                EXPECT_GE(g.grid->colWidth(c),
                          platform::Twips::fromPixelsX(metrics.horizontalAdvance(g.grid->textMatrix(r, c))))
                    << name.toStdString() << " row " << r << " col " << c;
        }
    }
}

// Clicks through the five navigation labels. 新 list comes last on purpose: the window opens on
// Picture2, so clicking its label first would prove nothing, whereas here the click has to bring
// it back from another panel.
TEST_F(ApplicationRegister, NavigationBringsEachListToTheFront) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    struct Nav {
        Label label;
        const char* panel;
        const char* icon;
    };
    // A single marker serves all five entries and moves to the height of the chosen one's icon, so
    // comparing the two y positions tells which entry is marked.
    const QLabel* marker = child<QLabel>(w, "Image1(3)");
    for (const Nav& n :
         {Nav{Label::UnderApprovalNav, "Picture4", "Image1(1)"}, Nav{Label::InProgressNav, "Picture5", "Image1(2)"},
          Nav{Label::CompletedNav, "Picture6", "Image1(4)"}, Nav{Label::NotApprovedNav, "Picture10", "Image1(5)"},
          Nav{Label::NewNav, "Picture2", "Image1(0)"}}) {
        clickLabel(w, n.label);
        EXPECT_EQ(shownList(w), frame(w, n.panel)) << n.panel;
        EXPECT_EQ(marker->y(), child<QLabel>(w, n.icon)->y()) << n.panel;
        // The label for a new application belongs to the new list: it has to disappear with the
        // other four and return when that list does.
        EXPECT_EQ(label(w, Label::NewApplication)->isVisible(), n.label == Label::NewNav) << n.panel;
    }
}

// Both answers are tried on the same project, No first, so the untouched record after No is also
// the starting point for Yes.
TEST_F(ApplicationRegister, VoidsANewProjectOnlyWhenTheUserSaysYes) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // The clock is fixed so that the time written by the void can be compared to the second.
    clock.set(QStringLiteral("2026-03-18 11:00:00"));
    // ID 2 is the project in row 2 of the new grid, the row clicked below. The query covers the
    // three fields a void writes: its date, the operator and the update time.
    const QString row = QStringLiteral("SELECT 作废日期, CzyDH, UpdateDate FROM 零星工程立项记录 WHERE ID = 2");

    messages.expect(QStringLiteral("确认要作废这一个工程立项"), MsgAnswer::No);
    // Column 10 is 作废. The answer has to be queued before the click, as the question comes up
    // while the click is being handled.
    testsupport::click(w, "MSFlexGrid1", 2, 10);
    EXPECT_EQ(rowsOf(row), QStringList({"<null>|<null>|<null>"}));
    EXPECT_EQ(counts(w)[0], "2");

    messages.expect(QStringLiteral("确认要作废这一个工程立项"), MsgAnswer::Yes);
    testsupport::click(w, "MSFlexGrid1", 2, 10);
    EXPECT_TRUE(messages.done());
    // One moment goes into both the void date and the update time, and 1001 is the operator
    // recorded with them.
    EXPECT_EQ(rowsOf(row), QStringList({"2026-03-18 11:00:00|1001|2026-03-18 11:00:00"}));
    EXPECT_EQ(counts(w)[0], "1");
    // Cut after column 1: the remaining project is numbered 1, and project 2 has left the list.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 1), QStringList({"1|LX-01(2026)-00000001"}));
    // The reload after the void must not take the user away from the new list.
    EXPECT_EQ(shownList(w), frame(w, "Picture2"));
}

// The grid is a snapshot, so a project can change between the reading and the click. The test puts
// another client's write into that gap, once a submission and once a void, and expects the answer
// Yes to end in a refusal that leaves that write alone.
TEST_F(ApplicationRegister, RefusesToVoidAProjectAnotherClientSubmittedOrVoidedMeanwhile) {
    const QString meanwhile[] = {
        QStringLiteral("UPDATE 零星工程立项记录 SET 提交审批日期 = '2026-03-18 10:00:00' WHERE ID = 1"),
        QStringLiteral("UPDATE 零星工程立项记录 SET 作废日期 = '2026-03-18 10:00:00', CzyDH = '1002' WHERE ID = 1"),
    };
    for (const QString& otherClient : meanwhile) {
        // Puts project 1 back to new. The second round needs this, because the first leaves a
        // submission date that would keep the project out of the grid.
        database.run(
            QStringLiteral("UPDATE 零星工程立项记录 SET 提交审批日期 = NULL, 作废日期 = NULL, CzyDH = NULL"
                           " WHERE ID = 1"));
        frm工程项目立项申请* w = open<frm工程项目立项申请>();
        // On the second round the window is already open, and opening it again doesn't read the
        // register. Choosing the office does, even when it is the one chosen already, so the grid
        // shows the project just put back.
        chooseOffice(w, QStringLiteral("01 翠湖 花园"));
        ASSERT_EQ(grid(w, "MSFlexGrid1")->textMatrix(1, 11), "1");
        // Has to come after the grid was read and before the click: earlier, the project would be
        // gone from the list and there would be no 作废 to click for it.
        database.run(otherClient);
        // Two boxes in this order: the question first, then the refusal, since the changed state
        // comes to light after the user has said Yes.
        messages.expect(QStringLiteral("确认要作废这一个工程立项"), MsgAnswer::Yes)
            .expect(projects::kProjectChangedMeanwhile);
        testsupport::click(w, "MSFlexGrid1", 1, 10);
        EXPECT_TRUE(messages.done());
        // The other client's write stands; the register shows it.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CzyDH FROM 零星工程立项记录 WHERE ID = 1")),
                  QStringList({otherClient.contains("1002") ? "1002" : "<null>"}));
        // Project 2 alone is left, which shows that the register was read again although nothing
        // was voided here.
        EXPECT_EQ(counts(w)[0], "1");
    }
}

// Two kinds of emptiness: lists without any project, and a grid row that exists but carries no ID
// in its hidden column.
TEST_F(ApplicationRegister, ActionCellsOfARowWithoutAProjectDoNothing) {
    database.run(QStringLiteral("DELETE FROM 零星工程立项记录"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    EXPECT_EQ(counts(w), QStringList({"0", "0", "0", "0", "0"}));
    // The one remaining row is the header, so an empty list offers no cell with an action word.
    for (const char* name : {"MSFlexGrid1", "MSFlexGrid3", "MSFlexGrid4", "MSFlexGrid5", "MSFlexGrid7"})
        EXPECT_EQ(grid(w, name)->rows(), 1) << name;
    // A grid given an empty row by hand: its action words must not act.
    grid(w, "MSFlexGrid1")->setRows(2);
    // Columns 10 and 8 are the places of 作废 and 修改. Without an ID the first must not even ask its
    // question and the second must not open the sheet, which the two checks below confirm.
    testsupport::click(w, "MSFlexGrid1", 1, 10);
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    EXPECT_FALSE(frame(w, "Picture3")->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Approval records of project 4: a decided step with its approver, a
// refusal whose 同意 is Null with a long two-line opinion, a waiting step
// whose post has several holders, a waiting post without holder, and a step
// whose post no longer exists.
const QString kApprovals = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '财务部');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P4', '空岗', 'D1');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1005', 'P2', NULL), ('1003', 'P2', NULL);"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张伟'), ('1003', '王三'), ('1005', '钱五');"
    "INSERT INTO 零星工程审批表 (编号, 序, 部门, 岗位, 审批人, 审批人工号, 审批日期, 同意, 审批意见) VALUES"
    " ('LX-01(2026)-00000004', 1, 'D1', 'P1', '李四', '1009', '2026-02-05 09:00:00', 1, '同意'),"
    " ('LX-01(2026)-00000004', 2, 'D2', 'P2', '赵六', '1010', '2026-02-06 10:00:00', NULL,"
    "  '预算偏高，请重新核算后再报预算偏高，请重新核算后再报预算偏高，请重新核算后再报预算偏高，请重新核算后再报"
    "预算偏高，请重新核算后再报预算偏高，请重新核算后再报\r\n第二行'),"
    " ('LX-01(2026)-00000004', 3, 'D2', 'P2', NULL, NULL, NULL, NULL, NULL),"
    " ('LX-01(2026)-00000004', 4, 'D1', 'P4', NULL, NULL, NULL, NULL, NULL),"
    " ('LX-01(2026)-00000004', 5, 'D1', 'P9', NULL, NULL, NULL, NULL, NULL);");

// Runs on the projects of the base fixture plus kApprovals, whose approval rows all carry the
// number LX-01(2026)-00000004.
class ApplicationPanels : public ApplicationRegister {
protected:
    ApplicationPanels() : ApplicationRegister(kApprovals) {}
};

// A click on 修改 or 查看 in four of the lists opens the same sheet, Picture3. Title, number and
// contents have to follow the clicked row, and the list it came from decides whether the sheet can
// be changed.
TEST_F(ApplicationPanels, OpenEachListsProjectInTheEntryPanelFromItsOwnRow) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    QFrame* sheet = frame(w, "Picture3");
    // One click and what the sheet must then show. The column is part of it because 查看 stands in
    // column 8 of some grids and in column 7 of the one not approved; edit is true just for the
    // new project.
    struct Opening {
        Label nav;
        const char* grid;
        int row, col;
        const char* title;
        const char* number;
        const char* name;
        bool edit;
    };
    const Opening openings[] = {
        {Label::NewNav, "MSFlexGrid1", 1, 8, "新工程立项审批单", "LX-01(2026)-00000001", "屋顶'防水;改造", true},
        {Label::UnderApprovalNav, "MSFlexGrid3", 2, 8, "审批中工程", "LX-01(2026)-00000005", "审批二", false},
        {Label::InProgressNav, "MSFlexGrid4", 1, 8, "在建工程", "LX-01(2026)-00000007", "在建有预算", false},
        {Label::NotApprovedNav, "MSFlexGrid7", 1, 7, "未通过工程", "LX-01(2026)-00000006", "未批", false},
    };
    for (const Opening& o : openings) {
        // The first round finds no sheet open. Later rounds have to leave the previous one through
        // 返回 before they can use the navigation.
        if (sheet->isVisible())
            clickLabel(w, Label::Back);
        clickLabel(w, o.nav);
        testsupport::click(w, o.grid, o.row, o.col);
        EXPECT_TRUE(sheet->isVisible()) << o.title;
        EXPECT_EQ(label(w, Label::SheetTitle)->text(), QString::fromUtf8(o.title));
        EXPECT_EQ(w->Picture3->projectNumber(), QString::fromUtf8(o.number));
        EXPECT_EQ(label(w, Label::NumberLine)->text(),
                  QStringLiteral("工程编号【%1】").arg(QString::fromUtf8(o.number)));
        // The office can't be typed over in any state, while box 1 below is read-only just for
        // projects that are no longer new.
        EXPECT_EQ(box(w, 0)->text(), "01 翠湖 花园") << o.title;
        EXPECT_TRUE(box(w, 0)->isReadOnly());
        EXPECT_EQ(box(w, 5)->text(), QString::fromUtf8(o.name));
        EXPECT_EQ(box(w, 1)->isReadOnly(), !o.edit) << o.title;
        // These four actions change the project or its files, so they disappear as a group when
        // the sheet is opened for viewing.
        for (Label action : {Label::Confirm, Label::Submit, Label::Void, Label::AddAttachment})
            EXPECT_EQ(label(w, action)->isVisible(), o.edit) << o.title << int(action);
    }
    // The last sheet opened is a viewing one, so the label is hidden at this point, yet it must
    // not be disabled as well: visibility and the enabled state are separate.
    EXPECT_TRUE(label(w, Label::Submit)->isEnabled());
    EXPECT_EQ(box(w, 7)->text(), "");

    // The completed list opens nothing.
    clickLabel(w, Label::Back);
    clickLabel(w, Label::CompletedNav);
    // Column 10 is the blue 查看 of this list, so the click does land on an action word.
    testsupport::click(w, "MSFlexGrid5", 1, 10);
    EXPECT_FALSE(sheet->isVisible());
}

// Approval records become one line each: the step, who decided or is to decide, the date or 等待审批,
// the decision and the opinion. A decided step takes the name stored in its record, a waiting one
// the name of a holder of its post.
TEST_F(ApplicationPanels, ApprovalStatusNamesWhoDecidedOrWhoseTurnItIs) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, Label::UnderApprovalNav);
    // Row 1, column 9 is 审批情况 of project 4, the one kApprovals holds records for.
    testsupport::click(w, "MSFlexGrid3", 1, 9);
    EXPECT_TRUE(frame(w, "Picture9")->isVisible());
    platform::FlexGrid* status = grid(w, "MSFlexGrid6");
    const QStringList rows = gridRows(status);
    // Five records but four lines: step 5 names post P9, for which kApprovals adds no post, and it
    // drops out.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], "1|工程部 工程员 李四|2026-02-05 09:00:00|同意|同意");
    // A refusal is told by its date: 同意 is Null here as in a waiting step, but the step has been
    // decided and so reads 不同意. The long opinion is compared by its beginning.
    EXPECT_TRUE(rows[1].startsWith("2|财务部 主管 赵六|2026-02-06 10:00:00|不同意|预算偏高")) << rows[1].toStdString();
    // One holder is named, 张伟 with number 1001, and not 1005 or 1003, whom kApprovals also gives
    // post P2.
    EXPECT_EQ(rows[2], "3|财务部 主管 张伟|等待审批||");
    // A post nobody holds keeps its line; department and post are shown and the name after them is
    // empty.
    EXPECT_EQ(rows[3], "4|工程部 空岗 |等待审批||");
    // Grid rows count from 1 under the header, so row 2 is the step with the long opinion. It
    // alone grows; row 3, without an opinion, stays as high as row 1 with its short one.
    EXPECT_GT(status->rowHeight(2), status->rowHeight(1));
    EXPECT_EQ(status->rowHeight(3), status->rowHeight(1));

    clickLabel(w, Label::StatusBack);
    EXPECT_FALSE(frame(w, "Picture9")->isVisible());
    // A project without records: the header alone.
    clickLabel(w, Label::NotApprovedNav);
    testsupport::click(w, "MSFlexGrid7", 1, 8);
    EXPECT_TRUE(frame(w, "Picture9")->isVisible());
    // The same grid was filled with four lines a moment ago, so this also shows that lines of the
    // project viewed before are cleared.
    EXPECT_EQ(status->rows(), 1);
}

// Two clicks on the menu entry must give one window. The emptied table then works as a probe: had
// opening again read the register, the count would be 0.
TEST_F(ApplicationRegister, TheMenuOpensTheWindowOnceAndItLoadsOnce) {
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("立项申请"), QStringLiteral("frm工程项目立项申请")), 1);
    // Opening it again only brings it to the front: the register is not read again.
    database.run(QStringLiteral("DELETE FROM 零星工程立项记录"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // Still the count from the first load, though no project is left in the table.
    EXPECT_EQ(counts(w)[0], "2");
    // 退出 closes it.
    clickLabel(w, Label::Exit);
    testsupport::settle();
    EXPECT_FALSE(app::isLoaded<frm工程项目立项申请>());
}

// Column 3 absorbs what the other columns leave over in each of the five grids. Two window widths
// give the two cases, one with room to spare and one where the lower limit of 1200 twips takes
// over.
TEST_F(ApplicationRegister, ColumnThreeOfEachListTakesTheFreeWidthButNeverLessThan1200Twips) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    const std::pair<Label, platform::FlexGrid*> lists[] = {{Label::NewNav, grid(w, "MSFlexGrid1")},
                                                           {Label::UnderApprovalNav, grid(w, "MSFlexGrid3")},
                                                           {Label::InProgressNav, grid(w, "MSFlexGrid4")},
                                                           {Label::CompletedNav, grid(w, "MSFlexGrid5")},
                                                           {Label::NotApprovedNav, grid(w, "MSFlexGrid7")}};
    for (int mainWidth : {1800, 600}) {
        main->resize(mainWidth, 900);
        // Lets the resize reach the layout before any width is measured.
        QApplication::processEvents();
        for (const auto& [nav, grid] : lists) {
            // Each list is brought to the front first, so its width is measured while it is the
            // panel shown.
            clickLabel(w, nav);
            int others = 0;
            // Adds up every column except 3 and the hidden last one, which the condition c + 1 <
            // cols leaves out.
            for (int c = 0; c + 1 < grid->cols(); ++c)
                others += c == 3 ? 0 : grid->colWidth(c);
            // For a grid 12000 twips wide whose other columns take 9000, free is 12000 - 9000 -
            // 270 = 2730, and that is the width column 3 must have. With 11000 and 9900 it is 830,
            // below the limit, and column 3 must be 1200.
            const int free = platform::Twips::fromPixelsX(grid->width()) - others - 270;
            const std::string name = grid->objectName().toStdString();
            if (mainWidth > 1000) {
                // First makes sure that this window width really gives the case meant, so the
                // check after it can't pass by accident. The margin of 15 twips is one pixel at 96
                // dpi, which rounding between the two units can cost.
                EXPECT_GT(free, 1200) << name;
                EXPECT_NEAR(grid->colWidth(3), free, 15) << name;
            } else {
                EXPECT_LT(free, 1200) << name;
                EXPECT_NEAR(grid->colWidth(3), 1200, 15) << name;
            }
            EXPECT_EQ(grid->colWidth(grid->cols() - 1), 0) << name;
        }
    }
}

// Columns have to be fitted again at each reading and not just at the first. Growing one column
// for a longer text must not push the last visible one out of sight either.
TEST_F(ApplicationRegister, AListReadAgainWithLongerTextsKeepsThemWholeAndItsLastColumnInView) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    main->resize(1400, 900);
    QApplication::processEvents();
    database.run(
        QStringLiteral("UPDATE 零星工程立项记录 SET 进度 = '出资方已确认，施工队伍已进场，第二阶段施工中'"
                       " WHERE ID = 7"));
    // The office is the one chosen already; choosing it again is what reads the changed text into
    // the grid.
    chooseOffice(w, QStringLiteral("01 翠湖 花园"));
    clickLabel(w, Label::InProgressNav);
    platform::FlexGrid* list = grid(w, "MSFlexGrid4");
    EXPECT_EQ(testsupport::cutTexts(list), QStringList());
    const int last = list->cols() - 2;  // 查看; the ID after it is hidden
    // Both sides are in pixels here, unlike colWidth in the tests above, which is in twips. The
    // right edge of 查看 may touch the edge of the viewport but not pass it.
    EXPECT_LE(list->columnViewportPosition(last) + list->columnWidth(last), list->viewport()->width());
}

TEST_F(ApplicationRegister, ANumberOfWideLettersShowsWholeAfterOneOfItsLengthWithNarrowOnes) {
    // Both wider than the heading; the narrow one comes first.
    database.run(
        QStringLiteral("UPDATE 零星工程立项记录 SET 立项编号 = 'LI-0101(2026)-00000001' WHERE ID = 1;"
                       "UPDATE 零星工程立项记录 SET 立项编号 = 'WM-0101(2026)-00000205' WHERE ID = 2"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    platform::FlexGrid* list = grid(w, "MSFlexGrid1");
    // Confirms the order the test depends on: the wide number stands in row 2, after the narrow
    // one.
    ASSERT_EQ(list->textMatrix(2, 1), "WM-0101(2026)-00000205");
    EXPECT_EQ(testsupport::cutTexts(list), QStringList());
}

// Checks the layout at a large and then a small window, so positions have to follow shrinking as
// well as growing.
TEST_F(ApplicationRegister, ListsFillTheSpaceBetweenTheBarsAndThePanelsStayCentred) {
    using platform::Twips;
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    for (const QSize size : {QSize(1800, 950), QSize(900, 500)}) {
        main->resize(size);
        QApplication::processEvents();
        const std::string at = std::to_string(size.width());
        // Every list panel lies on the same rectangle, between the three bars.
        const QRect lists = frame(w, "Picture2")->geometry();
        for (const char* panel : {"Picture4", "Picture5", "Picture6", "Picture10"})
            EXPECT_EQ(frame(w, panel)->geometry(), lists) << at << panel;
        // geometry() counts from the parent widget, so the corner is mapped into the window before
        // it is compared with the bars. Picture1(0) lies on top, Picture1(2) on the left and
        // Picture1(1) at the bottom.
        const QPoint topLeft = frame(w, "Picture2")->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(topLeft.y(), frame(w, "Picture1(0)")->height()) << at;
        EXPECT_EQ(topLeft.x(), frame(w, "Picture1(2)")->width()) << at;
        EXPECT_EQ(topLeft.y() + lists.height(), frame(w, "Picture1(1)")->mapTo(w, QPoint(0, 0)).y()) << at;
        // The frame keeps 45 twips from the panel's edges, the grid 30 from the frame's.
        platform::FlexGrid* grid1 = grid(w, "MSFlexGrid1");
        QWidget* shape = grid1->parentWidget();
        EXPECT_EQ(shape->objectName(), "Shape1");
        // QRect::right() is the last pixel inside, hence the + 1. A frame at x 3 and 100 wide has
        // right() 102; 103 plus the 3 pixels that 45 twips make at 96 dpi requires a panel 106
        // wide.
        EXPECT_EQ(shape->geometry().right() + 1 + Twips::toPixelsX(45), lists.width()) << at;
        EXPECT_EQ(shape->geometry().bottom() + 1 + Twips::toPixelsY(45), lists.height()) << at;
        // Twice 30 twips, one margin on each side of the grid.
        EXPECT_EQ(grid1->width(), shape->width() - Twips::toPixelsX(60)) << at;
        // 退出 keeps 300 twips from the top bar's right end.
        const QLabel* exit = label(w, Label::Exit);
        // The - 1 answers to the same counting of right(): what is left are the free pixels
        // between the label and the end of the bar.
        EXPECT_EQ(frame(w, "Picture1(0)")->width() - exit->geometry().right() - 1, Twips::toPixelsX(300)) << at;
        // The entry and approval-status panels stay centred over the lists.
        for (QWidget* panel : {frame(w, "Picture3"), frame(w, "Picture9")}) {
            const QRect r = panel->geometry();
            // One pixel of play, because the centre of a rectangle is a whole number and gets
            // rounded when a size is even.
            EXPECT_LE(std::abs(r.center().x() - w->rect().center().x()), 1) << at;
            EXPECT_LE(std::abs(r.center().y() - w->rect().center().y()), 1) << at;
        }
    }
}

}  // namespace
