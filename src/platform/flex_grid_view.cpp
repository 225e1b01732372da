/*
 * Chooses the side a cell's text goes to and paints fixed cells, leaving their content to the
 * grid's delegate and adding the edge on top.
 */
#include "platform/flex_grid_view.h"

#include <QLocale>

namespace platform::detail {

namespace {

bool looksNumeric(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    // Commas are dropped wherever they stand, so "12,34" reads as 1234 and counts as a number.
    if (!ok && t.contains(QLatin1Char(',')))
        QLocale::c().toDouble(t.toString().remove(QLatin1Char(',')), &ok);
    return ok;
}

}  // namespace

Qt::Alignment toQt(CellAlign align, QStringView text) {
    switch (align) {
    case CellAlign::Left: return Qt::AlignLeft;
    case CellAlign::Centre: return Qt::AlignHCenter;
    case CellAlign::Right: return Qt::AlignRight;
    case CellAlign::General: break;
    }
    // Only General gets here; empty text is not numeric, so it goes left.
    return looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft;
}

void paintFixedCell(QPainter& p, const FlexGrid& grid, const QStyleOptionViewItem& base, const QRect& rect,
                    const QModelIndex& index, const QRect& shown) {
    QStyleOptionViewItem opt = base;
    opt.rect = shown;
    const bool overrun = !rect.contains(shown);
    // A caption laid out wider than its cell would run into the neighbour; intersecting keeps any
    // clip already set.
    if (overrun) {
        p.save();
        p.setClipRect(rect, Qt::IntersectClip);
    }
    grid.itemDelegate()->paint(&p, opt, index);
    if (overrun)
        p.restore();
    // Drawn after the delegate, whose background would cover it, and around `rect`, so a partly
    // scrolled cell keeps its true borders.
    p.save();
    p.setPen(grid.palette().color(QPalette::Light));
    p.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
    p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 1);
    p.setPen(grid.palette().color(QPalette::Mid));
    p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    p.restore();
}

}  // namespace platform::detail
