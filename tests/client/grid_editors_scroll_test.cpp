// Editors laid over the cells of a grid, in every window that floats one, on
// the demo database: once the grid has scrolled sideways and down (or its
// columns widened while typing), the editor lies over its own cell only, a
// click on another cell in view reaches the grid, and what is typed then
// lands in the cell clicked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/window_registry.h"
#include "client/manager_windows.h"
#include "db/query.h"
#include "equipment/approval/route_window.h"
#include "projects/confirmation/confirmation_labels.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "projects/transactions/transactions_labels.h"
#include "projects/transactions/transactions_window.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_list.h"
#include "repair/closing/closing_material.h"
#include "repair/visits/questionnaire.h"
#include "support/grid_mouse.h"
#include "support/scripted_messages.h"

namespace {

using platform::FlexGrid;
using testsupport::child;
using testsupport::settle;
using namespace projects::transactions_labels;

// What of `w` shows, in its parent's coordinates: empty when nothing does.
QRect ShownOf(const QWidget* w) {
    if (!w->isVisible())
        return {};
    if (w->mask().isEmpty())
        return w->geometry();
    return (w->mask().boundingRect() & w->rect()).translated(w->pos());
}

// Where cell (row, col) of `grid` lies in the coordinates of `host`.
QRect CellIn(const FlexGrid* grid, int row, int col, const QWidget* host) {
    const QRect r = grid->cellRect(row, col);
    return QRect(grid->mapTo(host, r.topLeft()), r.size());
}

// A mouse click on the cell where the user sees it: it reaches whatever lies
// there in the window, an editor over the cell included.
void ClickWhereTheCellIs(FlexGrid* grid, int row, int col) {
    const QRect r = grid->cellRect(row, col);
    ASSERT_FALSE(r.isEmpty());
    QWidget* top = grid->window();
    const QPoint at = grid->mapTo(top, r.center());
    QWidget* target = top->childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, at));
    QApplication::processEvents();
}

void ClickLabel(QWidget* w, projects::TransactionLabel label) {
    testsupport::click(w, app::LabelName(int(label)).toUtf8().constData());
    QApplication::processEvents();
}

// A click in the middle of what of `w` shows.
void ClickShown(QWidget* w) {
    const QRect shown = ShownOf(w);
    ASSERT_FALSE(shown.isEmpty()) << w->objectName().toStdString();
    QWidget* top = w->window();
    const QPoint at = w->parentWidget()->mapTo(top, shown.center());
    QWidget* target = top->childAt(at);
    ASSERT_EQ(target, w) << w->objectName().toStdString() << " is covered";
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, at));
    QApplication::processEvents();
}

class GridEditorsOnScroll : public testsupport::ManagerWindows {
public:
    // The transactions window with the project opened from its 事务处理 cell.
    QWidget* openProject(const QString& number) {
        QWidget* w = openMenu(QStringLiteral("事务处理"));
        testsupport::click(w, "Check1");  // every office's projects
        QApplication::processEvents();
        auto* list = child<FlexGrid>(w, "MSFlexGrid1");
        for (int r = 1; r < list->rows(); ++r)
            if (list->textMatrix(r, 2) == number) {
                testsupport::click(w, "MSFlexGrid1", r, 10);
                QApplication::processEvents();
                return w;
            }
        ADD_FAILURE() << "no project " << number.toStdString() << " in "
                      << testsupport::gridRows(list).join(u'\n').toStdString();
        return w;
    }

