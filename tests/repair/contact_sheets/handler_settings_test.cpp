// 联系单处理人员设置: the handlers of a department, picked from its post
// holders, saved with a start date, ended with today's date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/staff_grid_form.h"
#include "contact_sheet_fixture.h"
#include "platform/month_drop_down.h"
#include "platform/struck_cells.h"
#include "platform/tree_view.h"
#include "repair/contact_sheets/handler_settings_window.h"
#include "support/window_test.h"

namespace {

using platform::FlexGrid;
using repair::frm联系单处理人员设置;
using testsupport::click;
using testsupport::clickCell;
using testsupport::rowsOf;
using testsupport::visibleCandidates;

// 0101 above 0102 and 0201; 0103 has no post holder. 1011 has ended, 1003
// starts next month with no 说明 stored.
const QString kHandlers = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0101', '总经理办公室'), ('0102', '工程管理部'),"
    " ('0103', '财务部'), ('0201', '翠湖花园管理处');"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('0101', NULL), ('0102', '0101'), ('0103', '0101'),"
    " ('0201', '0101');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('010201', '工程部经理', '0102'),"
    " ('010202', '工程师', '0102'), ('010301', '会计', '0103'), ('020102', '客服接待员', '0201'),"
    " ('020103', '维修工', '0201');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1002', '李明华'), ('1011', '周工'), ('1003', '王秀英'),"
    " ('1004', '陈志强'), ('1012', '钱会计');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('1002', '010201'), ('1011', '010202'), ('1003', '020102'),"
    " ('1004', '020103');"
    "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('联系单处理人员', '0102', '010201');"
    "INSERT INTO PG联系单处理人员 (部门编号, 岗位编号, 工号, 姓名, 说明, 开始日期, 终止日期) VALUES"
    " ('0102', '010201', '1002', '李明华', '0102 工程管理部', '2025-01-01 00:00:00', NULL),"
    " ('0102', '010202', '1011', '周工', '0102 工程管理部', '2025-01-01 00:00:00', '2025-06-30 00:00:00'),"
    " ('0201', '020102', '1003', '王秀英', NULL, '2026-04-01 00:00:00', NULL);");

// Each test runs on the kHandlers data with a user logged in before the base sets up. w points to
// the window opened last, so a test that closes it must go through openAs again before touching w,
// choose, rows or pick.
class HandlerSettings : public testsupport::WindowTest {
protected:
    HandlerSettings() : WindowTest(kHandlers) {}
    void SetUp() override {
        login(sheettest::handlerLogin());
        WindowTest::SetUp();
    }
    // The login comes before the window opens, because the departments and handlers it shows
    // depend on who is logged in.
    frm联系单处理人员设置* openAs(const QStringList& user) {
        login(user);
        w = open<frm联系单处理人员设置>();
        return w;
    }
    void choose(const QString& key) { testsupport::clickNode(w->TreeView1, key); }
    FlexGrid* grid() const { return w->MSFlexGrid1; }
    // The second argument is the last column joined, so a row reads as its number and columns 1 to
    // 5, split by bars. The end date is not among them and has to be checked by its own column.
    QStringList rows() const { return testsupport::gridRows(grid(), 5); }
    // Command6 acts on the current grid cell, so a test must click a name cell before calling
    // this. Rows of height zero are candidates hidden from the user; matching on text alone could
    // click one of those.
    void pick(const QString& text) {
        click(w, "Command6");
        for (int r = 0; r < w->MSFlexGrid2->rows(); ++r)
            if (w->MSFlexGrid2->textMatrix(r, 0) == text && w->MSFlexGrid2->rowHeight(r) > 0) {
                // A failed ASSERT returns from pick alone; the calling test runs on with nobody
                // picked.
                ASSERT_TRUE(w->MSFlexGrid2->isVisible());
                clickCell(w->MSFlexGrid2, r, 0);
                return;
            }
        ADD_FAILURE() << "no visible candidate " << text.toStdString();
    }
    // Ordered by ID, so the seeded rows keep their places: [0] is 1002, [1] is 1011 and [2] is
    // 1003, whatever order the grid shows.
    static QStringList stored() {
        return rowsOf(
            "SELECT 部门编号, 岗位编号, 工号, 姓名, 说明, 开始日期, 终止日期 FROM PG联系单处理人员 ORDER BY ID");
    }
    frm联系单处理人员设置* w = nullptr;
};

