// 工程项目立项申请 as a user of an office meets it: the offices offered, the
// five state lists with their counts and grids, and the void.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTest>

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

// The user's posts lead to several offices; the first one is chosen on opening and its projects
// are loaded. The text field holds the office as shown, and the tag beside it holds the department
// code that goes with it.
TEST_F(ApplicationRegister, OpensOnTheFirstOfTheOfficesOfEveryPostTheUserHoldsNow) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    EXPECT_EQ(w->windowTitle(), "工程项目立项申请");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    EXPECT_EQ(testsupport::listTexts(w->List4), QStringList({"01 翠湖 花园", "02 碧水湾", "05 旧城"}));
    EXPECT_EQ(w->Text3->text(), "01 翠湖 花园");
    EXPECT_EQ(w->Text3Tag, "D1");
    EXPECT_FALSE(w->Picture7->isVisible());
    EXPECT_EQ(w->ListPanels->currentWidget(), w->Picture2);

    // The office pop-up: another office reloads the register for it.
    w->Command1_Click(5);
    EXPECT_TRUE(w->Picture7->isVisible());
    // Setting the current row only moves the selection. The handler is called separately, and it
    // is what closes the pop-up and reloads the lists.
    w->List4->setCurrentRow(1);
    w->List4_Click();
    EXPECT_FALSE(w->Picture7->isVisible());
    EXPECT_EQ(w->Text3->text(), "02 碧水湾");
    EXPECT_EQ(w->Text3Tag, "D2");
    // The counts come in the order new, under approval, under construction, completed, not passed.
    // Office 02 has a single new project, and nothing of office 01 may remain in any list.
    EXPECT_EQ(counts(w), QStringList({"1", "0", "0", "0", "0"}));
    // The second argument is the last column to include, which keeps the comparison to running
    // number, project number and name.
    EXPECT_EQ(gridRows(w->MSFlexGrid1, 2), QStringList({"1|LX-02(2026)-00000011|别处的"}));
}

class ApplicationRegisterWithPermission : public ApplicationRegister {
protected:
    // One permission row for department D1 and post P1 is the whole difference from the plain
    // register, so the longer office list in the test below can only come from it.
    ApplicationRegisterWithPermission()
        : ApplicationRegister(QStringLiteral(
              "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('工程项目立项', 'D1', 'P1');")) {}
};

// The extra offices are 03 and 04, which the same user is not offered without the permission. The
// office chosen on opening stays the first of the list.
TEST_F(ApplicationRegisterWithPermission, OffersEveryOfficeEndedOnesToo) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    EXPECT_EQ(testsupport::listTexts(w->List4),
              QStringList({"01 翠湖 花园", "02 碧水湾", "03 南山", "04 北岸", "05 旧城"}));
    EXPECT_EQ(w->Text3->text(), "01 翠湖 花园");
}

