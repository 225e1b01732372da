/*
 * Puts a CR before each LF that lacks one; a CR standing alone stays as it is.
 */
#include "app/line_breaks.h"

namespace app {

QString WithCrLf(const QString& text) {
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    // One extra place per LF is the most that can be needed.
    out.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') && (i == 0 || text[i - 1] != QLatin1Char('\r')))
            out += QLatin1Char('\r');
        out += text[i];
    }
    return out;
}

}  // namespace app
