/*
 * Tests the window that assigns maintenance staff to an office, from the offices offered to the
 * rows written to PG维修人员. The tests log in through openAs, choose an office by index and work the
 * staff grid, the candidate list and the buttons by clicks, comparing grid text, button states and
 * table rows. The fixture rows give one office a person in force and an ended one, and leave one
 * person without an office. Logging in must come before the window opens, because the login
 * decides which offices it lists.
 */
#include "settings/office_staff_window.h"
#include "app/login_status_bar.h"
#include "app/staff_grid_form.h"
#include "platform/struck_cells.h"
#include "settings_fixture.h"

namespace {

using platform::FlexGrid;
using platform::MsgAnswer;
using settings::frm工程维护人员设置;
using settingstest::clickCell;
using settingstest::comboTexts;
using settingstest::gridRows;
using settingstest::rowsOf;
using settingstest::visibleCandidates;

// 翠湖花园 has 陈志强 in force and 郑小军 ended; 吴海涛 belongs to no office.
const char* kStaff = R"sql(
INSERT INTO PG维修人员 (管理处, 工号, 姓名, 岗位, 说明, 终止日期) VALUES
  ('01', '1009', '郑小军', '020101 管理处主任', '旧', '2025-05-01 00:00:00'),
  ('01', '1004', '陈志强', '020103 维修工', NULL, NULL),
  (NULL, '1008', '吴海涛', '030103 维修工', NULL, NULL);
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('报修接待', '0102', '010201');
)sql";

