#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <tuple>

#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "support/grid_mouse.h"

namespace {

using platform::CellSpan;
using platform::EditorClip;
using platform::EditorFit;
using platform::FlexGrid;
using platform::GridEditors;

// A window holding a panel that holds the grid, as a floating panel does:
// the editors are children of the panel, so their places are in its
// coordinates, not the window's or the grid's. Each editor is made before
// the grid, so only raising it brings it above the grid.
struct Panel {
    QWidget window;
    QFrame* panel = new QFrame(&window);
    QLineEdit* editor = new QLineEdit(panel);
    QLineEdit* button = new QLineEdit(panel);
    QLineEdit* other = new QLineEdit(panel);
    FlexGrid* grid = new FlexGrid(panel);

    Panel() {
        window.resize(500, 400);
        panel->setGeometry(15, 25, 460, 360);
        grid->setGeometry(20, 30, 400, 240);
        grid->setRows(100);
        grid->setCols(4);
        for (int r = 0; r < grid->rows(); ++r)
            grid->setRowTexts(r, {QString::number(r), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        for (QWidget* w : {editor, button, other})
            w->hide();
        button->setFixedSize(18, 12);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QRect cellInPanel(int row, int col) const {
        const QRect r = grid->cellRect(row, col);
        return QRect(grid->mapTo(panel, r.topLeft()), r.size());
    }
};

TEST(GridEditors, LaysTheEditorOnACellScrolledIntoViewAboveTheGrid) {
    const struct {
        EditorFit fit;
        bool focus;
        const char* name;
    } cases[] = {{EditorFit::Cell, true, "cell"},
                 {EditorFit::Middle, true, "middle"},
                 {EditorFit::Top, true, "top"},
                 {EditorFit::RightEdge, false, "right edge"},
                 {EditorFit::Below, false, "below"}};
    for (const auto& c : cases) {
        Panel p;
        QWidget* w = c.fit == EditorFit::RightEdge || c.fit == EditorFit::Below ? p.button : p.editor;
        const QSize own = w->size();
        const GridEditors editors(p.grid, {p.editor, p.button});
        ASSERT_TRUE(p.grid->cellRect(80, 2).isEmpty() ||
                    !p.grid->viewport()->geometry().contains(p.grid->cellRect(80, 2).center()));

        ASSERT_TRUE(editors.show(w, 80, 2, c.fit, c.focus)) << c.name;
        const QRect cell = p.cellInPanel(80, 2);
        ASSERT_FALSE(cell.isEmpty()) << c.name;
        EXPECT_GT(p.grid->topRow(), 1) << c.name;
        const QRect at = w->geometry();
        switch (c.fit) {
        case EditorFit::Cell: EXPECT_EQ(at, cell); break;
        case EditorFit::Middle:
            EXPECT_EQ(at.left(), cell.left());
            EXPECT_EQ(at.width(), cell.width());
            EXPECT_EQ(at.height(), w->sizeHint().height());
            EXPECT_LE(std::abs(at.center().y() - cell.center().y()), 1);
            break;
        case EditorFit::Top: EXPECT_EQ(at, QRect(cell.topLeft(), QSize(cell.width(), w->sizeHint().height()))); break;
        case EditorFit::RightEdge: EXPECT_EQ(at, QRect(QPoint(cell.right() + 1 - own.width(), cell.top()), own)); break;
        case EditorFit::Below: EXPECT_EQ(at, QRect(QPoint(cell.left(), cell.bottom() + 1), own)); break;
        }
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_EQ(p.panel->childAt(at.center()), w) << c.name;
        EXPECT_EQ(p.window.focusWidget() == w, c.focus) << c.name;
    }
}

TEST(GridEditors, HideHidesTheSetAndACellWithoutAreaTakesNoEditor) {
    Panel p;
    const GridEditors editors(p.grid, {p.editor, p.button});
    ASSERT_TRUE(editors.show(p.editor, 3, 1));
    ASSERT_TRUE(editors.show(p.button, 3, 1, EditorFit::RightEdge, false));
    p.other->show();

    editors.hide();
    EXPECT_FALSE(p.editor->isVisible());
    EXPECT_FALSE(p.button->isVisible());
    EXPECT_TRUE(p.other->isVisible());

    p.grid->setColWidth(3, 0);
    EXPECT_FALSE(editors.show(p.editor, 3, 3));
    EXPECT_FALSE(p.editor->isVisible());
}

// The panel's grid made to scroll both ways: wide columns, many rows; the
// editor painted red so that what of it shows can be seen.
struct WidePanel : Panel {
    WidePanel() {
        grid->setCols(8);
        for (int c = 1; c < grid->cols(); ++c)
            grid->setColWidth(c, 3000);
        editor->setAutoFillBackground(true);
        QPalette red = editor->palette();
        red.setColor(QPalette::Base, Qt::red);
        red.setColor(QPalette::Window, Qt::red);
        editor->setPalette(red);
        QApplication::processEvents();
    }
    QRect viewInPanel() const { return QRect(grid->viewport()->mapTo(panel, QPoint(0, 0)), grid->viewport()->size()); }
    // What of `w` shows, in the panel's coordinates.
    static QRect shownOf(const QWidget* w) {
        if (w->mask().isEmpty())
            return w->geometry();
        return (w->mask().boundingRect() & w->rect()).translated(w->pos());
    }
    // What a click at `at` (panel coordinates) reaches, as the window picks it.
    QWidget* reached(QPoint at) const { return window.childAt(panel->mapTo(&window, at)); }
    QColor drawnAt(QPoint at) { return window.grab().toImage().pixelColor(panel->mapTo(&window, at)); }
};

TEST(GridEditors, AnEditorFollowsItsCellAsTheGridScrollsAndChanges) {
    const struct {
        const char* name;
        std::function<void(FlexGrid&)> change;
    } cases[] = {
        {"scrolled sideways", [](FlexGrid& g) { g.horizontalScrollBar()->setValue(1); }},
        {"scrolled down", [](FlexGrid& g) { g.verticalScrollBar()->setValue(2); }},
        {"a column before it widened", [](FlexGrid& g) { g.setColWidth(1, 4500); }},
        {"its column widened", [](FlexGrid& g) { g.setColWidth(2, 4500); }},
        {"a row above it taller", [](FlexGrid& g) { g.setRowHeight(2, 600); }},
        {"the grid moved and narrowed", [](FlexGrid& g) { g.setGeometry(g.geometry().adjusted(30, 10, -60, 0)); }},
    };
    for (const auto& c : cases) {
        WidePanel p;
        const GridEditors editors(p.grid, {p.editor, p.button});
        ASSERT_TRUE(editors.show(p.editor, 5, 2));
        ASSERT_TRUE(editors.show(p.button, 5, 2, EditorFit::RightEdge, false));
        const QRect before = p.editor->geometry();

        c.change(*p.grid);
        QApplication::processEvents();

        const QRect cell = p.cellInPanel(5, 2);
        EXPECT_NE(cell, before) << c.name;
        EXPECT_EQ(p.editor->geometry(), cell) << c.name;
        EXPECT_EQ(p.button->geometry().topRight(), cell.topRight()) << c.name;
        EXPECT_TRUE(p.viewInPanel().contains(WidePanel::shownOf(p.editor))) << c.name;
        const QRect shown = WidePanel::shownOf(p.editor);
        ASSERT_FALSE(shown.isEmpty()) << c.name;
        EXPECT_EQ(p.reached(shown.center()), p.editor) << c.name;
        EXPECT_TRUE(p.editor->hasFocus()) << c.name;
    }
}

TEST(GridEditors, AnEditorShowsOnlyWhereItsCellIsInViewAndComesBackWithIt) {
    WidePanel p;
    const GridEditors editors(p.grid, {p.editor});
    ASSERT_TRUE(editors.show(p.editor, 3, 2));
    QScrollBar* across = p.grid->horizontalScrollBar();
    QScrollBar* down = p.grid->verticalScrollBar();
    const QRect view = p.viewInPanel();

    // The cell reaches past the view's right edge, under the scroll bar:
    // only the part in view shows, is drawn and takes clicks.
    const auto expectCutAtTheRight = [&] {
        const QRect cell = p.cellInPanel(3, 2);
        ASSERT_GT(cell.right(), view.right());
        EXPECT_EQ(p.editor->geometry(), cell);
        EXPECT_EQ(WidePanel::shownOf(p.editor), cell & view);
        const QPoint underScrollBar(view.right() + 3, cell.center().y());
        const QPoint inView(view.right() - 10, cell.center().y());
        EXPECT_NE(p.reached(underScrollBar), p.editor);
        EXPECT_EQ(p.reached(inView), p.editor);
        EXPECT_NE(p.drawnAt(underScrollBar), QColor(Qt::red));
        EXPECT_EQ(p.drawnAt(inView), QColor(Qt::red));
    };
    expectCutAtTheRight();

    // Scrolled one column: the cell and its editor wholly in view.
    across->setValue(1);
    QApplication::processEvents();
    EXPECT_EQ(p.editor->geometry(), p.cellInPanel(3, 2));
    EXPECT_TRUE(view.contains(p.editor->geometry()));
    EXPECT_EQ(WidePanel::shownOf(p.editor), p.editor->geometry());

    // Scrolled wholly out of view, down or sideways: nothing of it shows,
    // a click where it lies reaches the grid, and it keeps the keys.
    for (QScrollBar* bar : {down, across}) {
        down->setValue(0);
        across->setValue(0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_FALSE(p.cellInPanel(3, 2).intersects(view));
        EXPECT_TRUE(WidePanel::shownOf(p.editor).isEmpty());
        const QPoint where = p.editor->geometry().center();
        if (view.contains(where)) {
            EXPECT_EQ(p.reached(where), p.grid->viewport());
        }
        EXPECT_EQ(p.reached(view.center()), p.grid->viewport());
        EXPECT_TRUE(p.editor->hasFocus());
    }

    // Back: as it was.
    down->setValue(0);
    across->setValue(0);
    QApplication::processEvents();
    expectCutAtTheRight();
}

TEST(GridEditors, HiddenOrLaidElsewhereTheEditorLeavesItsOldCell) {
    WidePanel p;
    const GridEditors editors(p.grid, {p.editor});
    ASSERT_TRUE(editors.show(p.editor, 3, 2));
    editors.hide();
    const QRect left = p.editor->geometry();
    p.grid->horizontalScrollBar()->setValue(90);
    p.editor->show();
    EXPECT_EQ(p.editor->geometry(), left);
    EXPECT_EQ(WidePanel::shownOf(p.editor), left);

    ASSERT_TRUE(editors.show(p.editor, 4, 1));
    ASSERT_TRUE(editors.show(p.editor, 6, 3));
    p.grid->horizontalScrollBar()->setValue(0);
    p.grid->verticalScrollBar()->setValue(1);
    EXPECT_EQ(p.editor->geometry(), p.cellInPanel(6, 3));
}

TEST(GridEditors, ADropDownStaysWholeWhileItsCellShowsAndABlockOfCellsIsFollowedAsOne) {
    WidePanel p;
    auto* list = new QListWidget(p.panel);
    list->addItems({QStringLiteral("一"), QStringLiteral("二")});
    list->setFixedSize(150, 200);  // reaches below the grid
    const GridEditors editors(p.grid, {list, p.editor});
    ASSERT_TRUE(editors.show(list, 10, 1, EditorFit::Below, false));
    p.grid->verticalScrollBar()->setValue(2);
    QApplication::processEvents();
    QRect cell = p.cellInPanel(10, 1);
    EXPECT_EQ(list->geometry(), QRect(QPoint(cell.left(), cell.bottom() + 1), list->size()));
    EXPECT_EQ(WidePanel::shownOf(list), list->geometry());
    p.grid->verticalScrollBar()->setValue(30);
    QApplication::processEvents();
    EXPECT_TRUE(WidePanel::shownOf(list).isEmpty());

    // The two cells of a merged pair, and a marker beside the first column
    // that shows while its row does.
    p.grid->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(editors.show(p.editor, CellSpan(4, 1, 5, 1), platform::PlaceFor(EditorFit::Cell)));
    ASSERT_TRUE(editors.show(
        p.button, CellSpan(4, 1),
        [](const QRect& c, const QWidget& w) { return QRect(QPoint(c.left() - w.width() - 2, c.top()), w.size()); },
        EditorClip::Rows));
    p.grid->verticalScrollBar()->setValue(4);  // row 4 above the view, row 5 at its top
    QApplication::processEvents();
    cell = p.cellInPanel(4, 1);
    EXPECT_EQ(p.editor->geometry(), cell | p.cellInPanel(5, 1));
    EXPECT_EQ(WidePanel::shownOf(p.editor), p.cellInPanel(5, 1));
    EXPECT_EQ(p.button->geometry().topRight(), QPoint(cell.left() - 3, cell.top()));
    EXPECT_TRUE(WidePanel::shownOf(p.button).isEmpty());
    p.grid->verticalScrollBar()->setValue(2);
    QApplication::processEvents();
    EXPECT_EQ(WidePanel::shownOf(p.button), p.button->geometry());
}

// The scroll bars and the column edges are worked while the user types in
// an editor: the keys stay with the editor, whatever is clicked, and the grid
// has moved. With no editor the grid takes the keys as before.
TEST(GridEditors, TheScrollBarsAndColumnEdgesLeaveTheKeysWithTheEditor) {
    WidePanel p;
    const GridEditors editors(p.grid, {p.editor});
    ASSERT_TRUE(editors.show(p.editor, 3, 2));
    ASSERT_TRUE(p.editor->hasFocus());
    QScrollBar* across = p.grid->horizontalScrollBar();
    QScrollBar* down = p.grid->verticalScrollBar();
    const struct {
        const char* name;
        std::function<void()> work;
        std::function<bool()> moved;
    } cases[] = {
        {"the right arrow", [&] { testsupport::clickScrollBar(across, QStyle::SC_ScrollBarAddLine); },
         [&] { return across->value() == 1; }},
        {"the track", [&] { testsupport::clickScrollBar(across, QStyle::SC_ScrollBarAddPage); },
         [&] { return across->value() > 1; }},
        {"the down arrow", [&] { testsupport::clickScrollBar(down, QStyle::SC_ScrollBarAddLine); },
         [&] { return down->value() == 1; }},
        {"a column edge",
         [&] { testsupport::dragColumnEdge(p.grid, p.grid->horizontalHeader()->logicalIndexAt(5), 40); },
         [&] { return p.grid->colWidth(p.grid->horizontalHeader()->logicalIndexAt(5)) != 3000; }},
    };
    for (const auto& c : cases) {
        c.work();
        QApplication::processEvents();
        EXPECT_TRUE(c.moved()) << c.name;
        EXPECT_TRUE(p.editor->hasFocus()) << c.name;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(p.editor->text().right(1), QStringLiteral("7")) << c.name;
    }

    editors.hide();
    across->setValue(0);
    testsupport::clickScrollBar(across, QStyle::SC_ScrollBarAddLine);
    EXPECT_TRUE(p.grid->hasFocus());
}

// A caption of the fixed row clicked or double clicked while the user types
// in an editor: as a window does, a click on the grid would lay the editor
// again over its cell's text, selected. None reaches the window: the editor
// keeps its text, its caret and the keys. With no editor the clicks come.
TEST(GridEditors, ACaptionClickedLeavesTheEditorItsTextAndTheKeys) {
    WidePanel p;
    const GridEditors editors(p.grid, {p.editor});
    int clicks = 0;
    int doubleClicks = 0;
    bool relay = true;
    QObject::connect(p.grid, &FlexGrid::clicked, [&] {
        ++clicks;
        if (!relay)
            return;
        p.editor->setText(p.grid->textMatrix(p.grid->row(), p.grid->col()));
        editors.show(p.editor, p.grid->row(), p.grid->col());
        p.editor->selectAll();
    });
    QObject::connect(p.grid, &FlexGrid::doubleClicked, [&] { ++doubleClicks; });
    p.grid->setRow(3);
    p.grid->setCol(2);
    ASSERT_TRUE(editors.show(p.editor, 3, 2));
    QTest::keyClicks(p.editor, QStringLiteral("abc"));
    for (const bool twice : {false, true}) {
        testsupport::clickColumnCaption(p.grid, 1, twice);
        EXPECT_EQ(std::pair(clicks, doubleClicks), std::pair(0, 0)) << twice;
        EXPECT_TRUE(p.editor->hasFocus()) << twice;
        EXPECT_FALSE(p.editor->hasSelectedText()) << twice;
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("def"));
    EXPECT_EQ(p.editor->text(), QStringLiteral("abcdef"));

    editors.hide();
    relay = false;
    testsupport::clickColumnCaption(p.grid, 1, true);
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_TRUE(p.grid->hasFocus());
}

// An action reading the grid has each editor open on it put what it holds
// into its cells by its commit: not one that is hidden, laid on another
// grid or without a commit, and a refusal stops the action.
TEST(GridEditors, CommittingTheOpenEditorsPutsWhatTheyHoldIntoTheirCellsOrRefuses) {
    WidePanel p;
    FlexGrid* elsewhere = new FlexGrid(p.panel);
    elsewhere->setGeometry(20, 280, 400, 70);
    elsewhere->setRows(3);
    const GridEditors editors(p.grid, {p.editor, p.other});
    QStringList committed;
    const auto commitOf = [&](QLineEdit* editor, FlexGrid* grid) {
        platform::SetEditorCommit(editor, [&committed, editor, grid](const CellSpan& cells) {
            committed << editor->text();
            if (editor->text() == QStringLiteral("no"))
                return false;
            grid->setTextMatrix(cells.row, cells.col, editor->text());
            return true;
        });
    };
    commitOf(p.editor, p.grid);
    commitOf(p.other, p.grid);
    ASSERT_TRUE(editors.show(p.editor, 4, 1, EditorFit::Cell, false));
    p.editor->setText(QStringLiteral("12"));
    p.grid->setRow(9);  // the window's current cell elsewhere
    p.button->setText(QStringLiteral("not typed"));
    ASSERT_TRUE(editors.show(p.button, 5, 1, EditorFit::Cell, false));  // writes as it is typed: no commit

    EXPECT_TRUE(platform::CommitOpenEditors(*p.grid));
    EXPECT_EQ(committed, QStringList({"12"}));
    EXPECT_EQ(p.grid->textMatrix(4, 1), QStringLiteral("12"));
    EXPECT_EQ(p.grid->textMatrix(5, 1), QStringLiteral("a"));
    EXPECT_EQ(p.grid->textMatrix(9, 1), QStringLiteral("a"));

    ASSERT_TRUE(editors.show(p.other, 6, 2, EditorFit::Cell, false));
    p.other->setText(QStringLiteral("no"));
    committed.clear();
    EXPECT_FALSE(platform::CommitOpenEditors(*p.grid));
    EXPECT_TRUE(committed.contains(QStringLiteral("no")));
    EXPECT_EQ(p.grid->textMatrix(6, 2), QStringLiteral("b"));
    EXPECT_TRUE(platform::CommitEditor(p.editor, *p.grid));
    EXPECT_FALSE(platform::CommitEditor(p.other, *p.grid));

    // Hidden, or laid on another grid: the editor is not asked.
    p.other->hide();
    ASSERT_TRUE(platform::LayOnCells(p.editor, *elsewhere, {1, 1}, platform::PlaceFor(EditorFit::Cell)));
    p.editor->setText(QStringLiteral("34"));
    committed.clear();
    EXPECT_TRUE(platform::CommitOpenEditors(*p.grid));
    EXPECT_TRUE(committed.isEmpty());
    EXPECT_EQ(p.grid->textMatrix(4, 1), QStringLiteral("12"));
}

// A click on the grid while an editor with a commit lies on (3, 1), where the
// window lays its editor again on the clicked cell: what is typed goes into
// its cell first and the click moves on to the cell clicked, even when the
// value put in widened the column under it; a refused value keeps the
// editor, its text and the keys, and no click or double click reaches the
// window. Nothing typed: the commit is not asked.
TEST(GridEditors, AClickOnTheGridPutsWhatIsTypedInFirstOrIsRefusedWhole) {
    const struct {
        const char* name;
        QString typed;
        bool twice;
        bool widens;
        QStringList committed;
        QString cell;  // (3, 1) afterwards
        bool reached;
    } cases[] = {
        {"typed", "12", false, false, {"12"}, "12", true},
        {"typed, double click", "12", true, false, {"12"}, "12", true},
        {"typed, column widened", "12", false, true, {"12"}, "12", true},
        {"refused", "no", false, false, {"no"}, "a", false},
        {"refused, double click", "no", true, false, {"no"}, "a", false},
        {"nothing typed", "a", false, false, {}, "a", true},
    };
    for (const auto& c : cases) {
        Panel p;
        const GridEditors editors(p.grid, {p.editor});
        int clicks = 0;
        int doubleClicks = 0;
        QObject::connect(p.grid, &FlexGrid::clicked, [&] {
            ++clicks;
            p.editor->setText(p.grid->textMatrix(p.grid->row(), p.grid->col()));
            editors.show(p.editor, p.grid->row(), p.grid->col());
        });
        QObject::connect(p.grid, &FlexGrid::doubleClicked, [&] { ++doubleClicks; });
        QStringList committed;
        platform::SetEditorCommit(p.editor, [&](const CellSpan& cells) {
            committed << p.editor->text();
            if (p.editor->text() == QStringLiteral("no"))
                return false;
            p.grid->setTextMatrix(cells.row, cells.col, p.editor->text());
            if (c.widens)
                p.grid->setColWidth(cells.col, p.grid->colWidth(cells.col) * 2);
            return true;
        });
        p.grid->setRow(3);
        p.grid->setCol(1);
        p.editor->setText(QStringLiteral("a"));
        ASSERT_TRUE(editors.show(p.editor, 3, 1));
        p.editor->selectAll();
        QTest::keyClicks(p.editor, c.typed);

        const QPoint at = p.grid->viewport()->mapFrom(p.grid, p.grid->cellRect(6, 2).center());
        QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, at);
        if (c.twice)
            QTest::mouseDClick(p.grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();

        EXPECT_EQ(committed, c.committed) << c.name;
        EXPECT_EQ(p.grid->textMatrix(3, 1), c.cell) << c.name;
        if (c.reached) {
            EXPECT_EQ(std::pair(p.grid->row(), p.grid->col()), std::pair(6, 2)) << c.name;
            EXPECT_EQ(std::pair(clicks, doubleClicks), std::pair(1, c.twice ? 1 : 0)) << c.name;
            EXPECT_EQ(p.editor->text(), QStringLiteral("b")) << c.name;
            continue;
        }
        EXPECT_EQ(std::pair(p.grid->row(), p.grid->col()), std::pair(3, 1)) << c.name;
        EXPECT_EQ(std::pair(clicks, doubleClicks), std::pair(0, 0)) << c.name;
        EXPECT_EQ(platform::LaidCells(p.editor, *p.grid).value_or(CellSpan(0, 0)).row, 3) << c.name;
        EXPECT_EQ(p.editor->text(), c.typed) << c.name;
        EXPECT_TRUE(p.editor->hasFocus()) << c.name;
    }
}

// The panel with another box shown and an editor laid on (row, 1), the
// grid's current cell, holding its cell's "a" selected, with a commit as a
// window's Enter: "no" is refused, anything else goes into the cell, and
// "shut" puts the editor away as well.
struct TypingPanel : Panel {
    GridEditors editors{grid, {editor}};
    QStringList committed;

    explicit TypingPanel(int row) {
        other->show();
        platform::SetEditorCommit(editor, [this](const CellSpan& cells) {
            committed << editor->text();
            if (editor->text() == QStringLiteral("no"))
                return false;
            grid->setTextMatrix(cells.row, cells.col, editor->text());
            if (editor->text() == QStringLiteral("shut"))
                editor->hide();
            return true;
        });
        grid->setRow(row);
        grid->setCol(1);
        editor->setText(QStringLiteral("a"));
        EXPECT_TRUE(editors.show(editor, row, 1));
        editor->selectAll();
    }
};

// A key in the editor, laid on (row, 1), row 3 unless told: one that takes
// the user out of the cell puts what is typed in first and then moves as it
// would (Tab to the next control, Shift+Tab to the one before, the up, down
// and page keys the grid's current cell, the grid taking the keys); a
// refused value keeps the editor, its text and the keys, the move not taken.
// Keys that stay in the line edit (left, right, Esc), and a row key with no
// row beyond, leave the cell as it was.
TEST(GridEditors, AKeyLeavingTheCellPutsWhatIsTypedInFirstOrIsRefusedWhole) {
    enum class Focus { Editor, Other, Grid };
    const struct {
        const char* name;
        Qt::Key key;
        QString typed;
        QStringList committed;
        QString cell;  // the editor's cell afterwards
        Focus focus;
        int current;  // the grid's current row afterwards (column 1); -1: below the next row
        int row = 3;
    } cases[] = {
        {"Tab", Qt::Key_Tab, "12", {"12"}, "12", Focus::Other, 3},
        {"Shift+Tab", Qt::Key_Backtab, "12", {"12"}, "12", Focus::Grid, 3},
        {"Tab, the commit putting the editor away", Qt::Key_Tab, "shut", {"shut"}, "shut", Focus::Other, 3},
        {"Shift+Tab, the commit putting the editor away", Qt::Key_Backtab, "shut", {"shut"}, "shut", Focus::Grid, 3},
        {"down", Qt::Key_Down, "12", {"12"}, "12", Focus::Grid, 4},
        {"up", Qt::Key_Up, "12", {"12"}, "12", Focus::Grid, 2},
        {"page down", Qt::Key_PageDown, "12", {"12"}, "12", Focus::Grid, -1},
        {"Tab refused", Qt::Key_Tab, "no", {"no"}, "a", Focus::Editor, 3},
        {"down refused", Qt::Key_Down, "no", {"no"}, "a", Focus::Editor, 3},
        {"down, nothing typed", Qt::Key_Down, "a", {}, "a", Focus::Grid, 4},
        {"left", Qt::Key_Left, "12", {}, "a", Focus::Editor, 3},
        {"Esc", Qt::Key_Escape, "12", {}, "a", Focus::Editor, 3},
        {"up from the first row", Qt::Key_Up, "12", {}, "a", Focus::Editor, 1, 1},
    };
    for (const auto& c : cases) {
        TypingPanel p(c.row);
        QTest::keyClicks(p.editor, c.typed);

        QTest::keyClick(p.editor, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();

        EXPECT_EQ(p.committed, c.committed) << c.name;
        EXPECT_EQ(p.grid->textMatrix(c.row, 1), c.cell) << c.name;
        if (c.current < 0) {
            EXPECT_GT(p.grid->row(), c.row + 1) << c.name;
        } else {
            EXPECT_EQ(std::pair(p.grid->row(), p.grid->col()), std::pair(c.current, 1)) << c.name;
        }
        const QWidget* focused = c.focus == Focus::Editor  ? static_cast<QWidget*>(p.editor)
                                 : c.focus == Focus::Other ? static_cast<QWidget*>(p.other)
                                                           : static_cast<QWidget*>(p.grid);
        EXPECT_EQ(QApplication::focusWidget(), focused) << c.name;
        EXPECT_EQ(p.editor->isVisible(), c.current == c.row && c.typed != QStringLiteral("shut")) << c.name;
        if (c.focus == Focus::Editor) {
            EXPECT_EQ(p.editor->text(), c.typed) << c.name;
            EXPECT_EQ(platform::LaidCells(p.editor, *p.grid).value_or(CellSpan(0, 0)).row, c.row) << c.name;
        }
    }
}

// The focus goes to another box while the editor holds what is typed: the
// editor stays open with it, nothing asked. Once the grid has the keys, a
// key moving its current cell puts what is typed in first; a refusal keeps
// the current cell and gives the editor the keys.
TEST(GridEditors, AnotherBoxFocusedKeepsTheTypingForTheGridsKeys) {
    for (const QString& typed : {QStringLiteral("12"), QStringLiteral("no")}) {
        TypingPanel p(3);
        QTest::keyClicks(p.editor, typed);
        QTest::mouseClick(p.other, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(p.other->hasFocus());
        EXPECT_TRUE(p.committed.isEmpty());
        EXPECT_TRUE(p.editor->isVisible());
        EXPECT_EQ(p.editor->text(), typed);

        p.grid->setFocus();
        QTest::keyClick(p.grid, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(p.committed, QStringList({typed})) << typed.toStdString();
        if (typed == QStringLiteral("no")) {
            EXPECT_EQ(p.grid->row(), 3);
            EXPECT_EQ(p.grid->textMatrix(3, 1), QStringLiteral("a"));
            EXPECT_TRUE(p.editor->hasFocus());
            EXPECT_EQ(p.editor->text(), typed);
            continue;
        }
        EXPECT_EQ(p.grid->row(), 4);
        EXPECT_EQ(p.grid->textMatrix(3, 1), typed);
        EXPECT_FALSE(p.editor->isVisible());
    }
}

// The grid has the keys (Tab took them there) while an editor lies on a
// cell: a key that moves the current cell off the editor's cells puts the
// editor away, one that keeps it on them leaves it. The editor's cells stay
// what LaidCells gives while it lies on them, whatever cell is current.
TEST(GridEditors, KeysMovingTheCurrentCellOffTheEditorPutItAway) {
    WidePanel p;
    const GridEditors editors(p.grid, {p.editor});
    p.grid->setRow(4);
    p.grid->setCol(1);
    ASSERT_TRUE(editors.show(p.editor, CellSpan(4, 1, 5, 1), platform::PlaceFor(EditorFit::Cell)));
    p.grid->setRow(7);  // moved by the window, not by the user's keys
    ASSERT_TRUE(p.editor->isVisible());
    const std::optional<CellSpan> laid = platform::LaidCells(p.editor, *p.grid);
    ASSERT_TRUE(laid);
    EXPECT_EQ(std::tuple(laid->row, laid->col, laid->lastRow, laid->lastCol), std::tuple(4, 1, 5, 1));
    FlexGrid elsewhere;
    EXPECT_FALSE(platform::LaidCells(p.editor, elsewhere));

    p.grid->setRow(4);
    p.grid->setFocus();
    QTest::keyClick(p.grid, Qt::Key_Down);  // onto the second of its cells
    EXPECT_EQ(p.grid->row(), 5);
    EXPECT_TRUE(p.editor->isVisible());
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}) {
        p.grid->setRow(5);
        p.grid->setCol(2);
        ASSERT_TRUE(editors.show(p.editor, 5, 2, EditorFit::Cell, false));
        p.grid->setFocus();
        QTest::keyClick(p.grid, key);
        EXPECT_FALSE(p.editor->isVisible()) << key;
        EXPECT_FALSE(platform::LaidCells(p.editor, *p.grid)) << key;
    }
}

// A cell wider than the view never shows whole: clicked where its row is in
// view, the grid stays where it is, and the editor laid on it with it.
TEST(GridEditors, ACellWiderThanTheViewStaysWhereItIsWhenClicked) {
    WidePanel p;
    const GridEditors editors(p.grid, {p.editor});
    QWidget* view = p.grid->viewport();
    p.grid->setColWidth(3, view->width() * 2 * 15);
    p.grid->horizontalScrollBar()->setValue(1);  // column 2 first, column 3 cut by the view's right edge
    p.grid->verticalScrollBar()->setValue(2);
    QApplication::processEvents();
    const QRect wide = p.grid->cellRect(6, 3);
    const QRect inView = wide & view->geometry();
    ASSERT_FALSE(inView.isEmpty());
    ASSERT_GT(wide.right(), view->geometry().right());
    const int top = p.grid->topRow();
    const int across = p.grid->horizontalScrollBar()->value();

    QTest::mouseClick(view, Qt::LeftButton, {}, view->mapFrom(p.grid, inView.center()));
    QApplication::processEvents();
    ASSERT_EQ(p.grid->row(), 6);
    ASSERT_EQ(p.grid->col(), 3);
    EXPECT_TRUE(editors.show(p.editor, 6, 3));
    EXPECT_EQ(p.grid->topRow(), top);
    EXPECT_EQ(p.grid->horizontalScrollBar()->value(), across);
    EXPECT_EQ(p.editor->geometry(), p.cellInPanel(6, 3));
}

}  // namespace
