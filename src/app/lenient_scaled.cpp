#include "app/lenient_scaled.h"

#include <cmath>

#include "app/conversions.h"

namespace app {

qint64 LenientScaled(const QString& text, int decimals) {
    if (const std::optional<qint64> exact = ReadScaled(text, decimals))
        return *exact;
    const std::optional<double> leading = LeadingNumber(text);
    if (!leading)
        return 0;
    const double scaled = *leading * std::pow(10.0, decimals);
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e17)
        return 0;
    return std::llround(scaled);
}

}  // namespace app
