#pragma once
// Pixels of the yellow of an emoji's face (😀, 👍): how a test sees that an
// emoji was drawn in colour among black text on a light ground.
#include <QColor>
#include <QImage>

namespace testsupport {

inline int yellowPixels(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c.hsvSaturation() > 120 && c.value() > 150 && c.hsvHue() >= 25 && c.hsvHue() <= 65;
        }
    return yellow;
}

}  // namespace testsupport