    // A plan of two new rows for TJ-01(2026)-00000201 (no contract): the
    // first of 20000.01, the second proposed with the rest, 52500.49.
    QWidget* twoRowPlan() {
        QWidget* w = openProject(QStringLiteral("TJ-01(2026)-00000201"));
        testsupport::click(w, "Option1(1)");
        ClickLabel(w, kNewPlan);
        auto* plan = child<FlexGrid>(w, "MSFlexGrid2");
        testsupport::click(w, "Command1(6)");
        testsupport::clickDay(w, "MonthView3", QDate(2026, 3, 20));
        testsupport::click(w, "MSFlexGrid2", 1, 3);
        testsupport::retype(w, "Text3", QStringLiteral("20000.01"));
        QTest::keyClick(child<QWidget>(w, "Text3"), Qt::Key_Return);
        ClickLabel(w, kSavePlan);
        ClickLabel(w, kNewPlan);
        EXPECT_EQ(plan->rows(), 3);
        testsupport::click(w, "MSFlexGrid2", 2, 1);
        testsupport::click(w, "Command1(6)");
        testsupport::clickDay(w, "MonthView3", QDate(2026, 4, 20));
        return w;
    }

public:
    using DemoMainWindow::logIn;
};

// A condition longer than its column scrolls the plan sideways; the amount of
// the second row clicked then takes what is typed and is stored, the
// condition stays as typed.
TEST_F(GridEditorsOnScroll, TheAmountClickedAfterScrollingTakesTheDigitsAndIsStored) {
    QWidget* w = twoRowPlan();
    auto* plan = child<FlexGrid>(w, "MSFlexGrid2");
    auto* editor = child<QLineEdit>(w, "Text3");
    testsupport::click(w, "MSFlexGrid2", 2, 2);
    const QString condition = QStringLiteral("付款条件").repeated(75);
    QApplication::clipboard()->setText(condition);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plan->textMatrix(2, 2), condition);

    // A click on the scroll bar's track, right of its handle.
    QScrollBar* across = plan->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    const QRect amount = CellIn(plan, 2, 3, editor->parentWidget());
    EXPECT_FALSE(ShownOf(editor).intersects(amount));

    ClickWhereTheCellIs(plan, 2, 3);
    EXPECT_EQ(plan->row(), 2);
    EXPECT_EQ(plan->col(), 3);
    testsupport::retypeText(editor, QStringLiteral("999"));
    ClickLabel(w, kSavePlan);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 付款条件, 付款金额 FROM 零星工程付款计划表 "
                                                 "WHERE 工程编号 = 'TJ-01(2026)-00000201' ORDER BY 付款日期")),
              QStringList({QStringLiteral("<null>|20000.01"), condition + QStringLiteral("|999")}));
}

// A long record name scrolls the records sideways; 记录人 clicked then takes
// the name typed and the record is stored with both.
TEST_F(GridEditorsOnScroll, TheRecorderClickedAfterScrollingIsStoredWithTheLongName) {
    QWidget* w = openProject(QStringLiteral("TJ-03(2026)-00000203"));
    ClickLabel(w, kRecordsTab);
    ClickLabel(w, kOtherSubTab);
    ClickLabel(w, kNewOtherRecord);
    auto* records = child<FlexGrid>(w, "MSFlexGrid6(3)");
    auto* editor = child<QLineEdit>(w, "Text10");
    const int row = records->rows() - 1;
    testsupport::click(w, "MSFlexGrid6(3)", row, 3);
    const QString name = QStringLiteral("外墙修补施工过程记录").repeated(20);
    testsupport::typeText(editor, name);
    QScrollBar* across = records->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();

    ClickWhereTheCellIs(records, row, 4);
    testsupport::typeText(editor, QStringLiteral("周工"));
    ClickLabel(w, kSaveOtherRecord);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 记录名称, 记录人 FROM 零星工程其他记录 "
                                                 "WHERE 工程编号 = 'TJ-03(2026)-00000203' AND 记录名称 <> N'施工日志' "
                                                 "AND 记录名称 <> N'整改通知'")),
              QStringList({name + QStringLiteral("|周工")}));
}