TEST_F(HandlerSettings, TheSpecialPermissionShowsEveryDepartmentAndEveryHandler) {
    openAs(sheettest::handlerLogin());
    EXPECT_TRUE(w->SpecialPermissionGranted);
    EXPECT_EQ(w->TreeView1->childKeys(), QStringList({"$0101"}));
    EXPECT_EQ(w->TreeView1->childKeys("$0101"), QStringList({"$0102", "$0103", "$0201"}));
    EXPECT_FALSE(w->Command1->isEnabled());
    // With the special permission the chosen department does not filter the handler rows: 0102's
    // handlers stay listed under 0201. It does decide the pick list and the note of a new row.
    choose("$0201");
    EXPECT_EQ(w->Text2->text(), "0201 翠湖花园管理处");
    // In force by start date, then the ended ones.
    EXPECT_EQ(rows(), QStringList({"1|1002|李明华|010201 工程部经理|0102 工程管理部|2025-01-01",
                                   "2|1003|王秀英|020102 客服接待员||2026-04-01",
                                   "3|1011|周工|010202 工程师|0102 工程管理部|2025-01-01"}));
    EXPECT_EQ(testsupport::cutTexts(grid(), 1), QStringList());  // the header's blanks are 宋体's
    EXPECT_EQ(grid()->textMatrix(3, repair::kHandlerEnd), "2025-06-30");
    EXPECT_TRUE(platform::IsCellStruck(*grid(), 3, repair::kHandlerStaffNo));
    EXPECT_FALSE(platform::IsCellStruck(*grid(), 1, repair::kHandlerStaffNo));
    // 0201 has two post holders, 1003 and 1004. 1003 already has a row without an end date,
    // although it starts only next month, so 1004 alone is offered.
    EXPECT_EQ(visibleCandidates(w->MSFlexGrid2), QStringList({"1004 陈志强"}));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());

    // Without it: the own department and its handlers alone.
    app::CloseWindow(w);
    testsupport::settle();
    // 1011 has no special permission, so 0102 becomes the root of the tree and 1003, a handler of
    // 0201, drops out of the rows.
    openAs({"1011", "周工", "0102", "工程管理部", "010202", "工程师"});
    EXPECT_EQ(w->TreeView1->childKeys(), QStringList({"$0102"}));
    choose("$0102");
    EXPECT_EQ(testsupport::gridRows(grid(), 2), QStringList({"1|1002|李明华", "2|1011|周工"}));
}

TEST_F(HandlerSettings, ADepartmentWithoutHandlersOpensANewRowDatedToday) {
    openAs({"1012", "钱会计", "0103", "财务部", "010301", "会计"});
    choose("$0103");
    // The new row has no number and no person yet, only the start date, which is the test's today.
    EXPECT_EQ(rows(), QStringList({"|||||2026-03-18"}));
    EXPECT_EQ(w->Command1->text(), "取消新增");
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Text1->isVisible());
    click(w, "Command1");  // the only row stays
    // Two rows are the header and the new row. Cancelling is accepted as a click but changes
    // nothing here.
    EXPECT_EQ(grid()->rows(), 2);
    clickCell(grid(), 1, repair::kHandlerName);
    // The seed gives post 010301 no holder, so 0103 has no candidates and Command6 answers with a
    // message in place of the list.
    messages.expect("所选部门无员工信息,请重新选择部门!");
    click(w, "Command6");
    EXPECT_TRUE(messages.done());
    // No person picked: nothing is saved and nothing is said.
    click(w, "Command2");
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(HandlerSettings, ANewHandlerIsSavedWithItsIdAndLeavesThePickList) {
    openAs(sheettest::handlerLogin());
    choose("$0201");
    clickCell(grid(), 1, repair::kHandlerName);
    click(w, "Command1");
    EXPECT_EQ(grid()->textMatrix(4, repair::kHandlerStart), "2026-03-18");
    // 终止 needs a stored row, so it is disabled as soon as the new row is current.
    EXPECT_FALSE(w->Command3->isEnabled());
    // The unsaved row has no ID: 终止 does nothing there.
    click(w, "Command3");
    // While a new row is open the other rows cannot be selected. The expected message has to be
    // queued before the click that raises it.
    messages.expect("新增状态，不能选择非新增行！");
    clickCell(grid(), 2, repair::kHandlerName);
    EXPECT_TRUE(messages.done());

    clickCell(grid(), 4, repair::kHandlerName);
    pick("1004 陈志强");
    EXPECT_EQ(w->Text1->text(), "陈志强");
    click(w, "Command2");
    const QStringList saved = rowsOf(
        "SELECT ID, 部门编号, 岗位编号, 姓名, 说明, 开始日期, 终止日期, CzyDH FROM"
        " PG联系单处理人员 WHERE 工号 = '1004'");
    ASSERT_EQ(saved.size(), 1);
    // The ID given by the database is written back into the grid row, which later changes to that
    // row depend on. The post 020103 comes from the picked candidate, the department and note from
    // the tree choice.
    EXPECT_EQ(saved[0], grid()->textMatrix(4, repair::kHandlerId) +
                            "|0201|020103|陈志强|0201 翠湖花园管理处|2026-03-18 00:00:00|<null>|1002");
    // 1003 and 1004 are now both handlers, which uses up the post holders of 0201.
    EXPECT_TRUE(visibleCandidates(w->MSFlexGrid2).isEmpty());
    // Saving opens another new row: header, four stored rows and the blank one make six. Unlike
    // the first it has no start date, so saving it at once is refused.
    EXPECT_EQ(grid()->rows(), 6);
    EXPECT_EQ(grid()->textMatrix(5, repair::kHandlerStart), "");
    EXPECT_EQ(w->Command1->text(), "取消新增");
    messages.expect("请设置开始日期！");
    click(w, "Command2");
    EXPECT_TRUE(messages.done());
}

