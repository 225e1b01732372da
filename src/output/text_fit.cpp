/*
 * Measures text on a one-pixel image standing in for the printer, and from those measurements
 * decides where a text goes, how its lines break and how small it is set. PlaceValue works out a
 * value's room from the rules and texts around it, while PlaceInBox is handed its room. Both pass
 * it to place, which has FitIntoBox wrap the text through WrapLines at falling sizes. The
 * PlacedText that comes out is drawn by PrintPlaced. Measuring and drawing both set their font
 * through SetPrintFont, so the two agree as long as neither goes round it.
 */
#include "output/text_fit.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>

#include "platform/page_painter.h"

namespace output {

namespace {

// Stands for "no rule on this side". It passes through the min, max and clearance arithmetic
// unchanged, so a side without a rule falls back to the page's edge.
constexpr double kNone = std::numeric_limits<double>::infinity();

// A device of 1440 dots per inch: one dot is one twip.
QImage& twipDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 56693 dots per metre × 0.0254 metres per inch is 1440 dots per inch.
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
    QFont sized = font;
    // A font sized in pixels reports a point size of -1. It is measured at 9 points, the same
    // fallback FitIntoBox starts from.
    if (sized.pointSizeF() <= 0)
        sized.setPointSizeF(9);
    SetPrintFont(painter, sized);
    return measure(painter);
}

const QRegularExpression& lineBreaks() {
    // "\r\n" comes first so that the pair counts as one break; otherwise it would leave an empty
    // line in between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return breaks;
}

// `text` in `font` between `left` and `right`, from `designTop` down to
// `bottom`, its lines moving up to `boxTop` when they need the room; set no
// smaller than `smallest` points.
PlacedText place(const QString& text, const QFont& font, double left, double right, double designTop, double boxTop,
                 double bottom, double smallest) {
    PlacedText placed{left, designTop, font, text.split(lineBreaks())};
    // The room can come out zero or negative when a neighbour stands close, so wrapping gets at
    // least one twip.
    const double width = std::max(1.0, right - left);
    const BoxText asDesigned = FitIntoBox(text, font, width, bottom - designTop);
    // Wrapping can only add lines, so an equal count at an equal size means nothing was changed,
    // and the text keeps its own lines untrimmed.
    if (asDesigned.points == font.pointSizeF() && asDesigned.lines.size() == placed.lines.size())
        return placed;
    // The second try may also use the room above the design place. The min keeps a boxTop lying
    // below designTop from making the room smaller than in the first try.
    const BoxText fitted = FitIntoBox(text, font, width, bottom - std::min(boxTop, designTop), smallest);
    placed.asDesigned = false;
    placed.fits = fitted.fits;
    placed.lines = fitted.lines;
    placed.font.setPointSizeF(fitted.points);
    if (placed.lines.size() > 1) {
        const double block = placed.lines.size() * PrintedLineHeight(placed.font);
        // Moves up just as far as the block needs. With designTop 1000, boxTop 700 and bottom
        // 1500, a block of 600 starts at 900, and one of 400 stays at 1000.
        placed.top = std::min(designTop, std::max(boxTop, bottom - block));
    }
    return placed;
}

}  // namespace

void SetPrintFont(platform::PagePainter& painter, const QFont& font) {
    painter.setFontBold(font.bold());
    painter.setFontName(font.family());
    painter.setFontItalic(font.italic());
    painter.setFontSize(font.pointSizeF());
}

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
    // Blanks at a line's end take no room.
    const auto fits = [&](const QString& line) {
        // Measures the whole line so far, not a sum of its pieces, with the blanks at its end left
        // out.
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
    for (const QString& paragraph : text.split(lineBreaks())) {
        QStringList pieces;
        // Where a line may break; after a blank always (the finder keeps "0571-1 138" whole).
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
        qsizetype from = 0;
        for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
            // Splits what the finder kept whole at the first non-blank after a blank, so blanks
            // stay with the word before them: "0571-1 138" gives "0571-1 " and "138".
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
            // Fills greedily: a piece joins the line while the result still fits.
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.isEmpty())
                lines << trimmed(line);
            line.clear();
            // A word wider than the line breaks where it must, never inside a pair.
            for (qsizetype i = 0; i < piece.size();) {
                // A surrogate pair is taken as one step of two units.
                const qsizetype n = piece[i].isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
                const QString next = piece.mid(i, n);
                // The check for an empty line lets a character wider than the room stand alone
                // rather than leave an empty line before it.
                if (!line.isEmpty() && !fits(line + next)) {
                    lines << trimmed(line);
                    line.clear();
                }
                line += next;
                i += n;
            }
        }
        // Runs for an empty paragraph too, so blank lines survive and an empty text gives one
        // empty line.
        lines << trimmed(line);
    }
    return lines;
}