// A plan of two saved rows; the second row's amount is clicked, the scroll
// bar's right arrow, then ↑: what is typed into the amount next is the
// second row's, and the first row keeps its own.
TEST_F(GridEditorsOnScroll, TheAmountTypedAfterTheScrollBarAndAnArrowKeyIsStoredForItsOwnRow) {
    QWidget* w = twoRowPlan();
    auto* plan = child<FlexGrid>(w, "MSFlexGrid2");
    auto* editor = child<QLineEdit>(w, "Text3");
    const QString condition = QStringLiteral("按进度付款").repeated(30);  // wider than the plan's view
    testsupport::click(w, "MSFlexGrid2", 2, 2);
    testsupport::retypeText(editor, condition);
    testsupport::click(w, "MSFlexGrid2", 2, 3);
    testsupport::retypeText(editor, QStringLiteral("777"));
    QTest::keyClick(editor, Qt::Key_Return);
    ClickLabel(w, kSavePlan);
    const QString stored = QStringLiteral("SELECT 付款金额 FROM 零星工程付款计划表 "
                                          "WHERE 工程编号 = 'TJ-01(2026)-00000201' ORDER BY 付款日期");
    ASSERT_EQ(testsupport::rowsOf(stored), QStringList({QStringLiteral("20000.01"), QStringLiteral("777")}));
    ASSERT_EQ(plan->rows(), 3);

    plan->horizontalScrollBar()->setValue(0);
    testsupport::click(w, "MSFlexGrid2", 2, 3);
    ASSERT_TRUE(editor->isVisible());
    QScrollBar* across = plan->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    testsupport::clickScrollBar(across, QStyle::SC_ScrollBarAddLine);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QApplication::processEvents();
    ClickShown(editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("555"));
    ClickLabel(w, kSavePlan);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(testsupport::rowsOf(stored), QStringList({QStringLiteral("20000.01"), QStringLiteral("555")}));
}

// An editor laid by a window: the cell it was laid on, and the cell of the
// same kind that a user clicks next.
struct Laid {
    QWidget* window = nullptr;
    FlexGrid* grid = nullptr;
    QWidget* editor = nullptr;
    int row = 0;
    int col = 0;
    int nextRow = 0;
    int nextCol = 0;
    QString typed;                 // typed into the editor of the next cell; empty for a button
    QString stored;                // what the next cell then shows
    bool enter = false;            // the editor puts its text into the cell on Enter
    const char* commit = nullptr;  // the button that puts the text into the cell
    bool hides = false;            // the window puts its editors away as the grid scrolls

    // What the case types, into `typing`, and put into the cell as the window asks.
    void typeInto(QWidget* typing) const {
        testsupport::retypeText(typing, typed);
        if (enter)
            QTest::keyClick(typing, Qt::Key_Return);
        if (commit)
            testsupport::click(window, commit);
    }
};

struct EditorCase {
    const char* name;
    std::function<Laid(GridEditorsOnScroll&)> lay;
};

class EveryGridEditor : public GridEditorsOnScroll, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EveryGridEditor, StaysOnItsCellAndTheCellClickedTakesWhatIsTyped) {
    Laid l = GetParam().lay(*this);
    ASSERT_TRUE(l.grid && l.editor);
    ASSERT_TRUE(l.editor->isVisible());
    ASSERT_TRUE(l.nextRow >= l.row && l.nextCol >= l.col && (l.nextRow > l.row || l.nextCol > l.col))
        << "the next cell lies right of or below the first";
    QWidget* host = l.editor->parentWidget();
    ASSERT_TRUE(CellIn(l.grid, l.row, l.col, host).contains(ShownOf(l.editor)));
    const QString before = l.grid->textMatrix(l.row, l.col);
    // Where the user saw the editor, in the window's coordinates.
    QWidget* top = l.grid->window();
    const QPoint seen = host->mapTo(top, ShownOf(l.editor).center());

    // The next cell is made as wide and as tall as the view (in twips), so
    // that the grid scrolls both ways and the cell can be brought under the
    // place where the editor was seen.
    QWidget* view = l.grid->viewport();
    l.grid->setColWidth(l.nextCol, std::max(l.grid->colWidth(l.nextCol), view->width() * 15));
    l.grid->setRowHeight(l.nextRow, std::max(l.grid->rowHeight(l.nextRow), view->height() * 15));
    QApplication::processEvents();
    ASSERT_GT(l.grid->horizontalScrollBar()->maximum(), 0);
    ASSERT_GT(l.grid->verticalScrollBar()->maximum(), 0);

