#include "platform/workbook.h"

#include <zip.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/package_parts.h"
#include "platform/xml_edits.h"

namespace platform {

namespace workbook_detail {}
using namespace workbook_detail;

namespace workbook_detail {

const QString kNsMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kNsStrict = QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main");
const QString kNsRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kRelOfficeDocument = kNsRel + QStringLiteral("/officeDocument");
const QString kRelWorksheet = kNsRel + QStringLiteral("/worksheet");
const QString kRelStyles = kNsRel + QStringLiteral("/styles");
const QString kRelCalcChain = kNsRel + QStringLiteral("/calcChain");
const QString kTypeWorkbook = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
const QString kTypeWorksheet = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString kTypeStyles = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
const QString kTypeRelationships = QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");
const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

constexpr int kMaxTextLength = 32767;  // longer cell texts make the file unreadable to the spreadsheet

// ---------------------------------------------------------------------------
// XML text

QString escapeAttribute(QStringView text) { return XmlEscaped(text, true); }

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

// Cell text as escaped UTF-8. Characters XML cannot carry go as _xHHHH_, the
// way the spreadsheet writes them, and a literal "_xHHHH_" gets its "_"
// escaped so that it reads back as written. True when leading or trailing
// blanks need xml:space="preserve".
bool appendCellText(std::string& out, QStringView text) {
    if (text.size() > kMaxTextLength) {
        qsizetype n = kMaxTextLength;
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
            case '\t':
            case '\n': out += char(c); break;
            case '_':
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
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return n > 0 && (blank(text.front()) || blank(text.back()));
}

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

// The spreadsheet's column width as stored: characters of the default font's
// maximum digit width (7 pixels) plus 5 pixels of padding, in 1/256 steps.
double storedColumnWidth(double characters) { return std::trunc((characters * 7 + 5) / 7 * 256) / 256; }

// ---------------------------------------------------------------------------
// Splicing edits into XML text read from a file keeps everything we do not
// change exactly as it was.

using Edit = XmlEdit;

QString applyEdits(QString text, std::vector<Edit> edits) { return ApplyXmlEdits(std::move(text), std::move(edits)); }

// Where an element sits in its text. QXmlStreamReader's offset after a start or
// end tag is just past its '>', and '<' cannot occur inside a tag.
struct ElementSpan {
    bool present = false;
    qsizetype startBegin = 0, startEnd = 0, endBegin = 0, endEnd = 0;
    bool selfClosing = false;
    QString prefix;  // "x:" or empty
    int children = 0;
};

void markStart(ElementSpan& span, const QString& text, const QXmlStreamReader& reader) {
    span.present = true;
    span.startEnd = reader.characterOffset();
    span.startBegin = text.lastIndexOf(u'<', span.startEnd - 1);
    span.selfClosing = span.startEnd >= 2 && text.at(span.startEnd - 2) == u'/';
    const QStringView prefix = reader.prefix();
    span.prefix = prefix.isEmpty() ? QString() : prefix.toString() + u':';
}

void markEnd(ElementSpan& span, const QString& text, const QXmlStreamReader& reader) {
    span.endEnd = reader.characterOffset();
    span.endBegin = span.selfClosing ? span.startBegin : text.lastIndexOf(u'<', span.endEnd - 1);
}

// Appends `items` (count of them) as the last children of an element, making
// the element where it is missing, before `before` (or at `fallback`).
void appendChildren(std::vector<Edit>& edits, const QString& text, const ElementSpan& span, const QString& name,
                    const QString& items, int added, const QString& defaultPrefix, qsizetype before) {
    if (added == 0)
        return;
    const int total = span.children + added;
    if (!span.present) {
        edits.push_back(
            {before, 0, QStringLiteral("<%1%2 count=\"%3\">%4</%1%2>").arg(defaultPrefix, name).arg(total).arg(items)});
        return;
    }
    QString startTag = text.mid(span.startBegin, span.startEnd - span.startBegin);
    static const QRegularExpression count(QStringLiteral("(\\scount\\s*=\\s*)([\"'])\\d*\\2"));
    startTag.replace(count, QStringLiteral("\\1\"%1\"").arg(total));
    if (span.selfClosing) {
        startTag.chop(2);
        edits.push_back({span.startBegin, span.startEnd - span.startBegin,
                         startTag + u'>' + items + QStringLiteral("</%1%2>").arg(span.prefix, name)});
    } else {
        edits.push_back({span.startBegin, span.startEnd - span.startBegin, startTag});
        edits.push_back({span.endBegin, 0, items});
    }
}

// ---------------------------------------------------------------------------
// Package parts

bool isMainNamespace(QStringView ns) { return ns == kNsMain; }

// A target that steps out of the package is read from its root.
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

int builtinFormatId(const QString& code) {
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return 0;
    for (const auto& [id, text] : builtinFormats())
        if (text == code)
            return id;
    return -1;
}

}  // namespace workbook_detail

// ---------------------------------------------------------------------------
// A1 references

QString columnLetters(int column) {
    if (column < 1 || column > kMaxSheetColumns)
        return {};
    std::string s;
    appendColumn(s, column);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

int columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            return 0;
        n = n * 26 + (u - 'A' + 1);
    }
    return n <= kMaxSheetColumns ? n : 0;
}

QString cellReference(int row, int column) { return columnLetters(column) + QString::number(row); }

CellRange::CellRange(int rowA, int colA, int rowB, int colB)
    : row1(std::min(rowA, rowB)), col1(std::min(colA, colB)), row2(std::max(rowA, rowB)), col2(std::max(colA, colB)) {}

namespace workbook_detail {
std::optional<std::pair<int, int>> parseCell(QStringView ref) {
    qsizetype i = 0;
    if (i < ref.size() && ref[i] == u'$')
        ++i;
    const qsizetype lettersBegin = i;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 0x80)
        ++i;
    const int col = columnNumber(ref.mid(lettersBegin, i - lettersBegin));
    if (i < ref.size() && ref[i] == u'$')
        ++i;
    const QStringView digits = ref.mid(i);
    if (col == 0 || digits.isEmpty() || digits.size() > 7 || digits[0] == u'0')
        return std::nullopt;
    int row = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        row = row * 10 + (c.unicode() - '0');
    }
    if (row > kMaxSheetRows)
        return std::nullopt;
    return std::pair{row, col};
}
}  // namespace workbook_detail

std::optional<CellRange> CellRange::fromA1(QStringView reference) {
    const qsizetype colon = reference.indexOf(u':');
    const auto first = parseCell(colon < 0 ? reference : reference.left(colon));
    if (!first)
        return std::nullopt;
    if (colon < 0)
        return CellRange(first->first, first->second);
    const auto second = parseCell(reference.mid(colon + 1));
    if (!second)
        return std::nullopt;
    return CellRange(first->first, first->second, second->first, second->second);
}

QString CellRange::toA1() const {
    const QString first = cellReference(row1, col1);
    return row1 == row2 && col1 == col2 ? first : first + u':' + cellReference(row2, col2);
}

bool CellRange::isValid() const {
    return row1 >= 1 && col1 >= 1 && row2 <= kMaxSheetRows && col2 <= kMaxSheetColumns && row1 <= row2 && col1 <= col2;
}

bool CellRange::intersects(const CellRange& o) const {
    return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
}

// ---------------------------------------------------------------------------
// Styles

namespace {

// Colours compare by their ARGB value, whatever colour model made them.
bool sameColor(const QColor& a, const QColor& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || a.rgba() == b.rgba());
}

QRgb colorKey(const QColor& c) { return c.isValid() ? c.rgba() : 0u; }

}  // namespace

bool CellStyle::operator==(const CellStyle& o) const {
    return numberFormat == o.numberFormat && align == o.align && verticalDistributed == o.verticalDistributed &&
           wrap == o.wrap && border == o.border && fontName == o.fontName && fontSize == o.fontSize && bold == o.bold &&
           italic == o.italic && sameColor(color, o.color) && sameColor(fill, o.fill);
}

size_t qHash(const CellStyle& s, size_t seed) {
    return qHashMulti(seed, s.numberFormat, s.align.toInt(), s.verticalDistributed, s.wrap, s.border, s.fontName,
                      s.fontSize, s.bold, s.italic, colorKey(s.color), s.fill.isValid(), colorKey(s.fill));
}

