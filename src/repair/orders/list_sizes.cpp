#include "repair/orders/list_sizes.h"

#include <QtMath>
#include <cmath>

#include "platform/flex_grid.h"

namespace repair {

ListSizes::ListSizes(platform::FlexGrid& grid, int lastGrowing, int reportColumn)
    : grid_(grid),
      lastGrowing_(lastGrowing),
      reportColumn_(reportColumn),
      meter_(grid.font(), grid.twipsPerPixelX()),
      needed_(size_t(lastGrowing + 1), 0),
      lineTwips_(grid.heightForLines(1)),
      marginTwips_(grid.twipsPerPixelX() * grid.cellMarginPixels()) {
    for (int c = 0; c <= lastGrowing_; ++c)
        needed_[size_t(c)] = grid.colWidth(c);
}

void ListSizes::note(int row, const QStringList& texts, bool rewritten) {
    const auto grow = [this](int c, const QString& text) {
        // Whole pixels: a column a fraction of one short cuts its text.
        const double pixels = std::ceil(meter_.twips(text) / grid_.twipsPerPixelX() - 1e-6);
        const int need = qCeil(pixels * grid_.twipsPerPixelX() + marginTwips_ - 1e-6);
        if (need > needed_[size_t(c)])
            needed_[size_t(c)] = need;
    };
    for (int c = 0; c <= lastGrowing_ && c < texts.size(); ++c)
        if (c != reportColumn_)
            grow(c, texts[c]);
    const QString& report = texts.value(reportColumn_);
    const QStringList lines = report.contains(QLatin1Char('\r')) ? report.split(QStringLiteral("\r\n"))
                                                                 : QStringList{report};
    for (const QString& line : lines)
        grow(reportColumn_, line);
    if (lines.size() >= 2)
        grid_.setRowHeight(row, qRound(lineTwips_ * (lines.size() - 1) + 1.5 * lineTwips_));
    else if (rewritten)
        grid_.setRowHeight(row, -1);
}

void ListSizes::apply() {
    for (int c = 0; c <= lastGrowing_; ++c)
        if (needed_[size_t(c)] > grid_.colWidth(c))
            grid_.setColWidth(c, needed_[size_t(c)]);
}

}  // namespace repair
