/*
 * Exercises the two area staff windows, one for managers and one for repair staff, through their
 * shared base StaffAssignmentForm. The login comes first, then the window is opened and an area
 * chosen, which fills the staff grid and the candidates; after that a line is added, edited or
 * ended and the tables are read back. Without the special permission the candidates come from the
 * user's own department. With it they come from the departments behind the area's offices, and the
 * drop-down button opens a department tree.
 */
#include <QFrame>

#include "platform/struck_cells.h"
#include "platform/tree_view.h"
#include "settings/area_managers_window.h"
#include "settings/area_repair_staff_window.h"
#include "settings_fixture.h"

namespace {

using app::StaffAssignmentForm;
using platform::FlexGrid;
using platform::KeyedTree;
using platform::MsgAnswer;
using settingstest::clickCell;
using settingstest::comboTexts;
using settingstest::gridRows;
using settingstest::listTexts;
using settingstest::rowsOf;
using settingstest::visibleCandidates;

// 东区 holds 翠湖花园 (run by 0201) and 金桂苑 (0202), 西区 the 华茂 plaza,
// 空区 no office. 东区 has one manager in force and one ended; its repair
// staff are 陈志强, 孙丽, who now holds a second post in the repair centre,
// and 马晓东, who holds no post.
const char* kAreas = R"sql(
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '东区', 1), ('002', '西区', 2), ('003', '空区', 3);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '02'), ('001', '01'), ('002', '03');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 岗位, 说明, 终止日期, CzyDH, updatedate) VALUES
  ('001', '1009', '郑小军', '020101 管理处主任', '0201 翠湖花园管理处', '2025-03-31 00:00:00', '1001', '2025-01-01 00:00:00'),
  ('001', '1003', '王秀英', '020102 客服接待员', '0201 翠湖花园管理处', NULL, '1001', '2025-01-01 00:00:00');
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES ('1007', '030103', 0, NULL);
INSERT INTO PG区域维修人员 (区域号, 工号, 姓名, 岗位, 说明, 终止日期, CzyDH, updatedate) VALUES
  ('001', '1004', '陈志强', '020103 维修工', '0201 翠湖花园管理处', NULL, '1001', '2025-01-01 00:00:00'),
  ('001', '1007', '孙丽', '030102 调度员', '0301 维修服务中心', NULL, '1001', '2025-01-01 00:00:00'),
  ('001', '1011', '马晓东', '', NULL, NULL, '1001', '2025-01-01 00:00:00');
)sql";