TEST_F(ApplicationRegister, SortsTheOfficesProjectsIntoFiveListsByState) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // These figures must agree with the grids below: two rows each in the first three, one each in
    // the last two.
    EXPECT_EQ(counts(w), QStringList({"2", "2", "2", "1", "1"}));
    // The last field of each row is the project's ID from the hidden key column. Missing values
    // appear as empty text, which is why some separators stand side by side.
    EXPECT_EQ(gridRows(w->MSFlexGrid1),
              QStringList({"1|LX-01(2026)-00000001|屋顶'防水;改造|1栋|土建|电梯 消防|30天|2026-03-01|修改|提交|作废|1",
                           "2|LX-01(2026)-00000002|换水泵||设备|||2026-03-02|修改|提交|作废|2"}));
    EXPECT_EQ(gridRows(w->MSFlexGrid3),
              QStringList({"1|LX-01(2026)-00000004|审批一||土建|||2026-02-01|查看|审批情况|4",
                           "2|LX-01(2026)-00000005|审批二||土建|||2026-02-03|查看|审批情况|5"}));
    // Office names whole; the budget sums the sheets, none leaves it empty.
    EXPECT_EQ(gridRows(w->MSFlexGrid4),
              QStringList({"1|翠湖 花园|LX-01(2026)-00000007|在建有预算|土建|2026-01-08|1234.50|出资方已确认|查看|7",
                           "2|翠湖 花园|LX-01(2026)-00000008|在建无预算|设备|2026-01-08|||查看|8"}));
    EXPECT_EQ(gridRows(w->MSFlexGrid5),
              QStringList({"1|翠湖 花园|LX-01(2025)-00000010|已结算|土建|2025-01-08|900.00|880.50||按时完成|查看|10"}));
    EXPECT_EQ(
        gridRows(w->MSFlexGrid7),
        QStringList({"1|翠湖 花园|LX-01(2026)-00000006|未批|设备|2026-01-05|2026-01-09 15:30:00|查看|审批情况|6"}));

    // Headers, the hidden key column; action words blue; even rows shaded
    // in the new and under-approval grids only.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 1), "工程编号");
    EXPECT_EQ(w->MSFlexGrid7->textMatrix(0, 5), "提交日期");
    // The action columns differ from grid to grid because the lists have different columns, so
    // each grid names its own together with whether its even rows are shaded.
    struct GridLook {
        platform::FlexGrid* grid;
        QList<int> actions;
        bool shaded;
    };
    for (const GridLook& g : {GridLook{w->MSFlexGrid1, {8, 9, 10}, true}, GridLook{w->MSFlexGrid3, {8, 9}, true},
                              GridLook{w->MSFlexGrid4, {8}, false}, GridLook{w->MSFlexGrid5, {10}, false},
                              GridLook{w->MSFlexGrid7, {7, 8}, false}}) {
        const QString name = g.grid->objectName();
        // The key column is hidden by width 0 and not removed: its text can still be read, and the
        // action cells need it to know which project they belong to.
        EXPECT_EQ(g.grid->colWidth(g.grid->cols() - 1), 0) << name.toStdString();
        for (int r = 1; r < g.grid->rows(); ++r) {
            for (int c : g.actions)
                EXPECT_EQ(g.grid->cellForeColor(r, c), QColor(0, 0, 255)) << name.toStdString() << r << c;
            // A cell without a colour of its own returns an invalid QColor, so validity alone
            // tells shaded from plain. In a shaded grid with two projects, row 2 is coloured and
            // row 1 is not.
            for (int c = 1; c <= 7; ++c)
                EXPECT_EQ(g.grid->cellBackColor(r, c).isValid(), g.shaded && r % 2 == 0)
                    << name.toStdString() << " row " << r << " col " << c;
            // Every shown text whole.
            const QFontMetrics metrics(g.grid->font());
            // Column widths are in twips and font metrics in pixels, so the text width is
            // converted before comparing. The hidden key column is left out, since its width of 0
            // would fail for any text.
            for (int c = 1; c < g.grid->cols() - 1; ++c)
                EXPECT_GE(g.grid->colWidth(c),
                          platform::Twips::fromPixelsX(metrics.horizontalAdvance(g.grid->textMatrix(r, c))))
                    << name.toStdString() << " row " << r << " col " << c;
        }
    }
}

TEST_F(ApplicationRegister, NavigationBringsEachListToTheFront) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    struct Nav {
        int label;
        QFrame* panel;
        int icon;
    };
    // The list shown on opening comes last, so it has to be brought back from behind another one
    // and cannot pass just by having stayed in front. The icon numbers skip 3, because that image
    // is the marker that moves.
    for (const Nav& n : {Nav{31, w->Picture4, 1}, Nav{32, w->Picture5, 2}, Nav{33, w->Picture6, 4},
                         Nav{23, w->Picture10, 5}, Nav{30, w->Picture2, 0}}) {
        clickLabel(w, n.label);
        EXPECT_EQ(w->ListPanels->currentWidget(), n.panel) << n.label;
        // The marker image is moved to the height of the icon belonging to the chosen list.
        // Comparing the two heights keeps the test free of fixed coordinates.
        EXPECT_EQ(w->Image1[3]->y(), w->Image1[size_t(n.icon)]->y()) << n.label;
        // The label that starts a new project belongs to the list of new projects and must
        // disappear with every other list.
        EXPECT_EQ(w->Label1[3]->isVisible(), n.label == 30) << n.label;
    }
}

