#include "projects/list_columns.h"

#include <QFontMetrics>

#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace projects {

namespace {

// A rough width: Chinese characters count twice.
int Weight(const QString& text) {
    int weight = 0;
    for (QChar c : text)
        weight += c.unicode() >= 0x2E80 ? 2 : 1;
    return weight;
}

}  // namespace

void WidenToLongestTexts(platform::FlexGrid* grid, int first, int last) {
    const QFontMetrics metrics(grid->font());
    for (int c = first; c <= last; ++c) {
        if (grid->colWidth(c) == 0)
            continue;
        int widest = -1, widestRow = 0;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (const int w = Weight(grid->textMatrix(r, c)); w > widest) {
                widest = w;
                widestRow = r;
            }
        if (widest <= 0)
            continue;
        const int wanted = platform::Twips::fromPixelsX(metrics.horizontalAdvance(grid->textMatrix(widestRow, c))) + 90;
        if (wanted > grid->colWidth(c))
            grid->setColWidth(c, wanted);
    }
}

}  // namespace projects
