// The lists of the repair windows on the demo company: every text shows whole,
// none wider than its column in the grid's own font.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>

#include "db/query.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/charges/requisition_window.h"
#include "repair/closing/closing_window.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/reception/reception_window.h"
#include "repair/statistics/count_chart_window.h"
#include "repair/statistics/statistics_window.h"
#include "repair/visits/completion_confirmation_window.h"
#include "repair/visits/questionnaire.h"
#include "repair/visits/return_visit_window.h"
#include "support/captions_in_view.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace {

using testsupport::click;
using testsupport::retype;

// Each test starts as the receptionist, because SetUp logs this user in. A test that needs one of
// the other two calls login again before it opens the window concerned.
const QStringList kReceptionist{"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"};
const QStringList kDispatcher{"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"};
const QStringList kManager{"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"};

// Runs the windows on the demo data and gathers the checks the tests share. The static helpers
// return void because gtest's ASSERT macros need that. A failed ASSERT in a helper ends only the
// helper, and the test itself runs on.
class DemoTexts : public testsupport::WindowTest {
protected:
    DemoTexts() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        // The user is set before the base class prepares itself, and the clock after it, so a test
        // body finds both in place.
        login(kReceptionist);
        WindowTest::SetUp();
        clock.set(QDateTime::currentDateTime());  // the demo's dates follow the real day
    }

    // Each named grid of `window` lists something, and every text of it is whole.
    static void expectWhole(QWidget* window, std::initializer_list<const char*> grids) {
        // Asking for at least one row below the fixed ones matters: an empty grid has no text to
        // cut and would pass the last check without proving anything.
        for (const char* name : grids) {
            const platform::FlexGrid* g = child<platform::FlexGrid>(window, name);
            ASSERT_NE(g, nullptr) << name;
            EXPECT_TRUE(g->isVisible()) << name;
            EXPECT_GT(g->rows(), g->fixedRows()) << name << " lists nothing";
            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print the texts that are cut.
            EXPECT_EQ(testsupport::cutTexts(g), QStringList()) << name;
        }
    }
    // Double-clicks the row of `grid` whose column `col` reads `text`, scrolled into sight first.
    static void openRowOf(platform::FlexGrid* grid, int col, const QString& text) {
        // The search starts below the fixed rows, so a caption that happens to equal the text is
        // not taken for a row. The first match wins; later rows with the same text are not
        // reached.
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (grid->textMatrix(r, col) == text) {
                // Mouse events go to a place on the screen, so the row must be scrolled into view
                // before it can be hit.
                grid->setTopRow(r);
                testsupport::clickCell(grid, r, col);
                testsupport::doubleClickCell(grid, r, col);
                return;
            }
        // Reached only when no row matched. The failure is recorded but does not stop the test, so
        // failures that follow it may merely be its consequence.
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    // Each named grid of `window` shows its captions whole over the part of
    // their columns in view.
    static void expectCaptionsInView(QWidget* window, std::initializer_list<const char*> grids) {
        for (const char* name : grids) {
            platform::FlexGrid* g = child<platform::FlexGrid>(window, name);
            ASSERT_NE(g, nullptr) << name;
            EXPECT_TRUE(g->isVisible()) << name;
            EXPECT_EQ(testsupport::captionsOutOfView(*g), QStringList()) << name;
        }
    }
    // The return-visit window with the questionnaire of the last order listed since 2020.
    repair::frm报修回访* openQuestionnaire() {
        // Lists the orders from the early start date, opens the last of them and then presses the
        // button that brings up its questions. The steps build on each other: without the list
        // there is no row to open.
        auto* w = open<repair::frm报修回访>();
        click(w, "Option3");
        retype(w, "DTPicker1(0)", "2020-01-01");
        click(w, "Command1");
        // rows() counts the fixed rows too, so with 5 rows the last index is 4. With one fixed row
        // and an empty list the index is 0, the caption row, which openRowOf skips and reports as
        // not found.
        const int last = w->MSFlexGrid1->rows() - 1;
        // The row is found again by its text in column 1, so this reaches the last row only while
        // that text is unique in the list.
        openRowOf(w->MSFlexGrid1, 1, w->MSFlexGrid1->textMatrix(last, 1));
        click(w, "Command5");
        return w;
    }
    static void tickAll(platform::KeyedTree* tree) {
        for (const QString& area : tree->childKeys())
            testsupport::tickNode(tree, area);
    }
};

