#pragma once
// How a printed text fits into its room, on screen and on paper alike: its
// width, ink and line height in the printer's fonts, where its lines break,
// the size it is set in, and its room on a ruled page, which is its own
// ruled cell. Every printed page places its texts through these.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {
class PagePainter;
}

namespace output {

// Printed width of a text in twips.
using TwipMeasure = std::function<double(const QString&)>;

// Width in twips of `text` printed in `font` (with the fonts the printer uses).
double PrintedTwips(const QFont& font, const QString& text);

// Where the ink of `text` printed in `font` lies, in twips from the point it
// is printed at (its top-left corner); empty for a text that leaves no ink.
QRectF PrintedInk(const QFont& font, const QString& text);

// Height in twips of one printed line of `font`.
double PrintedLineHeight(const QFont& font);

// Breaks `text` into lines no wider than `width` twips: at its own line
// breaks, then where a line may break (after a blank, between two Chinese
// characters, never before a closing mark), and inside a word only when the
// word alone is wider than the line.
QStringList WrapLines(const QString& text, double width, const TwipMeasure& measure);

// The smallest size a text the user can shorten is set in to fit its box.
// Below it a text would be too small to read; one that does not fit even so
// is not printed at all, and the user is told to shorten it.
constexpr double kSmallestTextPoints = 4;

// A text the user cannot shorten where it is printed (or one that repeats a
// text printed legibly elsewhere on the page) goes on shrinking below
// kSmallestTextPoints, down to this, rather than stop the print.
constexpr double kSmallestPrintedPoints = 1;

// What a text keeps clear of the rules and texts around it: half a millimetre.
constexpr int kTextClearance = 30;

// A text fitted into a box: its lines and the size they are set in.
struct BoxText {
    QStringList lines;
    double points = 9;
    bool fits = true;  // false: too long even at the smallest size
};

// Fits `text` into a box `width` × `height` twips: wrapped at the width,
// keeping its own line breaks, in `font`'s size when its lines fit the
// height, else set half a point smaller at a time until they do, down to
// `smallest` points. A single line fits whatever the height.
BoxText FitIntoBox(const QString& text, const QFont& font, double width, double height,
                   double smallest = kSmallestTextPoints);

// Where a text prints, in twips: its lines from (left, top) in `font`.
struct PlacedText {
    double left = 0;
    double top = 0;
    QFont font;
    QStringList lines;
    bool asDesigned = true;  // fits its room as it stands: prints at its place unchanged
    bool fits = true;        // false: too long for its room even at the smallest size
};

// A printed rule of a page, in twips.
struct RuledLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A text printed at its design place (its top-left corner), in twips.
struct TextAt {
    QString text;
    QFont font;
    double left = 0;
    double top = 0;
};

// What lies around a value on its page: the printed rules, the other texts
// printed, and the printable width and height, in twips.
struct PageAround {
    std::vector<RuledLine> rules;
    std::vector<TextAt> texts;
    double width = 0;
    double height = 0;
};

// Where `value` prints. Its room is its own ruled cell, the one bounded by
// the rules around its place: along its line from its place to the next rule
// (or its design `width`, 0 for none, or the page's edge), up and down to the
// rules above and below it, and within the cell to the texts after, above
// and below it; texts of other cells do not shorten it. A value that fits
// its room as it stands prints at its place unchanged. A longer one is
// wrapped at the room's width and set smaller until it fits, down to
// `smallest` points, its lines moving up only as far as they must.
PlacedText PlaceValue(const TextAt& value, double width, const PageAround& page, double smallest = kSmallestTextPoints);

// Where a text box's text prints: at its place when it fits the box `box`
// (twips) as it stands, else wrapped at its width and set smaller until its
// lines fit, down to `smallest` points.
PlacedText PlaceInBox(const QString& text, const QFont& font, const QRectF& box, double smallest = kSmallestTextPoints);

// Sets `painter`'s font to `font`, in the order the printer takes a font.
void SetPrintFont(platform::PagePainter& painter, const QFont& font);

// Prints `placed` on `painter`, which measures in twips. A text that would
// run past the printable area (a long company name in the paper's corner)
// moves back inside it; the printer would cut it off.
void PrintPlaced(platform::PagePainter& painter, const PlacedText& placed);

// What the user is told when the texts named are too long to print.
QString TooLongToPrintMessage(const QStringList& names);

}  // namespace output
