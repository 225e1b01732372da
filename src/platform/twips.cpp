/*
 * Converts between twips and screen pixels, each axis with its own DPI. Every call asks dpiX() or
 * dpiY() afresh, which take a pinned value first, then the primary screen's, then 96. The int
 * forms round what the qreal forms return.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {
constexpr qreal fallbackDpi = 96.0;

// An axis at zero or below counts as not pinned, so one can be pinned while the other follows the
// screen.
struct PinnedDpi {
    qreal x = 0;
    qreal y = 0;
};
PinnedDpi& pinned() {
    static PinnedDpi p;
    return p;
}

// Null without an application object or under a plain QCoreApplication; the DPI then falls back to
// 96.
QScreen* primaryScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

int toInt(qreal value) { return static_cast<int>(std::lround(value)); }
}  // namespace

qreal Twips::dpiX() {
    if (pinned().x > 0)
        return pinned().x;
    const QScreen* screen = primaryScreen();
    return screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : fallbackDpi;
}

qreal Twips::dpiY() {
    if (pinned().y > 0)
        return pinned().y;
    const QScreen* screen = primaryScreen();
    return screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : fallbackDpi;
}

qreal Twips::toPixelsXF(qreal twips) { return twips * dpiX() / perInch; }
qreal Twips::toPixelsYF(qreal twips) { return twips * dpiY() / perInch; }
qreal Twips::fromPixelsXF(qreal pixels) { return pixels * perInch / dpiX(); }
qreal Twips::fromPixelsYF(qreal pixels) { return pixels * perInch / dpiY(); }

int Twips::toPixelsX(int twips) { return toInt(toPixelsXF(twips)); }
int Twips::toPixelsY(int twips) { return toInt(toPixelsYF(twips)); }
int Twips::fromPixelsX(int pixels) { return toInt(fromPixelsXF(pixels)); }
int Twips::fromPixelsY(int pixels) { return toInt(fromPixelsYF(pixels)); }

// Position and size are rounded separately, so edges can shift by a pixel: at 96 DPI, left 8 and
// width 8 give 1 + 1 = 2, while 16 twips alone give 1.
QRect Twips::rect(int left, int top, int width, int height) {
    return {toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height)};
}

void Twips::place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(rect(left, top, qMax(0, width), qMax(0, height)));
}

void Twips::setDpiForTests(qreal x, qreal y) { pinned() = {x, y}; }

}  // namespace platform
