// The lists of the project windows on the demo company, read in the grids'
// own fonts: every text shows whole in its column and the last column lies
// in view.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "app/label_array.h"
#include "projects/application/application_labels.h"
#include "projects/application/application_window.h"
#include "projects/approval/approval_labels.h"
#include "projects/approval/approval_window.h"
#include "projects/category_settings/category_window.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/funding_settings/channel_accounts_window.h"
#include "projects/funding_settings/channel_window.h"
#include "support/window_test.h"

namespace {

using testsupport::click;
using testsupport::cutTexts;

// What the user cannot read of `grid`: the cells whose texts its columns
// cut, and its last shown column when it lies beyond the grid's right edge.
QStringList unreadable(const platform::FlexGrid* grid) {
    QStringList out = cutTexts(grid);
    // Columns of width 0 take no room, so the search steps back over them to the last one that
    // shows. It stops at column 0, so the index never drops below it.
    int last = grid->cols() - 1;
    while (last > 0 && grid->columnWidth(last) == 0)
        --last;
    // Positions count from the viewport's left edge, so position plus width is the column's right
    // edge. A column at 700 that is 120 wide ends at 820 and is reported in a viewport of 800; one
    // ending exactly at 800 passes.
    if (grid->columnViewportPosition(last) + grid->columnWidth(last) > grid->viewport()->width())
        out << QStringLiteral("column %1 out of view").arg(last);
    return out;
}

class ProjectListsOnDemo : public testsupport::WindowTest {
protected:
    ProjectListsOnDemo() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
        // Whether a last column lies in view depends on the room a grid gets, so the tests measure
        // at one fixed size.
        main->resize(1280, 800);
    }
    // Every grid of `w` that shows, with what of it cannot be read.
    static QStringList shownGrids(QWidget* w, const QString& where) {
        QStringList out;
        // The search goes through nested panels too, and grids on hidden panels are skipped. A
        // caller must therefore bring up the list it means first and call again after each switch.
        for (platform::FlexGrid* g : w->findChildren<platform::FlexGrid*>())
            if (g->isVisible())
                for (const QString& problem : unreadable(g))
                    out << where + QLatin1Char(' ') + g->objectName() + QStringLiteral(": ") + problem;
        return out;
    }
    static void clickLabel(QWidget* w, int index) {
        click(w, app::LabelName(index).toUtf8().constData());
        // Events still queued by the click are handled here, so that the grids are measured after
        // the switch and not in the middle of it.
        QApplication::processEvents();
    }
};

TEST_F(ProjectListsOnDemo, ApprovalListsAndTheStatusOfAProjectShowEveryTextWhole) {
    using enum projects::ApprovalLabel;
    auto* w = open<projects::frm工程立项审批>();
    QStringList problems = shownGrids(w, QStringLiteral("pending"));
    clickLabel(w, int(DecidedNav));
    problems << shownGrids(w, QStringLiteral("decided"));
    // Row 1 is clicked next, so the decided list must have a row beyond row 0.
    ASSERT_GT(grid(w, "MSFlexGrid3")->rows(), 1);
    click(w, "MSFlexGrid3", 1, 9);
    clickLabel(w, int(OtherApprovals));
    // A hidden panel would yield no problems at all and the check below would pass without
    // measuring anything.
    ASSERT_TRUE(child<QWidget>(w, "Picture9")->isVisible());
    problems << shownGrids(child<QWidget>(w, "Picture9"), QStringLiteral("status"));
    EXPECT_EQ(problems, QStringList());
    // The opinion takes the width the other columns leave.
    const platform::FlexGrid* status = grid(w, "MSFlexGrid6");
    // The check for unreadable columns sets only an upper limit; this sets a lower one. In a
    // viewport of 1000, column 4 must end beyond 900.
    EXPECT_GT(status->columnViewportPosition(4) + status->columnWidth(4), status->viewport()->width() * 9 / 10);
}

