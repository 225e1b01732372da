#pragma once
// Turns a matrix of one-byte colour indices into a picture that picture boxes
// and the printer draw stretched: one pixel per entry, no scaling.
#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace output {

// The matrix is width x height bytes, row after row from the top. Colour
// indices: 0 white, 1 black, 2 grey (0x808080), every other value black. The
// picture is (left + width + right) x (top + height + bottom) pixels, white
// outside the matrix, which starts at (left, top). A null image for a null
// matrix, a negative size or margin, or an empty picture.
QImage MatrixToPicture(const std::uint8_t* matrix, int width, int height, int left, int top, int right, int bottom);

// The picture as a pixmap for a picture box; a null pixmap for a null image.
QPixmap BitmapToPicture(const QImage& bitmap);

}  // namespace output
