#pragma once
// Twips, the unit of form and print layouts: 1440 to the inch, 20 to the
// point. Screen conversions use the primary screen's logical DPI (96 when
// there is no screen, which gives 15 twips to the pixel).
#include <QRect>
#include <QtGlobal>

class QWidget;

namespace platform {

class Twips {
public:
    static constexpr int perInch = 1440;
    static constexpr int perPoint = 20;
    static constexpr qreal perMillimetre = 1440.0 / 25.4;

    // Logical dots per inch used for the screen conversions.
    static qreal dpiX();
    static qreal dpiY();

    // Whole pixels are rounded to the nearest pixel, halves away from zero.
    static int toPixelsX(int twips);
    static int toPixelsY(int twips);
    static qreal toPixelsXF(qreal twips);
    static qreal toPixelsYF(qreal twips);
    static int fromPixelsX(int pixels);
    static int fromPixelsY(int pixels);
    static qreal fromPixelsXF(qreal pixels);
    static qreal fromPixelsYF(qreal pixels);

    static qreal toMillimetres(qreal twips) { return twips / perMillimetre; }
    static qreal fromMillimetres(qreal millimetres) { return millimetres * perMillimetre; }
    static qreal toPoints(qreal twips) { return twips / perPoint; }

    // A designed place and size in twips, in pixels.
    static QRect rect(int left, int top, int width, int height);
    // Sets a control's geometry from its designed place and size in twips; a
    // negative size (a window narrower than its design) is taken as none.
    static void place(QWidget* w, int left, int top, int width, int height);

    // Tests pin the DPI (x and y); 0 returns to the screen's.
    static void setDpiForTests(qreal x, qreal y);
};

}  // namespace platform
