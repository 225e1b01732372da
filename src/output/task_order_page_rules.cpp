/*
 * Flattens a repair text to one paragraph, cuts text into measured lines and spreads lines over
 * four fields; two further tests match a location by its exact wording. Nothing is kept between
 * calls, and widths come from the caller's measuring function.
 */
#include "output/task_order_page_rules.h"

#include "output/line_start.h"

namespace output {

namespace {

constexpr double kLineAllowance = 90;  // twips kept free at the end of a line

}  // namespace

QString RepairTextOnOneLine(const QString& text) {
    QString out = text;
    // The pair goes first, so that CRLF becomes one blank and not two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out;
}

QStringList BreakIntoLines(const QString& text, double width, const TwipMeasure& measure) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        // A character outside the basic plane is one character of two units.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = text.mid(i, n);
        // At width 1000 a line measuring 910 still holds; at 911 the character opens the next
        // line.
        if (!line.isEmpty() && measure(line + next) + kLineAllowance > width && !StartsNoLine(next)) {
            lines << line;
            line.clear();
        }
        line += next;
        i += n;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QStringList OrderPartLines(const QStringList& lines) {
    QStringList fields(4);
    if (lines.size() == 1) {
        fields[1] = lines[0];
    } else if (lines.size() == 2) {
        fields[1] = lines[0];
        fields[2] = lines[1];
    } else if (lines.size() <= 4) {
        // An empty list also lands here and leaves all four fields empty.
        for (qsizetype i = 0; i < lines.size(); ++i)
            fields[i] = lines[i];
    } else {
        // BreakIntoLines drops no characters, so joining its lines without a separator restores
        // the text.
        fields[0] = lines.join(QString());
    }
    return fields;
}

bool IsOwnArea(const QString& location) { return location == QStringLiteral("自用部位"); }

bool IsPublicArea(const QString& location) {
    return location == QStringLiteral("公共部位") || location == QStringLiteral("公用部位");
}

}  // namespace output
