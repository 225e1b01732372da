/*
 * Converts rich text to HTML in one pass, carrying the formatting from line to line in members.
 * convert() splits the text at CR LF, reads the font and colour tables from the first two lines,
 * then hands paragraph lines to RtfToHtml and runs of table rows to tableBlock, which calls
 * RtfTableToHtml per row. Both cut a line at its backslashes: control words go to
 * RtfControlWordToHtml, which changes the formatting members, and text goes to writeRun, which
 * wraps it in a span of the formatting in force. OutBuf holds the line in progress, HtmlResult
 * what is finished. The tables must be read before any font or colour word, since those words
 * index into them. Failures are thrown as ConversionError and caught in convert().
 */
#include "documents/drafts/rtf_html/rtf_to_html.h"

#include <cmath>
#include <limits>

#include "app/conversions.h"
#include "documents/drafts/rtf_html/gbk_escapes.h"

namespace documents::rtf_html {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDefaultPara = QStringLiteral("<p style=\"margin-top:5px; margin-bottom:5px;\">");

QString AlignedPara(const char* align) {
    return QStringLiteral("<p align=\"") + QLatin1String(align) +
           QStringLiteral("\" style=\"margin-top:5px; margin-bottom:5px;\">");
}

// The old converter counted in 16-bit integers: what passes them fails.
constexpr int kMax16 = std::numeric_limits<qint16>::max();

[[noreturn]] void Fail(const QString& what) { throw ConversionError{what}; }

// The limits are tested after rounding, so 32767.4 passes as 32767 while 32767.6 fails. NaN and
// infinities fail as well, which keeps the cast to int defined.
int Checked16(double value, const QString& what) {
    const double rounded = std::nearbyint(value);  // half to even, as the old platform rounded
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint16>::min() || rounded > kMax16)
        Fail(QStringLiteral("数值超出范围：") + what);
    return int(rounded);
}

// The number a control word carries after its letters, read as the old
// platform's Val read it (0 when none).
int WordNumber(const QString& digits, const QString& word) {
    const std::optional<double> value = app::LeadingNumber(digits);
    if (!value)
        Fail(QStringLiteral("数值超出范围：") + word);
    return Checked16(*value, word);
}

// A cell edge, which must be a number.
int EdgeNumber(const QString& piece) {
    bool ok = false;
    const double value = piece.mid(5).trimmed().toDouble(&ok);
    if (!ok)
        Fail(QStringLiteral("单元格边界不是数字：") + piece);
    return Checked16(value, piece);
}

// Piece 0 is whatever stands before the first backslash, so callers start at index 1: "\pard\qc
// text" gives "", "pard", "qc text".
QStringList Pieces(const QString& line) {
    QStringList pieces = line.split(u'\\');
    if (pieces.size() > kMax16)
        Fail(QStringLiteral("一行的控制字过多"));
    return pieces;
}

bool IsEscape(const QString& piece) { return piece.trimmed().startsWith(u'\''); }

// Integer division drops the fraction: a width of 2000 gives 142.
int Pixels(int twips) { return twips / 14; }

}  // namespace

QString HexLetter(qint32 n) {
    if (n < 10 || n > 15)
        return QString();
    return QString(QChar(u'A' + (n - 10)));
}

// The last digit comes from the remainder, the ones before it from the quotient, by recursion
// while that needs more than one digit: 300 has quotient 18 and remainder 12, so IntToHex(18)
// gives "12" and the "C" follows. Below 16 the quotient 0 supplies the leading zero.
QString IntToHex(qint32 n) {
    const auto digit = [](qint32 d) { return d < 10 ? QString::number(d) : HexLetter(d); };
    const qint32 q = n / 16;
    if (q >= 16)
        return IntToHex(q) + digit(n % 16);
    return digit(q) + digit(n % 16);
}

QString RtfColorToHex(const QString& entry) {
    const QStringList parts = entry.mid(1).split(u'\\');
    if (parts.size() < 3)
        Fail(QStringLiteral("颜色表格式错误：") + entry);
    QString hex;
    // The lengths of "red", "green" and "blue", skipped to reach each number:
    // "\red255\green128\blue0" gives FF8000. Only the lengths count; the words themselves are not
    // compared, so the order of the components is taken as given.
    const int prefixes[3] = {3, 5, 4};
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts.at(i);
        if (part.size() < prefixes[i])
            Fail(QStringLiteral("颜色表格式错误：") + entry);
        const std::optional<double> value = app::LeadingNumber(part.mid(prefixes[i]));
        if (!value || *value < 0 || *value > std::numeric_limits<qint32>::max())
            Fail(QStringLiteral("颜色值超出范围：") + entry);
        hex += IntToHex(qint32(std::nearbyint(*value)));
    }
    return hex;
}