// The login: a receptionist of 翠湖花园 (department 0201) or the engineering
// manager (0102), who holds the special permission of the window when the
// test grants it.
const QStringList kReceptionist = {"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"};
// Same field order as above: staff number, name, department code and name, post code and name.
// grant writes 0102 and 010201 into the permission row, so these values must stay in step with it.
const QStringList kManager = {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"};

class AreaStaff : public settingstest::SettingsWindowTest {
protected:
    AreaStaff() : SettingsWindowTest(QString::fromUtf8(kAreas)) {}

    void SetUp() override {
        SettingsWindowTest::SetUp();
        // The login precedes the opening of a window, because the department tree and the
        // candidates depend on the user's department.
        login(kReceptionist);
    }

    // Switches to the manager and stores a permission row for his department and post. kind names
    // the permission of one window; the other window's kind has no effect there. Call it before
    // openForm, so that the window opens under this login.
    void grant(const char* kind) {
        login(kManager);
        database.run(
            QStringLiteral("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('%1', '0102', '010201');")
                .arg(QString::fromUtf8(kind)));
    }

    template <class W>
    StaffAssignmentForm* openForm() {
        // W must derive from StaffAssignmentForm. Keeping the base pointer in w lets the accessors
        // below serve both windows.
        w = open<W>();
        return w;
    }

    StaffAssignmentForm* w = nullptr;
    QComboBox* area() { return child<QComboBox>(w, "Combo1"); }
    // Row 0 is the header. Columns: 0 line number, 1 staff number, 2 name, 3 post, 4 note, 5 end
    // date, 6 the ID of the stored row, hidden by a width of 0.
    FlexGrid* staff() { return grid(w, "MSFlexGrid1"); }
    // Columns: 0 staff number and name together, 1 post, 2 department, 3 the name alone. A
    // candidate who must not be offered stays in the grid as a hidden row.
    FlexGrid* candidates() { return grid(w, "MSFlexGrid2"); }
    // One editor serves the whole staff grid: it is laid over the cell being edited, in the name
    // or the note column.
    QLineEdit* editor() { return child<QLineEdit>(w, "Text1"); }
    QToolButton* dropDown() { return child<QToolButton>(w, "Command6"); }
    QFrame* panel() { return child<QFrame>(w, "Picture1"); }
    KeyedTree* tree() { return child<KeyedTree>(w, "TreeView1"); }
    QPushButton* addButton() { return button(w, "Command1"); }
    QPushButton* save() { return button(w, "Command2"); }
    QPushButton* end() { return button(w, "Command3"); }

    // Selects an area by its full text. Setting the index a combo box already has raises no change
    // signal, so a test that wants the same area listed again goes to another one and back. The
    // assertion leaves this helper alone, not the calling test, which runs on after a failure.
    void choose(const QString& text) {
        const int i = comboTexts(area()).indexOf(text);
        ASSERT_GE(i, 0) << text.toStdString();
        area()->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // Clicks the visible candidate whose first column is `text`.
    void pick(const QString& text) {
        // A row height of 0 marks a hidden candidate, which a user could not click. The search
        // stops at the first match, so for a person listed once for each post the first post is
        // taken. The grid must already be open.
        for (int r = 0; r < candidates()->rows(); ++r) {
            if (candidates()->textMatrix(r, 0) == text && candidates()->rowHeight(r) > 0) {
                ASSERT_TRUE(candidates()->isVisible());
                clickCell(candidates(), r, 0);
                return;
            }
        }
        ADD_FAILURE() << "no visible candidate " << text.toStdString();
    }
    // Puts the state of the controls into five strings, so one comparison covers them all: caption
    // of the first button, 保存, 终止, editor, drop-down button. While adding, it reads 取消新增, 保存on,
    // 终止off, editor, button.
    QStringList shownState() {
        return {addButton()->text(), save()->isEnabled() ? "保存on" : "保存off",
                end()->isEnabled() ? "终止on" : "终止off", editor()->isVisible() ? "editor" : "-",
                dropDown()->isVisible() ? "button" : "-"};
    }
    // Walks the tree depth first and indents by two spaces a level, starting at the top nodes for
    // a null parent. 0301 lies under 0102, which lies under 0101, so it gets four spaces.
    static QString treeDump(const KeyedTree& t, const QString& parent = QString(), int depth = 0) {
        QString out;
        for (const QString& key : t.childKeys(parent))
            out += QString(depth * 2, ' ') + t.text(key) + "\n" + treeDump(t, key, depth + 1);
        return out;
    }
};

TEST_F(AreaStaff, ManagersWindowOpensWithNothingChosenAndTheOwnDepartmentAlone) {
    openForm<settings::frm区域管理人员设置>();
    EXPECT_EQ(w->windowTitle(), "区域管理人员设置");
    EXPECT_EQ(child<QLabel>(w, "Label1(1)")->text(), "区域管理人员设置");
    EXPECT_EQ(comboTexts(area()), QStringList({"001 东区", "002 西区", "003 空区"}));
    EXPECT_EQ(area()->currentIndex(), -1);
    EXPECT_EQ(gridRows(staff()), QStringList());
    EXPECT_EQ(staff()->textMatrix(0, 1), "工号");
    EXPECT_EQ(staff()->colWidth(6), 0);
    for (const char* b : {"Command1", "Command2", "Command3", "Command4"})
        EXPECT_FALSE(button(w, b)->isEnabled()) << b;
    EXPECT_FALSE(button(w, "Command4")->isVisible());
    EXPECT_FALSE(candidates()->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(w->SpecialPermissionGranted);
    EXPECT_EQ(treeDump(*tree()), "0201 翠湖花园管理处\n");
}

TEST_F(AreaStaff, ChoosingAnAreaListsItsOfficesAndStaffAndHidesTheStaffInForce) {
    openForm<settings::frm区域管理人员设置>();
    choose("001 东区");
    // The pairs were stored as 02, 01 and come back by office code. The departments checked below
    // follow from them: 0201 runs office 01 and 0202 runs office 02.
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List1")), QStringList({"01 翠湖花园", "02 金桂苑"}));
    EXPECT_EQ(child<QListWidget>(w, "List1")->currentRow(), 0);
    EXPECT_EQ(w->AreaDepartmentList, QStringList({"0201", "0202"}));
    // Rows in force first, ended ones after them with the staff number struck.
    EXPECT_EQ(gridRows(staff()), QStringList({"1|1003|王秀英|020102 客服接待员|0201 翠湖花园管理处||2",
                                              "2|1009|郑小军|020101 管理处主任|0201 翠湖花园管理处|2025-03-31|1"}));
    EXPECT_FALSE(platform::IsCellStruck(*staff(), 1, 1));
    EXPECT_TRUE(platform::IsCellStruck(*staff(), 2, 1));
    EXPECT_FALSE(platform::IsCellStruck(*staff(), 2, 2));
    // Candidates: the posts held now in the user's own department; 王秀英 is
    // hidden as she manages the area already.
    EXPECT_EQ(gridRows(candidates()), QStringList({"1003 王秀英|020102 客服接待员|0201 翠湖花园管理处|王秀英",
                                                   "1004 陈志强|020103 维修工|0201 翠湖花园管理处|陈志强",
                                                   "1009 郑小军|020101 管理处主任|0201 翠湖花园管理处|郑小军"}));
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1004 陈志强", "1009 郑小军"}));
    EXPECT_EQ(shownState(), QStringList({"新增", "保存off", "终止off", "-", "-"}));
    EXPECT_TRUE(addButton()->isEnabled());
}

TEST_F(AreaStaff, AssigningSavesThePickedPersonWithTheTypedNoteAndOpensTheNextLine) {
    openForm<settings::frm区域管理人员设置>();
    choose("001 东区");
    addButton()->click();
    EXPECT_EQ(shownState(), QStringList({"取消新增", "保存on", "终止off", "editor", "button"}));
    // The header, the two stored rows and the new line make four, so the new line is row 3. The
    // name cell is opened at once.
    EXPECT_EQ(staff()->rows(), 4);
    EXPECT_EQ(staff()->row(), 3);
    EXPECT_EQ(staff()->col(), 2);
    // The button sits at the right end of the 姓名 cell, the editor over it.
    const QRect cell = staff()->cellRect(3, 2);
    EXPECT_EQ(editor()->geometry(), QRect(staff()->mapTo(w, cell.topLeft()), cell.size()));
    EXPECT_EQ(dropDown()->geometry().right(), editor()->geometry().right());

    dropDown()->click();
    EXPECT_TRUE(candidates()->isVisible());
    pick("1004 陈志强");
    EXPECT_FALSE(candidates()->isVisible());
    EXPECT_EQ(editor()->text(), "陈志强");
    // The pick fills number, name, post and note, the last with the person's department. Line
    // number, end date and ID stay empty until there is a stored row.
    EXPECT_EQ(gridRows(staff()).last(), "|1004|陈志强|020103 维修工|0201 翠湖花园管理处||");

    const QString note = QStringLiteral("夜班'; DROP TABLE 区域管理人员; -- 东区");
    clickCell(staff(), 3, 4);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_FALSE(dropDown()->isVisible());
    // The note already holds the department, so it is selected first and the typing replaces it.
    editor()->selectAll();
    settingstest::typeText(editor(), note);
    save()->click();

    EXPECT_EQ(rowsOf("SELECT 区域号, 工号, 姓名, 岗位, 说明, 终止日期, CzyDH, updatedate FROM 区域管理人员"
                     " WHERE 工号 = '1004'"),
              QStringList({"001|1004|陈志强|020103 维修工|" + note + "|<null>|1003|2026-03-18 10:20:30"}));
    const QString id = rowsOf("SELECT ID FROM 区域管理人员 WHERE 工号 = '1004'").value(0);
    // The new row's ID goes back into the hidden column, which ties the line on screen to its
    // stored row.
    EXPECT_EQ(staff()->textMatrix(3, 6), id);
    // Still adding, on a fresh line; the person is no candidate any more.
    EXPECT_EQ(staff()->rows(), 5);
    EXPECT_EQ(shownState(), QStringList({"取消新增", "保存on", "终止off", "editor", "button"}));
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1009 郑小军"}));

    // An empty line is not stored.
    messages.expect(app::kPickStaffFirst);
    save()->click();
    // The two seeded rows and 陈志强 make three; the empty line added nothing.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 区域管理人员"), QStringList({"3"}));

    // Re-listed: the note comes back as stored, and the new row is in force.
    choose("002 西区");
    choose("001 东区");
    EXPECT_EQ(gridRows(staff()), QStringList({"1|1003|王秀英|020102 客服接待员|0201 翠湖花园管理处||2",
                                              "2|1004|陈志强|020103 维修工|" + note + "||" + id,
                                              "3|1009|郑小军|020101 管理处主任|0201 翠湖花园管理处|2025-03-31|1"}));
}

TEST_F(AreaStaff, WhileAddingOnlyTheNewLineCanBeChosenAndCancelRemovesIt) {
    openForm<settings::frm区域管理人员设置>();
    choose("001 东区");
    clickCell(staff(), 1, 2);
    EXPECT_EQ(shownState(), QStringList({"新增", "保存on", "终止on", "editor", "button"}));
    addButton()->click();
    // The new line has no ID: 终止 is off although the last click enabled it.
    EXPECT_EQ(shownState(), QStringList({"取消新增", "保存on", "终止off", "editor", "button"}));
    // Qt ignores click on a disabled button, so no question comes up and none is queued.
    end()->click();

    messages.expect("新增状态，不能选择非新增行！");
    // The click is turned down: the selection goes back to the new line in row 3, and the editor
    // closes until that line is clicked again.
    clickCell(staff(), 1, 2);
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    EXPECT_EQ(staff()->row(), 3);
    EXPECT_FALSE(editor()->isVisible());
    clickCell(staff(), 3, 1);  // the 工号 column opens the 姓名 cell
    EXPECT_EQ(staff()->col(), 2);
    EXPECT_TRUE(editor()->isVisible());

    addButton()->click();
    EXPECT_EQ(staff()->rows(), 3);
    EXPECT_EQ(shownState(), QStringList({"新增", "保存off", "终止off", "-", "-"}));
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 区域管理人员"), QStringList({"2"}));
}

TEST_F(AreaStaff, AnAreaWithoutStaffStartsAddingAndCancelKeepsItsOnlyLine) {
    openForm<settings::frm区域管理人员设置>();
    choose("002 西区");
    EXPECT_EQ(gridRows(staff()), QStringList({"||||||"}));
    EXPECT_EQ(shownState(), QStringList({"取消新增", "保存on", "终止off", "editor", "button"}));
    EXPECT_FALSE(candidates()->isVisible());
    // Cancel does not remove the line here, as the grid would be left with its header alone. The
    // window therefore stays in add mode.
    addButton()->click();
    EXPECT_EQ(staff()->rows(), 2);
    EXPECT_EQ(addButton()->text(), "取消新增");
}

TEST_F(AreaStaff, ManagersOfAnAreaWithoutOfficeAreNotSaved) {
    openForm<settings::frm区域管理人员设置>();
    choose("003 空区");
    EXPECT_EQ(child<QListWidget>(w, "List1")->count(), 0);
    dropDown()->click();
    pick("1004 陈志强");
    // There is someone to pick, since a receptionist's candidates come from her own department and
    // not from the area's offices. Still nothing is stored, and the grid keeps its two rows,
    // whereas a successful save would have opened a third.
    save()->click();
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 区域管理人员 WHERE 区域号 = '003'"), QStringList({"0"}));
    EXPECT_EQ(staff()->rows(), 2);
}

TEST_F(AreaStaff, EndingAsksWritesTodayAsADateAndOffersThePersonAgain) {
    openForm<settings::frm区域管理人员设置>();
    choose("001 东区");
    clickCell(staff(), 1, 3);
    // The highlight runs over columns 1 to 6, the hidden one included, and leaves the line number
    // in column 0 plain.
    EXPECT_EQ(staff()->cellBackColor(1, 1), QColor(229, 248, 252));
    EXPECT_EQ(staff()->cellBackColor(1, 6), QColor(229, 248, 252));
    EXPECT_FALSE(staff()->cellBackColor(1, 0).isValid());
    EXPECT_FALSE(editor()->isVisible());  // the post column opens nothing

    messages.expect("是否终止【1003 王秀英】的区域管理权限?", MsgAnswer::No);
    end()->click();
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(rowsOf("SELECT 终止日期 FROM 区域管理人员 WHERE 工号 = '1003'"), QStringList({"<null>"}));

    messages.expect("是否终止【1003 王秀英】的区域管理权限?", MsgAnswer::Yes);
    end()->click();
    EXPECT_EQ(rowsOf("SELECT 终止日期 FROM 区域管理人员 WHERE 工号 = '1003'"), QStringList({"2026-03-18 00:00:00"}));
    // A day filter finds it: the end is a date, not a text in some locale's form.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 区域管理人员 WHERE 终止日期 >= ? AND 终止日期 < ?",
                     {QDate(2026, 3, 18), QDate(2026, 3, 19)}),
              QStringList({"1"}));
    EXPECT_EQ(staff()->textMatrix(1, 5), "2026-03-18");
    EXPECT_TRUE(platform::IsCellStruck(*staff(), 1, 1));
    EXPECT_EQ(shownState(), QStringList({"新增", "保存off", "终止off", "-", "-"}));
    // Ending the assignment makes 王秀英 a visible candidate again without the area being listed
    // anew.
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1003 王秀英", "1004 陈志强", "1009 郑小军"}));

    // An ended row can be clicked but not edited.
    clickCell(staff(), 2, 2);
    EXPECT_EQ(staff()->cellBackColor(2, 1), QColor(229, 248, 252));
    EXPECT_FALSE(staff()->cellBackColor(1, 1).isValid());
    EXPECT_EQ(shownState(), QStringList({"新增", "保存off", "终止off", "-", "-"}));

    // Re-listed: the ended rows by their end date.
    choose("002 西区");
    choose("001 东区");
    // 郑小军 ended on 2025-03-31 and so comes before 王秀英 with 2026-03-18. The ID column is left out
    // of the comparison.
    EXPECT_EQ(gridRows(staff(), 5), QStringList({"1|1009|郑小军|020101 管理处主任|0201 翠湖花园管理处|2025-03-31",
                                                 "2|1003|王秀英|020102 客服接待员|0201 翠湖花园管理处|2026-03-18"}));
    // Ended rows are enough to keep the window out of add mode; it starts adding by itself only
    // for an area without a single row.
    EXPECT_EQ(addButton()->text(), "新增");
}

TEST_F(AreaStaff, EditingARowInForceStoresItAndARowEndedElsewhereIsNotOverwritten) {
    openForm<settings::frm区域管理人员设置>();
    choose("001 东区");
    clickCell(staff(), 1, 4);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), "0201 翠湖花园管理处");
    editor()->selectAll();
    settingstest::typeText(editor(), QStringLiteral("兼管\"金桂苑\"; 周末"));
    save()->click();
    EXPECT_EQ(rowsOf("SELECT 说明, CzyDH, updatedate, 终止日期 FROM 区域管理人员 WHERE 工号 = '1003'"),
              QStringList({"兼管\"金桂苑\"; 周末|1003|2026-03-18 10:20:30|<null>"}));
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1004 陈志强", "1009 郑小军"}));

    // Another station ends the row meanwhile: neither 保存 nor 终止 acts on it.
    database.run("UPDATE 区域管理人员 SET 终止日期 = '2026-03-17 00:00:00', 说明 = 'x' WHERE 工号 = '1003';");
    // The grid was not listed again, so the row still looks in force on screen. The refusal has to
    // come from the state in the table, not from the grid.
    messages.expect(app::kAssignmentAlreadyEnded);
    save()->click();
    // The question still comes first, because the window learns of the ended row only when it
    // tries to write. The two messages are queued in that order.
    messages.expect("是否终止【1003 王秀英】的区域管理权限?", MsgAnswer::Yes).expect(app::kAssignmentAlreadyEnded);
    end()->click();
    EXPECT_EQ(rowsOf("SELECT 说明, 终止日期 FROM 区域管理人员 WHERE 工号 = '1003'"),
              QStringList({"x|2026-03-17 00:00:00"}));
}

