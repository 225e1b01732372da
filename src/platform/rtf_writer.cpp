/*
 * Turns a QTextDocument into RTF text in two passes over its frames. The first pass gathers fonts
 * and colours, because their tables stand ahead of the text and runs refer to them by position.
 * The second emits paragraphs and table rows, sending the text of both through the same run code.
 * Two pieces of state thread through that pass: the character formatting last written, so that
 * just the differences are output, and the kind of item last written, which decides what separates
 * it from the next. Both start fresh with each call of WriteRtf.
 */
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>
#include <cmath>

#include "platform/rtf.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

// Character formatting in RTF terms. The -1 values match no real font or size, so the first run
// written spells out both.
struct Chars {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Position in the colour table, where 0 is the empty entry and collected colours start at 1.
    int colour = 0;
    // In twips, positive above the baseline and negative below it.
    int offset = 0;
};

// The stored twips count while they lie within half a pixel of the margin the format has now;
// beyond that the margin was changed later and the stored value is stale.
int Twips(const QTextBlockFormat& f, int property, double pixels) {
    const QVariant v = f.property(property);
    // Twips as read or set survive; a margin set in pixels elsewhere is converted.
    if (v.isValid() && std::abs(v.toInt() / kTwipsPerPixel - pixels) < 0.5)
        return v.toInt();
    return int(std::lround(pixels * kTwipsPerPixel));
}

class Writer {
public:
    Writer(const QTextDocument* doc, const QString& defaultFontName)
        : doc_(doc), defaultFontName_(defaultFontName.isEmpty() ? doc->defaultFont().family() : defaultFontName) {}

    // Runs once per Writer, since the tables, state_ and previous_ are not reset. collect must
    // come first: the header prints the tables and charsOf looks up positions in them.
    QString write() {
        collect(doc_->rootFrame());
        QStringList lines;
        // Code page 936 and charset 134 go with the GBK bytes that escape writes as hex. \deff0
        // names the first font collected, the one of a plain format.
        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i)
            head += QStringLiteral("{\\f%1\\fnil\\fcharset134 %2;}").arg(i).arg(escape(fonts_.at(i)));
        head += u'}';
        lines << head;
        // The lone semicolon is entry 0, the reader's automatic colour; it is why charsOf adds 1.
        QString colours = QStringLiteral("{\\colortbl ;");
        for (const QColor& c : colours_)
            colours += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        colours += u'}';
        lines << colours;
        body(doc_->rootFrame(), lines);
        lines << QStringLiteral("}");
        // RTF readers take a line break as no text, yet it ends a control word such as \row left
        // at the end of a line.
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }

