#pragma once
// Where a printed line may not begin.
#include <QString>

namespace output {

// Whether `character` (one character, a pair for one outside the basic plane)
// belongs to what precedes it and so never begins a line: closing punctuation
// such as "，" "。" "）" "》" "”". A line that fills up before one keeps it.
bool StartsNoLine(const QString& character);

}  // namespace output
