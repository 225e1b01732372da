#include "app/lenient_scaled.h"

#include "app/conversions.h"

namespace app {

qint64 LenientScaled(const QString& text, int decimals) { return LeadingScaled(text, decimals).value_or(0); }

}  // namespace app