    // Sideways and down by the scroll bars' arrows, until the next cell lies
    // where the editor was seen (down only where it is in the same column).
    const auto nextCell = [&] {
        const QRect r = l.grid->cellRect(l.nextRow, l.nextCol);
        return QRect(l.grid->mapTo(top, r.topLeft()), r.size());
    };
    for (int step = 0; step < 100 && nextCell().left() > seen.x(); ++step)
        l.grid->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (int step = 0; step < 100 && nextCell().top() > seen.y(); ++step)
        l.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    const QRect shown = ShownOf(l.editor);
    EXPECT_TRUE(shown.isEmpty() || (!l.hides && CellIn(l.grid, l.row, l.col, host).contains(shown)))
        << "shown at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    ASSERT_TRUE(nextCell().contains(seen))
        << "the next cell does not lie where the editor was: seen at " << seen.x() << "," << seen.y() << ", cell at "
        << nextCell().x() << "," << nextCell().y() << " " << nextCell().width() << "x" << nextCell().height();
    ASSERT_TRUE(QRect(view->mapTo(top, QPoint(0, 0)), view->size()).contains(seen));

    // A click where the editor was seen: the cell now there is edited.
    QWidget* target = top->childAt(seen);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, seen));
    QApplication::processEvents();
    EXPECT_EQ(l.grid->row(), l.nextRow);
    EXPECT_EQ(l.grid->col(), l.nextCol);
    QWidget* typing = QApplication::focusWidget();
    if (!l.typed.isEmpty()) {
        ASSERT_NE(typing, nullptr);
        l.typeInto(typing);
        EXPECT_EQ(l.grid->textMatrix(l.nextRow, l.nextCol), l.stored);
        EXPECT_EQ(l.grid->textMatrix(l.row, l.col), before);
    }
    // The editors of the window that show lie over the next cell only.
    for (QWidget* editor : {l.editor, typing}) {
        if (!editor || editor == l.grid || editor->parentWidget() != host || ShownOf(editor).isEmpty())
            continue;
        EXPECT_TRUE(CellIn(l.grid, l.nextRow, l.nextCol, host).contains(ShownOf(editor)))
            << editor->objectName().toStdString();
    }
    EXPECT_TRUE(messages.done());
}

// Every cell's text, row by row.
QList<QStringList> TextsOf(const FlexGrid* grid) {
    QList<QStringList> texts;
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->cols(); ++c)
            row << grid->textMatrix(r, c);
        texts << row;
    }
    return texts;
}

