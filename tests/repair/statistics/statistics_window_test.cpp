// 维修统计 as it opens: its filters, its empty list and the area and office
// tree that the refresh reads.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "app/login_status_bar.h"
#include "client/menu_commands.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/tree_view.h"
#include "repair/paged_grid.h"
#include "repair/statistics/area_office_tree.h"
#include "repair/statistics/statistics_window.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace {

using repair::frm维修统计;

// 1001 manages areas 1 (twice) and 2 in force, and area 3 no longer. Office
// 01 lies in both areas 1 and 2; office 10 has ended; office 99 of area 2 has
// no office row.
const QString kFixture = QStringLiteral(
    "INSERT INTO 区域设置 (ID, 区域编号, 区域名称) VALUES (5, '2', '西区'), (6, '1', '东区'), (7, '3', '南区'),"
    " (8, '10', '北区');"
    "INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES ('2', '1001', '张伟', NULL),"
    " ('1', '1001', '张伟', NULL), ('1', '1001', '张伟', NULL), ('3', '1001', '张伟', '2026-01-01 00:00:00'),"
    " ('10', '1001', '张伟', NULL), ('2', '1002', '李明华', NULL);"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 终止日期) VALUES ('01', '翠湖花园', NULL), ('10', '锦绣苑', '2025-12-31 00:00:00'),"
    " ('2', '碧水湾', NULL), ('30', '南山', NULL), ('1', '一号院', NULL), ('11', '十一号院', NULL);"
    "INSERT INTO 区域对应管理处 (ID, 区域码, 管理处码) VALUES (21, '1', '10'), (22, '1', '2'), (23, '1', '01'),"
    " (24, '2', '01'), (25, '2', '99'), (26, '3', '30'), (27, '10', '11'), (28, '10', '1');"
    "INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('10', '屋面'), ('2', '厨房'), ('1', '卫生间');"
    "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 终止日期) VALUES ('2', '水电', NULL), ('1', '土建', NULL),"
    " ('3', '门窗', '2025-01-01 00:00:00');");

// The tree as "text" lines, offices indented, a ticked node marked "+".
QStringList TreeLines(const platform::KeyedTree& tree) {
    // The walk goes by key, not by text, because one office can stand under two areas with the
    // same text: "01 翠湖花园" is the text of both S23 and S24.
    QStringList out;
    for (const QString& area : tree.childKeys()) {
        out << (tree.isChecked(area) ? "+" : "") + tree.text(area);
        for (const QString& office : tree.childKeys(area))
            out << "  " + QString(tree.isChecked(office) ? "+" : "") + tree.text(office);
    }
    return out;
}

