/*
 * Paints a byte matrix, one pixel per entry, into a white 32-bit image with margins, and turns
 * such an image into a pixmap. Input that gives no picture yields a null QImage, which
 * BitmapToPicture passes on as a null QPixmap.
 */
#include "output/matrix_picture.h"

namespace output {

QImage MatrixToPicture(const std::uint8_t* matrix, int width, int height, int left, int top, int right, int bottom) {
    if (width < 0 || height < 0 || left < 0 || top < 0 || right < 0 || bottom < 0)
        return QImage();
    // A null matrix is accepted when it has no entries; the margins alone then make a white
    // picture.
    if (!matrix && width > 0 && height > 0)
        return QImage();
    // The leading 0LL makes the sums 64-bit, so large margins cannot overflow before the limit is
    // tested.
    const long long fullWidth = 0LL + left + width + right;
    const long long fullHeight = 0LL + top + height + bottom;
    if (fullWidth == 0 || fullHeight == 0 || fullWidth > 32767 || fullHeight > 32767)
        return QImage();

    static constexpr QRgb kWhite = 0xFFFFFFFF;
    static constexpr QRgb kBlack = 0xFF000000;
    static constexpr QRgb kGrey = 0xFF808080;
    QImage picture(int(fullWidth), int(fullHeight), QImage::Format_RGB32);
    if (picture.isNull())
        return QImage();
    picture.fill(kWhite);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = matrix + static_cast<std::size_t>(y) * width;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(top + y)) + left;
        for (int x = 0; x < width; ++x)
            line[x] = row[x] == 0 ? kWhite : row[x] == 2 ? kGrey : kBlack;
    }
    return picture;
}

QPixmap BitmapToPicture(const QImage& bitmap) {
    if (bitmap.isNull())
        return QPixmap();
    return QPixmap::fromImage(bitmap);
}

}  // namespace output