const QStringList kReceptionist = {"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"};
const QStringList kManager = {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"};
// Same person and department as kManager but another post; the permission row of the fixture names
// post 010201, so this login gets no office.
const QStringList kEngineer = {"1002", "李明华", "0102", "工程管理部", "010202", "工程师"};
const QStringList kDispatcher = {"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"};

class OfficeStaff : public settingstest::SettingsWindowTest {
protected:
    OfficeStaff() : SettingsWindowTest(QString::fromUtf8(kStaff)) {}

    void openAs(const QStringList& who) {
        login(who);
        w = open<frm工程维护人员设置>();
    }

    frm工程维护人员设置* w = nullptr;
    QComboBox* office() { return child<QComboBox>(w, "Combo1"); }
    FlexGrid* staff() { return grid(w, "MSFlexGrid1"); }
    FlexGrid* candidates() { return grid(w, "MSFlexGrid2"); }
    QLineEdit* editor() { return child<QLineEdit>(w, "Text1"); }
    QToolButton* dropDown() { return child<QToolButton>(w, "Command6"); }
    QPushButton* addButton() { return button(w, "Command1"); }
    QPushButton* confirm() { return button(w, "Command2"); }
    QPushButton* end() { return button(w, "Command3"); }

    void choose(int index) {
        office()->setCurrentIndex(index);
        QApplication::processEvents();
    }
    void pick(const QString& text) {
        // Candidates may remain in the grid with a row height of 0; the height test keeps the
        // click on a row the user could see.
        for (int r = 0; r < candidates()->rows(); ++r)
            if (candidates()->textMatrix(r, 0) == text && candidates()->rowHeight(r) > 0)
                return clickCell(candidates(), r, 0);
        ADD_FAILURE() << "no visible candidate " << text.toStdString();
    }
    // Packs the caption of the add button, the enabled state of the three other buttons and the
    // visibility of editor and drop-down into one list, so a single comparison covers the whole
    // mode. Whether the add button is enabled is not part of it.
    QStringList shownState() {
        return {addButton()->text(),
                confirm()->isEnabled() ? "确定on" : "确定off",
                end()->isEnabled() ? "终止on" : "终止off",
                button(w, "Command4")->isEnabled() ? "删除on" : "删除off",
                editor()->isVisible() ? "editor" : "-",
                dropDown()->isVisible() ? "button" : "-"};
    }
};

TEST_F(OfficeStaff, TheOfficesOfferedFollowTheDepartmentAndThePermission) {
    const struct {
        const char* who;
        QStringList login;
        QStringList offices;
    } cases[] = {
        {"receptionist", kReceptionist, {"01 翠湖花园", "04 北岸新村"}},
        {"manager with 报修接待", kManager, {"01 翠湖花园", "02 金桂苑", "03 华茂商业广场", "04 北岸新村"}},
        {"engineer of the same department", kEngineer, {}},
    };
    for (const auto& c : cases) {
        openAs(c.login);
        EXPECT_EQ(comboTexts(office()), c.offices) << c.who;
        EXPECT_EQ(office()->currentIndex(), -1) << c.who;
        EXPECT_EQ(office()->currentText(), "") << c.who;
        button(w, "Command5")->click();
        // The closed window is deleted through a posted event; delivering it here lets isLoaded
        // turn false and the next case open a fresh window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(app::isLoaded<frm工程维护人员设置>()) << c.who;
    }
}

TEST_F(OfficeStaff, OpensOnNoOfficeUntilOneIsChosenWithAClockOnlyStatusBar) {
    openAs(kReceptionist);
    EXPECT_EQ(w->windowTitle(), "工程维护人员设置");
    EXPECT_EQ(child<QLabel>(w, "Label1(0)")->text(), "项目");
    EXPECT_EQ(gridRows(staff()), QStringList());
    EXPECT_EQ(shownState(), QStringList({"新增", "确定off", "终止off", "删除off", "-", "-"}));
    EXPECT_FALSE(addButton()->isEnabled());
    auto* bar = child<app::LoginStatusBar>(w, "StatusBar1");
    EXPECT_EQ(bar->panelCount(), 2);
    EXPECT_EQ(bar->panelText(1), "2026-03-18");
    EXPECT_EQ(bar->panelText(2), "10:20:30");

    choose(0);
    // The person in force comes before the ended one although the fixture inserts them the other
    // way round.
    EXPECT_EQ(gridRows(staff(), 5),
              QStringList({"1|1004|陈志强|020103 维修工||", "2|1009|郑小军|020101 管理处主任|旧|2025-05-01"}));
    EXPECT_TRUE(platform::IsCellStruck(*staff(), 2, 1));
    // 1004 is in force here and so not offered; 1009 has ended and may be assigned again.
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1003 王秀英", "1009 郑小军"}));
    EXPECT_FALSE(candidates()->isVisible());
    EXPECT_TRUE(addButton()->isEnabled());
}

TEST_F(OfficeStaff, AssigningEndingAndRelistingAnOfficesStaff) {
    openAs(kReceptionist);
    choose(0);
    addButton()->click();
    EXPECT_EQ(shownState(), QStringList({"取消新增", "确定on", "终止off", "删除off", "editor", "button"}));
    dropDown()->click();
    ASSERT_TRUE(candidates()->isVisible());
    EXPECT_EQ(candidates()->x(), staff()->mapTo(w, QPoint(0, 0)).x());
    pick("1003 王秀英");
    EXPECT_EQ(gridRows(staff()).last(), "|1003|王秀英|020102 客服接待员|||");
    const QString note = QStringLiteral("周末'值班'; 东门");
    clickCell(staff(), 3, 4);
    settingstest::typeText(editor(), note);

    // Another line than the new one cannot be chosen while adding.
    messages.expect("新增状态，不能选择非新增行");
    clickCell(staff(), 1, 2);
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    // The selection goes back to the new line: row 0 holds the headers, rows 1 and 2 the saved
    // staff, row 3 the addition.
    EXPECT_EQ(staff()->row(), 3);

    confirm()->click();
    EXPECT_EQ(rowsOf("SELECT 管理处, 工号, 姓名, 岗位, 说明, 终止日期 FROM PG维修人员 WHERE 工号 = '1003'"),
              QStringList({"01|1003|王秀英|020102 客服接待员|" + note + "|<null>"}));
    // Header, three saved lines and a fresh blank one: saving keeps the window in adding mode,
    // which is why a second confirm finds nobody picked.
    EXPECT_EQ(staff()->rows(), 5);
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1009 郑小军"}));
    messages.expect(app::kPickStaffFirst);
    confirm()->click();
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG维修人员"), QStringList({"4"}));
    addButton()->click();
    EXPECT_EQ(shownState(), QStringList({"新增", "确定off", "终止off", "删除off", "-", "-"}));

    clickCell(staff(), 1, 2);
    EXPECT_EQ(shownState(), QStringList({"新增", "确定on", "终止on", "删除on", "editor", "button"}));
    messages.expect("是否终止【1004 陈志强】的工程维护人员资格?", MsgAnswer::Yes);
    end()->click();
    // The end is stored as the day at midnight, not with the time 10:20:30 that the status bar
    // shows in these tests.
    EXPECT_EQ(rowsOf("SELECT 终止日期 FROM PG维修人员 WHERE 工号 = '1004'"), QStringList({"2026-03-18 00:00:00"}));
    // The ended line keeps its place for now; it moves below the others when the office is listed
    // afresh.
    EXPECT_EQ(staff()->textMatrix(1, 5), "2026-03-18");
    EXPECT_TRUE(platform::IsCellStruck(*staff(), 1, 1));
    EXPECT_EQ(shownState(), QStringList({"新增", "确定off", "终止off", "删除off", "-", "-"}));
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1004 陈志强", "1009 郑小军"}));

    // Choosing index 0 again would change nothing in the combo box, so the test goes by way of
    // another office to have the list rebuilt.
    choose(1);
    choose(0);
    // In force first, then the ended lines, here 2025-05-01 before 2026-03-18.
    EXPECT_EQ(gridRows(staff(), 5), QStringList({"1|1003|王秀英|020102 客服接待员|" + note + "|",
                                                 "2|1009|郑小军|020101 管理处主任|旧|2025-05-01",
                                                 "3|1004|陈志强|020103 维修工||2026-03-18"}));
}

TEST_F(OfficeStaff, CorrectingAnAssignmentInForce) {
    openAs(kReceptionist);
    choose(0);
    clickCell(staff(), 1, 4);
    ASSERT_TRUE(editor()->isVisible());
    // The list button goes with the person, not the note: a click in column 2 of a saved line
    // shows it, one in column 4 does not.
    EXPECT_FALSE(dropDown()->isVisible());
    settingstest::typeText(editor(), QStringLiteral("兼\"水电\""));
    confirm()->click();
    EXPECT_EQ(rowsOf("SELECT 说明 FROM PG维修人员 WHERE 工号 = '1004'"), QStringList({"兼\"水电\""}));
    // An emptied note is stored as Null.
    clickCell(staff(), 1, 4);
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Delete);
    confirm()->click();
    EXPECT_EQ(rowsOf("SELECT 说明 FROM PG维修人员 WHERE 工号 = '1004'"), QStringList({"<null>"}));
}