std::optional<double> spreadsheetNumber(QStringView text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:(?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    const QStringView trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toString().remove(u',').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace workbook_detail {

struct FontInfo {
    QString name;
    double size = 11;
    bool bold = false, italic = false;
    bool hasColor = false;
    QRgb color = 0;
    bool operator==(const FontInfo&) const = default;
};

struct CellFormat {
    int numFmt = 0, font = 0, fill = 0, border = 0, cellStyle = 0;
    QString horizontal, vertical;
    bool wrap = false;
    QString alignmentRest;  // further alignment attributes of a file's format (indent, rotation, ...)
    QString protection;     // its <protection> element
    bool operator==(const CellFormat&) const = default;
};

QString alignmentName(Qt::Alignment align, bool horizontal) {
    if (horizontal) {
        switch (align & Qt::AlignHorizontal_Mask) {
        case Qt::AlignLeft: return QStringLiteral("left");
        case Qt::AlignRight: return QStringLiteral("right");
        case Qt::AlignHCenter: return QStringLiteral("center");
        case Qt::AlignJustify: return QStringLiteral("justify");
        default: return {};
        }
    }
    switch (align & Qt::AlignVertical_Mask) {
    case Qt::AlignTop: return QStringLiteral("top");
    case Qt::AlignVCenter: return QStringLiteral("center");
    case Qt::AlignBottom: return QStringLiteral("bottom");
    default: return {};
    }
}

Qt::Alignment alignmentFlags(QStringView horizontal, QStringView vertical) {
    Qt::Alignment a;
    if (horizontal == u"left")
        a |= Qt::AlignLeft;
    else if (horizontal == u"right")
        a |= Qt::AlignRight;
    else if (horizontal == u"center" || horizontal == u"centerContinuous")
        a |= Qt::AlignHCenter;
    else if (horizontal == u"justify")
        a |= Qt::AlignJustify;
    if (vertical == u"top")
        a |= Qt::AlignTop;
    else if (vertical == u"center")
        a |= Qt::AlignVCenter;
    else if (vertical == u"bottom")
        a |= Qt::AlignBottom;
    return a;
}

bool flagValue(const QXmlStreamAttributes& a) {
    const QStringView v = a.value(QLatin1String("val"));
    return v.isEmpty() || v == u"1" || v == u"true";
}

// What an existing styles part holds, as far as the writer needs it: where to
// append, how many entries each list has, and what the cell formats are.
struct StylesPart {
    QString text;
    QString rootPrefix;
    qsizetype rootEndBegin = 0;
    std::map<QString, ElementSpan> lists;  // numFmts, fonts, borders, cellXfs, ... by name
    std::map<int, QString> formatCodes;    // custom formats by id
    int maxFormatId = 163;
    std::vector<FontInfo> fonts;
    std::vector<bool> thinBorders;
    std::vector<QColor> solidFills;  // per fill: its colour when it is a plain solid rgb one
    std::vector<CellFormat> xfs;

    bool parse(const QByteArray& bytes, QString* error);
    // What one of its cell formats is, as far as CellStyle can say.
    CellStyle decode(quint32 xf) const;
};

const QStringList& styleListOrder() {
    static const QStringList order = {"numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
                                      "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
    return order;
}

bool StylesPart::parse(const QByteArray& bytes, QString* error) {
    text = QString::fromUtf8(bytes);
    QXmlStreamReader reader(text);
    QString list;  // the list being read
    ElementSpan* span = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            const auto a = reader.attributes();
            if (name == u"styleSheet") {
                rootPrefix = reader.prefix().isEmpty() ? QString() : reader.prefix().toString() + u':';
                continue;
            }
            if (span == nullptr) {
                list = name.toString();
                span = &lists[list];
                markStart(*span, text, reader);
                if (list != u"numFmts" && list != u"fonts" && list != u"borders" && list != u"cellXfs" &&
                    !styleListOrder().contains(list)) {
                    reader.skipCurrentElement();
                    markEnd(*span, text, reader);
                    span = nullptr;
                }
                continue;
            }
            if (list == u"numFmts" && name == u"numFmt") {
                ++span->children;
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                formatCodes[id] = a.value(QLatin1String("formatCode")).toString();
                maxFormatId = std::max(maxFormatId, id);
                reader.skipCurrentElement();
            } else if (list == u"fonts" && name == u"font") {
                ++span->children;
                FontInfo font;
                while (reader.readNextStartElement()) {
                    const QStringView child = reader.name();
                    const auto fa = reader.attributes();
                    if (child == u"name")
                        font.name = fa.value(QLatin1String("val")).toString();
                    else if (child == u"sz")
                        font.size = fa.value(QLatin1String("val")).toDouble();
                    else if (child == u"b")
                        font.bold = flagValue(fa);
                    else if (child == u"i")
                        font.italic = flagValue(fa);
                    else if (child == u"color" && fa.hasAttribute(QLatin1String("rgb"))) {
                        font.hasColor = true;
                        font.color = fa.value(QLatin1String("rgb")).toUInt(nullptr, 16);
                    }
                    reader.skipCurrentElement();
                }
                fonts.push_back(font);
            } else if (list == u"borders" && name == u"border") {
                ++span->children;
                int thinSides = 0;
                while (reader.readNextStartElement()) {
                    const QStringView side = reader.name();
                    if ((side == u"left" || side == u"right" || side == u"top" || side == u"bottom") &&
                        reader.attributes().value(QLatin1String("style")) == u"thin")
                        ++thinSides;
                    reader.skipCurrentElement();
                }
                thinBorders.push_back(thinSides == 4);
            } else if (list == u"fills" && name == u"fill") {
                ++span->children;
                QColor solid;
                while (reader.readNextStartElement()) {
                    if (reader.name() == u"patternFill" &&
                        reader.attributes().value(QLatin1String("patternType")) == u"solid") {
                        while (reader.readNextStartElement()) {
                            const auto fa = reader.attributes();
                            if (reader.name() == u"fgColor" && fa.hasAttribute(QLatin1String("rgb")))
                                solid = QColor::fromRgba(fa.value(QLatin1String("rgb")).toUInt(nullptr, 16));
                            reader.skipCurrentElement();
                        }
                    } else {
                        reader.skipCurrentElement();
                    }
                }
                solidFills.push_back(solid);
            } else if (list == u"cellXfs" && name == u"xf") {
                ++span->children;
                CellFormat xf;
                xf.numFmt = a.value(QLatin1String("numFmtId")).toInt();
                xf.font = a.value(QLatin1String("fontId")).toInt();
                xf.fill = a.value(QLatin1String("fillId")).toInt();
                xf.border = a.value(QLatin1String("borderId")).toInt();
                xf.cellStyle = a.value(QLatin1String("xfId")).toInt();
                while (reader.readNextStartElement()) {
                    if (reader.name() == u"alignment") {
                        const auto aa = reader.attributes();
                        xf.horizontal = aa.value(QLatin1String("horizontal")).toString();
                        xf.vertical = aa.value(QLatin1String("vertical")).toString();
                        xf.wrap = aa.value(QLatin1String("wrapText")) == u"1" ||
                                  aa.value(QLatin1String("wrapText")) == u"true";
                        xf.alignmentRest = QString::fromStdString(
                            attributesText(aa, {u"horizontal", u"vertical", u"wrapText"}));
                    } else if (reader.name() == u"protection") {
                        xf.protection = QString::fromStdString(attributesText(reader.attributes(), {}));
                    }
                    reader.skipCurrentElement();
                }
                xfs.push_back(xf);
            } else {
                ++span->children;
                reader.skipCurrentElement();
            }
        } else if (reader.isEndElement()) {
            if (span != nullptr) {
                markEnd(*span, text, reader);
                span = nullptr;
            } else if (reader.name() == u"styleSheet") {
                rootEndBegin = text.lastIndexOf(u'<', reader.characterOffset() - 1);
            }
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("styles: %1").arg(reader.errorString());
        return false;
    }
    if (fonts.empty())
        fonts.push_back(FontInfo{QStringLiteral("Calibri"), 11});
    return true;
}

CellStyle StylesPart::decode(quint32 index) const {
    CellStyle style;
    if (index >= xfs.size())
        return style;
    const CellFormat& xf = xfs[index];
    if (xf.numFmt != 0) {
        if (const auto it = formatCodes.find(xf.numFmt); it != formatCodes.end()) {
            style.numberFormat = it->second;
        } else {
            for (const auto& [id, code] : builtinFormats())
                if (id == xf.numFmt)
                    style.numberFormat = code;
        }
    }
    if (xf.font >= 0 && size_t(xf.font) < fonts.size()) {
        const FontInfo& font = fonts[size_t(xf.font)];
        const FontInfo& base = fonts.front();
        if (font.name != base.name)
            style.fontName = font.name;
        if (font.size != base.size)
            style.fontSize = font.size;
        style.bold = font.bold;
        style.italic = font.italic;
        if (font.hasColor)
            style.color = QColor::fromRgba(font.color);
    }
    style.border = xf.border >= 0 && size_t(xf.border) < thinBorders.size() && thinBorders[size_t(xf.border)];
    if (xf.fill >= 0 && size_t(xf.fill) < solidFills.size())
        style.fill = solidFills[size_t(xf.fill)];
    style.align = alignmentFlags(xf.horizontal, xf.vertical);
    style.verticalDistributed = xf.vertical == u"distributed";
    style.wrap = xf.wrap;
    return style;
}

const char kNewStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"\xE5\xAE\x8B\xE4\xBD\x93\"/><family val=\"3\"/>"
    "<charset val=\"134\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// The workbook's cell styles: every distinct CellStyle once, numbered in the
// order first used; the cells hold these numbers.
// A style changed from one of the opened file's formats keeps that format
// (`base`) for whatever CellStyle does not say: fill, other borders, theme
// colours, protection.
class StyleRegistry {
public:
    StyleRegistry() { add(CellStyle{}, -1); }

    quint32 intern(const CellStyle& style, int base = -1) {
        if (bases_[last_] == base && styles_[last_] == style)
            return last_;
        const auto it = ids_.constFind({style, base});
        last_ = it != ids_.cend() ? *it : add(style, base);
        return last_;
    }
    const CellStyle& at(quint32 id) const { return styles_[id]; }
    int base(quint32 id) const { return bases_[id]; }
    size_t size() const { return styles_.size(); }

private:
    quint32 add(const CellStyle& style, int base) {
        const quint32 id = quint32(styles_.size());
        styles_.push_back(style);
        bases_.push_back(base);
        ids_.insert({style, base}, id);
        return id;
    }
    std::vector<CellStyle> styles_;
    std::vector<int> bases_;
    QHash<std::pair<CellStyle, int>, quint32> ids_;
    quint32 last_ = 0;
};

// ---------------------------------------------------------------------------
// Sheet contents, kept compact: one 16-byte entry per cell, texts in one buffer
// per row, already escaped for the file.

enum class Kind : quint8 { Empty, Number, Text, Bool, Loaded };
enum CellFlag : quint8 { PreserveSpace = 1, SharedFormula = 2 };
constexpr quint32 kFileStyle = 0x80000000u;  // style is an xf number of the opened file, not ours

struct Cell {
    quint16 col = 0;
    Kind kind = Kind::Empty;
    quint8 flags = 0;
    quint32 style = 0;
    quint64 payload = 0;  // the number's bits, or offset << 32 | length in the row's text

    double number() const { return std::bit_cast<double>(payload); }
    quint32 offset() const { return quint32(payload >> 32); }
    quint32 length() const { return quint32(payload); }
    bool hasText() const { return kind == Kind::Text || kind == Kind::Loaded; }
};
static_assert(sizeof(Cell) == 16);

struct Row {
    int index = 0;
    double height = 0;
    bool customHeight = false;
    std::vector<Cell> cells;  // by column
    std::string text;
    std::string attributes;  // other attributes of a row read from the file
    quint32 deadBytes = 0;   // overwritten texts still in `text`
};

struct ColumnInfo {
    double width = -1;  // as stored; -1: none
    bool customWidth = false;
    bool hidden = false;
    std::string attributes;  // others read from the file (style, outline level, ...)
    bool operator==(const ColumnInfo&) const = default;
};

// An element of a sheet read from the file that the writer keeps as it was.
struct Section {
    int order;
    QString name;
    std::string xml;
};

const QStringList& sheetElementOrder() {
    static const QStringList order = {"sheetPr",
                                      "dimension",
                                      "sheetViews",
                                      "sheetFormatPr",
                                      "cols",
                                      "sheetData",
                                      "sheetCalcPr",
                                      "sheetProtection",
                                      "protectedRanges",
                                      "scenarios",
                                      "autoFilter",
                                      "sortState",
                                      "dataConsolidate",
                                      "customSheetViews",
                                      "mergeCells",
                                      "phoneticPr",
                                      "conditionalFormatting",
                                      "dataValidations",
                                      "hyperlinks",
                                      "printOptions",
                                      "pageMargins",
                                      "pageSetup",
                                      "headerFooter",
                                      "rowBreaks",
                                      "colBreaks",
                                      "customProperties",
                                      "cellWatches",
                                      "ignoredErrors",
                                      "smartTags",
                                      "drawing",
                                      "legacyDrawing",
                                      "legacyDrawingHF",
                                      "drawingHF",
                                      "picture",
                                      "oleObjects",
                                      "controls",
                                      "webPublishItems",
                                      "tableParts",
                                      "extLst"};
    return order;
}
const int kOrderDimension = 1, kOrderCols = 4, kOrderSheetData = 5, kOrderMergeCells = 14;

// They point at cells, so they go with the cells.
bool clearedWithCells(QStringView name) {
    return name == u"conditionalFormatting" || name == u"dataValidations" || name == u"hyperlinks" ||
           name == u"autoFilter" || name == u"sortState";
}

}  // namespace workbook_detail

namespace workbook_detail {

struct SheetData {
    WorkbookData* book = nullptr;
    QString name;
    QString part;
    bool existing = false;  // in the opened file
    bool loaded = false;    // what is here is the sheet (for a sheet of the file: read from it)
    bool dirty = false;
    QString loadError;

    std::vector<Row> rows;  // by index
    size_t rowHint = 0;
    std::map<int, ColumnInfo> columns;
    std::vector<CellRange> merges;

    std::string rootStart;  // <worksheet ...> of a sheet read from the file
    std::string rootEnd;
    std::vector<Section> sections;

    bool ensureLoaded(bool withCells);
    bool parse(const QByteArray& bytes, bool withCells);
    Row& row(int index);
    Cell& cell(Row& row, int col);
    void setText(Row& row, Cell& cell, QStringView text);
    void dropText(Row& row, const Cell& cell);
    CellStyle styleOf(const Cell& cell) const;
    quint32 derived(quint32 current, const CellStyle& style) const;
    bool write(int row, int col, const QVariant& value, const CellStyle* style);
};

struct WorkbookData {
    zip_t* source = nullptr;                 // the opened file, open while we live, so copies come from it
    std::map<QString, QByteArray> newParts;  // a new workbook's fixed parts
    QStringList entries;                     // parts in the order of the file
    QString workbookPart, workbookRelsPart, stylesPart, calcChainPart, calcChainRelId;
    QString workbookXml;
    std::vector<PackageRelationship> workbookRels;
    ContentTypes contentTypes;
    bool stylesExisted = false;
    StylesPart styles;
    StyleRegistry registry;
    bool date1904 = false;

    // Where new <sheet> entries go in workbook.xml.
    ElementSpan sheetsSpan;
    QString relPrefix;  // prefix of the relationships namespace on the root; empty: none

    struct SheetEntry {
        QString name;
        quint32 sheetId = 0;
        QString relId;
        QString part;
        bool worksheet = true;
        bool existing = false;
        std::unique_ptr<Worksheet> sheet;
    };
    std::vector<SheetEntry> sheets;

    ~WorkbookData() {
        if (source)
            zip_discard(source);
    }

    std::optional<QByteArray> readPart(const QString& name, QString* error) const;
    bool load(QString* error);
    bool parseWorkbook(QString* error);
    int indexOf(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    Worksheet& worksheet(size_t index);
    size_t addSheet(const QString& name);
    CellStyle decodeFileStyle(quint32 xf) const;
};

}  // namespace workbook_detail

// ---------------------------------------------------------------------------
// Worksheet

Worksheet::Worksheet(std::unique_ptr<SheetData> data) : d(std::move(data)) {}
Worksheet::~Worksheet() = default;

QString Worksheet::name() const { return d->name; }

Row& SheetData::row(int index) {
    if (rows.empty() || rows.back().index < index) {
        // Exports write row after row: the finished one gives back its spare room.
        if (!rows.empty()) {
            rows.back().cells.shrink_to_fit();
            rows.back().text.shrink_to_fit();
        }
        rows.push_back(Row{});
        rows.back().index = index;
        rowHint = rows.size() - 1;
        return rows.back();
    }
    if (rowHint < rows.size() && rows[rowHint].index == index)
        return rows[rowHint];
    auto it = std::lower_bound(rows.begin(), rows.end(), index, [](const Row& r, int i) { return r.index < i; });
    if (it == rows.end() || it->index != index) {
        it = rows.insert(it, Row{});
        it->index = index;
    }
    rowHint = size_t(it - rows.begin());
    return *it;
}

Cell& SheetData::cell(Row& r, int col) {
    auto& cells = r.cells;
    if (cells.empty() || cells.back().col < col) {
        cells.push_back(Cell{});
        cells.back().col = quint16(col);
        return cells.back();
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const Cell& c, int i) { return c.col < i; });
    if (it == cells.end() || it->col != col) {
        it = cells.insert(it, Cell{});
        it->col = quint16(col);
    }
    return *it;
}

void SheetData::dropText(Row& r, const Cell& c) {
    if (!c.hasText())
        return;
    r.deadBytes += c.length();
    if (r.deadBytes < 65536 || r.deadBytes < r.text.size() / 2)
        return;
    std::string packed;
    packed.reserve(r.text.size() - r.deadBytes);
    for (Cell& other : r.cells) {
        if (!other.hasText() || &other == &c)
            continue;
        const quint64 offset = packed.size();
        packed.append(r.text, other.offset(), other.length());
        other.payload = offset << 32 | other.length();
    }
    r.text = std::move(packed);
    r.deadBytes = 0;
}

void SheetData::setText(Row& r, Cell& c, QStringView text) {
    const quint64 offset = r.text.size();
    const bool preserve = appendCellText(r.text, text);
    c.kind = Kind::Text;
    c.flags = preserve ? PreserveSpace : 0;
    c.payload = offset << 32 | quint64(r.text.size() - offset);
}

bool Worksheet::setCell(int row, int col, const QVariant& value) { return d->write(row, col, value, nullptr); }

bool Worksheet::setCell(int row, int col, const QVariant& value, const CellStyle& style) {
    return d->write(row, col, value, &style);
}

void Worksheet::setStyle(const CellRange& range, const CellStyle& style) {
    if (!range.isValid() || !d->ensureLoaded(true))
        return;
    d->dirty = true;
    const quint32 id = d->book->registry.intern(style);
    for (int r = range.row1; r <= range.row2; ++r) {
        Row& row = d->row(r);
        for (int c = range.col1; c <= range.col2; ++c)
            d->cell(row, c).style = id;
    }
}

void Worksheet::updateStyle(const CellRange& range, const std::function<void(CellStyle&)>& change) {
    if (!range.isValid() || !d->ensureLoaded(true))
        return;
    d->dirty = true;
    QHash<quint32, quint32> changed;  // old style → new
    for (int r = range.row1; r <= range.row2; ++r) {
        Row& row = d->row(r);
        for (int c = range.col1; c <= range.col2; ++c) {
            Cell& cell = d->cell(row, c);
            auto it = changed.constFind(cell.style);
            if (it == changed.cend()) {
                CellStyle style = d->styleOf(cell);
                change(style);
                it = changed.insert(cell.style, d->derived(cell.style, style));
            }
            cell.style = *it;
        }
    }
}

bool Worksheet::merge(const CellRange& range) {
    if (!range.isValid() || !d->ensureLoaded(true))
        return false;
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return true;
    for (const CellRange& m : d->merges)
        if (m.intersects(range))
            return false;
    d->merges.push_back(range);
    d->dirty = true;
    return true;
}

void Worksheet::setColumnWidth(int col, double characters) {
    if (col < 1 || col > kMaxSheetColumns || !std::isfinite(characters) || !d->ensureLoaded(true))
        return;
    d->dirty = true;
    ColumnInfo& info = d->columns[col];
    characters = std::clamp(characters, 0.0, 255.0);
    info.width = characters > 0 ? storedColumnWidth(characters) : 0;
    info.customWidth = true;
    info.hidden = characters == 0;
}

void Worksheet::setRowHeight(int row, double points) {
    if (row < 1 || row > kMaxSheetRows || !std::isfinite(points) || !d->ensureLoaded(true))
        return;
    d->dirty = true;
    Row& r = d->row(row);
    r.height = std::clamp(points, 0.0, 409.0);
    r.customHeight = true;
}

void Worksheet::clear() {
    d->dirty = true;
    if (!d->loaded) {
        d->ensureLoaded(false);
        return;
    }
    d->rows.clear();
    d->rowHint = 0;
    d->columns.clear();
    d->merges.clear();
    std::erase_if(d->sections, [](const Section& s) { return clearedWithCells(s.name); });
}

bool SheetData::write(int r, int c, const QVariant& value, const CellStyle* style) {
    if (r < 1 || r > kMaxSheetRows || c < 1 || c > kMaxSheetColumns || !ensureLoaded(true))
        return false;
    dirty = true;
    Row& rowRef = row(r);
    Cell& cellRef = cell(rowRef, c);
    if (style)
        cellRef.style = book->registry.intern(*style);
    dropText(rowRef, cellRef);
    cellRef.kind = Kind::Empty;
    cellRef.flags = 0;
    cellRef.payload = 0;

    auto setNumber = [&](double v) {
        if (!std::isfinite(v))
            return;
        cellRef.kind = Kind::Number;
        cellRef.payload = std::bit_cast<quint64>(v);
    };
    // A date without a number format of its own shows as a date, not as its serial number.
    auto setDate = [&](double serial, const char* format) {
        setNumber(serial);
        CellStyle current = styleOf(cellRef);
        if (current.numberFormat.isEmpty()) {
            current.numberFormat = QLatin1String(format);
            cellRef.style = derived(cellRef.style, current);
        }
    };
    const QDate epoch = book->date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    auto dayFraction = [](QTime t) { return t.msecsSinceStartOfDay() / 86400000.0; };

    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: break;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (!text.isEmpty())
            setText(rowRef, cellRef, text);
        break;
    }
    case QMetaType::QByteArray: {
        const QString text = QString::fromUtf8(value.toByteArray());
        if (!text.isEmpty())
            setText(rowRef, cellRef, text);
        break;
    }
    case QMetaType::Bool:
        cellRef.kind = Kind::Bool;
        cellRef.payload = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double: setNumber(value.toDouble()); break;
    case QMetaType::QDate:
        if (value.toDate().isValid())
            setDate(double(epoch.daysTo(value.toDate())), "yyyy-mm-dd");
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid())
            setDate(double(epoch.daysTo(dt.date())) + dayFraction(dt.time()), "yyyy-mm-dd hh:mm:ss");
        break;
    }
    case QMetaType::QTime:
        if (value.toTime().isValid())
            setDate(dayFraction(value.toTime()), "hh:mm:ss");
        break;
    default: {
        const QString text = value.toString();
        if (!text.isEmpty())
            setText(rowRef, cellRef, text);
    }
    }
    return true;
}

