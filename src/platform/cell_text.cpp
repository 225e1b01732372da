/*
 * Draws the text of a plain item-view cell straight through the painter, keeping nothing between
 * calls. The text area is first narrowed by the style's margin. The text is then drawn outright,
 * elided or clipped, depending on whether it could overflow and how the view treats long texts.
 */
#include "platform/cell_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace platform {

bool IsPlainCell(const QStyleOptionViewItem& option) {
    constexpr QStyle::State kStyled = QStyle::State_Selected | QStyle::State_HasFocus;
    return !(option.state & kStyled) && (option.state & QStyle::State_Enabled);
}

int CellTextMargin(const QStyleOptionViewItem& option) {
    const QWidget* view = option.widget;
    // An option may carry no widget; the application's style then gives the margin.
    const QStyle* style = view ? view->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

QPalette::ColorGroup CellColourGroup(const QStyleOptionViewItem& option) {
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

void PaintCellText(QPainter& p, const QStyleOptionViewItem& option, const QRect& cell, const QRect& area,
                   const QString& text, Qt::Alignment align) {
    const int margin = CellTextMargin(option);
    const QRect textRect = area.adjusted(margin, 0, -margin, 0);
    // A view that wraps its texts wraps them in plain cells too, as the style
    // does in selected ones.
    const bool wrap = option.features & QStyleOptionViewItem::WrapText;
    const int flags = int(align | Qt::TextDontClip) | (wrap ? int(Qt::TextWordWrap) : 0);
    const bool lines = text.contains(QLatin1Char('\n'));
    // Only a text that may not fit is measured.
    const QFontMetrics metrics(p.font());
    // An upper bound: 10 characters at a widest glyph of 20 pixels count as 200, so an area of 180
    // takes the slower way even if the real text is narrower. The 64-bit product cannot overflow
    // on long texts.
    const bool mayOverflow = lines || qint64(text.size()) * metrics.maxWidth() > textRect.width();
    if (!mayOverflow) {
        p.drawText(textRect, flags, text);
        return;
    }
    if (!lines && !wrap && option.textElideMode != Qt::ElideNone) {
        p.drawText(textRect, flags, metrics.elidedText(text, option.textElideMode, textRect.width()));
        return;
    }
    // TextDontClip would let these texts run into neighbouring cells. Intersecting keeps a clip
    // the painter already has.
    p.save();
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(textRect, flags, text);
    p.restore();
}

}  // namespace platform