// Every test here starts from kFixture with staff member 1001 logged in, whose area assignments
// the fixture's rows describe. Changing those rows shifts the expected trees and combo lists in
// several tests.
class StatisticsWindow : public testsupport::WindowTest {
protected:
    StatisticsWindow() : WindowTest(kFixture) {}
    // The login precedes the base SetUp, so 1001 is already the current user when a test opens the
    // window and the tree is filled for that user's areas.
    void SetUp() override {
        login({"1001", "张伟", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
    }
    static void tickKey(platform::KeyedTree* tree, const QString& key, bool on = true) {
        testsupport::tickNode(tree, key, on);
    }
    // findText hands back a single key, so this form suits a text that occurs once in the tree. An
    // office listed under two areas has to be ticked through tickKey.
    static void tick(platform::KeyedTree* tree, const QString& text, bool on = true) {
        tickKey(tree, tree->findText(text), on);
    }
};

TEST_F(StatisticsWindow, OpensWithLastMonthsDatesDefaultFiltersAndAnEmptyList) {
    // The 31st is chosen because the month before has no such day. One month back from 2026-03-31
    // has to be clamped to 2026-02-28, which the first date box must show.
    clock.set(QStringLiteral("2026-03-31 08:00:00"));
    frm维修统计* w = open<frm维修统计>();
    EXPECT_EQ(w->windowTitle(), "维修统计");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    EXPECT_EQ(w->Text1[0]->text(), "2026-02-28");
    EXPECT_EQ(w->Text1[1]->text(), "2026-03-31");
    for (int i = 2; i < 8; ++i)
        EXPECT_TRUE(w->Text1[i]->text().isEmpty()) << i;
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_FALSE(w->Option2->isChecked());
    // The captions are gathered in index order and compared as one list, so an extra tick fails
    // the test as surely as a missing one.
    QStringList ticked;
    for (int n = 1; n <= 12; ++n)
        if (w->Check[n]->isChecked())
            ticked << w->Check[n]->text();
    EXPECT_EQ(ticked, QStringList({"已派工", "已销单", "中心派工", "未派工", "未销单"}));
    EXPECT_FALSE(w->Picture9->isVisible());
    EXPECT_FALSE(w->MonthView1->isVisible());
    EXPECT_TRUE(w->SelectedOffices.isEmpty());

    // The header only, three fixed columns, every header centred.
    platform::FlexGrid* grid = w->MSFlexGrid1;
    // rows() counts the header, so an empty list has one row, not zero.
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->cols(), 27);
    EXPECT_EQ(grid->fixedCols(), 3);
    EXPECT_EQ(grid->textMatrix(0, 0), "序");
    EXPECT_EQ(grid->textMatrix(0, 10), "报修部位/类别");
    EXPECT_EQ(grid->textMatrix(0, 24), "实际工时(h)");
    EXPECT_EQ(grid->textMatrix(0, 26), "服务态度");
    EXPECT_EQ(w->Label19->text(), "第 00 页 共 00 页");

    EXPECT_EQ(testsupport::comboTexts(w->Combo1),
              QStringList({"全部", "业户报修", "内部报修", "微信报修", "验房报修"}));
    EXPECT_EQ(w->Combo1->currentText(), "全部");
    EXPECT_FALSE(w->Combo1->isEditable());
    // The fixture inserts the codes as 10, 2, 1. Sorting them as plain text would give 1, 10, 2,
    // so this order shows that shorter codes come first.
    EXPECT_EQ(testsupport::comboTexts(w->Combo2), QStringList({"全部", "1 卫生间", "2 厨房", "10 屋面"}));
    EXPECT_EQ(w->Combo2->currentText(), "全部");
    // Category 3 ended in 2025 and is left out. Unlike Combo1 and Combo2, this list has no 全部
    // entry, and no row is preselected.
    EXPECT_EQ(testsupport::comboTexts(w->Combo3), QStringList({"1 土建", "2 水电"}));
    EXPECT_EQ(testsupport::comboTexts(w->Combo4), QStringList({"电话", "上门", "纸质"}));
    EXPECT_EQ(testsupport::comboTexts(w->Combo5), QStringList({"上午", "中午", "下午", "半天", "全天", "每天"}));
    for (QComboBox* c : {w->Combo3, w->Combo4, w->Combo5})
        EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(w->StatusBar1->panelCount(), 9);

    // Before any refresh the pager has nothing to page.
    testsupport::click(w, "Image2(3)");
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(w->Label19->text(), "第 00 页 共 00 页");
}

TEST_F(StatisticsWindow, MoreConditionsToggleBelowTheFilterBand) {
    frm维修统计* w = open<frm维修统计>();
    testsupport::click(w, "Label3");
    EXPECT_TRUE(w->Picture9->isVisible());
    // The panel's top edge must meet the bottom edge of Picture1 exactly, with neither a gap nor
    // an overlap.
    EXPECT_EQ(w->Picture9->y(), w->Picture1->y() + w->Picture1->height());
    testsupport::click(w, "Label3");
    EXPECT_FALSE(w->Picture9->isVisible());
}

TEST_F(StatisticsWindow, TreeListsManagedAreasByCodeWithTheirOfficesOnce) {
    frm维修统计* w = open<frm维修统计>();
    platform::KeyedTree* tree = w->TreeView1;
    // Area 1 assigned twice shows once; area 3's assignment has ended; office
    // 99 has no office row; the ended office 10 stays; shorter codes first.
    EXPECT_EQ(TreeLines(*tree), QStringList({"1 东区", "  2 碧水湾", "  01 翠湖花园", "  10 锦绣苑", "2 西区",
                                             "  01 翠湖花园", "10 北区", "  1 一号院", "  11 十一号院"}));
    // An area's key is "ID" plus its ID in 区域设置, not its code: area code 1 is row 6, so it is ID6.
    EXPECT_EQ(tree->childKeys(), QStringList({"ID6", "ID5", "ID8"}));
    // An office's key is "S" plus the ID of its row in 区域对应管理处. That keeps keys unique when an
    // office belongs to two areas: office 01 is S23 under area 1 and S24 under area 2.
    EXPECT_EQ(tree->childKeys("ID6"), QStringList({"S22", "S23", "S21"}));
}

TEST_F(StatisticsWindow, TicksCascadeFromAreasAndOfficesTickTheirArea) {
    frm维修统计* w = open<frm维修统计>();
    platform::KeyedTree* tree = w->TreeView1;
    // This snapshot of the unticked tree is compared again after the area is unticked, which
    // proves that the cascade clears everything it had set.
    const QStringList none = TreeLines(*tree);

    tick(tree, "1 东区");
    EXPECT_EQ(TreeLines(*tree).mid(0, 4), QStringList({"+1 东区", "  +2 碧水湾", "  +01 翠湖花园", "  +10 锦绣苑"}));
    // Unticking an office keeps its area and the other offices ticked.
    tick(tree, "2 碧水湾", false);
    EXPECT_EQ(TreeLines(*tree).mid(0, 4), QStringList({"+1 东区", "  2 碧水湾", "  +01 翠湖花园", "  +10 锦绣苑"}));
    tick(tree, "1 东区", false);
    EXPECT_EQ(TreeLines(*tree), none);

    // Ticking then unticking the only ticked office leaves its area ticked.
    tick(tree, "11 十一号院");
    tick(tree, "11 十一号院", false);
    EXPECT_EQ(TreeLines(*tree).mid(6), QStringList({"+10 北区", "  1 一号院", "  11 十一号院"}));
    // An area that is ticked without any ticked office is still reported, by its code 10 and not
    // by its key ID8.
    repair::TickedCodes codes = repair::TickedCodesOf(*tree);
    EXPECT_TRUE(codes.offices.isEmpty());
    EXPECT_EQ(codes.areas, QStringList({"10"}));
}

TEST_F(StatisticsWindow, AnOfficeOfTwoAreasIsTickedApartAndReadOnce) {
    frm维修统计* w = open<frm维修统计>();
    platform::KeyedTree* tree = w->TreeView1;
    // S23 and S24 are the same office 01 under areas 1 and 2. Ticking one ticks its own area but
    // must not touch the other node or that node's area.
    tickKey(tree, "S23");
    EXPECT_TRUE(tree->isChecked("ID6"));
    EXPECT_FALSE(tree->isChecked("S24"));
    EXPECT_FALSE(tree->isChecked("ID5"));
    tickKey(tree, "S24");
    tickKey(tree, "S28");
    tickKey(tree, "S27");
    // Office 1 and office 11 are both counted; 01 of two areas once.
    EXPECT_EQ(repair::TickedCodesOf(*tree).offices, QStringList({"01", "1", "11"}));
}

TEST_F(StatisticsWindow, TheMenuOpensTheWindowOnce) {
    // The commands must be installed on the main window first, since the two menu clicks below go
    // through them. The second click has to find the open window instead of adding another.
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("维修统计表"), QStringLiteral("frm维修统计")), 1);
}

}  // namespace
