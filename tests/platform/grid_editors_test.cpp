#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QTest>

#include "platform/flex_grid.h"
#include "platform/grid_editors.h"

namespace {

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

}  // namespace
