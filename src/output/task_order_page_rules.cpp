#include "output/task_order_page_rules.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "output/line_start.h"
#include "platform/page_painter.h"

namespace output {

namespace {

constexpr double kLineAllowance = 90;  // twips kept free at the end of a line

// A device of 1440 dots per inch: one dot is one twip.
QImage& twipDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(56693);
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return device;
}

// What `measure` reads from a painter set to `font`, in twips.
template <class Measure>
auto measured(const QFont& font, const Measure& measure) {
    platform::PagePainter painter(&twipDevice());
    painter.setScaleMode(platform::ScaleMode::Twip);
    painter.setFontBold(font.bold());
    painter.setFontName(font.family());
    painter.setFontItalic(font.italic());
    painter.setFontSize(font.pointSizeF() > 0 ? font.pointSizeF() : 9);
    return measure(painter);
}

}  // namespace

double PrintedTwips(const QFont& font, const QString& text) {
    return measured(font, [&text](const platform::PagePainter& painter) { return painter.textWidth(text); });
}

QRectF PrintedInk(const QFont& font, const QString& text) {
    return measured(font, [&text](const platform::PagePainter& painter) { return painter.textInk(text); });
}

double PrintedLineHeight(const QFont& font) {
    return measured(font, [](const platform::PagePainter& painter) { return painter.textHeight(); });
}

QStringList WrapLines(const QString& text, double width, const TwipMeasure& measure) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    // Blanks at a line's end take no room.
    const auto fits = [&](const QString& line) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        return measure(line.left(end)) <= width;
    };
    const auto trimmed = [](QString line) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        return line;
    };
    QStringList lines;
    for (const QString& paragraph : text.split(breaks)) {
        QStringList pieces;
        // Where a line may break; after a blank always (the finder keeps "0571-1 138" whole).
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
        qsizetype from = 0;
        for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
            for (qsizetype i = from + 1; i < at; ++i)
                if (paragraph[i - 1].isSpace() && !paragraph[i].isSpace()) {
                    pieces << paragraph.mid(from, i - from);
                    from = i;
                }
            if (at > from)
                pieces << paragraph.mid(from, at - from);
            from = at;
        }
        if (from < paragraph.size())
            pieces << paragraph.mid(from);
        QString line;
        for (const QString& piece : pieces) {
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.isEmpty())
                lines << trimmed(line);
            line.clear();
            // A word wider than the line breaks where it must, never inside a pair.
            for (qsizetype i = 0; i < piece.size();) {
                const qsizetype n = piece[i].isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
                const QString next = piece.mid(i, n);
                if (!line.isEmpty() && !fits(line + next)) {
                    lines << trimmed(line);
                    line.clear();
                }
                line += next;
                i += n;
            }
        }
        lines << trimmed(line);
    }
    return lines;
}

BoxText FitIntoBox(const QString& text, const QFont& font, double width, double height, double smallest) {
    const double design = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    for (double points = design;; points -= 0.5) {
        QFont sized = font;
        sized.setPointSizeF(points);
        BoxText out = measured(sized, [&](const platform::PagePainter& painter) {
            BoxText fitted;
            fitted.points = points;
            fitted.lines = WrapLines(text, width, [&painter](const QString& s) { return painter.textWidth(s); });
            fitted.fits = fitted.lines.size() <= 1 || fitted.lines.size() * painter.textHeight() <= height;
            return fitted;
        });
        if (out.fits || points - 0.5 < smallest)
            return out;
    }
}

QString RepairTextOnOneLine(const QString& text) {
    QString out = text;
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
        for (qsizetype i = 0; i < lines.size(); ++i)
            fields[i] = lines[i];
    } else {
        fields[0] = lines.join(QString());
    }
    return fields;
}

bool IsOwnArea(const QString& location) { return location == QStringLiteral("自用部位"); }

bool IsPublicArea(const QString& location) {
    return location == QStringLiteral("公共部位") || location == QStringLiteral("公用部位");
}

}  // namespace output