// Assigning a fresh object resets every member to its initial value, so a member added later is
// covered without a change here.
void RtfHtmlConverter::reset() { *this = RtfHtmlConverter(); }

ConversionResult RtfHtmlConverter::convert(const QString& rtf) {
    reset();
    ColorTable = {QString()};
    FontTable = {QString()};
    try {
        const QStringList lines = rtf.split(kCrLf);
        if (lines.size() < 2)
            Fail(QStringLiteral("不是多行的RTF文本"));
        if (lines.size() > kMax16)
            Fail(QStringLiteral("RTF文本的行数过多"));
        readFontTable(lines.at(0));
        readColourTable(lines.at(1));
        HtmlResult = QStringLiteral(
                         "<div id=\"GZimgdiv\" style=\"background-image: url('印章位置.yzwz'); width:21cm; "
                         "background-repeat: no-repeat;background-position: right bottom; margin-right: auto; "
                         "margin-left: auto;\">") +
                     kCrLf;
        // Empty lines at the end, such as the one after a final CR LF, must be passed over first,
        // or the closing line would be taken for content.
        qsizetype last = lines.size() - 1;
        while (last >= 0 && lines.at(last).isEmpty())
            --last;
        if (last < 0)
            Fail(QStringLiteral("RTF文本为空"));
        // The last non-empty line closes the document.
        for (qsizetype k = 0; k < last;) {
            const QString& line = lines.at(k);
            const bool row = line.endsWith(QStringLiteral("\\row"));
            if (line.contains(QStringLiteral("\\trowd")) && row) {
                // tableBlock consumes at least line k, because k is below last and ends in "\row",
                // so this loop moves forward.
                k = tableBlock(lines, k, last);
                continue;
            }
            // The test for "\par" also matches "\pard". A line with neither is skipped, and so is
            // a row line that does not follow a table's first row directly.
            if (line.contains(QStringLiteral("\\par")) && !line.contains(QStringLiteral("\\trowd")) && !row)
                HtmlResult += RtfToHtml(line) + kCrLf;
            ++k;
        }
        HtmlResult += QStringLiteral("</div>") + kCrLf;
    } catch (const ConversionError& error) {
        return {HtmlResult, error.what};
    }
    return {HtmlResult, QString()};
}

void RtfHtmlConverter::readFontTable(const QString& line) {
    // Without a "{\f0\" the index is -1 and the whole line is split. Entries are later found by
    // their position in this list, not by the number in their own \f word, so the list must keep
    // the order of the line.
    const qsizetype at = line.indexOf(QStringLiteral("{\\f0\\"));
    FontTable = line.mid(at + 1).split(QStringLiteral("}{"));
    for (QString& entry : FontTable) {
        // Cutting at "fcharset" first keeps an earlier blank from being taken for the one before
        // the name: "\f1\fnil\fcharset0 Arial;" shrinks to "charset0 Arial;", then "Arial;", then
        // "Arial".
        if (const qsizetype f = entry.indexOf(QStringLiteral("fcharset")); f >= 0)
            entry = entry.mid(f + 1);
        entry = entry.mid(entry.indexOf(u' ') + 1);
        const qsizetype end = entry.indexOf(u';');
        if (end < 0)
            Fail(QStringLiteral("字体表格式错误：") + entry);
        entry = entry.left(end);
        if (entry.contains(u'\\'))
            entry = DecodeGbkEscapes(entry.split(u'\\').join(QString()));
    }
}

void RtfHtmlConverter::readColourTable(const QString& line) {
    if (!line.contains(QStringLiteral("colortbl"))) {
        // One black entry, so that \cf1 still resolves in a text without a colour table; \cf2 and
        // above fail.
        ColorTable = {QStringLiteral("000000")};
        return;
    }
    // Dropping the closing ";}" keeps the split from yielding an empty last entry, which
    // RtfColorToHex would reject. The part up to the first ";" is the automatic colour and is
    // removed too, so \cf1 belongs to index 0: "{\colortbl ;\red255\green0\blue0;}" leaves the
    // single entry FF0000.
    QString rest = line.left(line.size() - 2);
    const qsizetype automatic = rest.indexOf(u';');
    // "{\colortbl ;}": the automatic colour alone, as a text without colours has it.
    if (automatic < 0 && rest.trimmed() == u"{\\colortbl") {
        ColorTable.clear();
        return;
    }
    rest = rest.mid(automatic + 1);
    ColorTable = rest.split(u';');
    for (QString& entry : ColorTable)
        entry = RtfColorToHex(entry);
}