TEST_F(DemoTexts, ReceptionListVisitPanelAndWorkerLoad) {
    auto* w = open<repair::frm报修接待>();
    for (const char* box : {"Check1", "Check3"})
        testsupport::setTicked(child<QCheckBox>(w, box), true);
    click(w, "Option2");
    click(w, "Command2");
    expectWhole(w, {"MSFlexGrid1"});
    // The order is named by its number, not by its row, so the test does not depend on where the
    // list places it. The grids checked below are filled by the steps that follow, hence a check
    // after each step.
    openRowOf(w->MSFlexGrid1, 2, "00000006");
    click(w, "Command17");
    expectWhole(w, {"MSFlexGrid4"});
    click(w, "Command5");
    expectWhole(w, {"MSFlexGrid2"});
    testsupport::doubleClick(w, "MSFlexGrid2", 1, 1);
    expectWhole(w, {"MSFlexGrid3"});
}

TEST_F(DemoTexts, ReturnVisitListAndQuestionnaire) {
    auto* w = openQuestionnaire();
    expectWhole(w, {"MSFlexGrid1"});
    // Every text a user reads is whole; an opinion cell's placeholder, drawn
    // in the window's own colour, is not seen (the column gives way to 指导).
    const platform::FlexGrid* q = w->MSFlexGrid2;
    ASSERT_TRUE(q->isVisible());
    EXPECT_GT(q->rows(), q->fixedRows());
    // The same colour as the background makes a text invisible, so this colour tells a hidden
    // placeholder from a text that is really cut.
    const QColor unseen = QApplication::palette().color(QPalette::Window);
    QStringList cut;
    // Each entry starts with the cell's row and column before a colon: "3,2:..." gives row 3 and
    // column 2, which are then used to look up the colour of that cell.
    for (const QString& text : testsupport::cutTexts(q)) {
        const QStringList at = text.section(u':', 0, 0).split(u',');
        if (q->cellForeColor(at[0].toInt(), at[1].toInt()) != unseen)
            cut << text;
    }
    EXPECT_EQ(cut, QStringList());
}

TEST_F(DemoTexts, TheGuidanceStandsInViewBesideItsQuestion) {
    auto* w = openQuestionnaire();
    platform::FlexGrid* q = w->MSFlexGrid2;
    ASSERT_TRUE(q->isVisible());
    const QRect view = q->viewport()->geometry();
    QStringList guides;
    for (int r = 1; r < q->rows(); ++r) {
        const QString guide = q->textMatrix(r, repair::kQuestionGuide);
        // Rows without guidance have nothing to measure, and guidance repeated on several rows is
        // measured only at its first one.
        if (guide.isEmpty() || guides.contains(guide))
            continue;
        guides << guide;
        const QRect cell = q->cellRect(r, repair::kQuestionGuide);
        // QRect::right() is the last pixel inside the rectangle, so equal values still count as in
        // view. The width is checked as well, since a cell may end in view and yet be too narrow
        // for its text.
        EXPECT_LE(cell.right(), view.right()) << guide.toStdString() << " lies past the grid's edge";
        EXPECT_GE(cell.width(), q->pixelsToShow(guide)) << guide.toStdString();
    }
    // The loop would pass on a grid without any guidance. These two known texts prove that it had
    // something to measure.
    EXPECT_TRUE(guides.contains(QStringLiteral("以预约时间为准，前后15分钟内为准时")))
        << guides.join(u'|').toStdString();
    EXPECT_TRUE(guides.contains(QStringLiteral("如实记录业主原话"))) << guides.join(u'|').toStdString();
    expectCaptionsInView(w, {"MSFlexGrid2"});
}