// The cell's style changed to `style`, remembering the file's format it came from.
quint32 SheetData::derived(quint32 current, const CellStyle& style) const {
    const int base = (current & kFileStyle) ? int(current & ~kFileStyle) : book->registry.base(current);
    return book->registry.intern(style, base);
}

CellStyle SheetData::styleOf(const Cell& c) const {
    if (c.style & kFileStyle)
        return book->decodeFileStyle(c.style & ~kFileStyle);
    return book->registry.at(c.style);
}

CellStyle WorkbookData::decodeFileStyle(quint32 index) const { return styles.decode(index); }

// ---------------------------------------------------------------------------
// Reading a sheet of the opened file

bool SheetData::ensureLoaded(bool withCells) {
    if (loaded)
        return loadError.isEmpty();
    loaded = true;
    if (!existing)
        return true;
    bool ok = false;
    try {
        const auto bytes = book->readPart(part, &loadError);
        ok = bytes && parse(*bytes, withCells);
    } catch (const std::bad_alloc&) {
        loadError = QStringLiteral("%1: not enough memory to read it").arg(part);
    }
    if (!ok) {
        rows = {};
        merges = {};
        columns = {};
        sections = {};
    }
    return ok;
}

bool SheetData::parse(const QByteArray& bytes, bool withCells) {
    const QString text = QString::fromUtf8(bytes);
    QXmlStreamReader reader(text);
    const QStringList& order = sheetElementOrder();
    int lastOrder = 0;

    auto rawText = [&](qsizetype begin, qsizetype end) { return text.mid(begin, end - begin).toUtf8().toStdString(); };

    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement() || reader.name() != u"worksheet" || !isMainNamespace(reader.namespaceUri())) {
        loadError = QStringLiteral("%1 is not a worksheet").arg(part);
        return false;
    }
    {
        const qsizetype end = reader.characterOffset();
        const qsizetype begin = text.lastIndexOf(u'<', end - 1);
        QString start = text.mid(begin, end - begin);
        const bool selfClosing = start.endsWith(QLatin1String("/>"));
        if (selfClosing)
            start.chop(2);
        else
            start.chop(1);
        // Our own elements are written without a prefix.
        bool defaultDeclared = false;
        for (const auto& declaration : reader.namespaceDeclarations())
            defaultDeclared |= declaration.prefix().isEmpty();
        if (!defaultDeclared)
            start += QStringLiteral(" xmlns=\"%1\"").arg(kNsMain);
        rootStart = start.toUtf8().toStdString() + '>';
        rootEnd = "</" + reader.qualifiedName().toUtf8().toStdString() + '>';
    }

    while (reader.readNextStartElement()) {
        const QString element = reader.name().toString();
        const qsizetype begin = text.lastIndexOf(u'<', reader.characterOffset() - 1);
        const int known = reader.namespaceUri() == kNsMain ? int(order.indexOf(element)) : -1;
        if (known >= 0)
            lastOrder = known;

        if (element == u"dimension" || (!withCells && (element == u"sheetData" || element == u"cols" ||
                                                       element == u"mergeCells" || clearedWithCells(element)))) {
            reader.skipCurrentElement();
        } else if (element == u"cols") {
            while (reader.readNextStartElement()) {
                if (reader.name() == u"col") {
                    const auto a = reader.attributes();
                    ColumnInfo info;
                    if (a.hasAttribute(QLatin1String("width")))
                        info.width = a.value(QLatin1String("width")).toDouble();
                    info.customWidth = a.value(QLatin1String("customWidth")) == u"1" ||
                                       a.value(QLatin1String("customWidth")) == u"true";
                    info.hidden = a.value(QLatin1String("hidden")) == u"1" ||
                                  a.value(QLatin1String("hidden")) == u"true";
                    info.attributes = attributesText(a, {u"min", u"max", u"width", u"customWidth", u"hidden"});
                    const int first = std::max(1, a.value(QLatin1String("min")).toInt());
                    const int last = std::min(kMaxSheetColumns, a.value(QLatin1String("max")).toInt());
                    for (int c = first; c <= last; ++c)
                        columns[c] = info;
                }
                reader.skipCurrentElement();
            }
        } else if (element == u"mergeCells") {
            while (reader.readNextStartElement()) {
                if (reader.name() == u"mergeCell")
                    if (const auto range = CellRange::fromA1(reader.attributes().value(QLatin1String("ref"))))
                        merges.push_back(*range);
                reader.skipCurrentElement();
            }
        } else if (element == u"sheetData") {
            int lastRow = 0;
            while (reader.readNextStartElement()) {
                if (reader.name() != u"row") {
                    reader.skipCurrentElement();
                    continue;
                }
                const auto ra = reader.attributes();
                const int index = ra.hasAttribute(QLatin1String("r")) ? ra.value(QLatin1String("r")).toInt()
                                                                      : lastRow + 1;
                if (index <= lastRow || index > kMaxSheetRows) {
                    loadError = QStringLiteral("%1: rows out of order").arg(part);
                    return false;
                }
                lastRow = index;
                Row& r = row(index);
                if (ra.hasAttribute(QLatin1String("ht"))) {
                    r.height = ra.value(QLatin1String("ht")).toDouble();
                    r.customHeight = ra.value(QLatin1String("customHeight")) == u"1" ||
                                     ra.value(QLatin1String("customHeight")) == u"true";
                }
                r.attributes = attributesText(ra, {u"r", u"spans", u"ht", u"customHeight"});
                int lastCol = 0;
                while (reader.readNextStartElement()) {
                    if (reader.name() != u"c") {
                        reader.skipCurrentElement();
                        continue;
                    }
                    const auto ca = reader.attributes();
                    int col = lastCol + 1;
                    if (ca.hasAttribute(QLatin1String("r"))) {
                        const auto ref = parseCell(ca.value(QLatin1String("r")));
                        col = ref ? ref->second : 0;
                    }
                    if (col <= lastCol || col > kMaxSheetColumns) {
                        loadError = QStringLiteral("%1: cells out of order in row %2").arg(part).arg(index);
                        return false;
                    }
                    lastCol = col;
                    Cell& c = cell(r, col);
                    const quint32 xf = ca.value(QLatin1String("s")).toUInt();
                    c.style = xf == 0 ? 0 : (kFileStyle | xf);
                    const std::string attributes = attributesText(ca, {u"r", u"s"});
                    const qsizetype startEnd = reader.characterOffset();
                    const bool selfClosing = text.at(startEnd - 2) == u'/';
                    reader.skipCurrentElement();
                    if (selfClosing && attributes.empty())
                        continue;  // a formatted empty cell
                    std::string raw = attributes;
                    if (selfClosing) {
                        raw += "/>";
                    } else {
                        const qsizetype endBegin = text.lastIndexOf(u'<', reader.characterOffset() - 1);
                        raw += '>';
                        raw += rawText(startEnd, endBegin);
                        raw += "</c>";
                    }
                    c.kind = Kind::Loaded;
                    if (raw.find("shared") != std::string::npos)
                        c.flags = SharedFormula;
                    const quint64 offset = r.text.size();
                    r.text += raw;
                    c.payload = offset << 32 | quint64(raw.size());
                }
            }
        } else {
            reader.skipCurrentElement();
            sections.push_back({known >= 0 ? known : lastOrder, element, rawText(begin, reader.characterOffset())});
        }
    }
    if (reader.hasError()) {
        loadError = QStringLiteral("%1: %2").arg(part, reader.errorString());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writing a sheet: produced piece by piece while the archive compresses it, so
// a large sheet never sits in memory as text.

namespace workbook_detail {

const QRegularExpression& formulaTag() {
    static const QRegularExpression re(QStringLiteral("<(?:\\w+:)?f\\b([^>]*?)(/?)>"));
    return re;
}

QString attributeIn(const QString& attributes, const char* name) {
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(QLatin1String(name)));
    const auto m = re.match(attributes);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace workbook_detail

namespace workbook_detail {

class SheetXml {
public:
    SheetXml(const SheetData& sheet, const std::vector<quint32>& xfOf) : sheet_(sheet), xfOf_(xfOf) {
        for (const Row& r : sheet.rows)
            for (const Cell& c : r.cells) {
                minCol_ = std::min<int>(minCol_, c.col);
                maxCol_ = std::max<int>(maxCol_, c.col);
                if (c.flags & SharedFormula)
                    noteSharedFormula(r, c);
            }
    }

    void rewind() {
        phase_ = Phase::Head;
        nextRow_ = 0;
    }

    // Appends the next piece to `out`; false once everything was written.
    bool produce(std::string& out) {
        switch (phase_) {
        case Phase::Head:
            writeHead(out);
            phase_ = Phase::Rows;
            return true;
        case Phase::Rows:
            while (nextRow_ < sheet_.rows.size() && out.size() < 256 * 1024)
                writeRow(out, sheet_.rows[nextRow_++]);
            if (nextRow_ == sheet_.rows.size())
                phase_ = Phase::Tail;
            return true;
        case Phase::Tail:
            writeTail(out);
            phase_ = Phase::Done;
            return true;
        case Phase::Done: return false;
        }
        return false;
    }

    quint64 size() {
        rewind();
        quint64 total = 0;
        std::string piece;
        while (produce(piece)) {
            total += piece.size();
            piece.clear();
        }
        rewind();
        return total;
    }

private:
    enum class Phase { Head, Rows, Tail, Done };

    void noteSharedFormula(const Row& r, const Cell& c) {
        const QString raw = QString::fromUtf8(r.text.data() + c.offset(), c.length());
        const auto m = formulaTag().match(raw);
        if (!m.hasMatch() || attributeIn(m.captured(1), "t") != u"shared")
            return;
        if (!attributeIn(m.captured(1), "ref").isEmpty())
            sharedMasters_.insert(attributeIn(m.captured(1), "si"));
    }

    // A shared formula whose first cell was overwritten has nothing left to
    // share: the cell keeps its last value instead.
    void writeLoaded(std::string& out, const Row& r, const Cell& c) {
        std::string_view raw(r.text.data() + c.offset(), c.length());
        if (!(c.flags & SharedFormula)) {
            out += raw;
            return;
        }
        QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const auto m = formulaTag().match(text);
        if (m.hasMatch() && attributeIn(m.captured(1), "t") == u"shared" &&
            attributeIn(m.captured(1), "ref").isEmpty() && !sharedMasters_.contains(attributeIn(m.captured(1), "si"))) {
            qsizetype end = m.capturedEnd();
            if (m.captured(2).isEmpty()) {
                static const QRegularExpression close(QStringLiteral("</(?:\\w+:)?f>"));
                const auto e = close.match(text, end);
                end = e.hasMatch() ? e.capturedEnd() : end;
            }
            text.remove(m.capturedStart(), end - m.capturedStart());
        }
        out += text.toUtf8().toStdString();
    }

    void writeSections(std::string& out, int below) {
        while (nextSection_ < sheet_.sections.size() && sheet_.sections[nextSection_].order < below)
            out += sheet_.sections[nextSection_++].xml;
    }

    void writeHead(std::string& out) {
        nextSection_ = 0;
        out += kXmlDeclaration;
        if (sheet_.rootStart.empty())
            out += "<worksheet xmlns=\"" + kNsMain.toStdString() + "\" xmlns:r=\"" + kNsRel.toStdString() + "\">";
        else
            out += sheet_.rootStart;
        writeSections(out, kOrderDimension);
        out += "<dimension ref=\"";
        if (maxCol_ == 0) {
            out += "A1";
        } else {
            appendColumn(out, minCol_);
            appendInt(out, sheet_.rows.front().index);
            if (minCol_ != maxCol_ || sheet_.rows.front().index != sheet_.rows.back().index) {
                out += ':';
                appendColumn(out, maxCol_);
                appendInt(out, sheet_.rows.back().index);
            }
        }
        out += "\"/>";
        writeSections(out, kOrderCols);
        writeColumns(out);
        writeSections(out, kOrderSheetData);
        out += "<sheetData>";
    }

    void writeColumns(std::string& out) {
        if (sheet_.columns.empty())
            return;
        out += "<cols>";
        auto it = sheet_.columns.begin();
        while (it != sheet_.columns.end()) {
            const int first = it->first;
            const ColumnInfo& info = it->second;
            int last = first;
            auto next = std::next(it);
            while (next != sheet_.columns.end() && next->first == last + 1 && next->second == info) {
                last = next->first;
                ++next;
            }
            out += "<col min=\"";
            appendInt(out, first);
            out += "\" max=\"";
            appendInt(out, last);
            out += '"';
            if (info.width >= 0) {
                out += " width=\"";
                appendNumber(out, info.width);
                out += '"';
            }
            if (info.customWidth)
                out += " customWidth=\"1\"";
            if (info.hidden)
                out += " hidden=\"1\"";
            out += info.attributes;
            out += "/>";
            it = next;
        }
        out += "</cols>";
    }

    quint32 xfOf(quint32 style) const { return (style & kFileStyle) ? style & ~kFileStyle : xfOf_[style]; }

    void writeRow(std::string& out, const Row& r) {
        const bool written = std::any_of(r.cells.begin(), r.cells.end(),
                                         [](const Cell& c) { return c.kind != Kind::Empty || c.style != 0; });
        if (!written && !r.customHeight && r.attributes.empty() && r.height == 0)
            return;
        out += "<row r=\"";
        appendInt(out, r.index);
        out += '"';
        if (r.customHeight || r.height > 0) {
            out += " ht=\"";
            appendNumber(out, r.height);
            out += '"';
            if (r.customHeight)
                out += " customHeight=\"1\"";
        }
        out += r.attributes;
        if (!written) {
            out += "/>";
            return;
        }
        out += '>';
        for (const Cell& c : r.cells) {
            const quint32 xf = xfOf(c.style);
            if (c.kind == Kind::Empty && xf == 0)
                continue;
            out += "<c r=\"";
            appendColumn(out, c.col);
            appendInt(out, r.index);
            out += '"';
            if (xf != 0) {
                out += " s=\"";
                appendInt(out, xf);
                out += '"';
            }
            switch (c.kind) {
            case Kind::Empty: out += "/>"; break;
            case Kind::Number:
                out += "><v>";
                appendNumber(out, c.number());
                out += "</v></c>";
                break;
            case Kind::Bool: out += c.payload ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>"; break;
            case Kind::Text:
                out += (c.flags & PreserveSpace) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                 : " t=\"inlineStr\"><is><t>";
                out.append(r.text, c.offset(), c.length());
                out += "</t></is></c>";
                break;
            case Kind::Loaded: writeLoaded(out, r, c); break;
            }
        }
        out += "</row>";
    }

    void writeTail(std::string& out) {
        out += "</sheetData>";
        writeSections(out, kOrderMergeCells);
        if (!sheet_.merges.empty()) {
            out += "<mergeCells count=\"";
            appendInt(out, qint64(sheet_.merges.size()));
            out += "\">";
            for (const CellRange& m : sheet_.merges)
                out += "<mergeCell ref=\"" + m.toA1().toStdString() + "\"/>";
            out += "</mergeCells>";
        }
        writeSections(out, 1 << 30);
        if (sheet_.rootEnd.empty())
            out += "</worksheet>";
        else
            out += sheet_.rootEnd;
    }

    const SheetData& sheet_;
    const std::vector<quint32>& xfOf_;
    int minCol_ = kMaxSheetColumns + 1, maxCol_ = 0;
    QSet<QString> sharedMasters_;
    Phase phase_ = Phase::Head;
    size_t nextRow_ = 0;
    size_t nextSection_ = 0;
};

// A libzip source that asks SheetXml for the text as the archive reads it. The
// size is counted beforehand: with it libzip needs no Zip64 headers, which
// some readers refuse.
struct SheetSource {
    SheetXml xml;
    quint64 size = 0;
    std::string buffer;
    size_t position = 0;
    zip_error_t error;

    SheetSource(const SheetData& sheet, const std::vector<quint32>& xfOf) : xml(sheet, xfOf) {
        zip_error_init(&error);
        size = xml.size();
    }
    ~SheetSource() { zip_error_fini(&error); }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* s = static_cast<SheetSource*>(self);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            s->xml.rewind();
            s->buffer.clear();
            s->position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            zip_uint64_t done = 0;
            try {  // nothing may unwind through libzip
                while (done < length) {
                    if (s->position == s->buffer.size()) {
                        s->buffer.clear();
                        s->position = 0;
                        if (!s->xml.produce(s->buffer))
                            break;
                        continue;
                    }
                    const size_t n = std::min<size_t>(length - done, s->buffer.size() - s->position);
                    std::memcpy(out + done, s->buffer.data() + s->position, n);
                    s->position += n;
                    done += n;
                }
            } catch (const std::bad_alloc&) {
                zip_error_set(&s->error, ZIP_ER_MEMORY, 0);
                return -1;
            }
            return zip_int64_t(done);
        }
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            st->size = s->size;
            st->mtime = std::time(nullptr);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, length);
        case ZIP_SOURCE_FREE: delete s; return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }
};

