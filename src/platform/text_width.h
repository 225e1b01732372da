#pragma once
// Text widths in a font, in twips, for lists that widen their columns to the
// longest text: the sum of the characters' advances, each measured once. A
// list of many thousand rows would otherwise spend most of its fill laying
// out texts only to learn their widths. Kerning can only make a text
// narrower, so a column widened by it never ends too narrow.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>
#include <vector>

namespace platform {

class TextWidthMeter {
public:
    // `twipsPerPixel`: the horizontal twips of one pixel of the device shown on.
    TextWidthMeter(const QFont& font, double twipsPerPixel);

    double twips(QStringView text);
    double twips(const QString& text) { return twips(QStringView(text)); }
    double pixels(QStringView text);

private:
    QFontMetricsF metrics_;
    double twipsPerPixel_;
    std::vector<float> advance_;  // pixels by character, -1 until measured
};

// The pixels one line of `font` takes as text lays it out, leading included:
// Latin and Chinese letters, so that a fallback font's taller glyphs count.
double LineHeight(const QFont& font);

}  // namespace platform