TEST_F(DemoTexts, CompletionConfirmationListAndDetail) {
    auto* w = open<repair::frm维修服务任务单确认>();
    expectWhole(w, {"MSFlexGrid1"});
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 1);
    expectWhole(w, {"MSFlexGrid2"});
}

TEST_F(DemoTexts, TheCompletionDetailShowsEveryCaptionOfItsVisitGrid) {
    auto* w = open<repair::frm维修服务任务单确认>();
    testsupport::doubleClick(w, "MSFlexGrid1", 1, 1);
    expectCaptionsInView(w, {"MSFlexGrid2"});
}

// Reports as long as the column holds: the lists widen their report column
// past their edge, and its caption still heads the reports in view.
TEST_F(DemoTexts, ALongReportKeepsItsCaptionOverTheReportsInView) {
    // There is no WHERE clause, so each order gets a report of 300 characters. This comes before
    // the windows are opened, so that their lists read the long texts.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG派工单 SET 报修内容 = ?"), {QString(300, u'漏')}));
    auto* reception = open<repair::frm报修接待>();
    for (const char* box : {"Check1", "Check3"})
        testsupport::setTicked(child<QCheckBox>(reception, box), true);
    click(reception, "Option2");
    click(reception, "Command2");
    // The reception window needs its boxes and buttons before it lists orders; the other two are
    // checked straight after opening. All three call their list MSFlexGrid1, so the trace below
    // has to name the window.
    QWidget* lists[] = {reception, open<repair::frm报修销单>(), open<repair::frm维修服务任务单确认>()};
    for (QWidget* w : lists) {
        SCOPED_TRACE(w->objectName().toStdString());
        platform::FlexGrid* g = child<platform::FlexGrid>(w, "MSFlexGrid1");
        ASSERT_GT(g->rows(), g->fixedRows()) << "lists nothing";
        // The column is found by its caption rather than by a fixed index. A value still at -1
        // means that no column bears the caption, and the test stops before using it as an index.
        int report = -1;
        for (int c = 0; c < g->cols(); ++c)
            if (g->textMatrix(0, c) == QStringLiteral("报修内容"))
                report = c;
        ASSERT_GE(report, 0);
        // Guards the premise: only a column wider than the viewport must run past an edge however
        // the grid is scrolled. With a narrower one the caption check would prove nothing.
        ASSERT_GT(g->cellRect(0, report).width(), g->viewport()->width()) << "the report column holds the report";
        expectCaptionsInView(w, {"MSFlexGrid1"});
    }
}

TEST_F(DemoTexts, CentreClosingAndRequisitionLists) {
    expectWhole(open<repair::frm报修销单>(), {"MSFlexGrid1"});
    expectWhole(open<repair::frm维修材料领用单查询>(), {"MSFlexGrid1"});
    // The first two windows are opened as the receptionist; the switch has to come before the
    // centre window is opened, so that it opens for the dispatcher.
    login(kDispatcher);
    expectWhole(open<repair::frm报修派工>(), {"MSFlexGrid1"});
}

TEST_F(DemoTexts, ContactSheetsAndStatistics) {
    login(kManager);
    auto* sheets = open<repair::frm维修工作联系单处理>();
    for (const QString& area : testsupport::listTexts(sheets->List1))
        testsupport::tickItem(sheets->List1, area);
    click(sheets, "Command4");
    expectWhole(sheets, {"MSFlexGrid1"});

    auto* table = open<repair::frm维修统计>();
    testsupport::retype(table, "Text1(0)", "2020-01-01");
    // The start date and the ticks go in before Command4 is pressed, because the grid is checked
    // right after that click.
    tickAll(table->TreeView1);
    click(table, "Command4");
    expectWhole(table, {"MSFlexGrid1"});

    auto* counts = open<repair::frm维修统计直方图>();
    testsupport::retype(counts, "Text1(0)", "2020-01-01");
    tickAll(counts->TreeView1);
    click(counts, "Command4");
    expectWhole(counts, {"MSFlexGrid1"});
}

}  // namespace
