#pragma once
// Whether a grid's header captions can be read where the user sees them: each
// caption's ink, read from the rendered grid, lies whole inside the part of
// its column that the grid shows without scrolling.
#include <QImage>
#include <QRect>
#include <QStringList>
#include <string>

class QLineEdit;

namespace platform {
class FlexGrid;
}

namespace testsupport {

// The captions of the grid's fixed rows that are not whole over the part of
// their column in view, as "row,col 'caption': ink a..b px of c px needed,
// in view x..y"; empty when every caption reads whole. Columns the grid does
// not show, or shows narrower than their caption, are left out.
QStringList captionsOutOfView(platform::FlexGrid& grid);

// The first `width` px of the fixed cell `cell` (grid coordinates) as `grid`
// draws it, its raised edges left out.
QImage headerCellStart(platform::FlexGrid& grid, const QRect& cell, int width);

// How `caption` begins when `like` draws it whole: laid out in a column just
// wide enough for it, in `like`'s font and fixed colours, as column `col`
// sets its captions, in row `row`'s height; the first `width` px of that
// cell as headerCellStart reads it.
QImage captionBeginning(const platform::FlexGrid& like, int row, int col, const QString& caption, int width);

// A picture's dark pixels column by column, "0 0 7 9 2 …", for a failure to read.
std::string inkColumns(const QImage& image);

// How many px the ink of a box's text spans as the box draws it, its frame
// left out; a text cut by the box spans less than its own width.
int boxTextInk(QLineEdit* box);

}  // namespace testsupport
