/*
 * Reads and changes the text box through its selection, converts its content from and to RTF, and
 * prints it. The getters collect the formats the selection covers and reduce them to one value, or
 * none where they differ; the setters build a format with just the properties to change and merge
 * it in. Twips are kept as extra format properties beside the pixels that Qt lays out with, so
 * that they read back exactly. Printing alters a copy of the document in a fixed order, draws its
 * pages, and then restores the text maps of a PDF file.
 */
#include "platform/rich_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/fonts.h"
#include "platform/pdf_text_map.h"
#include "platform/rtf.h"
#include "platform/thickened_text.h"

namespace platform {

namespace {

// The character formats of the selection: every fragment it covers, or the
// format at the insertion point.
QList<QTextCharFormat> CharFormats(const QTextCursor& cursor) {
    QList<QTextCharFormat> formats;
    if (!cursor.hasSelection()) {
        formats.append(cursor.charFormat());
        return formats;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextBlock block = cursor.document()->findBlock(start);
    while (block.isValid() && block.position() < end) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Both ranges exclude their end: for a selection from 3 to 7, a fragment ending at 3
            // or starting at 7 is left out.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            formats.append(f.charFormat());
        }
        block = block.next();
    }
    // A selection may hold nothing but a paragraph break and so cover no fragment. The list is
    // still never empty, so the getters get a value and setSelText a format.
    if (formats.isEmpty())
        formats.append(cursor.charFormat());
    return formats;
}

// Paragraph formats from the block where the selection starts to the one where it ends, both
// included, even if the selection stops right at the start of the last one. Without a selection
// both are the cursor's block.
QList<QTextBlockFormat> BlockFormats(const QTextCursor& cursor) {
    QList<QTextBlockFormat> formats;
    const QTextDocument* doc = cursor.document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    while (block.isValid()) {
        formats.append(block.blockFormat());
        if (block == last)
            break;
        block = block.next();
    }
    return formats;
}

// The value that `read` gives for every format, or nothing as soon as two differ. An empty list
// gives nothing too.
template <class T, class Format>
std::optional<T> Common(const QList<Format>& formats, const std::function<T(const Format&)>& read) {
    std::optional<T> value;
    for (const Format& f : formats) {
        const T v = read(f);
        if (value && !(*value == v))
            return std::nullopt;
        value = v;
    }
    return value;
}

QString FamilyOf(const QTextCharFormat& f, const QFont& fallback) {
    const QString name = RtfFontName(f);
    return name.isEmpty() ? fallback.family() : name;
}

// The exact twips that setSelCharOffset stores come first. Text that is merely marked as
// superscript or subscript counts as 60 twips up or down.
int OffsetOf(const QTextCharFormat& f) {
    if (f.hasProperty(kRtfCharOffset))
        return f.intProperty(kRtfCharOffset);
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        return 60;
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        return -60;
    return 0;
}

// Twips of an indent. The stored property is exact but may be out of date, so it counts only while
// it lies within half a pixel of the indent in use: a stored value worth 10 pixels is kept beside
// a margin of 10.3, but beside one of 12 the pixels are converted instead.
int IndentOf(const QTextBlockFormat& f, int property, double pixels) {
    const QVariant v = f.property(property);
    if (v.isValid() && std::abs(v.toInt() / kTwipsPerPixel - pixels) < 0.5)
        return v.toInt();
    return int(std::lround(pixels * kTwipsPerPixel));
}

}  // namespace

// Pasted text comes in plain, without the formats of its source, and the Tab key types a tab
// instead of moving the focus.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setTabChangesFocus(false);
}

QString RichTextBox::textRtf() const { return WriteRtf(document(), defaultFontName_); }

void RichTextBox::setTextRtf(const QString& rtf) { ReadRtf(rtf, document()); }

// The name is stored apart from the font because textRtf passes it on when the RTF is written.
void RichTextBox::setDefaultFontName(const QString& name, double points) {
    defaultFontName_ = name;
    document()->setDefaultFont(NamedFont(name, points));
}

QString RichTextBox::text() const { return document()->toPlainText(); }

int RichTextBox::selStart() const { return textCursor().selectionStart(); }

int RichTextBox::selLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

