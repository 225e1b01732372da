/*
 * Measures a grid's texts row by row and resizes its columns once at the end. The constructor
 * takes the starting widths and the screen metrics; each note call raises the per-column maxima,
 * held in pixels, and sets that row's height at once. The apply call turns the maxima into twips
 * and widens the columns, so it belongs after the last note.
 */
#include "repair/orders/list_sizes.h"

#include <QStringTokenizer>
#include <cmath>

#include "platform/flex_grid.h"

namespace repair {

// The report column indexes the same vectors as the others, so it must not exceed lastGrowing. The
// margin is computed from perPixel_, which must therefore stay declared before it in the class.
ListSizes::ListSizes(platform::FlexGrid& grid, int lastGrowing, int reportColumn)
    : grid_(grid),
      lastGrowing_(lastGrowing),
      reportColumn_(reportColumn),
      meter_(grid.font(), grid.twipsPerPixelX()),
      needed_(size_t(lastGrowing + 1), 0),
      widest_(size_t(lastGrowing + 1), -1.0),
      lineTwips_(grid.heightForLines(1)),
      perPixel_(grid.twipsPerPixelX()),
      marginTwips_(perPixel_ * grid.cellMarginPixels()) {
    for (int c = 0; c <= lastGrowing_; ++c)
        needed_[size_t(c)] = grid.colWidth(c);
}

void ListSizes::note(int row, const QStringList& texts, bool rewritten) {
    const auto grow = [this](int c, QStringView text) {
        // An empty text counts as 0 pixels, which still lifts the -1 and marks the column as
        // written.
        const double pixels = text.isEmpty() ? 0.0 : meter_.pixels(text);
        if (pixels > widest_[size_t(c)])
            widest_[size_t(c)] = pixels;
    };
    for (int c = 0; c <= lastGrowing_ && c < texts.size(); ++c)
        if (c != reportColumn_)
            grow(c, texts[c]);
    int lines = 1;
    if (reportColumn_ < texts.size()) {
        const QString& report = texts[reportColumn_];
        if (!report.contains(QLatin1Char('\n'))) {
            grow(reportColumn_, report);
        } else {
            // A cell breaks its text at every line feed, whether a carriage
            // return goes before it (as saved here) or not (as other programs
            // store it).
            lines = 0;
            for (QStringView line : QStringTokenizer(report, u'\n')) {
                if (line.endsWith(u'\r'))
                    line.chop(1);
                grow(reportColumn_, line);
                ++lines;
            }
        }
    } else {
        grow(reportColumn_, QStringView());
    }
    // With a line of 200 twips, three lines give 200 * 2 + 300 = 700. A line feed at the end
    // counts as one more, empty line.
    if (lines >= 2)
        grid_.setRowHeight(row, qRound(lineTwips_ * (lines - 1) + 1.5 * lineTwips_));
    else if (rewritten)
        grid_.setRowHeight(row, -1);
}

void ListSizes::apply() {
    for (int c = 0; c <= lastGrowing_; ++c) {
        if (widest_[size_t(c)] < 0)
            continue;  // no row wrote this column
        // Whole pixels: a column a fraction of one short cuts its text.
        const double pixels = std::ceil(widest_[size_t(c)] - 1e-6);
        const int need = int(std::ceil(pixels * perPixel_ + marginTwips_ - 1e-6));
        if (need > needed_[size_t(c)])
            needed_[size_t(c)] = need;
        if (needed_[size_t(c)] > grid_.colWidth(c))
            grid_.setColWidth(c, needed_[size_t(c)]);
    }
}

}  // namespace repair
