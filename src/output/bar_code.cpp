/*
 * Draws a text as Codabar by walking from left to right over a surface that remembers its
 * position. BarPrint looks up each character's wide and narrow elements and asks for one box per
 * bar, giving the space before it as an offset. The image surface keeps the position itself and
 * turns twips into pixels, while the page surface uses the painter's current point.
 */
#include "output/bar_code.h"

#include <QPainter>
#include <cmath>

#include "platform/msg_box.h"
#include "platform/page_painter.h"

namespace output {

namespace {

// Seven elements (bar, space, bar, space, bar, space, bar); 1 marks a wide one.
const char* patternOf(QChar c) {
    switch (c.unicode()) {
    case '0': return "0000011";
    case '1': return "0000110";
    case '2': return "0001001";
    case '3': return "1100000";
    case '4': return "0010010";
    case '5': return "1000010";
    case '6': return "0100001";
    case '7': return "0100100";
    case '8': return "0110000";
    case '9': return "1001000";
    case 'A': return "0011010";
    case 'B': return "0101001";
    // BarPrint skips such a character before drawing, so it leaves no gap either.
    default: return nullptr;
    }
}

void reportFailure(int number, const QString& description) {
    platform::MsgBox::show(QString::number(number) + QLatin1Char(' ') + description, platform::MsgButtons::Ok,
                           platform::MsgIcon::Information, platform::programFileTitle());
}

}  // namespace

bool BarPrint(BarSurface& surface, qint16 scale, const QString& text, double x, double y) {
    if (scale == 0) {
        reportFailure(11, QStringLiteral("除数为零"));
        return false;
    }
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // Sets the start position that the first box is measured from; the first bar begins one
    // character gap to the right of it.
    surface.point(x / scale, y / scale, white);
    const double height = kBarHeight / scale;
    const QString symbol = QLatin1Char('A') + text + QLatin1Char('B');
    for (const QChar c : symbol) {
        const char* pattern = patternOf(c);
        if (!pattern)
            continue;
        for (int k = 0; k < 4; ++k) {
            // Bar k is element 2k and the space before it element 2k - 1; the first bar has no
            // such element and takes the gap between characters. A '0' thus advances 33 + 3 * 16.5
            // + 2 * 26.4 + 61.7 + 45.5 = 242.5 units before scaling.
            const double space = k == 0 ? kCharacterGap : (pattern[2 * k - 1] == '1' ? kWideSpace : kNarrowSpace);
            const double bar = pattern[2 * k] == '1' ? kWideBar : kNarrowBar;
            // Going up by the height and down again ends on the baseline, so the next bar starts
            // at the same y.
            surface.filledBox(space / scale, -height, bar / scale, height, black);
        }
    }
    return true;
}

ImageBarSurface::ImageBarSurface(QImage& image, double twipsPerPixelX, double twipsPerPixelY)
    : image_(image), tx_(twipsPerPixelX), ty_(twipsPerPixelY) {}

void ImageBarSurface::point(double x, double y, const QColor& color) {
    x_ = x;
    y_ = y;
    // floor keeps a slightly negative coordinate out of pixel 0. The position counts even when the
    // point lies outside the picture.
    const QPoint at(int(std::floor(x / tx_)), int(std::floor(y / ty_)));
    if (image_.rect().contains(at))
        image_.setPixelColor(at, color);
}

void ImageBarSurface::filledBox(double dx1, double dy1, double dx2, double dy2, const QColor& color) {
    const double x1 = x_ + dx1, y1 = y_ + dy1;
    const double x2 = x1 + dx2, y2 = y1 + dy2;
    // Kept unrounded, so that pixel rounding does not add up along the code.
    x_ = x2;
    y_ = y2;
    const auto span = [](double a, double b, double unit) {
        // At 15 twips a pixel, a bar from 33 to 49.5 rounds to edges 2 and 3 and fills pixel 2;
        // equal edges still give one pixel.
        const int from = int(std::lround(std::min(a, b) / unit));
        const int to = int(std::lround(std::max(a, b) / unit));
        return std::pair{from, std::max(to, from + 1)};
    };
    const auto [left, right] = span(x1, x2, tx_);
    const auto [top, bottom] = span(y1, y2, ty_);
    QPainter p(&image_);
    // A QRect made of two points includes both, hence the 1 taken off the right and bottom edges.
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), color);
}

void PageBarSurface::point(double x, double y, const QColor&) {
    // A white point on white paper: only the position counts.
    painter_.setCurrentX(x);
    painter_.setCurrentY(y);
}

void PageBarSurface::filledBox(double dx1, double dy1, double dx2, double dy2, const QColor& color) {
    const double x1 = painter_.currentX() + dx1, y1 = painter_.currentY() + dy1;
    painter_.box(x1, y1, x1 + dx2, y1 + dy2, color, true);
}

}  // namespace output
