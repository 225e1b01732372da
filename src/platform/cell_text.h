#pragma once
// A cell's text drawn as the item views' style draws it (inside the focus
// margins, clipped at the cell, elided where the view elides), without the
// style's second layout of every text. The grid and the list view paint
// their plain cells through it.
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>

class QPainter;

namespace platform {

// Whether a cell is plain enough to be painted here: selected, focused and
// disabled cells keep the style's look.
bool IsPlainCell(const QStyleOptionViewItem& option);

// The margin the style keeps on either side of a cell's text.
int CellTextMargin(const QStyleOptionViewItem& option);

// The palette group a cell's text takes (enabled cells only).
QPalette::ColorGroup CellColourGroup(const QStyleOptionViewItem& option);

// `text` in `area` (the cell, or what a picture leaves of it), with the
// painter's pen and font; `cell` is where drawing must stop.
void PaintCellText(QPainter& p, const QStyleOptionViewItem& option, const QRect& cell, const QRect& area,
                   const QString& text, Qt::Alignment align);

}  // namespace platform