BoxText FitIntoBox(const QString& text, const QFont& font, double width, double height, double smallest) {
    const double design = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    // Wraps anew at each size, since smaller letters put more on a line. From 10.5 points with a
    // smallest of 4, it tries 10.5, 10 and so on to 4, then returns with fits false. The design
    // size is tried even when it is already below the smallest.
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

PlacedText PlaceValue(const TextAt& value, double width, const PageAround& page, double smallest) {
    const QString& text = value.text;
    const double left = value.left;
    const double top = value.top;
    const PlacedText asDesigned{left, top, value.font, {text}};
    if (text.isEmpty())
        return asDesigned;
    const double line = PrintedLineHeight(value.font);
    const double c = kTextClearance;

    // Its ruled cell: the rules either side of its place on its line, then
    // those above and below it across its width.
    const double middle = top + line / 2;
    double cellLeft = -kNone;
    double cellRight = kNone;
    for (const RuledLine& r : page.rules) {
        // Takes upright rules that cross the middle of the value's first line; one that merely
        // touches that height does not bound the cell.
        if (r.x1 != r.x2 || std::min(r.y1, r.y2) >= middle || std::max(r.y1, r.y2) <= middle)
            continue;
        // A rule exactly at the value's left edge counts as its left side, otherwise the room
        // would have no width.
        if (r.x1 <= left)
            cellLeft = std::max(cellLeft, r.x1);
        else
            cellRight = std::min(cellRight, r.x1);
    }
    double right = std::min(page.width, cellRight - c);
    if (width > 0)
        right = std::min(right, left + width);
    double cellTop = -kNone;
    double cellBottom = kNone;
    for (const RuledLine& r : page.rules) {
        // Takes level rules that overlap the value's width, which the design width may already
        // have narrowed.
        if (r.y1 != r.y2 || std::max(r.x1, r.x2) <= left || std::min(r.x1, r.x2) >= right)
            continue;
        if (r.y1 > top)
            cellBottom = std::min(cellBottom, r.y1);
        else
            cellTop = std::max(cellTop, r.y1);
    }

    // The other texts of its cell, each told by the middle of its first line (an em high).
    std::vector<const TextAt*> neighbours;
    for (const TextAt& other : page.texts) {
        // Half an em is 10 twips per point: a 9-point text at 1000 is judged by 1090. A
        // pixel-sized font adds nothing and is judged by its top.
        const double y = other.top + std::max(0.0, other.font.pointSizeF()) * 10;
        // If the page's texts include the value itself, it lands here too. The strict comparisons
        // of left and top below keep it from shortening its own room.
        if (other.left >= cellLeft && other.left < cellRight && y > cellTop && y < cellBottom)
            neighbours.push_back(&other);
    }
    // Along its line, to the next of them.
    for (const TextAt* other : neighbours)
        if (other->left > left && other->top < top + line && other->top + PrintedLineHeight(other->font) > top)
            right = std::min(right, other->left - c);

    // One line that fits its width, as nearly every value: nothing more to look at.
    if (!text.contains(lineBreaks()) && PrintedTwips(value.font, text) <= right - left)
        return asDesigned;

    // Up and down, to the rules and to the texts of its cell across its width.
    double boxTop = std::max(0.0, cellTop + c);
    double bottom = std::min(page.height, cellBottom - c);
    for (const TextAt* other : neighbours) {
        // Ink is measured from the print point, so it is shifted to the page. Using ink rather
        // than line height leaves the empty space around a neighbour's letters as room.
        const QRectF ink = PrintedInk(other->font, other->text).translated(other->left, other->top);
        if (ink.isEmpty() || ink.right() <= left || ink.left() >= right)
            continue;
        // A neighbour with the same top limits neither direction; it was dealt with along the
        // line.
        if (other->top > top)
            bottom = std::min(bottom, ink.top() - c);
        else if (other->top < top)
            boxTop = std::max(boxTop, ink.bottom() + c);
    }
    return place(text, value.font, left, right, top, boxTop, bottom, smallest);
}

PlacedText PlaceInBox(const QString& text, const QFont& font, const QRectF& box, double smallest) {
    // The box's top serves as both design top and upper limit, so the lines never move up.
    return place(text, font, box.left(), box.right(), box.top(), box.top(), box.bottom(), smallest);
}

void PrintPlaced(platform::PagePainter& painter, const PlacedText& placed) {
    const QString text = placed.lines.join(QLatin1Char('\n'));
    // The font must be set before the text is measured for the clamping below.
    SetPrintFont(painter, placed.font);
    // On a page 10500 wide, a text 900 wide at 10000 moves back to 9600. One wider than the page
    // starts at 0, so its beginning is kept.
    const double x = std::max(0.0, std::min(placed.left, painter.scaleWidth() - painter.textWidth(text)));
    const double y = std::max(0.0, std::min(placed.top, painter.scaleHeight() - painter.textHeight(text)));
    painter.setCurrentX(x);
    painter.setCurrentY(y);
    painter.print(text);
}

QString TooLongToPrintMessage(const QStringList& names) {
    // Joins the names with "、" into a single message; showing it and holding back the print are
    // left to the caller.
    return QStringLiteral("%1太长，纸上印不下，没有打印。请删减后再打印。").arg(names.join(QStringLiteral("、")));
}

}  // namespace output
