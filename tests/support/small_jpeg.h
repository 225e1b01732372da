#pragma once
// A small JPEG of one colour, as the mobile client stores a photo or a
// signature; colours tell the pictures apart.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace testsupport {

inline QByteArray SmallJpeg(const QColor& colour = Qt::white) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

}  // namespace testsupport