// The styles part with the cell formats the sheets use appended: existing
// formats keep their numbers, since the other sheets' cells refer to them.
struct StylePlan {
    std::optional<QByteArray> xml;  // nothing when the part stays as it was
    std::vector<quint32> xfOf;      // our style → cell format number
};

StylePlan planStyles(const StylesPart& part, const StyleRegistry& registry, const std::vector<bool>& used,
                     bool partExisted) {
    StylePlan plan;
    plan.xfOf.assign(registry.size(), 0);
    const FontInfo base = part.fonts.front();

    std::map<QString, int> formatIds;  // code → id, existing custom formats first
    for (const auto& [id, code] : part.formatCodes)
        formatIds.emplace(code, id);
    int nextFormat = part.maxFormatId + 1;
    QString newFormats, newFonts, newXfs;
    int formatsAdded = 0;
    std::vector<FontInfo> fonts;
    std::vector<CellFormat> xfs;
    int thinBorder = -1;
    // The list must begin with the "none" and "gray125" fills, whatever we add.
    const int fillsBefore = part.lists.count("fills") ? part.lists.at("fills").children : 0;
    const int defaultFills = std::max(0, 2 - fillsBefore);
    std::vector<QRgb> fills;

    auto el = [](const QString& prefix, const char* name) { return prefix + QLatin1String(name); };
    const QString fp = part.lists.count("fonts") ? part.lists.at("fonts").prefix : part.rootPrefix;
    const QString np = part.lists.count("numFmts") ? part.lists.at("numFmts").prefix : part.rootPrefix;
    const QString bp = part.lists.count("borders") ? part.lists.at("borders").prefix : part.rootPrefix;
    const QString xp = part.lists.count("cellXfs") ? part.lists.at("cellXfs").prefix : part.rootPrefix;

    for (quint32 id = 1; id < registry.size(); ++id) {
        if (!used[id])
            continue;
        const CellStyle& s = registry.at(id);
        // What the style does not change of the file's format it came from stays.
        const int b = registry.base(id);
        const CellFormat* was = b >= 0 && size_t(b) < part.xfs.size() ? &part.xfs[size_t(b)] : nullptr;
        const CellStyle old = was ? part.decode(quint32(b)) : CellStyle{};
        CellFormat xf;
        if (was && s.numberFormat == old.numberFormat) {
            xf.numFmt = was->numFmt;
        } else {
            xf.numFmt = builtinFormatId(s.numberFormat);
            if (xf.numFmt < 0) {
                auto [it, added] = formatIds.emplace(s.numberFormat, nextFormat);
                if (added) {
                    ++nextFormat;
                    ++formatsAdded;
                    newFormats += QStringLiteral("<%1 numFmtId=\"%2\" formatCode=\"%3\"/>")
                                      .arg(el(np, "numFmt"))
                                      .arg(it->second)
                                      .arg(escapeAttribute(s.numberFormat));
                }
                xf.numFmt = it->second;
            }
        }
        const bool sameFont = s.fontName == old.fontName && s.fontSize == old.fontSize && s.bold == old.bold &&
                              s.italic == old.italic && s.color == old.color;
        FontInfo font{s.fontName.isEmpty() ? base.name : s.fontName,
                      s.fontSize > 0 ? s.fontSize : base.size,
                      s.bold,
                      s.italic,
                      s.color.isValid(),
                      s.color.isValid() ? s.color.rgba() : 0};
        if (was && sameFont) {
            xf.font = was->font;
        } else if (!(font.name == base.name && font.size == base.size && !font.bold && !font.italic &&
                     !font.hasColor)) {
            auto it = std::find(fonts.begin(), fonts.end(), font);
            if (it == fonts.end()) {
                fonts.push_back(font);
                it = std::prev(fonts.end());
                QString xml = QStringLiteral("<%1>").arg(el(fp, "font"));
                if (font.bold)
                    xml += QStringLiteral("<%1/>").arg(el(fp, "b"));
                if (font.italic)
                    xml += QStringLiteral("<%1/>").arg(el(fp, "i"));
                xml += QStringLiteral("<%1 val=\"%2\"/>").arg(el(fp, "sz"), numberText(font.size));
                if (font.hasColor)
                    xml += QStringLiteral("<%1 rgb=\"%2\"/>")
                               .arg(el(fp, "color"),
                                    QStringLiteral("%1").arg(font.color, 8, 16, QLatin1Char('0')).toUpper());
                xml += QStringLiteral("<%1 val=\"%2\"/></%3>")
                           .arg(el(fp, "name"), escapeAttribute(font.name), el(fp, "font"));
                newFonts += xml;
            }
            xf.font = int(part.fonts.size() + size_t(it - fonts.begin()));
        }
        if (was && sameColor(s.fill, old.fill)) {
            xf.fill = was->fill;
        } else if (s.fill.isValid()) {
            auto it = std::find(fills.begin(), fills.end(), s.fill.rgba());
            if (it == fills.end()) {
                fills.push_back(s.fill.rgba());
                it = std::prev(fills.end());
            }
            xf.fill = fillsBefore + defaultFills + int(it - fills.begin());
        }
        if (was && s.border == old.border) {
            xf.border = was->border;
        } else if (s.border) {
            if (thinBorder < 0)
                thinBorder = int(part.thinBorders.size());
            xf.border = thinBorder;
        }
        xf.horizontal = alignmentName(s.align, true);
        xf.vertical = s.verticalDistributed ? QStringLiteral("distributed") : alignmentName(s.align, false);
        xf.wrap = s.wrap;
        if (was) {
            xf.cellStyle = was->cellStyle;
            xf.alignmentRest = was->alignmentRest;
            xf.protection = was->protection;
        }
        if (xf == CellFormat{})
            continue;  // the same as the default format
        auto it = std::find(xfs.begin(), xfs.end(), xf);
        if (it == xfs.end()) {
            xfs.push_back(xf);
            it = std::prev(xfs.end());
            QString xml = QStringLiteral("<%1 numFmtId=\"%2\" fontId=\"%3\" fillId=\"%4\" borderId=\"%5\" xfId=\"%6\"")
                              .arg(el(xp, "xf"))
                              .arg(xf.numFmt)
                              .arg(xf.font)
                              .arg(xf.fill)
                              .arg(xf.border)
                              .arg(xf.cellStyle);
            if (xf.numFmt != 0)
                xml += QLatin1String(" applyNumberFormat=\"1\"");
            if (xf.font != 0)
                xml += QLatin1String(" applyFont=\"1\"");
            if (xf.fill != 0)
                xml += QLatin1String(" applyFill=\"1\"");
            if (xf.border != 0)
                xml += QLatin1String(" applyBorder=\"1\"");
            const bool aligned = !xf.horizontal.isEmpty() || !xf.vertical.isEmpty() || xf.wrap ||
                                 !xf.alignmentRest.isEmpty();
            if (aligned)
                xml += QLatin1String(" applyAlignment=\"1\"");
            if (!xf.protection.isEmpty())
                xml += QLatin1String(" applyProtection=\"1\"");
            if (aligned || !xf.protection.isEmpty()) {
                xml += u'>';
                if (aligned) {
                    xml += u'<' + el(xp, "alignment");
                    if (!xf.horizontal.isEmpty())
                        xml += QStringLiteral(" horizontal=\"%1\"").arg(xf.horizontal);
                    if (!xf.vertical.isEmpty())
                        xml += QStringLiteral(" vertical=\"%1\"").arg(xf.vertical);
                    if (xf.wrap)
                        xml += QLatin1String(" wrapText=\"1\"");
                    xml += xf.alignmentRest + QLatin1String("/>");
                }
                if (!xf.protection.isEmpty())
                    xml += u'<' + el(xp, "protection") + xf.protection + QLatin1String("/>");
                xml += QStringLiteral("</%1>").arg(el(xp, "xf"));
            } else {
                xml += QLatin1String("/>");
            }
            newXfs += xml;
        }
        plan.xfOf[id] = quint32(part.xfs.size() + size_t(it - xfs.begin()));
    }

    if (xfs.empty() && partExisted)
        return plan;

    QString border;
    if (thinBorder >= 0) {
        border = QStringLiteral("<%1>").arg(el(bp, "border"));
        for (const char* side : {"left", "right", "top", "bottom"})
            border += QStringLiteral("<%1 style=\"thin\"><%2 indexed=\"64\"/></%1>").arg(el(bp, side), el(bp, "color"));
        border += QStringLiteral("<%1/></%2>").arg(el(bp, "diagonal"), el(bp, "border"));
    }

    QString fill;
    if (!fills.empty()) {
        const QString fillp = part.lists.count("fills") ? part.lists.at("fills").prefix : part.rootPrefix;
        const char* defaults[2] = {"none", "gray125"};
        for (int i = fillsBefore; i < 2; ++i)
            fill += QStringLiteral("<%1><%2 patternType=\"%3\"/></%1>")
                        .arg(el(fillp, "fill"), el(fillp, "patternFill"), QLatin1String(defaults[i]));
        for (const QRgb rgb : fills)
            fill += QStringLiteral("<%1><%2 patternType=\"solid\"><%3 rgb=\"%4\"/><%5 indexed=\"64\"/></%2></%1>")
                        .arg(el(fillp, "fill"), el(fillp, "patternFill"), el(fillp, "fgColor"),
                             QStringLiteral("%1").arg(rgb, 8, 16, QLatin1Char('0')).toUpper(), el(fillp, "bgColor"));
    }

    // Where a missing list goes: before the first list after it that exists.
    auto before = [&](const QString& name) {
        const QStringList& order = styleListOrder();
        for (qsizetype i = order.indexOf(name) + 1; i < order.size(); ++i)
            if (const auto it = part.lists.find(order[i]); it != part.lists.end() && it->second.present)
                return it->second.startBegin;
        return part.rootEndBegin;
    };
    auto span = [&](const char* name) {
        const auto it = part.lists.find(QString::fromLatin1(name));
        return it == part.lists.end() ? ElementSpan{} : it->second;
    };
    std::vector<Edit> edits;
    appendChildren(edits, part.text, span("numFmts"), QStringLiteral("numFmts"), newFormats, formatsAdded,
                   part.rootPrefix, before(QStringLiteral("numFmts")));
    appendChildren(edits, part.text, span("fonts"), QStringLiteral("fonts"), newFonts, int(fonts.size()),
                   part.rootPrefix, before(QStringLiteral("fonts")));
    appendChildren(edits, part.text, span("fills"), QStringLiteral("fills"), fill,
                   fills.empty() ? 0 : defaultFills + int(fills.size()), part.rootPrefix,
                   before(QStringLiteral("fills")));
    appendChildren(edits, part.text, span("borders"), QStringLiteral("borders"), border, thinBorder >= 0 ? 1 : 0,
                   part.rootPrefix, before(QStringLiteral("borders")));
    appendChildren(edits, part.text, span("cellXfs"), QStringLiteral("cellXfs"), newXfs, int(xfs.size()),
                   part.rootPrefix, before(QStringLiteral("cellXfs")));
    plan.xml = applyEdits(part.text, std::move(edits)).toUtf8();
    return plan;
}

}  // namespace workbook_detail