TEST_F(ProjectListsOnDemo, ApplicationListsShowEveryTextWhole) {
    using enum projects::ApplicationLabel;
    auto* w = open<projects::frm工程项目立项申请>();
    QStringList problems;
    // An empty text with MatchContains matches every item, so each office is visited. The item
    // pointers are fetched once and read again after the clicks, so the items must outlive the
    // whole loop.
    for (QListWidgetItem* office : child<QListWidget>(w, "List4")->findItems(QString(), Qt::MatchContains)) {
        click(w, "Command1(5)");
        testsupport::clickItem(w, "List4", office->text());
        for (const projects::ApplicationLabel nav :
             {NewNav, UnderApprovalNav, InProgressNav, CompletedNav, NotApprovedNav}) {
            clickLabel(w, int(nav));
            problems << shownGrids(w, office->text());
        }
    }
    // Problems are gathered over all offices and lists and compared once, so a failure shows every
    // cut text together instead of stopping at the first.
    EXPECT_EQ(problems, QStringList());
}

TEST_F(ProjectListsOnDemo, ConfirmationListsSheetsAndApplicationShowEveryTextWhole) {
    using namespace projects::confirmation_labels;
    auto* w = open<projects::frm工程确认>();
    QStringList problems;
    for (QListWidgetItem* category : child<QListWidget>(w, "List4")->findItems(QString(), Qt::MatchContains)) {
        click(w, "Command7");
        testsupport::clickItem(w, "List4", category->text());
        // Each category is taken through the four states, since every list has its own rows to
        // measure.
        for (const projects::ConfirmationLabel item :
             {kAwaitingItem, kConfirmingItem, kConfirmedItem, kNotConfirmedItem}) {
            clickLabel(w, item);
            problems << shownGrids(w, category->text());
        }
    }
    // A confirmed sheet with its funding lines, and the application it came from.
    click(w, "Command7");
    // The category is fixed here because the steps below need one with a confirmed project in the
    // demo data.
    testsupport::clickItem(w, "List4", QStringLiteral("土建维修"));
    clickLabel(w, kConfirmedItem);
    ASSERT_GT(grid(w, "MSFlexGrid3")->rows(), 1);
    testsupport::doubleClick(w, "MSFlexGrid3", 1, 3);
    // Without funding lines the sheet's grid would have nothing to cut, and the check of the sheet
    // would prove little.
    ASSERT_GT(grid(w, "MSFlexGrid6")->rows(), 1);
    problems << shownGrids(child<QWidget>(w, "Picture3"), QStringLiteral("sheet"));
    clickLabel(w, kSheetApplication);
    // Only the grids inside Picture14 are measured, so the problems of the application are not
    // mixed with those of the sheet.
    problems << shownGrids(child<QWidget>(w, "Picture14"), QStringLiteral("application"));
    EXPECT_EQ(problems, QStringList());
}

TEST_F(ProjectListsOnDemo, CategoryAndFundingSettingsShowEveryTextWhole) {
    QStringList problems;
    auto* categories = open<projects::frm工程项目类别及审批环节设置>();
    for (const QString& category : testsupport::comboTexts(child<QComboBox>(categories, "Combo1"))) {
        testsupport::choose(categories, "Combo1", category);
        problems << shownGrids(categories, category);
    }
    problems << shownGrids(open<projects::frm工程项目资金渠道设置>(), QStringLiteral("channels"));
    auto* accounts = open<projects::frm零星工程资金渠道对应预算科目设置>();
    // Every department is paired with every category: 3 departments and 4 categories would give 12
    // checks, each labelled "department/category".
    for (const QString& department : testsupport::comboTexts(child<QComboBox>(accounts, "Combo1")))
        for (const QString& category : testsupport::comboTexts(child<QComboBox>(accounts, "Combo2"))) {
            testsupport::choose(accounts, "Combo1", department);
            testsupport::choose(accounts, "Combo2", category);
            problems << shownGrids(accounts, department + QLatin1Char('/') + category);
        }
    EXPECT_EQ(problems, QStringList());
}

}  // namespace
