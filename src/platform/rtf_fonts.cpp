/*
 * Sets and reads back a text format's font under its given name, whatever families draw it.
 */
#include <QTextCharFormat>

#include "platform/fonts.h"
#include "platform/rtf.h"

namespace platform {

void SetRtfFont(QTextCharFormat& format, const QString& name) {
    // The size 0 never reaches the format, which takes only the families and the style strategy.
    const QFont font = NamedFont(name, 0);
    format.setFontFamilies(font.families());
    format.setFontStyleStrategy(font.styleStrategy());
    format.setProperty(kRtfFontName, name);
}

QString RtfFontName(const QTextCharFormat& format) {
    if (format.hasProperty(kRtfFontName))
        return format.stringProperty(kRtfFontName);
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace platform
