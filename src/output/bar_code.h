#pragma once
// Codabar bars for a requisition's serial: start character A, the digits,
// stop character B, drawn as filled boxes on a surface in twips (the sheet
// preview or the printed page). Bars only: the number prints as text beside it.
#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace platform {
class PagePainter;
}

namespace output {

// What the bar code draws on: a current position and boxes relative to it.
class BarSurface {
public:
    virtual ~BarSurface() = default;
    // Plots a point of `color` at (x, y), which becomes the current position.
    virtual void point(double x, double y, const QColor& color) = 0;
    // Fills the box from the current position moved by (dx1, dy1) to that
    // corner moved by (dx2, dy2); the current position becomes that second corner.
    virtual void filledBox(double dx1, double dy1, double dx2, double dy2, const QColor& color) = 0;
};

// Element widths and the bar height in surface units, before the scale.
inline constexpr double kNarrowBar = 16.5;
inline constexpr double kWideBar = 45.5;
inline constexpr double kNarrowSpace = 26.4;
inline constexpr double kWideSpace = 61.7;
inline constexpr double kCharacterGap = 33;
inline constexpr double kBarHeight = 300;

// Draws "A" + text + "B" with its left end on the baseline at (x, y); every
// coordinate and size is divided by `scale`. Characters other than 0-9, A
// and B take no room. A failure (a scale of 0) is shown in a box and leaves
// what was drawn; false then.
bool BarPrint(BarSurface& surface, qint16 scale, const QString& text, double x, double y);

// A picture in twips: each bar covers the whole pixels between its rounded
// edges, at least one, so thin bars stay solid and keep their proportions.
class ImageBarSurface : public BarSurface {
public:
    ImageBarSurface(QImage& image, double twipsPerPixelX, double twipsPerPixelY);
    void point(double x, double y, const QColor& color) override;
    void filledBox(double dx1, double dy1, double dx2, double dy2, const QColor& color) override;

private:
    QImage& image_;
    double tx_;
    double ty_;
    double x_ = 0;
    double y_ = 0;
};

// The printed page: the painter's current point and its filled boxes.
class PageBarSurface : public BarSurface {
public:
    explicit PageBarSurface(platform::PagePainter& painter) : painter_(painter) {}
    void point(double x, double y, const QColor& color) override;
    void filledBox(double dx1, double dy1, double dx2, double dy2, const QColor& color) override;

private:
    platform::PagePainter& painter_;
};

}  // namespace output