// The user works the grid while the editor is open: its scroll bars' arrows
// and tracks, a column's edge, each arrow key and Tab, and the grid's own
// keys. The keys stay with the editor (or the window puts the editor away by
// its own rule, keeping what was typed); back in the editor, or in its cell
// clicked again where the editor went away, what is typed goes to the
// editor's own cell: no other row changes, nor a hidden column of its own.
TEST_P(EveryGridEditor, KeepsTheKeysAndItsCellWhileTheGridIsWorked) {
    Laid l = GetParam().lay(*this);
    ASSERT_TRUE(l.grid && l.editor);
    ASSERT_TRUE(l.editor->isVisible());
    // Another column and row made as wide and as tall as the view, so that the
    // grid scrolls both ways.
    QWidget* view = l.grid->viewport();
    l.grid->setColWidth(l.nextCol, std::max(l.grid->colWidth(l.nextCol), view->width() * 15));
    l.grid->setRowHeight(l.nextRow, std::max(l.grid->rowHeight(l.nextRow), view->height() * 15));
    QApplication::processEvents();
    QScrollBar* across = l.grid->horizontalScrollBar();
    QScrollBar* down = l.grid->verticalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    ASSERT_GT(down->maximum(), 0);
    if (l.hides && !l.typed.isEmpty()) {
        // Typed and not yet put in by the window's own key when the lines
        // scroll and the window puts the editor away: it stays in its cell.
        testsupport::retypeText(l.editor, l.typed);
        testsupport::clickScrollBar(down, QStyle::SC_ScrollBarAddLine);
        EXPECT_FALSE(l.editor->isVisible());
        EXPECT_EQ(l.grid->textMatrix(l.row, l.col), l.stored);
        testsupport::clickScrollBar(down, QStyle::SC_ScrollBarSubLine);
    }
    if (!l.typed.isEmpty() && !l.hides)
        ClickShown(l.editor);
    QWidget* keys = QApplication::focusWidget();
    const QList<QStringList> before = TextsOf(l.grid);

    const auto keptTheKeys = [&](const char* what) {
        if (l.editor->isVisible()) {
            EXPECT_EQ(QApplication::focusWidget(), keys) << what;
        } else {
            EXPECT_TRUE(l.hides) << what << ": the editor went away";
        }
    };
    // Out and back, so that the editor's cell is in view again.
    const std::pair<QScrollBar*, std::pair<QStyle::SubControl, QStyle::SubControl>> clicks[] = {
        {across, {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}},
        {across, {QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage}},
        {down, {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}},
    };
    for (const auto& [bar, there] : clicks) {
        const int at = bar->value();
        testsupport::clickScrollBar(bar, there.first);
        EXPECT_NE(bar->value(), at);
        keptTheKeys("a scroll bar clicked");
        testsupport::clickScrollBar(bar, there.second);
        keptTheKeys("a scroll bar clicked back");
    }
    testsupport::dragColumnEdge(l.grid, l.grid->horizontalHeader()->logicalIndexAt(2), 30);
    keptTheKeys("a column's edge dragged");
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab}) {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, key);
        QApplication::processEvents();
    }
    // The grid reached by Tab (as it is, in the end, in every window): its
    // keys move its current cell off the editor's while the editor is open.
    l.grid->setFocus(Qt::TabFocusReason);
    const QPoint current(l.grid->col(), l.grid->row());
    for (const auto& [there, back] : {std::pair(Qt::Key_Down, Qt::Key_Up), std::pair(Qt::Key_Right, Qt::Key_Left)}) {
        const QPoint at(l.grid->col(), l.grid->row());
        QTest::keyClick(l.grid, there);
        if (QPoint(l.grid->col(), l.grid->row()) == at)
            QTest::keyClick(l.grid, back);
        QApplication::processEvents();
    }
    ASSERT_NE(QPoint(l.grid->col(), l.grid->row()), current);
    for (int r = 0; r < l.grid->rows(); ++r)
        EXPECT_EQ(TextsOf(l.grid).value(r), before.value(r)) << "row " << r << " changed by the keys";

    if (l.typed.isEmpty()) {
        EXPECT_TRUE(messages.done());
        return;
    }
    // Back into the editor where it still lies on its cell, else on the cell.
    if (l.editor->isVisible() && !ShownOf(l.editor).isEmpty()) {
        ClickShown(l.editor);
    } else {
        l.grid->scrollTo(l.grid->model()->index(l.row, l.col));
        ClickWhereTheCellIs(l.grid, l.row, l.col);
    }
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    ASSERT_NE(typing, l.grid);
    l.typeInto(typing);
    EXPECT_EQ(l.grid->textMatrix(l.row, l.col), l.stored);
    const QList<QStringList> after = TextsOf(l.grid);
    for (int r = 0; r < l.grid->rows(); ++r) {
        if (r != l.row) {
            EXPECT_EQ(after.value(r), before.value(r)) << "row " << r;
            continue;
        }
        for (int c = 0; c < l.grid->cols(); ++c) {
            if (l.grid->colWidth(c) == 0) {
                EXPECT_EQ(after.value(r).value(c), before.value(r).value(c)) << "hidden column " << c;
            }
        }
    }
    EXPECT_TRUE(messages.done());
}

