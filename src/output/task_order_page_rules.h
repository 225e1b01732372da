#pragma once
// Rules of the task-order pages that need no window: where a repair text
// breaks into the lines of the order and of the receipt, and which box a
// location ticks. How a text fits into its box is output/text_fit.h.
#include <QString>
#include <QStringList>

#include "output/text_fit.h"

namespace output {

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
