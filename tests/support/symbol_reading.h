#pragma once
// Reading printed or previewed labels back: the symbols zbarimg finds in a
// picture file, and where the ink of a picture lies.
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

namespace testsupport {

// zbarimg's reading of the symbols in a picture file: their bytes as carried.
inline QByteArray ReadSymbol(const QString& file) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q"),
                                           QStringLiteral("-Sbinary"), file});
    zbar.waitForFinished(60000);
    return zbar.readAllStandardOutput();
}

// The ink's bounding box of a picture (darker than mid grey).
inline QRect InkBox(const QImage& picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace testsupport