QString RtfHtmlConverter::SpanStartTag() const {
    QString style;
    if (!FontFamily.isEmpty())
        style += QStringLiteral("font-family:") + FontFamily + u';';
    if (!FontSize.isEmpty())
        style += QStringLiteral("font-size:") + FontSize + u';';
    if (!FontColor.isEmpty())
        style += QStringLiteral("color:#") + FontColor + u';';
    if (!FontWeight.isEmpty())
        style += QStringLiteral("font-weight:") + FontWeight + u';';
    if (!FontStyle.isEmpty())
        style += QStringLiteral("font-style:") + FontStyle + u';';
    // Both decorations must share one property, because a second text-decoration declaration would
    // override the first.
    if (underline_ && strike_)
        style += QStringLiteral("text-decoration: underline line-through;");
    else if (underline_)
        style += QStringLiteral("text-decoration: underline;");
    else if (strike_)
        style += QStringLiteral("text-decoration: line-through;");
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
}

// Each call writes one complete span, so a formatting change affects only the runs written after
// it. "&" is left alone because textAfterWord passes in finished "&nbsp;" entities, which also
// count towards the length limit.
void RtfHtmlConverter::writeRun(const QString& run) {
    if (run.size() > kMax16)
        Fail(QStringLiteral("文字过长"));
    QString text = run;
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    OutBuf += SpanStartTag() + text + QStringLiteral("</span>");
}

// Escapes that stand alone: their text without leading non-breaking spaces.
qsizetype RtfHtmlConverter::escapeRun(const QStringList& pieces, qsizetype i) {
    QString run;
    // The lead and trail byte of a character arrive as two pieces, so the whole run is joined
    // before decoding; decoded singly, each piece would be an unpaired item and be dropped.
    for (; i < pieces.size() && IsEscape(pieces.at(i)); ++i)
        run += pieces.at(i);
    writeRun(DecodeGbkEscapes(run));
    return i;
}

// A control word with text: the word acts, the blanks after its delimiter
// become non-breaking spaces, and the escapes right after join the run.
qsizetype RtfHtmlConverter::textAfterWord(const QStringList& pieces, qsizetype i, const QString& piece) {
    const qsizetype blank = piece.indexOf(u' ');
    // The first blank only delimits the control word and is not text: "fs24   abc" has three
    // blanks and gives two non-breaking spaces before "abc".
    QString rest = piece.mid(blank + 1);
    int spaces = 0;
    while (spaces < rest.size() && rest.at(spaces) == u' ')
        ++spaces;
    SpaceCount = spaces;
    rest = rest.mid(spaces);
    QString escapes;
    qsizetype next = i + 1;
    for (; next < pieces.size() && IsEscape(pieces.at(next)); ++next)
        escapes += pieces.at(next);
    writeRun(QStringLiteral("&nbsp;").repeated(SpaceCount) + rest + DecodeGbkEscapes(escapes));
    return next;
}

QString RtfHtmlConverter::RtfToHtml(const QString& line) {
    OutBuf.clear();
    const QStringList pieces = Pieces(line);
    qsizetype from = 1;
    OutBuf = kDefaultPara;
    if (pieces.size() > 1 && pieces.at(1) == u"viewkind4") {
        // Skips the view word at the head of the line; the pieces after it are handled by the loop
        // below.
        from = 2;
    } else if (pieces.size() == 2) {
        // A line of a single control word is written here in full and the loop is skipped. A bare
        // "\par" gets a non-breaking space, so the blank line keeps its height in the page.
        const QString& piece = pieces.at(1);
        const QString text = piece.mid(3).trimmed();
        if (piece.contains(QStringLiteral("par")) && !text.isEmpty())
            writeRun(text);
        else
            OutBuf += SpanStartTag() + QStringLiteral("&nbsp;</span>");
        from = pieces.size();
    }
    for (qsizetype i = from; i < pieces.size();) {
        const QString& piece = pieces.at(i);
        // Escapes are tested first because one may be followed by text with blanks, such as "'c4
        // xyz", and would then be taken for a control word with text.
        if (IsEscape(piece)) {
            i = escapeRun(pieces, i);
        } else if (!piece.contains(u' ')) {
            RtfControlWordToHtml(piece);
            ++i;
        } else if (piece == u"par ") {
            RtfControlWordToHtml(QStringLiteral("par"));
            ++i;
        } else {
            // The word must act before its text is written, since the span takes the formatting in
            // force at that moment.
            RtfControlWordToHtml(piece.left(piece.indexOf(u' ')));
            i = textAfterWord(pieces, i, piece);
        }
    }
    OutBuf += QStringLiteral("</p>");
    return OutBuf;
}