// A caption of the grid clicked while the user types: the editor keeps the
// keys and what is typed, nothing selected, so the rest typed follows it and
// the cell takes it all.
TEST_P(EveryGridEditor, ACaptionClickedLeavesTheEditorWhatIsTyped) {
    Laid l = GetParam().lay(*this);
    ASSERT_TRUE(l.grid && l.editor);
    if (l.typed.isEmpty())
        return;  // a button: nothing is typed into it
    if (!l.hides)
        ClickShown(l.editor);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys, l.grid);
    testsupport::retypeText(keys, l.typed.left(1));
    const int other = l.col == l.grid->fixedCols() ? l.col + 1 : l.grid->fixedCols();
    testsupport::clickColumnCaption(l.grid, other);
    testsupport::clickColumnCaption(l.grid, l.col);
    EXPECT_EQ(QApplication::focusWidget(), keys);
    if (auto* line = qobject_cast<QLineEdit*>(keys)) {
        EXPECT_FALSE(line->hasSelectedText());
    }
    testsupport::typeText(keys, l.typed.mid(1));
    if (l.enter)
        QTest::keyClick(keys, Qt::Key_Return);
    if (l.commit)
        testsupport::click(l.window, l.commit);
    EXPECT_EQ(l.grid->textMatrix(l.row, l.col), l.stored);
    EXPECT_TRUE(messages.done());
}

Laid PlanCondition(GridEditorsOnScroll& t);
Laid OtherRecordName(GridEditorsOnScroll& t);
Laid ChannelName(GridEditorsOnScroll& t);
Laid LabourRemark(GridEditorsOnScroll& t);
Laid MaterialQuantity(GridEditorsOnScroll& t);
Laid VisitFreeAnswer(GridEditorsOnScroll& t);
Laid PlanDateButton(GridEditorsOnScroll& t);
Laid LabourRate(GridEditorsOnScroll& t);
Laid RouteDepartmentButton(GridEditorsOnScroll& t);
Laid LabourHours(GridEditorsOnScroll& t);
Laid LedgerUnit(GridEditorsOnScroll& t);
Laid SheetRatio(GridEditorsOnScroll& t);