// Both ends are held inside the document. characterCount includes the closing paragraph mark, so
// "hello" counts 6 and select(3, 10) selects from 3 to 5. The end is worked out from the start as
// given: select(-2, 5) selects from 0 to 3.
void RichTextBox::select(int start, int length) {
    QTextCursor c(document());
    c.setPosition(qBound(0, start, document()->characterCount() - 1));
    c.setPosition(qBound(0, start + length, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selText() const { return textCursor().selection().toPlainText(); }

// The new text replaces the selection in the format of its first fragment, so a mixed selection
// becomes uniform. The cursor ends up behind the inserted text, which replaceAll relies on.
void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    const QTextCharFormat format = CharFormats(c).value(0);
    c.insertText(text, format);
    setTextCursor(c);
}

// Selects the first match at or after `start` and returns its position. On -1, for no match or an
// empty search text, the selection stays as it was.
int RichTextBox::find(const QString& what, int start, bool matchCase) {
    if (what.isEmpty())
        return -1;
    const QTextCursor found = document()->find(
        what, start, matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    if (found.isNull())
        return -1;
    setTextCursor(found);
    return found.selectionStart();
}

int RichTextBox::replaceAll(const QString& what, const QString& with, bool matchCase) {
    int count = 0;
    int from = 0;
    // The edit block belongs to the document, not to this cursor, so the replacements made through
    // the box's own cursor join it and are undone in one step.
    QTextCursor edit(document());
    edit.beginEditBlock();
    while (find(what, from, matchCase) >= 0) {
        setSelText(with);
        // Searching goes on behind the replacement, or a text that contains what is sought would
        // be found again without end: "a" replaced by "aa" turns "aba" into "aabaa" with a count
        // of 2.
        from = textCursor().position();
        ++count;
    }
    edit.endEditBlock();
    return count;
}

// Each property is judged by itself, so a selection can have a common size while its family is
// left without a value.
FontChoice RichTextBox::selFont() const {
    FontChoice held;
    held.family = selFontName();
    held.points = selFontSize();
    held.bold = selBold();
    held.italic = selItalic();
    held.underline = selUnderline();
    held.strikeOut = selStrikethru();
    return held;
}

std::optional<QString> RichTextBox::selFontName() const {
    const QFont fallback = document()->defaultFont();
    return Common<QString, QTextCharFormat>(CharFormats(textCursor()),
                                            [&](const QTextCharFormat& f) { return FamilyOf(f, fallback); });
}

std::optional<double> RichTextBox::selFontSize() const {
    const double fallback = document()->defaultFont().pointSizeF();
    return Common<double, QTextCharFormat>(CharFormats(textCursor()), [&](const QTextCharFormat& f) {
        // A size of 0 means that the fragment sets none of its own and shows in the document's
        // default size.
        return f.fontPointSize() > 0 ? f.fontPointSize() : fallback;
    });
}

// Weights from DemiBold up count as bold, though setSelBold writes only Bold or Normal.
std::optional<bool> RichTextBox::selBold() const {
    return Common<bool, QTextCharFormat>(CharFormats(textCursor()),
                                         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

std::optional<bool> RichTextBox::selItalic() const {
    return Common<bool, QTextCharFormat>(CharFormats(textCursor()),
                                         [](const QTextCharFormat& f) { return f.fontItalic(); });
}

std::optional<bool> RichTextBox::selUnderline() const {
    return Common<bool, QTextCharFormat>(CharFormats(textCursor()),
                                         [](const QTextCharFormat& f) { return f.fontUnderline(); });
}

std::optional<bool> RichTextBox::selStrikethru() const {
    return Common<bool, QTextCharFormat>(CharFormats(textCursor()),
                                         [](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

std::optional<int> RichTextBox::selCharOffset() const {
    return Common<int, QTextCharFormat>(CharFormats(textCursor()), OffsetOf);
}

std::optional<QColor> RichTextBox::selColor() const {
    return Common<QColor, QTextCharFormat>(CharFormats(textCursor()), [](const QTextCharFormat& f) {
        // Text without a colour of its own reads as black, whatever the widget's palette.
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black);
    });
}

// 0 is left, 1 right and 2 centred, the numbers setSelAlignment takes. Justified paragraphs read
// as 0.
std::optional<int> RichTextBox::selAlignment() const {
    return Common<int, QTextBlockFormat>(BlockFormats(textCursor()), [](const QTextBlockFormat& f) {
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            return 2;
        if (a & Qt::AlignRight)
            return 1;
        return 0;
    });
}

std::optional<int> RichTextBox::selIndent() const {
    return Common<int, QTextBlockFormat>(BlockFormats(textCursor()), [](const QTextBlockFormat& f) {
        return IndentOf(f, kRtfLeftIndent, f.leftMargin());
    });
}

std::optional<int> RichTextBox::selRightIndent() const {
    return Common<int, QTextBlockFormat>(BlockFormats(textCursor()), [](const QTextBlockFormat& f) {
        return IndentOf(f, kRtfRightIndent, f.rightMargin());
    });
}

// A hanging indent is the first line's indent with the sign turned: a first line set 300 twips to
// the left of the others reads as 300.
std::optional<int> RichTextBox::selHangingIndent() const {
    return Common<int, QTextBlockFormat>(BlockFormats(textCursor()), [](const QTextBlockFormat& f) {
        return -IndentOf(f, kRtfFirstIndent, f.textIndent());
    });
}

namespace {

// The cursor is a copy, but merging through it changes the document's text. The second merge makes
// the box's current format follow, so that text typed next takes it. Properties that `format` does
// not hold stay as they are.
void MergeChars(QTextEdit* edit, const QTextCharFormat& format) {
    QTextCursor c = edit->textCursor();
    c.mergeCharFormat(format);
    edit->mergeCurrentCharFormat(format);
}

// Paragraph formats apply to whole blocks: every one the selection touches, or the cursor's own
// when nothing is selected.
void MergeBlocks(QTextEdit* edit, const QTextBlockFormat& format) {
    QTextCursor c = edit->textCursor();
    c.mergeBlockFormat(format);
}

}  // namespace

// Writes only what differs from the selection's present font, so a choice handed back unchanged
// leaves the text alone. A property without a value is not touched. For a selection in 10 and 12
// points the present size has no value, so a choice of 12 counts as a change and sets all of it.
void RichTextBox::setSelFont(const FontChoice& choice) {
    const FontChoice held = selFont();
    const auto changes = [](const auto& chosen, const auto& now) { return chosen && chosen != now; };
    QTextCharFormat f;
    if (changes(choice.family, held.family) && !choice.family->trimmed().isEmpty())
        SetRtfFont(f, *choice.family);
    if (changes(choice.points, held.points) && *choice.points > 0)
        f.setFontPointSize(*choice.points);
    if (changes(choice.bold, held.bold))
        f.setFontWeight(*choice.bold ? QFont::Bold : QFont::Normal);
    if (changes(choice.italic, held.italic))
        f.setFontItalic(*choice.italic);
    if (changes(choice.underline, held.underline))
        f.setFontUnderline(*choice.underline);
    if (changes(choice.strikeOut, held.strikeOut))
        f.setFontStrikeOut(*choice.strikeOut);
    // With nothing to change no merge is made, so the document gets no edit.
    if (!f.properties().isEmpty())
        MergeChars(this, f);
}

void RichTextBox::setSelFontName(const QString& name) {
    // No name (a mixed selection's) leaves each part its own face.
    if (name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    SetRtfFont(f, name);
    MergeChars(this, f);
}

void RichTextBox::setSelFontSize(double points) {
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    MergeChars(this, f);
}

void RichTextBox::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeChars(this, f);
}

void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeChars(this, f);
}

void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeChars(this, f);
}

void RichTextBox::setSelStrikethru(bool on) {
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    MergeChars(this, f);
}

// The alignment makes Qt draw the text raised or lowered, but it holds only the direction; the
// property keeps the distance for OffsetOf. A value of 0 is stored too and puts the text back on
// the line.
void RichTextBox::setSelCharOffset(int twips) {
    QTextCharFormat f;
    f.setProperty(kRtfCharOffset, twips);
    f.setVerticalAlignment(twips > 0   ? QTextCharFormat::AlignSuperScript
                           : twips < 0 ? QTextCharFormat::AlignSubScript
                                       : QTextCharFormat::AlignNormal);
    MergeChars(this, f);
}

void RichTextBox::setSelColor(const QColor& colour) {
    QTextCharFormat f;
    f.setForeground(colour);
    MergeChars(this, f);
}

void RichTextBox::setSelAlignment(int alignment) {
    QTextBlockFormat f;
    // AlignAbsolute keeps left and right as they are named in right-to-left paragraphs, where Qt
    // would otherwise swap them. Numbers other than 1 and 2 give left.
    f.setAlignment((alignment == 2   ? Qt::AlignHCenter
                    : alignment == 1 ? Qt::AlignRight
                                     : Qt::AlignLeft) |
                   Qt::AlignAbsolute);
    MergeBlocks(this, f);
}

// The margin is what the layout uses and the property keeps the exact twips. Both must be set
// together, since IndentOf drops a property that does not match its margin.
void RichTextBox::setSelIndent(int twips) {
    QTextBlockFormat f;
    f.setLeftMargin(twips / kTwipsPerPixel);
    f.setProperty(kRtfLeftIndent, twips);
    MergeBlocks(this, f);
}

void RichTextBox::setSelRightIndent(int twips) {
    QTextBlockFormat f;
    f.setRightMargin(twips / kTwipsPerPixel);
    f.setProperty(kRtfRightIndent, twips);
    MergeBlocks(this, f);
}

// The sign turns on the way in, as it does in selHangingIndent: 300 sets the first line's indent
// to -300, so it starts left of the lines below.
void RichTextBox::setSelHangingIndent(int twips) {
    QTextBlockFormat f;
    f.setTextIndent(-twips / kTwipsPerPixel);
    f.setProperty(kRtfFirstIndent, -twips);
    MergeBlocks(this, f);
}

namespace {

// A bold run in a face without a bold of its own: printed regular in no ink,
// then thickened over, as the fixed pages print such bold.
struct ThickRun {
    // Counted from the start of the document, not of the paragraph.
    int start = 0;
    int length = 0;
    // The colour the text had before it was made transparent.
    QColor ink;
    // Complete with what comes from the document's default font, and still bold.
    QFont font;
};

QList<ThickRun> TakeThickRuns(QTextDocument& doc) {
    // The runs are collected first and changed afterwards, because merging a format while walking
    // a block's fragments could split or join the fragments being walked.
    QList<ThickRun> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            // A fragment's format holds only what was set on it; the rest, perhaps the family,
            // comes from the default font.
            const QFont font = f.font().resolve(doc.defaultFont());
            if (!font.bold() || HasBoldFace(QFontInfo(font).family()))
                continue;
            const QBrush brush = f.foreground();
            runs.append({fragment.position(), fragment.length(),
                         brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color(), font});
        }
    }
    for (const ThickRun& run : runs) {
        QTextCursor c(&doc);
        c.setPosition(run.start);
        c.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat regular;
        regular.setFontWeight(QFont::Normal);
        regular.setForeground(QColor(Qt::transparent));
        // An underline would otherwise take the transparent text colour and vanish with it.
        regular.setUnderlineColor(run.ink);
        c.mergeCharFormat(regular);
    }
    return runs;
}

// Draws in the document's coordinates and for the whole run, whichever page it is on. The caller's
// shift and clip pick out the part that belongs to the page.
void PaintThickRun(QPainter& painter, const QTextDocument& doc, const ThickRun& run) {
    const QTextBlock block = doc.findBlock(run.start);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    // The block's layout origin on the page, table cells included. The glyphs'
    // positions already hold their line's place (its indents), so the origin is
    // not moved by the lines' own offset within the block.
    const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
    // The layout counts characters from the start of its block.
    const int from = run.start - block.position();
    for (const QGlyphRun& glyphs : layout->glyphRuns(from, run.length)) {
        if (!IsColourFont(glyphs.rawFont()))
            PaintThickened(painter, origin, glyphs, run.ink);
    }
    if (!run.font.strikeOut())
        return;
    // The text in no ink drew its line in none either.
    QFont regular = run.font;
    // The text was laid out in the regular weight, so the line's height and thickness are measured
    // in that weight too.
    regular.setBold(false);
    const QFontMetricsF metrics(regular, painter.device());
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int start = std::max(from, line.textStart());
        const int end = std::min(from + run.length, line.textStart() + line.textLength());
        if (start >= end)
            continue;
        const double left = line.cursorToX(start);
        const double right = line.cursorToX(end);
        const double baseline = line.y() + line.ascent();
        // In right-to-left text the end lies left of the start, hence the smaller x and the
        // absolute width. The line is at least one dot thick, so it cannot disappear.
        painter.fillRect(QRectF(origin.x() + std::min(left, right), origin.y() + baseline - metrics.strikeOutPos(),
                                std::abs(right - left), std::max<qreal>(metrics.lineWidth(), 1)),
                         run.ink);
    }
}

// Whether `grapheme` is drawn from a colour face in `font`. Only symbols can
// be: letters, digits and Chinese are not laid out to find out.
bool DrawnInColour(const QString& grapheme, const QFont& font) {
    const char32_t first = grapheme.toUcs4().value(0);
    // The first code point decides, and most text ends here without the cost of a layout; U+1F600,
    // for example, goes on to it.
    if (first < 0x2000 || (first >= 0x2E80 && first < 0xFE00))
        return false;
    // The named font seldom holds the symbol itself. Laying it out makes Qt choose the substitute
    // face, and the glyph runs tell which one it took.
    QTextLayout layout(grapheme, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return std::any_of(runs.begin(), runs.end(), [](const QGlyphRun& run) { return IsColourFont(run.rawFont()); });
}

// Colour emoji become pictures of themselves, as large as the characters
// they stand for: a PDF writer leaves colour glyphs out of its pages, and
// reading their face for one spoils the face on screen.
void PictureColourGlyphs(QTextDocument& doc) {
    struct Found {
        int position;
        int length;
        QFont font;
        QTextCharFormat format;
    };
    // Found first and replaced later, as inserting a picture changes the fragments this loop
    // walks.
    QList<Found> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            const QFont font = fragment.charFormat().font().resolve(doc.defaultFont());
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
            // Boundaries count UTF-16 units: a letter followed by an emoji of two units gives 1
            // and 3, so the pieces are 0 to 1 and 1 to 3. At the end toNextBoundary returns -1,
            // which stops the loop.
            for (int start = 0, next = 0; (next = int(graphemes.toNextBoundary())) > 0; start = next) {
                if (DrawnInColour(text.mid(start, next - start), font))
                    found.append({fragment.position() + start, next - start, font, fragment.charFormat()});
            }
        }
    }
    constexpr int kScale = 4;  // pictures drawn at four times the screen's size print sharp
    // From the last to the first, because a picture takes one position and an emoji often two:
    // with emoji at 4 and 9, replacing the one at 4 first would move the other to 8.
    for (qsizetype i = found.size() - 1; i >= 0; --i) {
        const Found& f = found[i];
        QTextCursor c(&doc);
        c.setPosition(f.position);
        c.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
        const QString grapheme = c.selectedText();
        const QFontMetricsF metrics(f.font);
        // Measured in the text's own size, so that the picture takes the room of the character and
        // the lines break as before.
        const QSizeF size(metrics.horizontalAdvance(grapheme), metrics.height());
        QFont large = f.font;
        large.setPointSizeF(f.font.pointSizeF() * kScale);
        // A character of 16 by 20 pixels gets a picture of 64 by 80. At least one pixel each way
        // is kept, as a painter cannot open on an empty image.
        QImage picture((size * kScale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setFont(large);
            // drawText takes the baseline, so the ascent puts the top of the line at the picture's
            // upper edge.
            painter.drawText(QPointF(0, QFontMetricsF(large).ascent()), grapheme);
        }
        const QString name = QStringLiteral("colour-glyph:%1").arg(i);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat image;
        // The character's format goes in first, so that the picture's own settings below win over
        // it.
        image.merge(f.format);
        image.setName(name);
        image.setWidth(size.width());
        image.setHeight(size.height());
        image.setVerticalAlignment(QTextCharFormat::AlignBottom);
        // The cursor still selects the emoji, so the insertion replaces it.
        c.insertImage(image);
    }
}

// Laid out for a printer, a frame's margins, a table's widths and a picture
// grow to the printer's dots, but a paragraph's indents stay in the screen's
// pixels: they are grown here by `scale`, so they print as long as they show.
void ScaleIndents(QTextDocument& doc, double scale) {
    QTextCursor c(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        if (f.leftMargin() == 0 && f.rightMargin() == 0 && f.textIndent() == 0)
            continue;
        // From a screen of 96 dots per inch to a printer of 1200 the scale is 12.5, and a margin
        // of 40 pixels becomes 500 dots.
        f.setLeftMargin(f.leftMargin() * scale);
        f.setRightMargin(f.rightMargin() * scale);
        f.setTextIndent(f.textIndent() * scale);
        c.setPosition(block.position());
        c.setBlockFormat(f);
    }
}

// Prints `doc` page by page as QTextDocument::print lays it out (2 cm
// margins, the page number at the foot), with its thick runs thickened.
void PrintPages(QTextDocument& doc, QPrinter& printer) {
    // Pictures come before the thick runs are taken: they shorten the text, and positions noted
    // earlier would then point at the wrong characters.
    PictureColourGlyphs(doc);
    const QList<ThickRun> runs = TakeThickRuns(doc);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    // Being local, the painter ends the job when this function returns, so a PDF file is complete
    // before printTo rewrites its text maps.
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double sourceDpiX = screen ? screen->logicalDotsPerInchX() : 96;
    const double sourceDpiY = screen ? screen->logicalDotsPerInchY() : 96;
    ScaleIndents(doc, printer.logicalDpiX() / sourceDpiX);
    doc.documentLayout()->setPaintDevice(&printer);
    // Two centimetres in the screen's pixels, 75 at 96 dots per inch; the layout enlarges frame
    // margins to the printer's dots by itself.
    const int horizontalMargin = int(2 / 2.54 * sourceDpiX);
    const int verticalMargin = int(2 / 2.54 * sourceDpiY);
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(horizontalMargin);
    frame.setRightMargin(horizontalMargin);
    frame.setTopMargin(verticalMargin);
    frame.setBottomMargin(verticalMargin);
    doc.rootFrame()->setFrameFormat(frame);
    const QRectF body(0, 0, printer.width(), printer.height());
    // The page number ends at the right margin, with its baseline one ascent and 5 points below
    // the text area. These are already printer dots, so the margins are converted here: 75 pixels
    // become 937.5 dots at 1200 per inch.
    const QPointF pageNumberAt(body.width() - horizontalMargin * printer.logicalDpiX() / sourceDpiX,
                               body.height() - verticalMargin * printer.logicalDpiY() / sourceDpiY +
                                   QFontMetrics(doc.defaultFont(), &printer).ascent() +
                                   5 * printer.logicalDpiY() / 72.0);
    // The page size splits the document into pages, so it must be set before they are counted.
    doc.setPageSize(body.size());

    const int pages = doc.pageCount();
    // A bound of 0 means that none was chosen. For a document of 5 pages, a range of 2 to 9 prints
    // 2 to 5.
    const int first = printer.fromPage() > 0 ? std::max(1, printer.fromPage()) : 1;
    const int last = printer.toPage() > 0 ? std::min(pages, printer.toPage()) : pages;
    for (int page = first; page <= last; ++page) {
        // The printer starts on a page of its own, so a new one is asked for only between pages; a
        // refusal ends the job.
        if (page > first && !printer.newPage())
            return;
        painter.save();
        // The layout stacks the pages in one tall strip. With pages 1000 dots high, page 3 is
        // moved up by 2000 to lie on the paper.
        painter.translate(0, -(page - 1) * body.height());
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black ink whatever the screen's text colour.
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        // Drawn after the document, which left these runs blank, and under the same clip, so parts
        // on other pages do not show.
        for (const ThickRun& run : runs)
            PaintThickRun(painter, doc, run);
        painter.setClipping(false);
        painter.setFont(doc.defaultFont());
        const QString number = QString::number(page);
        painter.setPen(Qt::black);
        // The painter is still shifted by the pages before, so the view's top is added to bring
        // the number onto this page.
        painter.drawText(
            QPointF(pageNumberAt.x() - painter.fontMetrics().horizontalAdvance(number), pageNumberAt.y() + view.top()),
            number);
        painter.restore();
    }
}

}  // namespace

void RichTextBox::printTo(QPrinter& printer) const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        // PrintPages changes text, formats and margins, so it gets a copy and the box keeps its
        // content.
        const std::unique_ptr<QTextDocument> copy(document()->clone());
        PrintPages(*copy, printer);
    } else {
        QTextDocument part;
        // The fragment brings only formats set on the text itself; without this font, unformatted
        // text would print in another face or size than it shows.
        part.setDefaultFont(document()->defaultFont());
        QTextCursor(&part).insertFragment(c.selection());
        PrintPages(part, printer);
    }
    // The text of a PDF copies and searches as the characters printed, also
    // in the faces that draw an ideograph and its radical alike.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        RestorePdfTextMap(printer.outputFileName());
}

}  // namespace platform