void RtfHtmlConverter::RtfControlWordToHtml(const QString& word) {
    // Assigning to OutBuf replaces the opening tag RtfToHtml put there, so the line has one
    // paragraph tag. Whatever was already written for the line goes with it, so these words have
    // to come before the text.
    const auto paragraph = [this](const QString& tag) {
        OutBuf = tag;
        ParaOpenTag = tag;
    };
    if (word == u"par") {
        // The tag of an earlier line is reused, so a paragraph after a centred one stays centred
        // until \pard or another alignment word. \pard resets the tag but leaves AlignWord, which
        // tableBlock reads.
        if (ParaOpenTag.isEmpty())
            ParaOpenTag = kDefaultPara;
        OutBuf = ParaOpenTag;
    } else if (word == u"pard") {
        paragraph(kDefaultPara);
    } else if (word == u"qc") {
        paragraph(AlignedPara("center"));
        AlignWord = QStringLiteral("居中");
    } else if (word == u"qr") {
        paragraph(AlignedPara("right"));
        AlignWord = QStringLiteral("右对齐");
    } else if (word == u"ql") {
        paragraph(AlignedPara("left"));
        AlignWord = QStringLiteral("左对齐");
    } else if (word == u"ul") {
        underline_ = true;
    } else if (word == u"ulnone") {
        underline_ = false;
    } else if (word == u"strike") {
        strike_ = true;
    } else if (word == u"strike0") {
        strike_ = false;
    } else if (word == u"b") {
        FontWeight = QStringLiteral("bold");
    } else if (word == u"b0") {
        FontWeight.clear();
    } else if (word == u"i") {
        FontStyle = QStringLiteral("italic");
    } else if (word == u"i0") {
        FontStyle.clear();
    } else if (word == u"protect" || word == u"protect0") {
    } else if (word.startsWith(QStringLiteral("cf"))) {
        // \cf0 means the automatic colour and drops the colour from the style; \cf1 is the first
        // entry of ColorTable, hence the n - 1.
        const int n = WordNumber(word.mid(2), word);
        if (n <= 0)
            FontColor.clear();
        else if (n - 1 < ColorTable.size())
            FontColor = ColorTable.at(n - 1);
        else
            Fail(QStringLiteral("颜色表中没有这种颜色：") + word);
    } else if (word.startsWith(QStringLiteral("fs"))) {
        // \fs counts half points, and dividing by 1.5 gives pixels at 96 per inch: \fs24 gives 16.
        // Smaller results are raised to 12, so \fs15 gives 12 instead of 10.
        const double pixels = WordNumber(word.mid(2), word) / 1.5;
        // The digit keeps other words in "f" from being read as font numbers; the bound of 0x80 is
        // needed because isDigit() also accepts digits of other scripts.
        FontSize = pixels < 12 ? QStringLiteral("12") : QString::number(pixels, 'g', 15);
    } else if (word.size() >= 2 && word.at(0) == u'f' && word.at(1).isDigit() && word.at(1).unicode() < 0x80) {
        const int n = WordNumber(word.mid(1), word);
        if (n < 0 || n >= FontTable.size())
            Fail(QStringLiteral("字体表中没有这种字体：") + word);
        FontFamily = FontTable.at(n);
    }
}

