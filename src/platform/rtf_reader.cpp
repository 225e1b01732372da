/*
 * Parses RTF text into a list of paragraphs and tables, then builds a QTextDocument from that
 * list. The parser walks the characters once, keeps a stack of groups for character formatting and
 * destination, and gathers text into runs, runs into paragraphs, and paragraphs into cells and
 * rows. Escaped bytes wait in a buffer until other text, a brace or a formatting word arrives,
 * because their decoding depends on the font in force. Font and colour numbers stay unresolved
 * until the second stage, so parsing has to finish before a format is built from its tables.
 */
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>
#include <optional>

#include "platform/rtf.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

// Character formatting as RTF states it: `font` and `colour` are numbers into the document's
// tables, and the size is in half points, so the default 24 is 12 points. A font of -1 means none
// was chosen and stands for the \deff font. A field added here also has to go into sameChars, or
// runs that differ in it are merged.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0;
    int offsetTwips = 0;
};

// Paragraph formatting, with indents in twips. The reader holds it once, outside Group, so a
// closing brace does not restore it; \pard resets it.
struct ParaState {
    int align = 0;  // 0 left, 1 right, 2 centre, 3 justify
    int left = 0;
    int right = 0;
    int first = 0;
    bool inTable = false;
};

struct Run {
    QString text;
    CharState chars;
};

struct Paragraph {
    ParaState para;
    QList<Run> runs;
};

struct Row {
    QList<int> cellRight;  // right edges in twips
    QList<QList<Paragraph>> cells;
};

// The body: paragraphs, and tables as runs of rows.
struct Item {
    // Set for a body paragraph; left empty for a table, whose rows are then in `rows`.
    std::optional<Paragraph> paragraph;
    QList<Row> rows;
};

enum class Destination { Body, FontTable, ColourTable, Skip };

struct Group {
    CharState chars;
    Destination dest = Destination::Body;
    int uc = 1;
};

struct Font {
    QString name;
    int charset = -1;
};

// \up and \dn count half points.
int OffsetTwips(int halfPoints) {
    return int(std::clamp<qint64>(qint64(halfPoints) * 10, -kRtfMaxCharOffset, kRtfMaxCharOffset));
}

