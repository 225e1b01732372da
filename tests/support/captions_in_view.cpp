#include "support/captions_in_view.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace testsupport {

namespace {

// Pixel columns [first, last] of the image inside `area` that differ from the
// area's background as text does, greyed text of a disabled grid included;
// first > last when none. The area's outer two pixels (grid lines) are left out.
std::pair<int, int> inkSpan(const QImage& shot, const QRect& area) {
    std::pair<int, int> span{INT_MAX, -1};
    if (area.width() < 5 || area.height() < 5)
        return span;
    const int background = QColor(shot.pixel(area.left() + 2, area.top() + 2)).lightness();
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y)
        for (int x = area.left() + 2; x < area.right() - 1; ++x)
            if (std::abs(QColor(shot.pixel(x, y)).lightness() - background) > 40)
                span = {std::min(span.first, x), std::max(span.second, x)};
    return span;
}

}  // namespace

QStringList captionsOutOfView(platform::FlexGrid& grid) {
    QStringList out;
    const QImage shot = grid.grab().toImage();
    const QRect viewport = grid.viewport()->geometry();
    // The cell's text margins as the item delegate lays them out, and the grid line.
    const int margin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    std::set<std::pair<int, int>> seen;
    for (int r = 0; r < grid.fixedRows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const QRect block = grid.mergedRange(r, c);
            if (!seen.insert({block.top(), block.left()}).second)
                continue;
            const QString text = grid.textMatrix(block.top(), block.left());
            if (text.trimmed().isEmpty())
                continue;
            QRect cell;
            for (int rr = block.top(); rr <= block.bottom(); ++rr)
                for (int cc = block.left(); cc <= block.right(); ++cc)
                    cell |= grid.cellRect(rr, cc);
            // Fixed columns never scroll; the others show inside the viewport.
            const QRect shown = block.left() < grid.fixedCols() ? grid.contentsRect() : viewport;
            const QRect inView = cell & QRect(shown.left(), cell.top(), shown.width(), cell.height());
            if (inView.width() <= 0)
                continue;  // scrolled out of sight: nothing to read there
            QFont font = grid.font();
            font.setBold(grid.cellFontBold(block.top(), block.left()));
            const QFontMetricsF metrics(font);
            // The room the caption takes, and the width of its own ink.
            int needed = 0, inkNeeded = 0;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                needed = std::max(needed, qCeil(metrics.horizontalAdvance(line.trimmed())));
                inkNeeded = std::max(inkNeeded, qFloor(metrics.tightBoundingRect(line.trimmed()).width()));
            }
            // A part of a column too narrow for its caption (a column the grid's
            // edge cuts to a sliver) cannot show it whole, nor any text of it.
            if (inView.width() < needed + margin)
                continue;
            const auto [first, last] = inkSpan(shot, inView);
            const int ink = last - first + 1;
            // Anti-aliased edges may fall under the ink threshold.
            const bool whole = last >= first && ink >= inkNeeded - 3;
            if (!whole) {
                out << QStringLiteral("%1,%2 '%3': ink %4..%5 px of %6 px needed, in view %7..%8")
                           .arg(r)
                           .arg(c)
                           .arg(text)
                           .arg(last >= first ? first : -1)
                           .arg(last)
                           .arg(needed)
                           .arg(inView.left())
                           .arg(inView.right());
            }
        }
    }
    return out;
}

QImage headerCellStart(platform::FlexGrid& grid, const QRect& cell, int width) {
    QApplication::processEvents();
    // Opaque pixels whatever the window the grid lies in: the two compare as drawn.
    return grid.grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(QRect(cell.left(), cell.top(), width, cell.height()).adjusted(1, 1, -1, -1));
}

QImage captionBeginning(const platform::FlexGrid& like, int row, int col, const QString& caption, int width) {
    platform::FlexGrid whole;
    whole.setFont(like.font());
    whole.setPalette(like.palette());
    whole.setBackColorFixed(like.backColorFixed());
    whole.setCols(2);
    whole.setRows(row + 2);
    whole.setFixedRows(row + 1);
    whole.setRowHeight(row, like.rowHeight(row));
    whole.setColWidth(1, platform::Twips::fromPixelsX(whole.pixelsToShow(caption)));
    whole.setFixedAlignment(1, like.fixedAlignment(col));
    whole.setTextMatrix(row, 1, caption);
    whole.resize(400, 300);
    whole.show();
    const QRect cell = whole.cellRect(row, 1);
    if (cell.width() != whole.pixelsToShow(caption))
        return {};  // no column just wide enough: nothing to compare with
    return headerCellStart(whole, cell, width);
}

std::string inkColumns(const QImage& image) {
    QStringList counts;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            dark += QColor(image.pixel(x, y)).lightness() < 128 ? 1 : 0;
        counts << QString::number(dark);
    }
    return counts.join(u' ').toStdString();
}

int boxTextInk(QLineEdit* box) {
    const QImage shot = box->grab().toImage();
    const int background = box->palette().color(QPalette::Base).lightness();
    int first = shot.width(), last = -1;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            if (std::abs(QColor(shot.pixel(x, y)).lightness() - background) > 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return std::max(0, last - first + 1);
}

}  // namespace testsupport
