/*
 * Sums character advances from a table filled on first use, and finds a line's height by laying
 * out sample letters.
 */
#include "platform/text_width.h"

#include <QTextLayout>

namespace platform {

TextWidthMeter::TextWidthMeter(const QFont& font, double twipsPerPixel)
    : metrics_(font), twipsPerPixel_(twipsPerPixel), advance_(0x10000, -1.0F) {}

double TextWidthMeter::twips(QStringView text) { return pixels(text) * twipsPerPixel_; }

double TextWidthMeter::pixels(QStringView text) {
    double w = 0;
    for (const QChar ch : text) {
        // Half a pair has no width of its own, so the whole text is measured and the partial sum
        // dropped.
        if (ch.isSurrogate())
            return metrics_.horizontalAdvance(text.toString());
        float& advance = advance_[ch.unicode()];
        if (advance < 0)
            advance = float(metrics_.horizontalAdvance(ch));
        w += advance;
    }
    return w;
}

double LineHeight(const QFont& font) {
    QTextLayout layout(QStringLiteral("Ag的"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the sample on one line.
    line.setLineWidth(1e6);
    layout.endLayout();
    return QFontMetricsF(font).leading() + line.height();
}

}  // namespace platform