TEST_F(AreaStaff, WithThePermissionTheButtonOpensTheDepartmentPanel) {
    grant("区域管理人员");
    openForm<settings::frm区域管理人员设置>();
    EXPECT_TRUE(w->SpecialPermissionGranted);
    EXPECT_EQ(treeDump(*tree()),
              "0101 总经理办公室\n"
              "  0102 工程管理部\n"
              "    0301 维修服务中心\n"
              "  0103 财务部\n"
              "  0201 翠湖花园管理处\n"
              "  0202 金桂苑管理处\n"
              "  0203 华茂商业广场管理处\n");
    choose("001 东区");
    // The staff of the departments that run the area's offices.
    EXPECT_EQ(visibleCandidates(candidates()),
              QStringList({"1004 陈志强", "1009 郑小军", "1005 刘芳", "1006 赵德胜", "1010 黄国平"}));

    addButton()->click();
    dropDown()->click();
    EXPECT_FALSE(candidates()->isVisible());
    ASSERT_TRUE(panel()->isVisible());
    // The panel and the grid have different parents, so the grid's corner is mapped to the window
    // before the centres are compared. Halving them absorbs an odd pixel: 200 and 201 both give
    // 100.
    const QRect grid(staff()->mapTo(w, QPoint(0, 0)), staff()->size());
    EXPECT_EQ(panel()->geometry().center().x() / 2, grid.center().x() / 2);
    EXPECT_EQ(panel()->geometry().center().y() / 2, grid.center().y() / 2);

    // A node's key is a dollar sign followed by the department code.
    tree()->selectNode("$0301");
    button(w, "Command7")->click();
    EXPECT_FALSE(panel()->isVisible());
    ASSERT_TRUE(candidates()->isVisible());
    // The department's staff, none hidden; 孙丽 once for each post she holds there.
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1002 李明华", "1007 孙丽", "1007 孙丽", "1008 吴海涛"}));
    // Both rows for 孙丽 are visible, and pick takes the first. That is why the stored post is
    // 030102 and not her second one, 030103.
    pick("1007 孙丽");
    save()->click();
    EXPECT_EQ(rowsOf("SELECT 工号, 岗位, 说明, CzyDH FROM 区域管理人员 WHERE 工号 = '1007'"),
              QStringList({"1007|030102 调度员|0301 维修服务中心|1002"}));

    // A department without staff: the managers window shows the empty list.
    tree()->selectNode("$0103");
    // The node was chosen while the panel was closed; the choice lasts until 确定 is clicked in the
    // opened panel.
    dropDown()->click();
    button(w, "Command7")->click();
    EXPECT_TRUE(candidates()->isVisible());
    EXPECT_EQ(candidates()->rows(), 0);
}

