#pragma once
// The pieces of a workbook that its reading, styles, sheet writing and
// saving share. Not for use outside the workbook.
#include <zip.h>

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <bit>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/package_parts.h"
#include "platform/workbook.h"
#include "platform/xml_edits.h"

namespace platform::workbook_detail {

inline const QString kNsMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
inline const QString kNsStrict = QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main");
inline const QString kNsRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kRelOfficeDocument = kNsRel + QStringLiteral("/officeDocument");
inline const QString kRelWorksheet = kNsRel + QStringLiteral("/worksheet");
inline const QString kRelStyles = kNsRel + QStringLiteral("/styles");
inline const QString kRelCalcChain = kNsRel + QStringLiteral("/calcChain");
inline const QString kTypeWorkbook = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
inline const QString kTypeWorksheet = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
inline const QString kTypeStyles = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
inline const QString kTypeRelationships = QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");
inline constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

constexpr int kMaxTextLength = 32767;  // longer cell texts make the file unreadable to the spreadsheet

// ---------------------------------------------------------------------------
// XML text

QString escapeAttribute(QStringView text);
std::string attributesText(const QXmlStreamAttributes& attributes, std::initializer_list<const char16_t*> skip);
// Cell text as escaped UTF-8. Characters XML cannot carry go as _xHHHH_, the
// way the spreadsheet writes them, and a literal "_xHHHH_" gets its "_"
// escaped so that it reads back as written. True when leading or trailing
// blanks need xml:space="preserve".
bool appendCellText(std::string& out, QStringView text);
void appendNumber(std::string& out, double value);
void appendInt(std::string& out, long long value);
void appendColumn(std::string& out, int col);
QString numberText(double value);
// The spreadsheet's column width as stored: characters of the default font's
// maximum digit width (7 pixels) plus 5 pixels of padding, in 1/256 steps.
double storedColumnWidth(double characters);

// ---------------------------------------------------------------------------
// Splicing edits into XML text read from a file keeps everything we do not
// change exactly as it was.

using Edit = XmlEdit;

QString applyEdits(QString text, std::vector<Edit> edits);

// Where an element sits in its text. QXmlStreamReader's offset after a start or
// end tag is just past its '>', and '<' cannot occur inside a tag.
struct ElementSpan {
    bool present = false;
    qsizetype startBegin = 0, startEnd = 0, endBegin = 0, endEnd = 0;
    bool selfClosing = false;
    QString prefix;  // "x:" or empty
    int children = 0;
};

void markStart(ElementSpan& span, const QString& text, const QXmlStreamReader& reader);
void markEnd(ElementSpan& span, const QString& text, const QXmlStreamReader& reader);
// Appends `items` (count of them) as the last children of an element, making
// the element where it is missing, before `before` (or at `fallback`).
void appendChildren(std::vector<Edit>& edits, const QString& text, const ElementSpan& span, const QString& name,
                    const QString& items, int added, const QString& defaultPrefix, qsizetype before);

// ---------------------------------------------------------------------------
// Package parts

bool isMainNamespace(QStringView ns);
// A target that steps out of the package is read from its root.
QString resolveTarget(const QString& folder, const QString& target);

// Number formats built into the file format; everything else is a custom
// format with an id from 164 on.
const std::vector<std::pair<int, QString>>& builtinFormats();
int builtinFormatId(const QString& code);

// "$B$3" → (3, 2).
std::optional<std::pair<int, int>> parseCell(QStringView ref);

// ---------------------------------------------------------------------------
// Styles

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

inline constexpr char kNewStyles[] =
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

// The styles part with the cell formats the sheets use appended: existing
// formats keep their numbers, since the other sheets' cells refer to them.
struct StylePlan {
    std::optional<QByteArray> xml;  // nothing when the part stays as it was
    std::vector<quint32> xfOf;      // our style → cell format number
};

StylePlan planStyles(const StylesPart& part, const StyleRegistry& registry, const std::vector<bool>& used,
                     bool partExisted);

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

const QStringList& sheetElementOrder();
constexpr int kOrderDimension = 1, kOrderCols = 4, kOrderSheetData = 5, kOrderMergeCells = 14;

// They point at cells, so they go with the cells.
bool clearedWithCells(QStringView name);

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

    // Every change goes through here: the workbook opens on the sheet changed last.
    void touch();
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
    QString path;                            // the opened file's name; empty for a new workbook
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
    const SheetData* lastWritten = nullptr;  // the sheet changed last; nothing until one is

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
        ElementSpan element;  // its <sheet> in workbook.xml, for an existing one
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

// The sheet's text for the archive, produced as the archive reads it; nothing
// when libzip refuses the source.
zip_source_t* sheetSource(zip_t* archive, const SheetData& sheet, const std::vector<quint32>& xfOf);

}  // namespace platform::workbook_detail