TEST_F(HandlerSettings, AChangedRowKeepsItsDepartmentAndStoresTheShownEndDate) {
    openAs(sheettest::handlerLogin());
    choose("$0201");
    // 王秀英's row: another person, a new start date.
    clickCell(grid(), 2, repair::kHandlerName);
    // Picking another person changes number, name and post together; the stored post goes from
    // 020102 to 020103.
    pick("1004 陈志强");
    clickCell(grid(), 2, repair::kHandlerStart);
    // The current cell decides what Command6 opens: the calendar on a date cell, the candidate
    // list on the name cell.
    click(w, "Command6");
    EXPECT_TRUE(w->MonthView1->isVisible());
    testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 20));
    grid()->setTextMatrix(2, repair::kHandlerNote, "");  // no department in the note
    click(w, "Command2");
    // The emptied note is stored as NULL while the department is still 0201, so the department
    // must not be worked out from the note text.
    EXPECT_EQ(stored()[2], "0201|020103|1004|陈志强|<null>|2026-03-20 00:00:00|<null>");
    // The row no longer belongs to 1003, which frees her for the list, and 1004 has left it.
    EXPECT_EQ(visibleCandidates(w->MSFlexGrid2), QStringList({"1003 王秀英"}));

    // An end date chosen in its cell is stored.
    clickCell(grid(), 2, repair::kHandlerEnd);
    click(w, "Command6");
    testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 31));
    click(w, "Command2");
    EXPECT_EQ(stored()[2], "0201|020103|1004|陈志强|<null>|2026-03-20 00:00:00|2026-03-31 00:00:00");
    // 1004 is offered again although 31 March is still ahead of today: a row with an end date no
    // longer holds its person back, whatever the date.
    EXPECT_EQ(visibleCandidates(w->MSFlexGrid2), QStringList({"1003 王秀英", "1004 陈志强"}));

    // A row ended meanwhile is not changed.
    clickCell(grid(), 1, repair::kHandlerName);
    // The update bypasses the window, so the grid still shows this row as open. The refusal has to
    // come from the stored end date, not from the cells.
    database.run("UPDATE PG联系单处理人员 SET 终止日期 = '2026-03-17 00:00:00' WHERE 工号 = '1002'");
    messages.expect(app::kAssignmentAlreadyEnded);
    click(w, "Command2");
    EXPECT_TRUE(messages.done());
}

TEST_F(HandlerSettings, EndingAHandlerStrikesTheRowAndRefusesTheDecisionOnceReopened) {
    openAs(sheettest::handlerLogin());
    choose("$0102");
    // Of 0102's two post holders, 1002 is in force and left out, while 1011's row has ended and he
    // may be picked again.
    EXPECT_EQ(visibleCandidates(w->MSFlexGrid2), QStringList({"1011 周工"}));
    clickCell(grid(), 1, repair::kHandlerPost);
    ASSERT_TRUE(w->Command3->isEnabled());
    const QString question = "是否终止【1002 李明华】的联系单处理权限?";
    messages.expect(question, platform::MsgAnswer::No);
    click(w, "Command3");
    // Answering No leaves the stored row as it was.
    EXPECT_EQ(stored()[0], "0102|010201|1002|李明华|0102 工程管理部|2025-01-01 00:00:00|<null>");

    messages.expect(question, platform::MsgAnswer::Yes);
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored()[0], "0102|010201|1002|李明华|0102 工程管理部|2025-01-01 00:00:00|2026-03-18 00:00:00");
    EXPECT_TRUE(platform::IsCellStruck(*grid(), 1, repair::kHandlerStaffNo));
    EXPECT_EQ(grid()->textMatrix(1, repair::kHandlerEnd), "2026-03-18");
    // Once ended, the row can be neither saved nor ended a second time.
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_EQ(visibleCandidates(w->MSFlexGrid2), QStringList({"1002 李明华", "1011 周工"}));
    // An ended row opens no editor.
    clickCell(grid(), 1, repair::kHandlerName);
    EXPECT_FALSE(w->Text1->isVisible());

    // The processing window is opened after the ending and gives this login no right to process
    // sheets.
    auto* sheets = open<repair::frm维修工作联系单处理>();
    EXPECT_FALSE(sheets->MayProcessSheets);
}

}  // namespace