TEST_F(AreaStaff, WithThePermissionAnAreaWithoutOfficesHasNoCandidates) {
    grant("区域管理人员");
    openForm<settings::frm区域管理人员设置>();
    choose("003 空区");
    EXPECT_TRUE(w->AreaDepartmentList.isEmpty());
    // With the permission the candidates depend on the area's departments, and an area without
    // offices has none. The user's own department does not step in.
    EXPECT_EQ(candidates()->rows(), 0);
    EXPECT_EQ(addButton()->text(), "取消新增");
}

TEST_F(AreaStaff, ThePermissionOfTheOtherWindowGrantsNothingHere) {
    grant("区域维修人员");
    openForm<settings::frm区域管理人员设置>();
    EXPECT_FALSE(w->SpecialPermissionGranted);
    // The tree shows the manager's own department alone, as for a user without any permission.
    EXPECT_EQ(treeDump(*tree()), "0102 工程管理部\n");
}

TEST_F(AreaStaff, TheDepartmentPanelFollowsTheMouse) {
    grant("区域管理人员");
    openForm<settings::frm区域管理人员设置>();
    choose("001 东区");
    addButton()->click();
    dropDown()->click();
    ASSERT_TRUE(panel()->isVisible());
    const QPoint start = panel()->pos();
    QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(5, 5));
    // The event is built by hand so that it carries the held left button. The press was at (5, 5)
    // and the move is at (45, 25), so the panel has to shift by 40 and 20.
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 25), panel()->mapToGlobal(QPointF(45, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel(), &move);
    EXPECT_EQ(panel()->pos(), start + QPoint(40, 20));
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, QPoint(5, 5));
    // After the release the move carries no button, and the panel must stay where it was dropped.
    QMouseEvent after(QEvent::MouseMove, QPointF(80, 80), panel()->mapToGlobal(QPointF(80, 80)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel(), &after);
    EXPECT_EQ(panel()->pos(), start + QPoint(40, 20));
}

