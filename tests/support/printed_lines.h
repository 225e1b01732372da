#pragma once
// Where the ink of a printed page's lines lies, as poppler's pdftoppm draws
// the page: for telling whether a line prints where another print puts it.
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace testsupport {

// The top `mm` millimetres of page 1 of `pdf`, in grey at `dpi` dots per inch.
inline QImage printedPageTop(const QString& pdf, int dpi, int mm) {
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-H"),
                  QString::number(mm * dpi * 10 / 254), QStringLiteral("-singlefile"), pdf, prefix});
    render.waitForFinished(60000);
    return QImage(prefix + QStringLiteral(".pgm"));
}

// Where the glyphs of a printed line start and end, in millimetres from the
// paper's left edge.
struct LineInk {
    double left = 0;
    double right = 0;
};

// The glyph ink of each line of `page`, top line first. A line is a band of
// rows holding ink; the rows of an underline (ink running on longer than any
// glyph, 8 mm) are left out.
inline QList<LineInk> glyphInkOfLines(const QImage& page, int dpi) {
    const int longestGlyph = dpi * 8 * 10 / 254;
    QList<LineInk> lines;
    int left = page.width(), right = -1;
    bool inLine = false;
    for (int y = 0; y <= page.height(); ++y) {
        bool rowInked = false;
        int rowLeft = page.width(), rowRight = -1, run = 0, longest = 0;
        for (int x = 0; y < page.height() && x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
            if (run == 1) {
                rowInked = true;
                rowLeft = std::min(rowLeft, x);
            }
            if (run > 0)
                rowRight = x;
        }
        if (rowInked && longest < longestGlyph) {
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
        }
        if (!rowInked && inLine && right >= 0) {
            lines.append({left * 25.4 / dpi, (right + 1) * 25.4 / dpi});
            left = page.width();
            right = -1;
        }
        inLine = rowInked;
    }
    return lines;
}

}  // namespace testsupport
