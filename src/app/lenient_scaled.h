#pragma once
// Reading a cell or box as an exact decimal when it may hold more than a
// number: the number it begins with counts.
#include <QString>

namespace app {

// A cell or box read as the number it begins with, exactly, scaled by
// 10^decimals (halves away from zero); 0 for a text that begins with none
// and for one that does not fit.
qint64 LenientScaled(const QString& text, int decimals);

}  // namespace app
