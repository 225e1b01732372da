#pragma once
// The project lists' columns widen to show their longest text whole.
namespace platform {
class FlexGrid;
}

namespace projects {

// Widens each shown column of `first`..`last` of `grid` to its longest text
// (never narrows it; hidden columns stay hidden). Only the widest-looking
// text of each column is measured, so a long list costs one pass over its
// texts.
void WidenToLongestTexts(platform::FlexGrid* grid, int first, int last);

}  // namespace projects