TEST_F(AreaStaff, RepairStaffWindowListsStaffHoldingAPostOnceForEachPost) {
    openForm<settings::frm区域工程维护人员设置>();
    EXPECT_EQ(w->windowTitle(), "区域工程维护人员设置");
    choose("001 东区");
    // 马晓东 holds no post and is not listed; 孙丽 holds two.
    EXPECT_EQ(gridRows(staff(), 2), QStringList({"1|1004|陈志强", "2|1007|孙丽", "3|1007|孙丽"}));
    // Both lines stand for one stored row, so they share its ID.
    EXPECT_EQ(staff()->textMatrix(2, 6), staff()->textMatrix(3, 6));

    clickCell(staff(), 2, 2);
    messages.expect("是否终止【1007 孙丽】的区域维修人员资格?", MsgAnswer::Yes);
    end()->click();
    EXPECT_EQ(rowsOf("SELECT 终止日期 FROM PG区域维修人员 WHERE 工号 = '1007'"), QStringList({"2026-03-18 00:00:00"}));
    // Ending through one line updates the other as well, since the same stored row is behind both.
    // mid(1) leaves out 陈志强, who stays in force.
    EXPECT_EQ(gridRows(staff(), 5).mid(1), QStringList({"2|1007|孙丽|030102 调度员|0301 维修服务中心|2026-03-18",
                                                        "3|1007|孙丽|030102 调度员|0301 维修服务中心|2026-03-18"}));
    EXPECT_TRUE(platform::IsCellStruck(*staff(), 3, 1));

    // Saving works for an area without office here.
    choose("003 空区");
    dropDown()->click();
    pick("1004 陈志强");
    save()->click();
    EXPECT_EQ(rowsOf("SELECT 区域号, 工号, 说明 FROM PG区域维修人员 WHERE 区域号 = '003'"),
              QStringList({"003|1004|0201 翠湖花园管理处"}));
}

TEST_F(AreaStaff, RepairStaffWindowSaysSoForADepartmentWithoutStaff) {
    grant("区域维修人员");
    openForm<settings::frm区域工程维护人员设置>();
    EXPECT_TRUE(w->SpecialPermissionGranted);
    // 西区 has no repair staff, so the window starts adding and the drop-down button is there
    // without a click on 新增.
    choose("002 西区");
    dropDown()->click();
    tree()->selectNode("$0103");
    messages.expect("所选部门中暂无员工信息!");
    button(w, "Command7")->click();
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    // Unlike the managers window, which opens an empty list, this one shows the message, closes
    // the panel and returns the focus to the drop-down button.
    EXPECT_FALSE(candidates()->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(w->focusWidget(), dropDown());

    // No node chosen: 确定 does nothing.
    tree()->selectNode(QString());
    // A null key clears the choice made before; otherwise 确定 would act on 0103 again and raise the
    // message a second time.
    dropDown()->click();
    button(w, "Command7")->click();
    EXPECT_TRUE(panel()->isVisible());
}

}  // namespace