private:
    QString family(const QTextCharFormat& f) const {
        const QString name = RtfFontName(f);
        return name.isEmpty() ? defaultFontName_ : name;
    }

    // \fs counts half points, so 10.5 pt becomes 21. A default font set in pixels reports a point
    // size of -1, which is what the last fallback of 12 catches.
    int halfPoints(const QTextCharFormat& f) const {
        double size = f.fontPointSize();
        if (size <= 0)
            size = doc_->defaultFont().pointSizeF();
        if (size <= 0)
            size = 12;
        return int(std::lround(size * 2));
    }

    QColor colour(const QTextCharFormat& f) const {
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black);
    }

    // Entries are appended and never moved, as their positions become the \f and \cf numbers.
    void note(const QTextCharFormat& f) {
        const QString name = family(f);
        if (!fonts_.contains(name))
            fonts_.append(name);
        const QColor c = colour(f);
        if (!colours_.contains(c))
            colours_.append(c);
    }

    void collect(const QTextFrame* frame) {
        // Puts the plain format's font and black at the head of the tables; in nested frames the
        // repeat adds nothing.
        note(QTextCharFormat());
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                collect(child);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            // An empty block has no fragments, and runs then uses this format. Left out here, its
            // font could be missing from the table and come out as \f-1.
            note(block.charFormat());
            for (auto f = block.begin(); !f.atEnd(); ++f)
                note(f.fragment().charFormat());
        }
    }

    // Expects a format that collect has noted, otherwise the lookups find nothing.
    Chars charsOf(const QTextCharFormat& f) const {
        Chars c;
        c.font = int(fonts_.indexOf(family(f)));
        c.halfPoints = halfPoints(f);
        c.bold = f.fontWeight() >= QFont::DemiBold;
        c.italic = f.fontItalic();
        c.underline = f.fontUnderline();
        c.strike = f.fontStrikeOut();
        c.colour = int(colours_.indexOf(colour(f))) + 1;
        // An exact offset kept on the format wins over plain super- or subscript, which stand for
        // 60 twips up or down.
        if (f.hasProperty(kRtfCharOffset))
            c.offset = f.intProperty(kRtfCharOffset);
        else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            c.offset = 60;
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            c.offset = -60;
        return c;
    }

    // The control words that take the running state to `c`.
    QString switchTo(const Chars& c) {
        // Records the new state as well as returning the words, so the result must go into the
        // output, in order. \pard resets paragraph settings but not character ones, which is why
        // the state may carry over paragraphs and cells.
        QString w;
        if (c.font != state_.font)
            w += QStringLiteral("\\f%1").arg(c.font);
        if (c.halfPoints != state_.halfPoints)
            w += QStringLiteral("\\fs%1").arg(c.halfPoints);
        if (c.colour != state_.colour)
            w += QStringLiteral("\\cf%1").arg(c.colour);
        if (c.bold != state_.bold)
            w += c.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
        if (c.italic != state_.italic)
            w += c.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
        if (c.underline != state_.underline)
            w += c.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
        if (c.strike != state_.strike)
            w += c.strike ? QStringLiteral("\\strike") : QStringLiteral("\\strike0");
        if (c.offset != state_.offset) {
            // \up and \dn count half points: 60 twips is \up6.
            const qint64 offset = qBound(-kRtfMaxCharOffset, c.offset, kRtfMaxCharOffset);
            if (offset > 0)
                w += QStringLiteral("\\up%1").arg((offset + 5) / 10);
            else if (offset < 0)
                w += QStringLiteral("\\dn%1").arg((-offset + 5) / 10);
            else
                w += QStringLiteral("\\up0");
        }
        state_ = c;
        return w;
    }

    static QString escape(const QString& text) {
        QString out;
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += u'\\';
                out += ch;
            } else if (u == u'\t') {
                // The blank ends the control word and is swallowed by the reader.
                out += QStringLiteral("\\tab ");
            } else if (u == QChar::LineSeparator || u == u'\n' || u == QChar::ParagraphSeparator) {
                out += QStringLiteral("\\line ");
            } else if (u >= 0x20 && u < 0x80) {
                out += ch;
            } else if (u < 0x20) {
                continue;
            } else {
                const QByteArray bytes = ch.isSurrogate() ? QByteArray("?") : Gbk::encode(QString(ch));
                // A "?" here means the character has no GBK form; a real question mark is ASCII
                // and was copied above.
                if (bytes == "?" || bytes.isEmpty()) {
                    out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
                } else {
                    // Unsigned, so that bytes from 0x80 up stay two hex digits: 中 is D6 D0 and
                    // gives \'d6\'d0.
                    for (unsigned char b : bytes)
                        out += QStringLiteral("\\'%1").arg(int(b), 2, 16, QLatin1Char('0'));
                }
            }
        }
        return out;
    }

    // The runs of a block: control words where the formatting changes, then
    // the text, a blank ending the words before text.
    QString runs(const QTextBlock& block) {
        QString out;
        bool any = false;
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            const QString words = switchTo(charsOf(fragment.charFormat()));
            out += words;
            out += u' ';
            out += escape(fragment.text());
            any = true;
        }
        // An empty block still states its font and size, which set the height of the blank line.
        if (!any) {
            const QString words = switchTo(charsOf(block.charFormat()));
            out += words;
            if (!words.isEmpty())
                out += u' ';
        }
        return out;
    }

    // Left alignment and zero indents are not written because the \pard before these words has
    // already set them.
    static QString paragraphWords(const QTextBlockFormat& f) {
        QString w;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            w += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight)
            w += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify)
            w += QStringLiteral("\\qj");
        const int left = Twips(f, kRtfLeftIndent, f.leftMargin());
        const int right = Twips(f, kRtfRightIndent, f.rightMargin());
        const int first = Twips(f, kRtfFirstIndent, f.textIndent());
        if (left)
            w += QStringLiteral("\\li%1").arg(left);
        if (right)
            w += QStringLiteral("\\ri%1").arg(right);
        if (first)
            w += QStringLiteral("\\fi%1").arg(first);
        return w;
    }

    // \par goes before the next item instead of after each paragraph, so the last paragraph gets
    // none and no empty one appears at the end. After a row nothing is needed, as \row has closed
    // it.
    QString lead() {
        QString start;
        if (previous_ == Previous::Nothing)
            start = QStringLiteral("\\viewkind4\\uc1");
        else if (previous_ == Previous::Paragraph)
            start = QStringLiteral("\\par");
        return start;
    }

    void body(const QTextFrame* frame, QStringList& lines) {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
                rowsOf(table, lines);
                continue;
            }
            if (it.currentFrame())
                continue;
            // The length of a block counts its separator, so an empty block has length 1.
            const QTextBlock block = it.currentBlock();
            // Qt keeps an empty block after a table; it is no paragraph of ours
            // when nothing follows.
            if (previous_ == Previous::Row && block.length() <= 1 && !block.next().isValid())
                continue;
            QString line = lead() + QStringLiteral("\\pard") + paragraphWords(block.blockFormat());
            line += runs(block);
            lines << line;
            previous_ = Previous::Paragraph;
        }
    }

    void rowsOf(const QTextTable* table, QStringList& lines) {
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        // RTF has no table object: each row carries the whole definition, so it is built once and
        // repeated.
        QString def = QStringLiteral("\\trowd\\trgaph108\\trleft-108");
        qint64 right = 0;
        for (int c = 0; c < table->columns(); ++c) {
            double width = 1800;
            if (c < constraints.size() && constraints.at(c).type() == QTextLength::FixedLength)
                width = std::round(constraints.at(c).rawValue() * kTwipsPerPixel);
            // \cellx gives a cell's right edge, not its width, hence the running sum: two columns
            // of 1800 give \cellx1800\cellx3600. The width is clamped while still a double, since
            // converting one outside the integer range is undefined.
            right = std::clamp<qint64>(right + qint64(std::clamp<double>(width, 0, kRtfMaxCellRight)),
                                       -kRtfMaxCellRight, kRtfMaxCellRight);
            def += QStringLiteral("\\cellx%1").arg(right);
        }
        for (int r = 0; r < table->rows(); ++r) {
            QString line = lead() + def + QStringLiteral("\\pard\\intbl");
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                bool firstBlock = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (it.currentFrame())
                        continue;
                    // The blocks of a cell are joined by line breaks, leaving one RTF paragraph
                    // per cell.
                    if (!firstBlock)
                        line += QStringLiteral("\\line");
                    line += runs(it.currentBlock());
                    firstBlock = false;
                }
                // Written for an empty cell too, because the number of \cell marks has to match
                // the \cellx entries.
                line += QStringLiteral("\\cell");
            }
            line += QStringLiteral("\\row");
            lines << line;
            // Set within the loop so that at most the first row gets a \par in front, closing a
            // paragraph before the table.
            previous_ = Previous::Row;
        }
    }

    enum class Previous { Nothing, Paragraph, Row };

    // Not owned; it has to outlive the Writer.
    const QTextDocument* doc_;
    QString defaultFontName_;
    QStringList fonts_;
    QList<QColor> colours_;
    Chars state_;
    Previous previous_ = Previous::Nothing;
};

}  // namespace

// The document must not be null. An empty font name means the document's own default family. The
// result is pure ASCII, so it can be stored in any ASCII-compatible encoding without loss.
QString WriteRtf(const QTextDocument* document, const QString& defaultFontName) {
    return Writer(document, defaultFontName).write();
}

}  // namespace platform
