#pragma once
// Whether a grid cell shows its text whole: the text laid out in the cell's
// area (its merged block, less the text margins) as the grid draws it,
// wrapped when the grid wraps its texts.
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace equipment_test {

// Empty when the cell (row, col) shows its text whole; else the cell, its
// text and the pixels it needs against those it has.
inline QString CutInCell(const platform::FlexGrid& grid, int row, int col) {
    using platform::Twips;
    const QRect block = grid.mergedRange(row, col);
    int width = -grid.cellMarginPixels(), height = 0;
    for (int c = block.left(); c <= block.right(); ++c)
        width += Twips::toPixelsX(grid.colWidth(c));
    for (int r = block.top(); r <= block.bottom(); ++r)
        height += Twips::toPixelsY(grid.rowHeight(r));
    const QString text = grid.textMatrix(row, col);
    const int wrap = grid.wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect needed = QFontMetrics(grid.font()).boundingRect(QRect(0, 0, width, 100000), wrap, text);
    if (needed.width() <= width && needed.height() <= height)
        return {};
    return QStringLiteral("%1,%2 %3: needs %4x%5 px, has %6x%7")
        .arg(row)
        .arg(col)
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(width)
        .arg(height);
}

}  // namespace equipment_test
