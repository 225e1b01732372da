#include "platform/popup_place.h"

#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// Keeps [start, start + length) inside [low, high); a span longer than the range keeps its start at low.
int clampInto(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

QPoint PlaceBelowOrAbove(QSize popup, const QRect& anchor, const QRect& area, Qt::Alignment side) {
    const int roomBelow = area.bottom() + 1 - (anchor.bottom() + 1);
    const int roomAbove = anchor.top() - area.top();
    int y = anchor.bottom() + 1;
    if (popup.height() > roomBelow && (popup.height() <= roomAbove || roomAbove > roomBelow))
        y = anchor.top() - popup.height();
    y = clampInto(y, popup.height(), area.top(), area.bottom() + 1);
    const int x = side.testFlag(Qt::AlignRight) ? anchor.right() + 1 - popup.width() : anchor.left();
    return {clampInto(x, popup.width(), area.left(), area.right() + 1), y};
}

void PlaceBelowOrAbove(QWidget* popup, const QWidget* anchor, Qt::Alignment side) {
    QWidget* parent = popup->parentWidget();
    if (!parent)
        return;
    const QRect box(anchor->mapTo(parent, QPoint(0, 0)), anchor->size());
    popup->move(PlaceBelowOrAbove(popup->size(), box, parent->rect(), side));
}

}  // namespace platform