// ---------------------------------------------------------------------------
// Workbook

std::optional<QByteArray> WorkbookData::readPart(const QString& name, QString* error) const {
    if (!source) {
        const auto it = newParts.find(name);
        if (it == newParts.end()) {
            if (error)
                *error = QStringLiteral("%1 is missing").arg(name);
            return std::nullopt;
        }
        return it->second;
    }
    const zip_int64_t index = zip_name_locate(source, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (error)
            *error = QStringLiteral("%1 is missing").arg(name);
        return std::nullopt;
    }
    return ReadZipEntry(source, index, error);
}

bool WorkbookData::load(QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const auto typesXml = readPart(QStringLiteral("[Content_Types].xml"), error);
    if (!typesXml)
        return false;
    const auto types = ParseContentTypes(*typesXml);
    if (!types)
        return fail(QStringLiteral("[Content_Types].xml cannot be read"));
    contentTypes = *types;

    const auto packageRelsXml = readPart(QStringLiteral("_rels/.rels"), error);
    if (!packageRelsXml)
        return false;
    const auto packageRels = ParseRelationships(*packageRelsXml);
    if (!packageRels)
        return fail(QStringLiteral("_rels/.rels cannot be read"));
    for (const PackageRelationship& r : *packageRels)
        if (r.type == kRelOfficeDocument)
            workbookPart = resolveTarget(QString(), r.target);
    if (workbookPart.isEmpty())
        return fail(QStringLiteral("the file has no workbook"));

    workbookRelsPart = RelationshipsPartOf(workbookPart);
    const auto relsXml = readPart(workbookRelsPart, error);
    if (!relsXml)
        return false;
    const auto rels = ParseRelationships(*relsXml);
    if (!rels)
        return fail(QStringLiteral("%1 cannot be read").arg(workbookRelsPart));
    workbookRels = *rels;

    const QString folder = PartFolder(workbookPart);
    for (const PackageRelationship& r : workbookRels) {
        if (r.type == kRelStyles)
            stylesPart = resolveTarget(folder, r.target);
        else if (r.type == kRelCalcChain) {
            calcChainPart = resolveTarget(folder, r.target);
            calcChainRelId = r.id;
        }
    }
    if (!parseWorkbook(error))
        return false;

    stylesExisted = !stylesPart.isEmpty();
    QByteArray stylesXml;
    if (stylesExisted) {
        const auto bytes = readPart(stylesPart, error);
        if (!bytes)
            return false;
        stylesXml = *bytes;
    } else {
        // A package without a styles part gets ours.
        stylesPart = folder.isEmpty() ? QStringLiteral("styles.xml") : folder + QStringLiteral("/styles.xml");
        stylesXml = QByteArray(kNewStyles);
    }
    return styles.parse(stylesXml, error);
}