// clang-format off
const EditorCase kEditorCases[] = {
    {"付款计划", PlanCondition},
    {"其他记录", OtherRecordName},
    {"资金渠道", ChannelName},
    {"销单人工费", LabourRemark},
    {"销单材料", MaterialQuantity},
    {"回访问卷", VisitFreeAnswer},
    {"付款日期按钮", PlanDateButton},
    {"工时单价", LabourRate},
    {"审批流程部门按钮", RouteDepartmentButton},
    {"销单工时", LabourHours},
    {"应收台账", LedgerUnit},
    {"确认单资金比例", SheetRatio},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Windows, EveryGridEditor, ::testing::ValuesIn(kEditorCases),
                         [](const ::testing::TestParamInfo<EditorCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

Laid PlanCondition(GridEditorsOnScroll& t) {
    QWidget* w = t.twoRowPlan();
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    return {w, child<FlexGrid>(w, "MSFlexGrid2"), child<QWidget>(w, "Text3"), 1, 2, 2, 3, "999", "999"};
}

// The button at the right end of the first row's date, then the second
// row's date.
Laid PlanDateButton(GridEditorsOnScroll& t) {
    QWidget* w = t.twoRowPlan();
    testsupport::click(w, "MSFlexGrid2", 1, 1);
    return {w, child<FlexGrid>(w, "MSFlexGrid2"), child<QWidget>(w, "Command1(6)"), 1, 1, 2, 1, {}, {}};
}

// A new record's name, then its 记录人 (the only row that takes typing).
Laid OtherRecordName(GridEditorsOnScroll& t) {
    QWidget* w = t.openProject(QStringLiteral("TJ-03(2026)-00000203"));
    ClickLabel(w, kRecordsTab);
    ClickLabel(w, kOtherSubTab);
    ClickLabel(w, kNewOtherRecord);
    auto* records = child<FlexGrid>(w, "MSFlexGrid6(3)");
    const int row = records->rows() - 1;
    testsupport::click(w, "MSFlexGrid6(3)", row, 3);
    return {w, records, child<QWidget>(w, "Text10"), row, 3, row, 4, "周工", "周工"};
}

// A channel's name, then the next channel's, stored by 修改.
Laid ChannelName(GridEditorsOnScroll& t) {
    QWidget* w = t.openMenu(QStringLiteral("工程项目资金渠道设置"));
    auto* channels = child<FlexGrid>(w, "MSFlexGrid1");
    EXPECT_GE(channels->rows(), 3);
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    Laid l{w, channels, child<QWidget>(w, "Text1"), 1, 1, 2, 1, "维修基金专项", "维修基金专项"};
    l.commit = "Command2";
    return l;
}

// A column of 00000016's lines in the closing window, shown by `button`: the
// cell of line 1 laid with `editor`, then the cell of line `next`. The panels
// put their editors away as the lines scroll.
Laid ClosingLine(GridEditorsOnScroll& t, const char* button, const char* grid, const char* editor, int col, int next,
                 const QString& typed) {
    QWidget* w = t.openMenu(QStringLiteral("维修任务单销单"));
    auto* list = child<FlexGrid>(w, "MSFlexGrid1");
    const int row = repair::FindClosingRow(*list, QStringLiteral("00000016"));
    EXPECT_GT(row, 0) << testsupport::gridRows(list).join(u'\n').toStdString();
    testsupport::doubleClickCell(list, row, 1);
    testsupport::click(w, button);
    QApplication::processEvents();
    auto* lines = child<FlexGrid>(w, grid);
    EXPECT_GT(lines->rows(), next);
    testsupport::click(w, grid, 1, col);
    Laid l{w, lines, child<QWidget>(w, editor), 1, col, next, col, typed, typed};
    l.hides = true;
    return l;
}

// The remark of the first labour line, then the second's, put in as typed.
Laid LabourRemark(GridEditorsOnScroll& t) {
    return ClosingLine(t, "Command14", "MSFlexGrid2", "Text5", repair::kLabourRemark, 2, QStringLiteral("阳台"));
}

// The hours of the first labour line, then the second's, put in by Enter.
Laid LabourHours(GridEditorsOnScroll& t) {
    Laid l = ClosingLine(t, "Command14", "MSFlexGrid2", "Text5", repair::kLabourHours, 2, QStringLiteral("3"));
    l.enter = true;
    return l;
}

// The quantity of the tap from stock, then of the customer's own hose, put
// in by Enter.
Laid MaterialQuantity(GridEditorsOnScroll& t) {
    Laid l = ClosingLine(t, "Command13", "MSFlexGrid3", "Text6", repair::kMatQuantity, 3, QStringLiteral("3"));
    l.enter = true;
    return l;
}

// The free answers to the last two questions of a return visit, the last
// added for the purpose.
Laid VisitFreeAnswer(GridEditorsOnScroll& t) {
    EXPECT_TRUE(
        db::execute(QStringLiteral("INSERT INTO PG回访内容 (ID, 内容, 说明) VALUES (5, N'小区服务建议', NULL)")).ok());
    t.logIn({"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"});
    QWidget* w = t.openMenu(QStringLiteral("维修任务单回访"));
    auto* list = child<FlexGrid>(w, "MSFlexGrid1");
    EXPECT_GT(list->rows(), 1);
    testsupport::clickCell(list, 1, 1);
    testsupport::doubleClickCell(list, 1, 1);
    testsupport::click(w, "Command5");
    auto* questions = child<FlexGrid>(w, "MSFlexGrid2");
    const int last = questions->rows() - 1;
    testsupport::click(w, "MSFlexGrid2", last - 1, repair::kQuestionAnswer);
    return {
        w,      questions, child<QWidget>(w, "Text5"), last - 1, repair::kQuestionAnswer, last, repair::kQuestionAnswer,
        "很好", "很好"};
}

// Office 01's rate that has ended, then the one in force, put in by Enter.
Laid LabourRate(GridEditorsOnScroll& t) {
    QWidget* w = t.openMenu(QStringLiteral("工时收费标准设置"));
    testsupport::click(w, "Check1");  // ended rates too
    testsupport::clickNode(w, "TreeView1", QStringLiteral("01G"));
    auto* rates = child<FlexGrid>(w, "MSFlexGrid1");
    EXPECT_EQ(rates->rows(), 3);
    testsupport::click(w, "MSFlexGrid1", 1, 1);
    Laid l{w, rates, child<QWidget>(w, "Text1"), 1, 1, 2, 1, "50", "50"};
    l.enter = true;
    return l;
}

// The drop button of the department of 翠湖花园管理处's first approval step,
// then of the blank row for a step to add.
Laid RouteDepartmentButton(GridEditorsOnScroll& t) {
    t.logIn({"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"});
    QWidget* w = t.openMenu(QStringLiteral("养护计划审批流程设置"));
    const QStringList departments = testsupport::listTexts(child<QListWidget>(w, "List1"));
    const auto planning = std::find_if(departments.begin(), departments.end(),
                                       [](const QString& d) { return d.startsWith(QStringLiteral("0201 ")); });
    EXPECT_NE(planning, departments.end()) << departments.join(u'\n').toStdString();
    if (planning != departments.end())
        testsupport::clickItem(w, "List1", *planning);
    auto* steps = child<FlexGrid>(w, "MSFlexGrid1");
    EXPECT_GE(steps->rows(), 3);
    testsupport::click(w, "MSFlexGrid1", 1, equipment::kRouteDepartment);
    return {w,  steps, child<QWidget>(w, "Command6"), 1, equipment::kRouteDepartment, 2, equipment::kRouteDepartment,
            {}, {}};
}

// The counterparty of the ledger's first channel, then of the second (a
// channel of the project's second sheet taken off its account for the purpose).
Laid LedgerUnit(GridEditorsOnScroll& t) {
    EXPECT_TRUE(db::execute(QStringLiteral("UPDATE 零星工程资金 SET 对应科目 = NULL, 科目名称 = NULL"
                                           " WHERE 确认单编号 = 'QR-2026-00000202' AND 资金 = N'物业公司承担'"))
                    .ok());
    QWidget* w = t.openProject(QStringLiteral("TJ-01(2026)-00000201"));
    auto* ledger = child<FlexGrid>(w, "MSFlexGrid3");
    EXPECT_GE(ledger->rows(), 3) << testsupport::gridRows(ledger).join(u'\n').toStdString();
    testsupport::click(w, "MSFlexGrid3", 1, 2);
    return {w, ledger, child<QWidget>(w, "Text15"), 1, 2, 2, 2, "物业公司", "物业公司"};
}

// The ratio of the first funding line of a new sheet, then of the second.
Laid SheetRatio(GridEditorsOnScroll& t) {
    using namespace projects::confirmation_labels;
    QWidget* w = t.openMenu(QStringLiteral("项目确认"));
    const auto clickLabel = [&](int index) {
        testsupport::click(w, projects::ConfirmationLabelName(index).toUtf8().constData());
        QApplication::processEvents();
    };
    if (!child<QWidget>(w, "Picture13")->isVisible())
        testsupport::click(w, "Command7");
    testsupport::clickItem(w, "List4", QStringLiteral("土建维修"));
    QApplication::processEvents();
    clickLabel(kAwaitingItem);
    auto* awaiting = child<FlexGrid>(w, "MSFlexGrid1");
    int row = 0;
    for (int r = 1; r < awaiting->rows(); ++r)
        if (awaiting->textMatrix(r, 2) == QStringLiteral("TJ-01(2026)-00000101"))
            row = r;
    EXPECT_GT(row, 0) << testsupport::gridRows(awaiting).join(u'\n').toStdString();
    testsupport::doubleClick(w, "MSFlexGrid1", row, 3);
    QApplication::processEvents();
    // A line with its channel picked, and a new one after it.
    testsupport::click(w, "Command1(0)");
    testsupport::click(w, "Command3");
    testsupport::clickItem(w, "List2", QStringLiteral("业主自筹"));
    testsupport::click(w, "Command1(0)");
    auto* lines = child<FlexGrid>(w, "MSFlexGrid6");
    EXPECT_EQ(lines->rows(), 3);
    testsupport::click(w, "MSFlexGrid6", 1, 3);
    return {w, lines, child<QWidget>(w, "Text3"), 1, 3, 2, 3, "40", "40"};
}

}  // namespace
