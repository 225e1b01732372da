#pragma once
// Rules of the fixed pages that need no window: how a text fits into its box
// (on screen and on paper alike), where a repair text breaks into the lines
// of the order and of the receipt, and which box a location ticks.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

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

// The smallest size a text is set in to fit its box. Below it a text would be
// too small to read; one that does not fit even so is not printed at all.
constexpr double kSmallestTextPoints = 4;

// The receipt's repair text repeats what the order part prints legibly: it
// goes on shrinking below kSmallestTextPoints rather than stop a print the
// order part would make.
constexpr double kSmallestReceiptPoints = 1;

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

// Line breaks become blanks: the repair text is laid out as one paragraph.
QString RepairTextOnOneLine(const QString& text);

// Breaks `text` into lines of a field `width` twips wide: a line ends before
// the character that would make its width plus 90 twips exceed the field.
// Every line takes at least one character, and keeps a closing punctuation
// mark that follows it.
QStringList BreakIntoLines(const QString& text, double width, const TwipMeasure& measure);

// The four order-part lines (Label2(4) to Label2(7)): one line sits in the
// second field, two in the second and third, three or four start at the
// first; a text longer than four lines goes whole into the first field,
// which then wraps and shrinks it over the four.
QStringList OrderPartLines(const QStringList& lines);

// The two location boxes. Reception stores "公共部位"; older orders say "公用部位".
bool IsOwnArea(const QString& location);
bool IsPublicArea(const QString& location);

}  // namespace output
