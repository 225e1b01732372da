#pragma once
// The mouse on a grid's own parts, where the user sees them: a scroll bar's
// arrows and track, a column's edge or caption in the fixed row.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>

namespace testsupport {

// A click on `part` of `bar` (an arrow, or the track beside the handle).
inline void clickScrollBar(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

// The right edge of column `col` dragged `by` pixels along the fixed row.
inline void dragColumnEdge(QTableView* grid, int col, int by) {
    QHeaderView* band = grid->horizontalHeader();
    QWidget* view = band->viewport();
    const QPoint edge(band->sectionViewportPosition(col) + band->sectionSize(col) - 1, band->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, {}, edge);
    QTest::mouseMove(view, edge + QPoint(by / 2, 0));
    QTest::mouseMove(view, edge + QPoint(by, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, edge + QPoint(by, 0));
    QApplication::processEvents();
}

// A click (or, with `twice`, a double click) in the middle of column
// `col`'s caption in the fixed row, away from its edges.
inline void clickColumnCaption(QTableView* grid, int col, bool twice = false) {
    QHeaderView* band = grid->horizontalHeader();
    QWidget* view = band->viewport();
    const QPoint middle(band->sectionViewportPosition(col) + band->sectionSize(col) / 2, band->height() / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, middle);
    if (twice)
        QTest::mouseDClick(view, Qt::LeftButton, {}, middle);
    QApplication::processEvents();
}

}  // namespace testsupport