TEST_F(ApplicationRegister, VoidsANewProjectOnlyWhenTheUserSaysYes) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // Set after the window is open, so the stamps checked below must be taken at the moment of
    // voiding and not when the register was loaded.
    clock.set(QStringLiteral("2026-03-18 11:00:00"));
    const QString row = QStringLiteral("SELECT 作废日期, CzyDH, UpdateDate FROM 零星工程立项记录 WHERE ID = 2");

    // The refusal goes first, on the same cell as the later consent. The row must still be
    // complete and uncounted as voided, or the second click would have nothing to act on.
    messages.expect(QStringLiteral("确认要作废这一个工程立项"), MsgAnswer::No);
    testsupport::clickCell(w->MSFlexGrid1, 2, 10);
    EXPECT_EQ(rowsOf(row), QStringList({"<null>|<null>|<null>"}));
    EXPECT_EQ(counts(w)[0], "2");

    messages.expect(QStringLiteral("确认要作废这一个工程立项"), MsgAnswer::Yes);
    testsupport::clickCell(w->MSFlexGrid1, 2, 10);
    EXPECT_TRUE(messages.done());
    // One clock reading goes into both the void date and UpdateDate, and the signed-in user's
    // number into CzyDH.
    EXPECT_EQ(rowsOf(row), QStringList({"2026-03-18 11:00:00|1001|2026-03-18 11:00:00"}));
    EXPECT_EQ(counts(w)[0], "1");
    // The voided project leaves the list at once, without the register being opened again.
    EXPECT_EQ(gridRows(w->MSFlexGrid1, 1), QStringList({"1|LX-01(2026)-00000001"}));
    EXPECT_EQ(w->ListPanels->currentWidget(), w->Picture2);
}

TEST_F(ApplicationRegister, RefusesToVoidAProjectAnotherClientSubmittedOrVoidedMeanwhile) {
    // Both changes take the project out of the new state in different ways, so the void has to
    // check the submission date as well as the void date when it writes.
    const QString meanwhile[] = {
        QStringLiteral("UPDATE 零星工程立项记录 SET 提交审批日期 = '2026-03-18 10:00:00' WHERE ID = 1"),
        QStringLiteral("UPDATE 零星工程立项记录 SET 作废日期 = '2026-03-18 10:00:00', CzyDH = '1002' WHERE ID = 1"),
    };
    for (const QString& otherClient : meanwhile) {
        // The pass before left the project submitted or voided, so it is put back to new.
        // Otherwise the second case would start from a row that is no longer listed.
        database.run(
            QStringLiteral("UPDATE 零星工程立项记录 SET 提交审批日期 = NULL, 作废日期 = NULL, CzyDH = NULL"
                           " WHERE ID = 1"));
        frm工程项目立项申请* w = open<frm工程项目立项申请>();
        // On the second pass the window is already open and opening it again does not read the
        // register. Calling the office handler reloads the lists so that project 1 is back in row
        // 1.
        w->List4_Click();
        // Column 11 is the hidden key. If row 1 were some other project, the click below would
        // void the wrong one and the test would prove nothing.
        ASSERT_EQ(w->MSFlexGrid1->textMatrix(1, 11), "1");
        // Written after the reload, so the grid still shows the project as new while the database
        // already says otherwise.
        database.run(otherClient);
        // Two boxes come in this order: the question, answered with yes, and then the refusal. The
        // state is therefore tested when the void is written and not when the cell is clicked.
        messages.expect(QStringLiteral("确认要作废这一个工程立项"), MsgAnswer::Yes)
            .expect(projects::kProjectChangedMeanwhile);
        testsupport::clickCell(w->MSFlexGrid1, 1, 10);
        EXPECT_TRUE(messages.done());
        // The other client's write stands; the register shows it.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CzyDH FROM 零星工程立项记录 WHERE ID = 1")),
                  QStringList({otherClient.contains("1002") ? "1002" : "<null>"}));
        // Two new projects were listed. The reload after the refusal drops the changed one, so one
        // remains.
        EXPECT_EQ(counts(w)[0], "1");
    }
}