qsizetype RtfHtmlConverter::tableBlock(const QStringList& lines, qsizetype k, qsizetype end) {
    const QStringList first = Pieces(lines.at(k));
    // Edges are measured from the left, so the last one found is the width of the table. The last
    // three pieces of the row are not searched; in a row of fewer than four pieces the signed
    // bound is negative and the loop does not run.
    for (qsizetype i = 0; i <= first.size() - 4; ++i)
        if (first.at(i).contains(QStringLiteral("cellx")))
            TableWidth = EdgeNumber(first.at(i));
    const QString width = QString::number(Pixels(TableWidth));
    QString align = QStringLiteral("width:");
    if (AlignWord == u"居中")
        align = QStringLiteral("margin-right: auto; margin-left: auto; width:");
    else if (AlignWord == u"右对齐")
        align = QStringLiteral("margin-right: 0px; margin-left: auto; width:");
    HtmlResult += QStringLiteral("<div style=\"") + align + width + QStringLiteral("px;\">") + kCrLf;
    qsizetype i = k;
    for (; i < end && lines.at(i).endsWith(QStringLiteral("\\row")); ++i) {
        const QString& line = lines.at(i);
        // Only the first row draws a top border; a later row has the bottom border of the row
        // above it, and a second line there would double it.
        const QString border =
            i == k ? QStringLiteral("px;border-top-style: solid; border-bottom-style: solid;border-right-style: solid;")
                   : QStringLiteral("px; border-bottom-style: solid;border-right-style: solid;");
        HtmlResult += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" Style = \"border-width: 1px; width:") +
                      width + border + QStringLiteral("\" Align = \"left\" > ") + kCrLf;
        HtmlResult += QStringLiteral("<tr>") + kCrLf;
        // A row without its own \trowd keeps the CellWidths of the row before it. The first row of
        // a block has one, as convert() checked.
        HtmlResult += RtfTableToHtml(line, line.contains(QStringLiteral("\\trowd"))) + kCrLf;
        HtmlResult += QStringLiteral("</tr>") + kCrLf + QStringLiteral("</table>") + kCrLf;
    }
    HtmlResult += QStringLiteral("</div>") + kCrLf;
    return i;
}

QString RtfHtmlConverter::RtfTableToHtml(const QString& line, bool newDefinition) {
    OutBuf.clear();
    const QStringList pieces = Pieces(line);
    if (newDefinition) {
        CellWidths = {0};
        int previous = 0;
        int m = 0;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            if (!pieces.at(i).startsWith(QStringLiteral("cellx")))
                continue;
            const int x = EdgeNumber(pieces.at(i));
            if (m >= CellWidths.size())
                CellWidths.append(0);
            // Edges become widths by subtracting the edge before: 2000, 5000, 9000 give 2000,
            // 3000, 4000. The difference of two 16-bit values can itself pass 16 bits, so it is
            // checked again.
            CellWidths[m++] = Checked16(double(x) - previous, pieces.at(i));
            previous = x;
        }
    }
    qsizetype start = -1;
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (pieces.at(i).trimmed().contains(QStringLiteral("intbl"))) {
            start = i;
            break;
        }
    if (start < 0)
        Fail(QStringLiteral("表格行没有单元格内容"));
    int m = 0;
    // Stopping before the last piece keeps the look at pieces.at(i + 1) in range.
    for (qsizetype i = start; i < pieces.size() - 1;) {
        const QString& piece = pieces.at(i);
        const QString trimmed = piece.trimmed();
        // \intbl opens the first cell, and each \cell closes one and opens the next unless "row"
        // follows. "\intbl A\cell B\cell\row" thus opens a cell for A, closes it and opens one for
        // B, then closes that and stops, before a third width would be asked for.
        if (trimmed.startsWith(QStringLiteral("cell")) || trimmed.startsWith(QStringLiteral("intbl"))) {
            if (trimmed.startsWith(QStringLiteral("cell")))
                OutBuf += QStringLiteral("</td>");
            if (pieces.at(i + 1) == u"row")
                break;
            if (m >= CellWidths.size())
                Fail(QStringLiteral("表格行的单元格多于其宽度"));
            OutBuf += QStringLiteral("<td style=\"width:") + QString::number(Pixels(CellWidths.at(m))) +
                      QStringLiteral("px;overflow: auto; border-width: 1px;  border-left-style: solid;\"> &nbsp;");
            ++m;
            if (trimmed.contains(u' '))
                i = textAfterWord(pieces, i, trimmed);
            else
                ++i;
        } else if (IsEscape(piece)) {
            i = escapeRun(pieces, i);
        } else if (!piece.contains(u' ')) {
            RtfControlWordToHtml(piece);
            ++i;
        } else {
            RtfControlWordToHtml(piece.left(piece.indexOf(u' ')));
            i = textAfterWord(pieces, i, piece);
        }
    }
    return OutBuf;
}

}  // namespace documents::rtf_html
