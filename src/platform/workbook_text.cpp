// The workbook's small text pieces: XML text and escapes, cell values as
// they are written, package part targets and the built-in number formats.
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/workbook_detail.h"

namespace platform {
namespace workbook_detail {

// ---------------------------------------------------------------------------
// XML text

QString escapeAttribute(QStringView text) { return XmlEscaped(text, true); }

// Each kept attribute is written with a space in front, so the result can follow an element name
// directly and is empty when nothing is kept. `skip` is matched against the qualified name, prefix
// included. The reader hands out values with their entities resolved, so they have to be escaped
// again.
std::string attributesText(const QXmlStreamAttributes& attributes, std::initializer_list<const char16_t*> skip) {
    std::string out;
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView name = a.qualifiedName();
        if (std::any_of(skip.begin(), skip.end(), [&](const char16_t* s) { return name == QStringView(s); }))
            continue;
        out += ' ';
        out += name.toUtf8().toStdString();
        out += "=\"";
        out += escapeAttribute(a.value()).toUtf8().toStdString();
        out += '"';
    }
    return out;
}

// Writes the low 16 bits as four upper-case digits: 0x1F becomes `_x001F_`.
void appendHex4(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
    out += '_';
}

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// `cp` must be a valid code point, as nothing is checked here; appendCellText replaces lone
// surrogates first. For example, U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Returns whether the text, once cut to length, starts or ends with a blank, because such space
// may be lost unless the XML says to preserve it. Empty text gives false.
bool appendCellText(std::string& out, QStringView text) {
    if (text.size() > kMaxTextLength) {
        qsizetype n = kMaxTextLength;
        // The cut counts UTF-16 units and may fall inside a surrogate pair; the half left behind
        // is dropped too, leaving the text one unit shorter.
        if (text.at(n - 1).isHighSurrogate())
            --n;
        text = text.first(n);
    }
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // A carriage return is not let through here but goes out as `_x000D_`, since an XML
            // parser would turn a raw one into a newline.
            case '\t':
            case '\n': out += char(c); break;
            case '_':
                // Text that already looks like an escape would be read back as the character it
                // names, so its underscore is escaped: `_x0041_` becomes `_x005F_x0041_`. The
                // closing underscore is tested in its own turn, as it may open the next such run.
                if (i + 6 < n && text[i + 1] == u'x' && isHexDigit(text[i + 2]) && isHexDigit(text[i + 3]) &&
                    isHexDigit(text[i + 4]) && isHexDigit(text[i + 5]) && text[i + 6] == u'_')
                    appendHex4(out, '_');
                else
                    out += '_';
                break;
            default:
                if (c < 0x20 || c == 0x7F)
                    appendHex4(out, c);
                else
                    out += char(c);
            }
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            // The low half is already written; visited again, it would count as a lone surrogate
            // and add U+FFFD.
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            // XML allows none of these. XmlEscaped treats 0xFFFE and 0xFFFF differently: it drops
            // them.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return n > 0 && (blank(text.front()) || blank(text.back()));
}