// Decodes one stretch of \'hh bytes. A font charset listed here wins over the document's code
// page: charset 0 reads as windows-1252 even under \ansicpg936. Other charsets, -1 included, use
// the code page. Both bytes of a double-byte character have to come in the same call, as no
// decoder is kept between calls.
QString DecodeBytes(const QByteArray& bytes, int charset, int ansiCodePage) {
    if (bytes.isEmpty())
        return QString();
    const char* codec = nullptr;
    switch (charset) {
    case 0: codec = "windows-1252"; break;
    case 134: return Gbk::decode(bytes);
    case 136: codec = "Big5"; break;
    case 128: codec = "Shift_JIS"; break;
    case 129: codec = "windows-949"; break;
    default:
        if (ansiCodePage == 936)
            return Gbk::decode(bytes);
        codec = ansiCodePage > 0 ? nullptr : "windows-1252";
        break;
    }
    QByteArray name = codec ? QByteArray(codec) : "windows-" + QByteArray::number(ansiCodePage);
    QStringDecoder decoder(name.constData());
    // Qt has no decoder of that name: Latin-1 turns each byte into one character, so none is
    // dropped.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

class Reader {
public:
    explicit Reader(const QString& rtf) : src_(rtf) {}

    QList<Item> read() {
        // A base group below the document's own, so that top() is valid before the first brace and
        // after the matching last one. Only a surplus closing brace empties the stack, which ends
        // the reading.
        groups_.append(Group{});
        while (pos_ < src_.size()) {
            const QChar c = src_.at(pos_);
            if (c == u'{') {
                // Pending bytes belong to the enclosing group, so they are decoded with its font
                // before the stack changes.
                flushBytes();
                ++pos_;
                Group g = groups_.last();
                groups_.append(g);
                groupStart_ = true;
                continue;
            }
            if (c == u'}') {
                flushBytes();
                ++pos_;
                endGroup();
                if (groups_.isEmpty())
                    break;
                continue;
            }
            if (c == u'\\') {
                controlWord();
                continue;
            }
            groupStart_ = false;
            ++pos_;
            if (c == u'\r' || c == u'\n')
                continue;
            if (skipCount_ > 0) {
                --skipCount_;
                continue;
            }
            flushBytes();
            text(QString(c));
        }
        flushBytes();
        endParagraph(true);
        closeTable();
        return items_;
    }

private:
    Group& top() { return groups_.last(); }

    void endGroup() {
        if (groups_.isEmpty())
            return;
        Group g = groups_.takeLast();
        // A font entry in its own group ends with that group. The enclosing table group then finds
        // fontNumber_ back at -1 and stores nothing twice.
        if (g.dest == Destination::FontTable && fontNumber_ >= 0) {
            storeFontName();
        }
        // Text of one run keeps the formatting it was typed in.
        groupStart_ = false;
    }

    void storeFontName() {
        QString name = fontName_.trimmed();
        if (name.endsWith(u';'))
            name.chop(1);
        fonts_[fontNumber_] = Font{name.trimmed(), fontCharset_};
        fontNumber_ = -1;
        fontName_.clear();
        fontCharset_ = -1;
    }

    void controlWord() {
        ++pos_;  // the backslash
        if (pos_ >= src_.size())
            return;
        const QChar c = src_.at(pos_);
        if (!c.isLetter()) {
            ++pos_;
            if (c == u'\'') {
                const bool ok = pos_ + 2 <= src_.size();
                const int byte = ok ? src_.mid(pos_, 2).toInt(nullptr, 16) : 0;
                pos_ += 2;
                if (skipCount_ > 0) {
                    --skipCount_;
                    return;
                }
                // Bytes are collected, not decoded singly: \'cb\'ce is one GBK character, 宋, and
                // neither half can be decoded alone.
                bytes_.append(char(byte));
                return;
            }
            groupStart_ = false;
            if (c == u'*') {
                // The star marks a destination that readers may ignore; the group is skipped
                // before its name is read.
                top().dest = Destination::Skip;
                return;
            }
            flushBytes();
            if (c == u'\\' || c == u'{' || c == u'}')
                text(QString(c));
            else if (c == u'~')
                text(QString(QChar(0xA0)));
            else if (c == u'_')
                text(QString(QChar(0x2011)));
            else if (c == u'\r' || c == u'\n')
                endParagraph(false);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < src_.size() && src_.at(pos_).isLetter() && src_.at(pos_).unicode() < 128)
            ++pos_;
        const QString word = src_.mid(start, pos_ - start);
        std::optional<int> param;
        if (pos_ < src_.size() && (src_.at(pos_) == u'-' || src_.at(pos_).isDigit())) {
            const qsizetype numStart = pos_;
            ++pos_;
            while (pos_ < src_.size() && src_.at(pos_).isDigit())
                ++pos_;
            bool ok = false;
            const long long v = src_.mid(numStart, pos_ - numStart).toLongLong(&ok);
            // The lower bound is one above the int minimum, so negating the value cannot overflow.
            // A lone minus sign, or a number beyond 64 bits, leaves the parameter unset.
            if (ok)
                param = int(qBound<long long>(-2147483647LL, v, 2147483647LL));
        }
        // One space ends the word and is not text; a second one is.
        if (pos_ < src_.size() && src_.at(pos_) == u' ')
            ++pos_;
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        if (word != QLatin1String("u") && word != QLatin1String("uc"))
            flushBytes();
        apply(word, param, atGroupStart);
    }

    void apply(const QString& w, std::optional<int> p, bool atGroupStart) {
        // A word without a number counts as 1, so \b switches bold on and \b0 off. Words with
        // another default read `p` instead.
        const int v = p.value_or(1);
        Group& g = top();
        if (g.dest == Destination::Skip)
            return;
        // Destinations.
        if (w == u"fonttbl") {
            g.dest = Destination::FontTable;
            return;
        }
        if (w == u"colortbl") {
            g.dest = Destination::ColourTable;
            return;
        }
        static const QStringList skipped = {QStringLiteral("stylesheet"),
                                            QStringLiteral("info"),
                                            QStringLiteral("pict"),
                                            QStringLiteral("object"),
                                            QStringLiteral("header"),
                                            QStringLiteral("footer"),
                                            QStringLiteral("headerl"),
                                            QStringLiteral("headerr"),
                                            QStringLiteral("headerf"),
                                            QStringLiteral("footerl"),
                                            QStringLiteral("footerr"),
                                            QStringLiteral("footerf"),
                                            QStringLiteral("footnote"),
                                            QStringLiteral("listtable"),
                                            QStringLiteral("listoverridetable"),
                                            QStringLiteral("rsidtbl"),
                                            QStringLiteral("generator"),
                                            QStringLiteral("xmlnstbl"),
                                            QStringLiteral("themedata"),
                                            QStringLiteral("colorschememapping"),
                                            QStringLiteral("latentstyles"),
                                            QStringLiteral("datastore"),
                                            QStringLiteral("fldinst"),
                                            QStringLiteral("filetbl"),
                                            QStringLiteral("revtbl"),
                                            QStringLiteral("pgdsctbl"),
                                            QStringLiteral("listtext"),
                                            QStringLiteral("pntext"),
                                            QStringLiteral("shppict"),
                                            QStringLiteral("nonshppict"),
                                            QStringLiteral("bkmkstart"),
                                            QStringLiteral("bkmkend"),
                                            QStringLiteral("falt"),
                                            QStringLiteral("panose"),
                                            QStringLiteral("mmathPr"),
                                            QStringLiteral("wgrffmtfilter")};
        // These names count only as a group's first word, where they open a destination. \pict
        // counts anywhere, since its picture data would otherwise land in the text.
        if (skipped.contains(w) && (atGroupStart || w == u"pict")) {
            g.dest = Destination::Skip;
            return;
        }
        if (g.dest == Destination::FontTable) {
            if (w == u"f") {
                if (fontNumber_ >= 0)
                    storeFontName();
                fontNumber_ = v;
            } else if (w == u"fcharset") {
                fontCharset_ = v;
            }
            return;
        }
        if (g.dest == Destination::ColourTable) {
            if (w == u"red")
                colour_.setRed(qBound(0, v, 255));
            else if (w == u"green")
                colour_.setGreen(qBound(0, v, 255));
            else if (w == u"blue")
                colour_.setBlue(qBound(0, v, 255));
            else
                return;
            // Tells an entry of explicit black from an empty one, which text() stores as the
            // automatic colour.
            colourTouched_ = true;
            return;
        }
        if (w == u"ansicpg") {
            ansiCodePage_ = v;
        } else if (w == u"deff") {
            defaultFont_ = v;
        } else if (w == u"uc") {
            g.uc = qMax(0, v);
        } else if (w == u"u") {
            flushBytes();
            int code = v;
            if (code < 0)
                code += 65536;
            pendingUnicode(char16_t(code));
            skipCount_ = g.uc;
        } else if (w == u"par") {
            endParagraph(false);
        } else if (w == u"line") {
            // The line separator breaks the line inside the paragraph, while a newline would start
            // a new block on insertion.
            text(QString(QChar(QChar::LineSeparator)));
        } else if (w == u"tab") {
            text(QStringLiteral("\t"));
        } else if (w == u"pard") {
            para_ = ParaState{};
        } else if (w == u"plain") {
            const int font = g.chars.font;
            g.chars = CharState{};
            g.chars.font = font < 0 ? -1 : defaultFont_;
        } else if (w == u"ql") {
            para_.align = 0;
        } else if (w == u"qr") {
            para_.align = 1;
        } else if (w == u"qc") {
            para_.align = 2;
        } else if (w == u"qj") {
            para_.align = 3;
        } else if (w == u"li") {
            para_.left = p.value_or(0);
        } else if (w == u"ri") {
            para_.right = p.value_or(0);
        } else if (w == u"fi") {
            para_.first = p.value_or(0);
        } else if (w == u"intbl") {
            para_.inTable = true;
        } else if (w == u"trowd") {
            rowDef_.clear();
        } else if (w == u"cellx") {
            rowDef_.append(qBound(-kRtfMaxCellRight, p.value_or(0), kRtfMaxCellRight));
        } else if (w == u"cell") {
            // The cell end closes the paragraph into the cell even without \intbl and even when it
            // is empty, so a \cell yields at least one paragraph and later cells keep their
            // columns.
            endParagraph(false, true);
            cellParas_.append(rowCellParas_);
            rowCellParas_.clear();
        } else if (w == u"row") {
            // Paragraphs ended by \par but not by \cell become the last cell of the row.
            if (!rowCellParas_.isEmpty()) {
                cellParas_.append(rowCellParas_);
                rowCellParas_.clear();
            }
            // rowDef_ is not cleared here, so a row with neither \trowd nor \cellx takes the edges
            // of the one before.
            Row row{rowDef_, cellParas_};
            cellParas_.clear();
            if (!inTable_) {
                items_.append(Item{});
                inTable_ = true;
            }
            items_.last().rows.append(row);
            current_ = Paragraph{};
            hasContent_ = false;
            rowEnded_ = true;
        } else if (w == u"f") {
            g.chars.font = v;
        } else if (w == u"fs") {
            g.chars.halfPoints = p.value_or(24);
        } else if (w == u"b") {
            g.chars.bold = v != 0;
        } else if (w == u"i") {
            g.chars.italic = v != 0;
        } else if (w == u"ul") {
            g.chars.underline = v != 0;
        } else if (w == u"ulnone") {
            g.chars.underline = false;
        } else if (w == u"strike") {
            g.chars.strike = v != 0;
        } else if (w == u"cf") {
            g.chars.colour = v;
        } else if (w == u"up") {
            g.chars.offsetTwips = OffsetTwips(p.value_or(6));
        } else if (w == u"dn") {
            g.chars.offsetTwips = -OffsetTwips(p.value_or(6));
        } else if (w == u"super") {
            g.chars.offsetTwips = 60;
        } else if (w == u"sub") {
            g.chars.offsetTwips = -60;
        } else if (w == u"nosupersub") {
            g.chars.offsetTwips = 0;
        }
        // Every other word changes nothing we show.
    }

    void pendingUnicode(char16_t c) { text(QString(QChar(c))); }

    void flushBytes() {
        if (bytes_.isEmpty())
            return;
        const QByteArray bytes = bytes_;
        bytes_.clear();
        const Group& g = top();
        if (g.dest == Destination::FontTable) {
            const int charset = fontCharset_;
            fontName_ += DecodeBytes(bytes, charset, ansiCodePage_);
            return;
        }
        // The charset comes from the font table as read so far, so a font has to be defined before
        // the bytes that use it.
        const int font = g.chars.font >= 0 ? g.chars.font : defaultFont_;
        const int charset = fonts_.contains(font) ? fonts_.value(font).charset : -1;
        text(DecodeBytes(bytes, charset, ansiCodePage_));
    }

    void text(const QString& t) {
        Group& g = top();
        switch (g.dest) {
        case Destination::Skip: return;
        case Destination::FontTable: fontName_ += t; return;
        case Destination::ColourTable:
            for (QChar c : t) {
                // A semicolon ends an entry, and the entry's position is the number \cf uses: in
                // ";\red255\green0\blue0;" entry 0 is automatic and entry 1 is red.
                if (c == u';') {
                    // An entry without components is the automatic colour.
                    colours_.append(colourTouched_ ? colour_ : QColor());
                    colour_ = QColor(0, 0, 0);
                    colourTouched_ = false;
                }
            }
            return;
        case Destination::Body: break;
        }
        if (rowEnded_ && !para_.inTable)
            rowEnded_ = false;
        // Plain characters arrive one at a time, so neighbours of equal formatting are merged into
        // one run. This also joins the halves of a surrogate pair before insertion.
        if (!current_.runs.isEmpty() && sameChars(current_.runs.last().chars, g.chars))
            current_.runs.last().text += t;
        else
            current_.runs.append(Run{t, g.chars});
        hasContent_ = true;
    }

    static bool sameChars(const CharState& a, const CharState& b) {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold && a.italic == b.italic &&
               a.underline == b.underline && a.strike == b.strike && a.colour == b.colour &&
               a.offsetTwips == b.offsetTwips;
    }

    // Ends the paragraph being read: into the cell being read, or the body.
    void endParagraph(bool atEnd, bool cellEnd = false) {
        // The paragraph takes the formatting in force at its end, so a \qc that comes after its
        // text still centres it.
        current_.para = para_;
        if (para_.inTable || cellEnd) {
            if (!cellEnd && atEnd)
                return;
            current_.para.inTable = true;
            rowCellParas_.append(current_);
            current_ = Paragraph{};
            hasContent_ = false;
            return;
        }
        // A table that ends the text needs no paragraph item, as Qt's own block after the table
        // stands there. Elsewhere an empty last paragraph is kept: "a\par" gives two paragraphs,
        // because \par separates them.
        if (atEnd && rowEnded_ && !hasContent_)
            return;
        closeTable();
        rowEnded_ = false;
        Item item;
        item.paragraph = current_;
        items_.append(item);
        current_ = Paragraph{};
        hasContent_ = false;
    }

    void closeTable() { inTable_ = false; }

public:
    QHash<int, Font> fonts_;
    QList<QColor> colours_;  // index 0 is the automatic colour (invalid)
    int defaultFont_ = 0;

private:
    QString src_;
    qsizetype pos_ = 0;
    QList<Group> groups_;
    bool groupStart_ = false;
    QByteArray bytes_;
    int skipCount_ = 0;
    int ansiCodePage_ = 1252;

    int fontNumber_ = -1;
    int fontCharset_ = -1;
    QString fontName_;
    QColor colour_{0, 0, 0};
    bool colourTouched_ = false;

    ParaState para_;
    Paragraph current_;
    bool hasContent_ = false;
    bool rowEnded_ = false;
    bool inTable_ = false;
    QList<int> rowDef_;
    QList<Paragraph> rowCellParas_;
    QList<QList<Paragraph>> cellParas_;
    QList<Item> items_;
};

QTextBlockFormat BlockFormat(const ParaState& p) {
    QTextBlockFormat f;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    // AlignAbsolute keeps left and right as written in right-to-left paragraphs too, where Qt
    // would otherwise mirror them.
    f.setAlignment(aligns[qBound(0, p.align, 3)] | Qt::AlignAbsolute);
    f.setLeftMargin(p.left / kTwipsPerPixel);
    f.setRightMargin(p.right / kTwipsPerPixel);
    f.setTextIndent(p.first / kTwipsPerPixel);
    // The margins above are pixels for the layout, 720 twips giving 48; the exact twips are kept
    // beside them.
    f.setProperty(kRtfLeftIndent, p.left);
    f.setProperty(kRtfRightIndent, p.right);
    f.setProperty(kRtfFirstIndent, p.first);
    return f;
}

// Resolves a run's state against the reader's tables, so it needs a reader whose read() has
// returned. A font number missing from the table, or one with an empty name, leaves the family
// unset.
QTextCharFormat CharFormat(const CharState& c, const Reader& r) {
    QTextCharFormat f;
    const int font = c.font >= 0 ? c.font : r.defaultFont_;
    if (r.fonts_.contains(font) && !r.fonts_.value(font).name.isEmpty())
        SetRtfFont(f, r.fonts_.value(font).name);
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.colour > 0 && c.colour < r.colours_.size() && r.colours_.at(c.colour).isValid())
        f.setForeground(r.colours_.at(c.colour));
    else
        f.setForeground(QColor(Qt::black));
    if (c.offsetTwips != 0) {
        f.setVerticalAlignment(c.offsetTwips > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
        f.setProperty(kRtfCharOffset, c.offsetTwips);
    }
    return f;
}

void InsertRuns(QTextCursor& cursor, const Paragraph& p, const Reader& r) {
    for (const Run& run : p.runs)
        cursor.insertText(run.text, CharFormat(run.chars, r));
}

}  // namespace

