#pragma once
// Pop-ups and floating panels drawn inside a window (calendars under a date
// box, a panel over a list) must not open past the window's edges, nor be left
// past them when the window gets smaller, where they would be cut off.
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

// Moves `panel` (a child widget) left and up just as far as it must to lie
// inside what holds it; one larger than that keeps its top left corner there.
void MoveInside(QWidget* panel);

// From now on `panel` (a child widget shown over others: a floating panel, a
// dropped list or calendar) stays inside what holds it, as MoveInside puts
// it, whenever it is shown or what holds it is resized (a main window made
// smaller): one that a layout fills also gets smaller, never below what its
// controls need, and back to the size it was given where there is room again.
// What holds it is told (updateGeometry) when it shows, hides or takes
// another size, so that a window can grow to hold it (ShownPanelsNeed).
void KeepInsideHolder(QWidget* panel);

// The least size `holder` must have for each shown panel it keeps inside
// (KeepInsideHolder) to lie wholly inside it; empty when none is shown.
QSize ShownPanelsNeed(const QWidget* holder);

}  // namespace platform
