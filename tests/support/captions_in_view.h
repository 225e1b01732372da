#pragma once
// Whether a grid's header captions can be read where the user sees them: each
// caption's ink, read from the rendered grid, lies whole inside the part of
// its column that the grid shows without scrolling.
#include <QStringList>

namespace platform {
class FlexGrid;
}

namespace testsupport {

// The captions of the grid's fixed rows that are not whole over the part of
// their column in view, as "row,col 'caption': ink a..b px of c px needed,
// in view x..y"; empty when every caption reads whole. Columns the grid does
// not show, or shows narrower than their caption, are left out.
QStringList captionsOutOfView(platform::FlexGrid& grid);

}  // namespace testsupport