TEST_F(ApplicationRegister, ActionCellsOfARowWithoutAProjectDoNothing) {
    database.run(QStringLiteral("DELETE FROM 零星工程立项记录"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    EXPECT_EQ(counts(w), QStringList({"0", "0", "0", "0", "0"}));
    // One row means the header alone, so an empty list has no row that could be clicked.
    for (platform::FlexGrid* g : {w->MSFlexGrid1, w->MSFlexGrid3, w->MSFlexGrid4, w->MSFlexGrid5, w->MSFlexGrid7})
        EXPECT_EQ(g->rows(), 1) << g->objectName().toStdString();
    // A grid given an empty row by hand: its action words must not act.
    w->MSFlexGrid1->setRows(2);
    // Column 10 is the void and column 8 the edit action of this grid. The added row has no key,
    // so the first must not even ask its question and the second must not open the panel.
    testsupport::clickCell(w->MSFlexGrid1, 1, 10);
    testsupport::clickCell(w->MSFlexGrid1, 1, 8);
    EXPECT_FALSE(w->Picture3->isVisible());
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

class ApplicationPanels : public ApplicationRegister {
protected:
    // The approval records are needed by the panel tests alone, so they are added here and the
    // plain register tests run without them.
    ApplicationPanels() : ApplicationRegister(kApprovals) {}
};

TEST_F(ApplicationPanels, OpenEachListsProjectInTheEntryPanelFromItsOwnRow) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // A row describes one way into the panel: which list to bring forward, which cell to click,
    // and what the panel must then show. The edit flag marks the list whose projects may still be
    // changed.
    struct Opening {
        int nav;
        platform::FlexGrid* grid;
        int row, col;
        const char* title;
        const char* number;
        const char* name;
        bool edit;
    };
    // The second entry uses row 2 on purpose: a panel that took the first row of the list would
    // show number 4 and not number 5.
    const Opening openings[] = {
        {30, w->MSFlexGrid1, 1, 8, "新工程立项审批单", "LX-01(2026)-00000001", "屋顶'防水;改造", true},
        {31, w->MSFlexGrid3, 2, 8, "审批中工程", "LX-01(2026)-00000005", "审批二", false},
        {32, w->MSFlexGrid4, 1, 8, "在建工程", "LX-01(2026)-00000007", "在建有预算", false},
        {23, w->MSFlexGrid7, 1, 7, "未通过工程", "LX-01(2026)-00000006", "未批", false},
    };
    for (const Opening& o : openings) {
        // Closing the panel first makes the visibility check below mean something; otherwise it
        // could still be open from the pass before. On the first pass there is nothing to close.
        clickLabel(w, 13);
        clickLabel(w, o.nav);
        testsupport::clickCell(o.grid, o.row, o.col);
        EXPECT_TRUE(w->Picture3->isVisible()) << o.title;
        EXPECT_EQ(w->Label1[6]->text(), QString::fromUtf8(o.title));
        EXPECT_EQ(w->Label29Tag, QString::fromUtf8(o.number));
        EXPECT_EQ(w->Label1[29]->text(), QStringLiteral("工程编号【%1】").arg(QString::fromUtf8(o.number)));
        EXPECT_EQ(w->Text1[0]->text(), "01 翠湖 花园") << o.title;
        // Even a project that may be edited keeps its office locked, since the office is part of
        // the number it already has.
        EXPECT_TRUE(w->Text1[0]->isReadOnly());
        EXPECT_EQ(w->Text1[5]->text(), QString::fromUtf8(o.name));
        EXPECT_EQ(w->Text1[1]->isReadOnly(), !o.edit) << o.title;
        // Save, submit, attach and the remaining action are hidden as a group for projects past
        // the new state, so a project that is only viewed offers no way to write.
        for (int action : {12, 17, 18, 26})
            EXPECT_EQ(w->Label1[size_t(action)]->isVisible(), o.edit) << o.title << action;
    }
    EXPECT_TRUE(w->Label1[17]->isEnabled());
    // The panel now shows project 6, which has no 急修项目. Project 1 was opened earlier with two of
    // them, so an empty field proves that nothing is carried over from one project to the next.
    EXPECT_EQ(w->Text1[7]->text(), "");

    // The completed list opens nothing.
    clickLabel(w, 13);
    clickLabel(w, 33);
    // Column 10 is the view action of this grid, the one that opens the panel in the other lists.
    testsupport::clickCell(w->MSFlexGrid5, 1, 10);
    EXPECT_FALSE(w->Picture3->isVisible());
}

TEST_F(ApplicationPanels, ApprovalStatusNamesWhoDecidedOrWhoseTurnItIs) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, 31);
    testsupport::clickCell(w->MSFlexGrid3, 1, 9);
    EXPECT_TRUE(w->Picture9->isVisible());
    platform::FlexGrid* status = w->MSFlexGrid6;
    const QStringList rows = gridRows(status);
    // Five records are seeded and four are shown: step 5 names post P9, which does not exist, and
    // is left out.
    ASSERT_EQ(rows.size(), 4);
    // A decided step shows the approver stored in the record, not whoever holds the post today.
    EXPECT_EQ(rows[0], "1|工程部 工程员 李四|2026-02-05 09:00:00|同意|同意");
    // 同意 is NULL here but the record has a decision date, so it counts as a refusal and not as
    // waiting. Only the start is compared because the opinion is long and has two lines.
    EXPECT_TRUE(rows[1].startsWith("2|财务部 主管 赵六|2026-02-06 10:00:00|不同意|预算偏高")) << rows[1].toStdString();
    // A waiting step names one holder of the post even though further holders are seeded for P2,
    // so the cell does not grow with their number.
    EXPECT_EQ(rows[2], "3|财务部 主管 张伟|等待审批||");
    // A post without a holder still gets its row. The blank after the post name stays, because the
    // name that would follow it is empty.
    EXPECT_EQ(rows[3], "4|工程部 空岗 |等待审批||");
    // The long opinion wraps, so its row must grow to show all of it, while a row with short texts
    // keeps the normal height.
    EXPECT_GT(status->rowHeight(2), status->rowHeight(1));
    EXPECT_EQ(status->rowHeight(3), status->rowHeight(1));

    clickLabel(w, 39);
    EXPECT_FALSE(w->Picture9->isVisible());
    // A project without records: the header alone.
    clickLabel(w, 23);
    testsupport::clickCell(w->MSFlexGrid7, 1, 8);
    EXPECT_TRUE(w->Picture9->isVisible());
    // The same grid held four rows a moment ago, so a single header row also shows that the
    // earlier project's records were removed.
    EXPECT_EQ(status->rows(), 1);
}