bool WorkbookData::parseWorkbook(QString* error) {
    const auto bytes = readPart(workbookPart, error);
    if (!bytes)
        return false;
    workbookXml = QString::fromUtf8(*bytes);
    QXmlStreamReader reader(workbookXml);
    const QString folder = PartFolder(workbookPart);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QStringView name = reader.name();
            if (depth == 1) {
                if (reader.namespaceUri() == kNsStrict) {
                    if (error)
                        *error = QStringLiteral("workbooks saved as Strict Open XML are not supported");
                    return false;
                }
                if (!isMainNamespace(reader.namespaceUri()) || name != u"workbook")
                    break;
                for (const auto& declaration : reader.namespaceDeclarations())
                    if (declaration.namespaceUri() == kNsRel)
                        relPrefix = declaration.prefix().toString();
            } else if (depth == 2 && name == u"workbookPr") {
                const QStringView v = reader.attributes().value(QLatin1String("date1904"));
                date1904 = v == u"1" || v == u"true";
            } else if (depth == 2 && name == u"sheets") {
                markStart(sheetsSpan, workbookXml, reader);
            } else if (depth == 3 && name == u"sheet") {
                const auto a = reader.attributes();
                SheetEntry entry;
                entry.name = a.value(QLatin1String("name")).toString();
                entry.sheetId = a.value(QLatin1String("sheetId")).toUInt();
                entry.relId = a.value(kNsRel, QLatin1String("id")).toString();
                entry.existing = true;
                const auto rel = std::find_if(workbookRels.begin(), workbookRels.end(),
                                              [&](const PackageRelationship& r) { return r.id == entry.relId; });
                if (rel == workbookRels.end()) {
                    if (error)
                        *error = QStringLiteral("sheet %1 has no part").arg(entry.name);
                    return false;
                }
                entry.part = resolveTarget(folder, rel->target);
                entry.worksheet = rel->type == kRelWorksheet;
                sheets.push_back(std::move(entry));
            }
        } else if (reader.isEndElement()) {
            if (depth == 2 && reader.name() == u"sheets")
                markEnd(sheetsSpan, workbookXml, reader);
            --depth;
        }
    }
    if (reader.hasError() || !sheetsSpan.present) {
        if (error)
            *error = QStringLiteral("%1 cannot be read%2")
                         .arg(workbookPart,
                              reader.hasError() ? QStringLiteral(": ") + reader.errorString() : QString());
        return false;
    }
    return true;
}

