#pragma once
// Pop-ups drawn inside a window (calendars under a date box) must not open
// past the window's edges, where they would be cut off.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

namespace platform {

// Top-left of a pop-up of `popup` size for the box `anchor`, both in the
// coordinates of `area`: below the box, above it when there is no room below,
// and otherwise where more of it shows, moved inside `area`. Horizontally it
// lines up with the box's left edge (or right edge for Qt::AlignRight) and is
// moved sideways to stay inside.
QPoint PlaceBelowOrAbove(QSize popup, const QRect& anchor, const QRect& area, Qt::Alignment side = Qt::AlignLeft);

// Moves `popup` (a child widget) next to `anchor` inside its parent's visible rectangle.
void PlaceBelowOrAbove(QWidget* popup, const QWidget* anchor, Qt::Alignment side = Qt::AlignLeft);

}  // namespace platform