TEST_F(ApplicationRegister, TheMenuOpensTheWindowOnceAndItLoadsOnce) {
    client::InstallMenuCommands(*main);
    // Two clicks on the menu entry must leave one window, which the test finds by its object name.
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("立项申请"), QStringLiteral("frm工程项目立项申请")), 1);
    // Opening it again only brings it to the front: the register is not read again.
    database.run(QStringLiteral("DELETE FROM 零星工程立项记录"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // Every project was deleted after the first load, so a count of 2 can only be what was read
    // then. A second read would give 0.
    EXPECT_EQ(counts(w)[0], "2");
}

TEST_F(ApplicationRegister, ColumnThreeOfEachListTakesTheFreeWidthButNeverLessThan1200Twips) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // Each grid is paired with the label that brings its list forward, because the lists share one
    // place and a grid is measured while it is in front.
    const std::pair<int, platform::FlexGrid*> lists[] = {
        {30, w->MSFlexGrid1}, {31, w->MSFlexGrid3}, {32, w->MSFlexGrid4}, {33, w->MSFlexGrid5}, {23, w->MSFlexGrid7}};
    // The wide size leaves room to spare for column 3, the narrow one too little, so both sides of
    // the lower limit are reached with the same window.
    for (int mainWidth : {1800, 600}) {
        main->resize(mainWidth, 900);
        // Resizing takes effect through events. Without handling them here, the widths would still
        // be those of the previous size.
        QApplication::processEvents();
        for (const auto& [nav, grid] : lists) {
            clickLabel(w, nav);
            int others = 0;
            // Adds up all columns except the third and the hidden last one, giving the width that
            // is already spoken for.
            for (int c = 0; c + 1 < grid->cols(); ++c)
                others += c == 3 ? 0 : grid->colWidth(c);
            // With a grid 12000 twips wide and 9000 taken by the other columns, 12000 - 9000 - 270
            // leaves 2730 for column 3. With 11000 taken, 730 is left and the limit of 1200
            // applies instead.
            const int free = platform::Twips::fromPixelsX(grid->width()) - others - 270;
            const std::string name = grid->objectName().toStdString();
            // Each branch first confirms that the window size really produces its case. If fonts
            // or columns changed so much that it no longer did, the test would fail here and not
            // pass without testing the limit.
            if (mainWidth > 1000) {
                EXPECT_GT(free, 1200) << name;
                // Widths are kept in twips but drawn in whole pixels, and 15 twips are one pixel
                // at 96 dpi, so a difference of that size is rounding.
                EXPECT_NEAR(grid->colWidth(3), free, 15) << name;
            } else {
                EXPECT_LT(free, 1200) << name;
                EXPECT_NEAR(grid->colWidth(3), 1200, 15) << name;
            }
            EXPECT_EQ(grid->colWidth(grid->cols() - 1), 0) << name;
        }
    }
}