int WorkbookData::indexOf(const QString& name, Qt::CaseSensitivity cs) const {
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].name.compare(name, cs) == 0)
            return int(i);
    return -1;
}

Worksheet& WorkbookData::worksheet(size_t index) {
    SheetEntry& entry = sheets[index];
    if (!entry.sheet) {
        auto data = std::make_unique<SheetData>();
        data->book = this;
        data->name = entry.name;
        data->part = entry.part;
        data->existing = entry.existing;
        if (!entry.existing) {
            data->loaded = true;
            data->sections.push_back({int(sheetElementOrder().indexOf(QStringLiteral("pageMargins"))),
                                      QStringLiteral("pageMargins"),
                                      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                                      "header=\"0.3\" footer=\"0.3\"/>"});
        }
        entry.sheet.reset(new Worksheet(std::move(data)));
    }
    return *entry.sheet;
}

size_t WorkbookData::addSheet(const QString& name) {
    SheetEntry entry;
    entry.name = name;
    for (const SheetEntry& s : sheets)
        entry.sheetId = std::max(entry.sheetId, s.sheetId);
    ++entry.sheetId;

    QSet<QString> relIds;
    for (const PackageRelationship& r : workbookRels)
        relIds.insert(r.id);
    for (int n = 1;; ++n)
        if (!relIds.contains(QStringLiteral("rId%1").arg(n))) {
            entry.relId = QStringLiteral("rId%1").arg(n);
            break;
        }

    QSet<QString> taken;
    for (const QString& e : entries)
        taken.insert(e.toLower());
    for (const SheetEntry& s : sheets)
        taken.insert(s.part.toLower());
    const QString folder = PartFolder(workbookPart);
    for (int n = 1;; ++n) {
        const QString target = QStringLiteral("worksheets/sheet%1.xml").arg(n);
        const QString part = resolveTarget(folder, target);
        if (!taken.contains(part.toLower())) {
            entry.part = part;
            workbookRels.push_back({entry.relId, kRelWorksheet, target, {}});
            contentTypes.overrides.push_back({u'/' + part, kTypeWorksheet});
            break;
        }
    }
    sheets.push_back(std::move(entry));
    return sheets.size() - 1;
}

