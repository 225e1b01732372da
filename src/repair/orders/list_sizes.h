#pragma once
// The sizes a task-order list takes from its texts while its rows are
// written, so that a fill measures each text once: every shown column up to
// the last growing one grows to its widest text (the report column to its
// widest line) plus 90 twips, never narrower than it was. A report of
// several lines makes its row one and a half text heights plus one per
// further line.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/text_width.h"

namespace platform {
class FlexGrid;
}

namespace repair {

class ListSizes {
public:
    ListSizes(platform::FlexGrid& grid, int lastGrowing, int reportColumn);

    // Notes the widths `texts` (the row's cells) need and sizes `row` for its
    // report. `rewritten`: a row written again whose report fits goes back to
    // the grid's own height.
    void note(int row, const QStringList& texts, bool rewritten = false);
    // Grows the columns to what was noted.
    void apply();

private:
    platform::FlexGrid& grid_;
    int lastGrowing_;
    int reportColumn_;
    platform::TextWidthMeter meter_;
    std::vector<int> needed_;     // twips: the widths columns had at the start
    std::vector<double> widest_;  // pixels of each column's widest text, -1 while none
    int lineTwips_;
    double perPixel_;     // asked of the screen once, not per text
    double marginTwips_;  // the cell's text margins and its grid line
};

}  // namespace repair