TEST_F(ApplicationRegister, ListsFillTheSpaceBetweenTheBarsAndThePanelsStayCentred) {
    using platform::Twips;
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // The large size comes first, so the second pass also shows that the lists shrink again and do
    // not just grow.
    for (const QSize size : {QSize(1800, 950), QSize(900, 500)}) {
        main->resize(size);
        QApplication::processEvents();
        const std::string at = std::to_string(size.width());
        // Every list panel lies on the same rectangle, between the three bars.
        const QRect lists = w->Picture2->geometry();
        for (QWidget* panel : {w->Picture4, w->Picture5, w->Picture6, w->Picture10})
            EXPECT_EQ(panel->geometry(), lists) << at;
        // The panels lie inside the stacked widget and the bars do not, so positions are mapped to
        // the window before they are compared.
        const QPoint topLeft = w->Picture2->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(topLeft.y(), w->Picture1[0]->height()) << at;
        EXPECT_EQ(topLeft.x(), w->Picture1[2]->width()) << at;
        // The lower edge of the lists must meet the upper edge of the bottom bar exactly, with
        // neither a gap nor an overlap.
        EXPECT_EQ(topLeft.y() + lists.height(), w->Picture1[1]->mapTo(w, QPoint(0, 0)).y()) << at;
        // The frame keeps 45 twips from the panel's edges, the grid 30 from the frame's.
        QWidget* shape = w->MSFlexGrid1->parentWidget();
        EXPECT_EQ(shape->objectName(), "Shape1");
        // QRect::right() is left plus width minus one, so one is added to get the true edge. A
        // frame at 3 with width 100 has right() 102 and ends at 103.
        EXPECT_EQ(shape->geometry().right() + 1 + Twips::toPixelsX(45), lists.width()) << at;
        EXPECT_EQ(shape->geometry().bottom() + 1 + Twips::toPixelsY(45), lists.height()) << at;
        // The 30 twips on the left and on the right together make the 60 taken off here.
        EXPECT_EQ(w->MSFlexGrid1->width(), shape->width() - Twips::toPixelsX(60)) << at;
        // 退出 keeps 300 twips from the top bar's right end.
        const QLabel* exit = w->Label1[2];
        EXPECT_EQ(w->Picture1[0]->width() - exit->geometry().right() - 1, Twips::toPixelsX(300)) << at;
        // The entry and approval-status panels stay centred over the lists.
        for (QWidget* panel : {static_cast<QWidget*>(w->Picture3), static_cast<QWidget*>(w->Picture9)}) {
            const QRect r = panel->geometry();
            // Centres are whole pixels, so an odd difference between the two widths cannot be
            // split evenly; one pixel either way is accepted.
            EXPECT_LE(std::abs(r.center().x() - w->rect().center().x()), 1) << at;
            EXPECT_LE(std::abs(r.center().y() - w->rect().center().y()), 1) << at;
        }
    }
}

}  // namespace