Workbook::Workbook() : d(std::make_unique<WorkbookData>()) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::create() {
    Workbook book;
    WorkbookData& d = *book.d;
    const QString decl = QString::fromLatin1(kXmlDeclaration);
    d.newParts[QStringLiteral("[Content_Types].xml")] = ContentTypesXml(
        {{{QStringLiteral("rels"), kTypeRelationships}, {QStringLiteral("xml"), QStringLiteral("application/xml")}},
         {{QStringLiteral("/xl/workbook.xml"), kTypeWorkbook}, {QStringLiteral("/xl/styles.xml"), kTypeStyles}}});
    d.newParts[QStringLiteral("_rels/.rels")] = RelationshipsXml(
        {{QStringLiteral("rId1"), kRelOfficeDocument, QStringLiteral("xl/workbook.xml"), {}}});
    d.newParts[QStringLiteral("xl/workbook.xml")] =
        (decl + QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><bookViews><workbookView/></bookViews>"
                               "<sheets></sheets></workbook>")
                    .arg(kNsMain, kNsRel))
            .toUtf8();
    d.newParts[QStringLiteral("xl/_rels/workbook.xml.rels")] = RelationshipsXml(
        {{QStringLiteral("rId1"), kRelStyles, QStringLiteral("styles.xml"), {}}});
    d.newParts[QStringLiteral("xl/styles.xml")] = QByteArray(kNewStyles);
    for (const auto& [name, bytes] : d.newParts)
        d.entries << name;
    // [Content_Types].xml first, as every writer puts it.
    d.entries.move(d.entries.indexOf(QStringLiteral("[Content_Types].xml")), 0);
    [[maybe_unused]] const bool ok = d.load(nullptr);
    Q_ASSERT(ok);
    d.stylesExisted = false;  // written whatever the sheets use
    book.sheet(QStringLiteral("Sheet1"));
    return book;
}

std::optional<Workbook> Workbook::open(const QString& path, QString* error) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return std::nullopt;
    }
    Workbook book;
    book.d->source = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        book.d->entries << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    QString reason;
    bool loaded = false;
    try {
        loaded = book.d->load(&reason);
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("not enough memory to read it");
    }
    if (!loaded) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return std::nullopt;
    }
    return book;
}

QStringList Workbook::sheetNames() const {
    QStringList names;
    for (const auto& s : d->sheets)
        names << s.name;
    return names;
}

QString Workbook::validSheetName(const QString& name) {
    QString clean;
    for (QChar c : name)
        clean += QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20 ? QChar(u'_') : c;
    while (clean.startsWith(u'\''))
        clean.remove(0, 1);
    if (clean.size() > 31)
        clean.truncate(clean.at(30).isHighSurrogate() ? 30 : 31);
    while (clean.endsWith(u'\''))
        clean.chop(1);
    if (clean.isEmpty())
        clean = QStringLiteral("Sheet");
    if (clean.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        clean += u'_';  // reserved by the spreadsheet
    return clean;
}

Worksheet* Workbook::findSheet(const QString& name, Qt::CaseSensitivity cs) {
    const int i = d->indexOf(validSheetName(name), cs);
    if (i < 0 || !d->sheets[size_t(i)].worksheet)
        return nullptr;
    return &d->worksheet(size_t(i));
}

Worksheet& Workbook::sheet(const QString& name) {
    QString clean = validSheetName(name);
    int i = d->indexOf(clean);
    if (i >= 0 && d->sheets[size_t(i)].worksheet)
        return d->worksheet(size_t(i));
    if (i >= 0) {
        // The name belongs to a chart sheet: the new sheet gets a name of its own.
        const QString base = clean.left(27);
        for (int n = 2; d->indexOf(clean) >= 0; ++n)
            clean = QStringLiteral("%1 (%2)").arg(base).arg(n);
    }
    return d->worksheet(d->addSheet(clean));
}

Worksheet* Workbook::addSheet(const QString& name, QString* error) {
    const QString clean = validSheetName(name);
    if (const int i = d->indexOf(clean); i >= 0) {
        if (error)
            *error = QStringLiteral("the workbook already has a sheet named %1").arg(d->sheets[size_t(i)].name);
        return nullptr;
    }
    return &d->worksheet(d->addSheet(clean));
}

bool Workbook::save(const QString& path, QString* error) {
    try {
        return write(path, error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("%1 无法写入：内存不足").arg(path);
        return false;
    }
}

bool Workbook::write(const QString& path, QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    for (const auto& s : d->sheets)
        if (s.sheet && !s.sheet->d->loadError.isEmpty())
            return fail(QStringLiteral("工作表 %1 无法读取：%2").arg(s.name, s.sheet->d->loadError));
    const QFileInfo target(path);
    if (target.isDir())
        return fail(QStringLiteral("%1 是一个文件夹").arg(path));
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("%1 所在的文件夹不存在").arg(path));

    // Which sheets are written anew.
    std::map<QString, const SheetData*> generated;  // part (lower case) → sheet
    bool existingRewritten = false;
    std::vector<bool> used(d->registry.size(), false);
    for (const auto& s : d->sheets) {
        if (!s.worksheet)
            continue;
        if (s.existing && !(s.sheet && s.sheet->d->dirty))
            continue;
        const SheetData* data = s.sheet ? s.sheet->d.get() : nullptr;
        if (!data)
            data = d->worksheet(size_t(&s - d->sheets.data())).d.get();
        generated[s.part.toLower()] = data;
        existingRewritten |= s.existing;
        for (const Row& r : data->rows)
            for (const Cell& c : r.cells)
                if (!(c.style & kFileStyle))
                    used[c.style] = true;
    }

    const StylePlan styles = planStyles(d->styles, d->registry, used, d->stylesExisted);

    // The calculation chain lists formula cells; after a sheet was rewritten it
    // may list cells that are gone, which the spreadsheet reports as damage.
    // It is rebuilt when the file is next calculated.
    const bool dropCalcChain = existingRewritten && !d->calcChainPart.isEmpty();
    std::vector<PackageRelationship> rels = d->workbookRels;
    ContentTypes types = d->contentTypes;
    if (dropCalcChain) {
        std::erase_if(rels, [&](const PackageRelationship& r) { return r.id == d->calcChainRelId; });
        std::erase_if(types.overrides, [&](const ContentTypeOverride& o) {
            return o.partName.compare(u'/' + d->calcChainPart, Qt::CaseInsensitive) == 0;
        });
    }
    if (!d->stylesExisted && d->source) {
        const QString stylesTarget = QStringLiteral("styles.xml");
        QSet<QString> ids;
        for (const PackageRelationship& r : rels)
            ids.insert(r.id);
        QString id;
        for (int n = 1; id.isEmpty() || ids.contains(id); ++n)
            id = QStringLiteral("rId%1").arg(n);
        rels.push_back({id, kRelStyles, stylesTarget, {}});
        types.overrides.push_back({u'/' + d->stylesPart, kTypeStyles});
    }

    // New sheets go after the last one in workbook.xml.
    QString sheetsXml;
    const QString sp = d->sheetsSpan.prefix;
    for (const auto& s : d->sheets) {
        if (s.existing)
            continue;
        sheetsXml +=
            QStringLiteral("<%1sheet name=\"%2\" sheetId=\"%3\" ").arg(sp, escapeAttribute(s.name)).arg(s.sheetId);
        if (d->relPrefix.isEmpty())
            sheetsXml += QStringLiteral("xmlns:r=\"%1\" r:id=\"%2\"/>").arg(kNsRel, s.relId);
        else
            sheetsXml += QStringLiteral("%1:id=\"%2\"/>").arg(d->relPrefix, s.relId);
    }
    std::vector<Edit> edits;
    if (!sheetsXml.isEmpty()) {
        ElementSpan span = d->sheetsSpan;
        span.children = 0;
        appendChildren(edits, d->workbookXml, span, QStringLiteral("sheets"), sheetsXml, 1, QString(), 0);
        // appendChildren counts entries; <sheets> has no count attribute.
    }
    const QByteArray workbookXml = applyEdits(d->workbookXml, std::move(edits)).toUtf8();

    std::map<QString, QByteArray> rewritten;  // part (lower case) → content
    rewritten[QStringLiteral("[content_types].xml")] = ContentTypesXml(types);
    rewritten[d->workbookRelsPart.toLower()] = RelationshipsXml(rels);
    rewritten[d->workbookPart.toLower()] = workbookXml;
    if (styles.xml)
        rewritten[d->stylesPart.toLower()] = *styles.xml;

    // Through a temporary file beside the target.
    ZipWriter out(target.absoluteFilePath());
    if (!out.isOpen())
        return fail(out.error());
    auto addSheet = [&](const QString& name, const SheetData& sheet) {
        auto* stream = new SheetSource(sheet, styles.xfOf);
        zip_source_t* src = zip_source_function(out.archive(), &SheetSource::callback, stream);
        if (!src) {
            delete stream;
            return false;
        }
        return out.addSource(name, src);
    };

    bool ok = true;
    for (qsizetype i = 0; ok && i < d->entries.size(); ++i) {
        const QString& name = d->entries[i];
        const QString key = name.toLower();
        if (dropCalcChain && key == d->calcChainPart.toLower())
            continue;
        if (const auto it = rewritten.find(key); it != rewritten.end()) {
            ok = out.addBuffer(name, it->second);
            rewritten.erase(it);
        } else if (const auto g = generated.find(key); g != generated.end()) {
            ok = addSheet(name, *g->second);
            generated.erase(g);
        } else if (!d->source) {
            ok = out.addBuffer(name, d->newParts.at(name));
        } else {
            // Copied as stored, without inflating and deflating again.
            ok = out.addCopy(d->source, zip_uint64_t(i));
        }
    }
    for (const auto& [key, bytes] : rewritten)  // a styles part the file did not have
        if (ok)
            ok = out.addBuffer(key == d->stylesPart.toLower() ? d->stylesPart : key, bytes);
    for (const auto& s : d->sheets)
        if (ok && generated.count(s.part.toLower()))
            ok = addSheet(s.part, *generated.at(s.part.toLower()));

    if (!ok)
        return fail(out.error());
    if (!out.commit())
        return fail(out.error());
    return true;
}

}  // namespace platform
