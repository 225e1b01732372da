/*
 * Checks the requisition list: which rows it loads, how filters and type-ahead narrow them, which
 * rows take a tick, and how the window lays itself out. Option1 picks the default or the query
 * mode; Check1 with Text1 and Check2 with Text2 set the filters, and Command3 reloads the grid
 * from them. DepartmentStaff supplies the names in List1, and a picked name returns to Text1 as
 * number and name, which the recipient filter reads. Opening the window already loads the grid, so
 * login and data must be in place before that. The last two tests run the same window on the demo
 * data.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include "app/globals.h"
#include "client/menu_commands.h"
#include "platform/twips.h"
#include "repair/charges/requisition_fixture.h"

namespace {

using reqtest::listedSet;
using reqtest::rowOf;
using testsupport::click;
using testsupport::listTexts;

using Set = QSet<QString>;

class RequisitionList : public reqtest::RequisitionWindowTest {};

TEST_F(RequisitionList, OpensOnTheDepartmentsUncollectedRequisitionsWithKnownRecipientAndWarehouse) {
    auto* w = openWindow();
    EXPECT_EQ(listedSet(grid_), (Set{"LL-000001", "LL-000003", "LL-000123", "XS-2026-000777"}));
    const int r = rowOf(grid_, QStringLiteral("LL-000001"));
    // 9 is the last column taken, so the text has ten fields. Field 1 is empty because the tick is
    // a picture, and the row's text stands at r - 1 because the title row is left out.
    EXPECT_EQ(testsupport::gridRows(grid_, 9)[r - 1],
              QString::number(r) + QStringLiteral("||WX1|12 张三|2026-03-01|01 一号仓|LL-000001|M1 水龙头 [DN15]|2|"));
    // A Null specification still prints its brackets, with nothing between them.
    EXPECT_EQ(grid_->textMatrix(rowOf(grid_, QStringLiteral("LL-000003")), 7), QStringLiteral("M3 生料带 []"));
    EXPECT_EQ(grid_->textMatrix(rowOf(grid_, QStringLiteral("LL-000003")), 8), QStringLiteral("3.5"));
    // The last column is kept but hidden by a width of zero.
    EXPECT_EQ(grid_->colWidth(grid_->cols() - 1), 0);
    EXPECT_FALSE(w->Picture3->isVisible());
    EXPECT_FALSE(w->List1->isVisible());

    // Each member of the department once, shorter numbers first; no leaver, no one of 0202.
    QStringList staff;
    for (const auto& s : w->DepartmentStaff)
        staff << s.工号 + QLatin1Char(' ') + s.姓名;
    // Plain text order would give 101, 12, 9; comparing the length first gives 9, 12, 101.
    EXPECT_EQ(staff, (QStringList{"9 王小三", "12 张三", "101 李四"}));
}

TEST_F(RequisitionList, FiltersApplyOnlyInQueryMode) {
    // query picks the mode, byRecipient and byOrder tick the two filter boxes, and the texts go in
    // as typed. The recipient filter reads a number from the box: 12 张三 finds number 12, while 张三
    // alone finds no one.
    const struct {
        const char* name;
        bool query;
        bool byRecipient;
        QString recipient;
        bool byOrder;
        QString order;
        Set listed;
    } cases[] = {
        {"default mode ignores the boxes",
         false,
         true,
         "",
         true,
         "WX2",
         {"LL-000001", "LL-000003", "LL-000123", "XS-2026-000777"}},
        {"no filter: collected too",
         true,
         false,
         "",
         false,
         "",
         {"LL-000001", "LL-000002", "LL-000003", "LL-000123", "XS-2026-000777"}},
        {"picked recipient", true, true, "12 张三", false, "", {"LL-000001", "LL-000003"}},
        {"a name alone is taken as the number", true, true, "张三", false, "", {}},
        {"task order", true, false, "", true, "WX2", {"LL-000002", "LL-000003"}},
        {"both", true, true, "12 张三", true, "WX2", {"LL-000003"}},
        {"quote, semicolon and Chinese are plain text", true, false, "", true, "WX'3;维修", {"XS-2026-000777"}},
        {"a quote in the recipient box", true, true, "1' OR '1'='1", false, "", {}},
    };
    auto* w = openWindow();
    // One window serves all cases, so every option, tick and text is set again each time;
    // otherwise a case would inherit the filters of the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::setTicked((c.query ? w->Option1[1] : w->Option1[0]));
        testsupport::setTicked(w->Check1, c.byRecipient);
        testsupport::retypeText(w->Text1, c.recipient);
        testsupport::setTicked(w->Check2, c.byOrder);
        testsupport::retypeText(w->Text2, c.order);
        click(w, "Command3");
        EXPECT_EQ(listedSet(grid_), c.listed);
    }
    // The table holds eight requisitions before and after, so no typed quote or semicolon ran as a
    // statement.
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT count(*) FROM KC领用单")), QStringList{"8"});
}

TEST_F(RequisitionList, RecipientFilterWithAnEmptyBoxIsRefusedAndKeepsTheList) {
    auto* w = openWindow();
    const QStringList before = testsupport::gridRows(grid_);
    testsupport::setTicked(w->Option1[1]);
    testsupport::setTicked(w->Check1);
    // Two blanks count as an empty box.
    testsupport::retypeText(w->Text1, QStringLiteral("  "));
    w->List1->hide();
    messages.expect(QStringLiteral("领用人信息不全"));
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    EXPECT_EQ(messages.shown().last().buttons, platform::MsgButtons::Ok);
    // A refused query must leave every listed row as it was, not clear the grid.
    EXPECT_EQ(testsupport::gridRows(grid_), before);
}

TEST_F(RequisitionList, TypeAheadListsNamesContainingTheText) {
    auto* w = openWindow();
    // The text may stand anywhere in the name: 三 finds both 王小三 and 张三, listed in staff order.
    testsupport::type(w, "Text1", QStringLiteral("三"));
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_EQ(listTexts(w->List1), (QStringList{"9 王小三", "12 张三"}));

    // Without a match the list hides instead of standing empty; an empty box matches the whole
    // department again.
    testsupport::retypeText(w->Text1, QStringLiteral("三x"));
    EXPECT_FALSE(w->List1->isVisible());

    w->Text1->clear();
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_EQ(listTexts(w->List1), (QStringList{"9 王小三", "12 张三", "101 李四"}));

    // Picking an item fills the box and closes the list; the filter then uses its number.
    QListWidgetItem* item = w->List1->item(1);
    // Clicks the second entry, 12 张三, in the list's viewport, because the item's rectangle is
    // given in viewport coordinates.
    const QRect at = w->List1->visualItemRect(item);
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("12 张三"));
    EXPECT_FALSE(w->List1->isVisible());
    testsupport::setTicked(w->Option1[1]);
    testsupport::setTicked(w->Check1);
    click(w, "Command3");
    EXPECT_EQ(listedSet(grid_), (Set{"LL-000001", "LL-000003"}));
}

TEST_F(RequisitionList, TickingTogglesUncollectedRowsOnly) {
    auto* w = openWindow();
    // Query mode without filters also lists collected requisitions, which this test needs for
    // LL-000002.
    testsupport::setTicked(w->Option1[1]);
    click(w, "Command3");
    const int open = rowOf(grid_, QStringLiteral("LL-000001"));
    const int collected = rowOf(grid_, QStringLiteral("LL-000002"));
    // A click in column 7 ticks the row just as one in the tick column does, and the current cell
    // then moves to column 1, where the picture is.
    testsupport::clickCell(grid_, open, 7);
    EXPECT_TRUE(w->ticked(open));
    EXPECT_EQ(grid_->col(), 1);
    EXPECT_EQ(grid_->cellPicture(open, 1).toImage(), w->Image1[0]->pixmap().toImage());
    testsupport::clickCell(grid_, open, 2);
    EXPECT_FALSE(w->ticked(open));
    EXPECT_TRUE(grid_->cellPicture(open, 1).isNull());
    // Even a click on the tick column itself leaves a collected row unticked.
    testsupport::clickCell(grid_, collected, 1);
    EXPECT_FALSE(w->ticked(collected));

    // A new query drops the ticks; a header-only grid ignores clicks.
    tick(QStringLiteral("LL-000001"));
    click(w, "Command3");
    for (int r = 1; r < grid_->rows(); ++r)
        EXPECT_FALSE(w->ticked(r));
    testsupport::setTicked(w->Check2);
    testsupport::retypeText(w->Text2, QStringLiteral("无此单"));
    click(w, "Command3");
    // Only the title row is left, so the click below lands on row 0, which must neither take a
    // tick nor add a row.
    ASSERT_EQ(grid_->rows(), 1);
    testsupport::clickCell(grid_, 0, 3);
    EXPECT_EQ(grid_->rows(), 1);
}

TEST_F(RequisitionList, TheBuiltInSuperUserSeesNothing) {
    // Must come before the window opens, because the grid and the staff list are filled for the
    // user logged in at that moment.
    login({app::kSuperUserStaffNo, QStringLiteral("超级用户")});
    auto* w = openWindow();
    EXPECT_EQ(grid_->rows(), 1);
    EXPECT_TRUE(w->DepartmentStaff.isEmpty());
}

TEST_F(RequisitionList, KeepsItsSizeAndLaysTheGridOutOverTheBar) {
    auto* w = openWindow();
    EXPECT_EQ(w->size(), QSize(platform::Twips::toPixelsX(17415), platform::Twips::toPixelsY(8415)));
    // The size is changed from code, and the events are processed so that the layout has run
    // before positions are read.
    w->resize(w->width() + 150, w->height() + 90);
    QApplication::processEvents();
    const QRect g = grid_->geometry();
    // QRect::bottom() is the last pixel inside, so one more is the first row below the grid, where
    // the bar must start. The right edge is handled the same way, leaving a gap of 90 twips.
    EXPECT_EQ(g.bottom() + 1, w->Picture1->y());
    EXPECT_EQ(w->width() - g.right() - 1, platform::Twips::toPixelsX(90));
    // The button keeps its distance from the bar's right end, so it moves along when the window
    // widens.
    EXPECT_EQ(w->Picture1->width() - w->Command2->x(), platform::Twips::toPixelsX(1895));
    EXPECT_EQ(w->Picture3->x(), (g.width() - w->Picture3->width()) / 2);
}

TEST_F(RequisitionList, MenuCommandOpensTheSingleInstance) {
    // The menu entry does nothing until the commands are installed. The second click must bring
    // back the open window, not add another.
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("维修材料领用单查询"), QStringLiteral("frm维修材料领用单查询")),
              1);
}

}  // namespace

namespace {

// Runs on the demo data instead of the small fixture, so expected numbers here belong to that data
// and change with it. The user is logged in before the base set-up, as staff member 1003 of
// department 0201.
class DemoRequisitions : public testsupport::WindowTest {
protected:
    DemoRequisitions() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        login({QStringLiteral("1003"), QStringLiteral("王秀英"), QStringLiteral("0201"),
               QStringLiteral("翠湖花园管理处")});
        WindowTest::SetUp();
    }
};

// The demo office opens on its uncollected requisitions; the one whose
// recipient left the staff records and the other office's stay out.
TEST_F(DemoRequisitions, TheDemoOfficeSeesItsOpenRequisitions) {
    auto* w = open<repair::frm维修材料领用单查询>();
    EXPECT_EQ(listedSet(w->MSFlexGrid1), (Set{"LL-000002", "LL-000003", "LL-000005", "LL-000006", "LL-1234567"}));
    QStringList staff;
    for (const auto& s : w->DepartmentStaff)
        staff << s.工号;
    EXPECT_EQ(staff, (QStringList{"1003", "1004", "1009"}));
}

// Texts are whole whatever the headers' widths: a column takes its longest text.
TEST_F(DemoRequisitions, EveryTextFitsItsColumn) {
    auto* w = open<repair::frm维修材料领用单查询>();
    platform::FlexGrid* grid = w->MSFlexGrid1;
    // With the title row alone the loops below would check nothing and still pass.
    ASSERT_GT(grid->rows(), 1);
    const QFontMetrics metrics(grid->font());
    // Columns 0 and 1 hold the row number and the tick picture, and the last column has width
    // zero, so a text there could never fit; all three are left out.
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 2; c < grid->cols() - 1; ++c) {
            // Column widths are in twips and font widths in pixels. At 96 dots per inch a pixel is
            // 15 twips, so a text of 100 pixels needs a column of 1500.
            const double twips = metrics.horizontalAdvance(grid->textMatrix(r, c)) * grid->twipsPerPixelX();
            EXPECT_LE(twips, grid->colWidth(c)) << grid->textMatrix(r, c).toStdString();
        }
}

}  // namespace