// to_chars gives the shortest digits that read back as the same double, whatever the locale, and
// adds no terminating null, hence the append up to `result.ptr`.
void appendNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendInt(std::string& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Columns count from 1 and there is no zero digit, so each round subtracts 1 before dividing. 28
// gives 27, letter B, then 1, letter A: "AB" once reversed. Three letters reach 18278; zero or
// less writes nothing.
void appendColumn(std::string& out, int col) {
    char letters[3];
    int n = 0;
    while (col > 0) {
        --col;
        letters[n++] = char('A' + col % 26);
        col /= 26;
    }
    while (n > 0)
        out += letters[--n];
}

QString numberText(double value) {
    std::string s;
    appendNumber(s, value);
    return QString::fromStdString(s);
}

// Cuts down to a multiple of 1/256: 10 gives 75 / 7 * 256 = 2742.86, then 2742 / 256 = 10.7109375.
double storedColumnWidth(double characters) { return std::trunc((characters * 7 + 5) / 7 * 256) / 256; }

// ---------------------------------------------------------------------------
// Splicing edits into XML text read from a file keeps everything we do not
// change exactly as it was.

QString applyEdits(QString text, std::vector<Edit> edits) { return ApplyXmlEdits(std::move(text), std::move(edits)); }

// Call this while the reader stands on the start element, with `text` being exactly what it reads,
// since the offsets index into it. The offset then lies just past '>', and searching back for '<'
// finds this tag because attribute values cannot hold a raw one.
void markStart(ElementSpan& span, const QString& text, const QXmlStreamReader& reader) {
    span.present = true;
    span.startEnd = reader.characterOffset();
    span.startBegin = text.lastIndexOf(u'<', span.startEnd - 1);
    span.selfClosing = span.startEnd >= 2 && text.at(span.startEnd - 2) == u'/';
    const QStringView prefix = reader.prefix();
    span.prefix = prefix.isEmpty() ? QString() : prefix.toString() + u':';
}

// Needs markStart on the same span first. A self-closing element gets an end event without an end
// tag, so its end range covers the whole tag.
void markEnd(ElementSpan& span, const QString& text, const QXmlStreamReader& reader) {
    span.endEnd = reader.characterOffset();
    span.endBegin = span.selfClosing ? span.startBegin : text.lastIndexOf(u'<', span.endEnd - 1);
}

// `items` is finished XML holding `added` elements, and `before` is used only when the element is
// missing. `defaultPrefix` must bring its own colon, as `span.prefix` does.
void appendChildren(std::vector<Edit>& edits, const QString& text, const ElementSpan& span, const QString& name,
                    const QString& items, int added, const QString& defaultPrefix, qsizetype before) {
    if (added == 0)
        return;
    const int total = span.children + added;
    if (!span.present) {
        // `items` is filled in last, so a "%1" inside it is not taken for a placeholder.
        edits.push_back(
            {before, 0, QStringLiteral("<%1%2 count=\"%3\">%4</%1%2>").arg(defaultPrefix, name).arg(total).arg(items)});
        return;
    }
    QString startTag = text.mid(span.startBegin, span.startEnd - span.startBegin);
    // The leading whitespace keeps longer attribute names that end in "count" from matching. A tag
    // without a count stays without one.
    static const QRegularExpression count(QStringLiteral("(\\scount\\s*=\\s*)([\"'])\\d*\\2"));
    startTag.replace(count, QStringLiteral("\\1\"%1\"").arg(total));
    if (span.selfClosing) {
        startTag.chop(2);
        edits.push_back({span.startBegin, span.startEnd - span.startBegin,
                         startTag + u'>' + items + QStringLiteral("</%1%2>").arg(span.prefix, name)});
    } else {
        // Two separate edits leave the existing children between them untouched; the new ones go
        // right before the end tag.
        edits.push_back({span.startBegin, span.startEnd - span.startBegin, startTag});
        edits.push_back({span.endBegin, 0, items});
    }
}

// ---------------------------------------------------------------------------
// Package parts

bool isMainNamespace(QStringView ns) { return ns == kNsMain; }

// Any "../" still leading would climb above the package root, so "../xl/a.xml" becomes "xl/a.xml".
QString resolveTarget(const QString& folder, const QString& target) {
    QString path = ResolveTarget(folder, target);
    while (path.startsWith(QLatin1String("../")))
        path = path.mid(3);
    return path;
}

// ---------------------------------------------------------------------------
// Number formats built into the file format; everything else is a custom
// format with an id from 164 on.

const std::vector<std::pair<int, QString>>& builtinFormats() {
    static const std::vector<std::pair<int, QString>> formats = {
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        {14, "mm-dd-yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mmss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
}

// Apart from "General", codes must match exactly, case included; -1 means the code is not built
// in.
int builtinFormatId(const QString& code) {
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return 0;
    for (const auto& [id, text] : builtinFormats())
        if (text == code)
            return id;
    return -1;
}

}  // namespace workbook_detail

}  // namespace platform