TEST_F(OfficeStaff, AnOfficeWithoutStaffStartsAddingWithTheListClosed) {
    openAs(kReceptionist);
    // Index 1 is 04 北岸新村, for which the fixture has no staff, so the grid opens with one blank
    // line already in adding mode.
    choose(1);
    EXPECT_EQ(gridRows(staff()), QStringList({"||||||"}));
    EXPECT_EQ(shownState(), QStringList({"取消新增", "确定on", "终止off", "删除off", "editor", "button"}));
    EXPECT_FALSE(candidates()->isVisible());
    addButton()->click();  // the only line stays
    EXPECT_EQ(staff()->rows(), 2);
    dropDown()->click();
    EXPECT_TRUE(candidates()->isVisible());
    dropDown()->click();
    EXPECT_FALSE(candidates()->isVisible());
}

TEST_F(OfficeStaff, AUserWhoMaySeeNoOfficeWorksOnTheStaffOfNoOffice) {
    openAs(kDispatcher);
    EXPECT_EQ(office()->count(), 0);
    EXPECT_TRUE(addButton()->isEnabled());
    EXPECT_EQ(gridRows(staff(), 2), QStringList({"1|1008|吴海涛"}));
    // 1008 is in force without an office and so drops out. Staff of no office form a group of
    // their own, and a person added here is stored with Null as the office.
    EXPECT_EQ(visibleCandidates(candidates()), QStringList({"1002 李明华", "1007 孙丽"}));
    addButton()->click();
    dropDown()->click();
    pick("1007 孙丽");
    confirm()->click();
    EXPECT_EQ(rowsOf("SELECT 管理处, 工号, 岗位 FROM PG维修人员 WHERE 工号 = '1007'"),
              QStringList({"<null>|1007|030102 调度员"}));
}

}  // namespace