void ReadRtf(const QString& rtf, QTextDocument* document) {
    document->clear();
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        document->setPlainText(rtf);
        return;
    }
    Reader reader(rtf);
    const QList<Item> items = reader.read();
    QTextCursor cursor(document);
    // One edit block makes the insertions a single operation instead of one per run and paragraph.
    cursor.beginEditBlock();
    // The document's first block, and the block Qt keeps after a table, take
    // the next paragraph instead of a new block.
    bool reuseBlock = true;
    for (const Item& item : items) {
        if (item.paragraph) {
            const Paragraph& p = *item.paragraph;
            // An empty paragraph has no run to take a format from, so it gets the CharState
            // defaults, 12 points in the \deff font. As the block's character format, this is what
            // text typed there takes.
            const QTextCharFormat start = CharFormat(p.runs.isEmpty() ? CharState{} : p.runs.first().chars, reader);
            if (reuseBlock) {
                cursor.setBlockFormat(BlockFormat(p.para));
                cursor.setBlockCharFormat(start);
            } else {
                cursor.insertBlock(BlockFormat(p.para), start);
            }
            cursor.setCharFormat(start);
            InsertRuns(cursor, p, reader);
            reuseBlock = false;
            continue;
        }
        if (item.rows.isEmpty())
            continue;
        int columns = 0;
        // The longest row sets the column count; shorter rows leave their last cells empty.
        for (const Row& row : item.rows)
            columns = qMax(columns, int(row.cells.size()));
        if (columns == 0)
            continue;
        QTextTableFormat tf;
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setBorder(1);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        // Column widths come from the first row alone; other edges in later rows do not change
        // them.
        const Row& def = item.rows.first();
        QList<QTextLength> widths;
        int previous = 0;
        for (int c = 0; c < columns; ++c) {
            // Edges are absolute, widths are differences. With edges 1440 and 4320 and three
            // columns, the widths are 96 and 192 pixels, and the third column, having no edge,
            // gets 1440 twips, again 96 pixels. Edges that repeat or run backwards still give a
            // width of one twip.
            const int right = c < def.cellRight.size() ? def.cellRight.at(c) : qMin(previous + 1440, kRtfMaxCellRight);
            widths.append(QTextLength(QTextLength::FixedLength, qMax(1, right - previous) / kTwipsPerPixel));
            previous = right;
        }
        tf.setColumnWidthConstraints(widths);
        QTextTable* table = cursor.insertTable(int(item.rows.size()), columns, tf);
        for (int r = 0; r < item.rows.size(); ++r) {
            const Row& row = item.rows.at(r);
            for (int c = 0; c < row.cells.size(); ++c) {
                // A new cell already holds one block, which takes the first paragraph; only the
                // further ones insert a block.
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                bool firstPara = true;
                for (const Paragraph& p : row.cells.at(c)) {
                    if (firstPara)
                        cell.setBlockFormat(BlockFormat(p.para));
                    else
                        cell.insertBlock(BlockFormat(p.para));
                    InsertRuns(cell, p, reader);
                    firstPara = false;
                }
            }
        }
        // Moves on to the block behind the table, which the next paragraph then fills.
        cursor.movePosition(QTextCursor::End);
        reuseBlock = true;
    }
    cursor.endEditBlock();
}

}  // namespace platform
