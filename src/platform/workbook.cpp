/*
 * Edits a workbook in memory: it converts A1 references, finds or adds sheets, and changes cells,
 * styles, merges and sizes. The public worksheet methods that edit check their ranges and have the
 * sheet loaded, then mark it changed through touch() and reach their cells through row() and
 * cell(), which keep both lists sorted. A cell holds a small payload and a style number; its text
 * lies in a buffer shared by its row, and the number refers either to the opened file's formats or
 * to the workbook's registry. Worksheet objects are made on first use and live as long as the
 * workbook's data, to which they keep a plain pointer.
 */
#include "platform/workbook.h"

#include <zip.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/workbook_detail.h"

namespace platform {

using namespace workbook_detail;

// ---------------------------------------------------------------------------
// A1 references

QString columnLetters(int column) {
    if (column < 1 || column > kMaxSheetColumns)
        return {};
    std::string s;
    appendColumn(s, column);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Reads the letters as a number in base 26 whose digits run from 1 to 26, there being no zero.
// "XFD" gives 24, then 24 * 26 + 6 = 630, then 630 * 26 + 4 = 16384, the last column; "XFE" is one
// too many and gives 0.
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

// With a column out of range only the row number comes back, because columnLetters() is then
// empty.
QString cellReference(int row, int column) { return columnLetters(column) + QString::number(row); }

CellRange::CellRange(int rowA, int colA, int rowB, int colB)
    : row1(std::min(rowA, rowB)), col1(std::min(colA, colB)), row2(std::max(rowA, rowB)), col2(std::max(colA, colB)) {}

namespace workbook_detail {
// Takes "B12" as well as "$B$12" and returns the row first, then the column: {12, 2}. The whole
// text has to match, so a trailing character makes it fail.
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
    // Seven digits are enough for the last row, 1048576, and keep the sum below from overflowing
    // an int. Refusing a leading zero also rules out row 0.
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

// A reference without a colon is a single cell. With a colon both halves must parse, and the
// constructor then sorts the corners, so "C3:A1" gives the same range as "A1:C3".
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

// The fields are public and the two-argument constructor checks nothing, so the order of the
// corners is tested here along with the limits of the sheet.
bool CellRange::isValid() const {
    return row1 >= 1 && col1 >= 1 && row2 <= kMaxSheetRows && col2 <= kMaxSheetColumns && row1 <= row2 && col1 <= col2;
}

// Both ends belong to a range, so touching at one cell counts: A1:B2 and B2:C3 share B2 and
// intersect, while A1:B2 and C1:D2 do not.
bool CellRange::intersects(const CellRange& o) const {
    return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
}

namespace workbook_detail {

// The worksheet schema fixes the sequence of a sheet's child elements, and this list gives it. A
// name's index serves as the sort position of a section, as worksheet() does with "pageMargins"
// (20), so inserting or moving an entry shifts the positions of those after it.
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

// They point at cells, so they go with the cells.
bool clearedWithCells(QStringView name) {
    return name == u"conditionalFormatting" || name == u"dataValidations" || name == u"hyperlinks" ||
           name == u"autoFilter" || name == u"sortState";
}

}  // namespace workbook_detail

// ---------------------------------------------------------------------------
// Worksheet

Worksheet::Worksheet(std::unique_ptr<SheetData> data) : d(std::move(data)) {}
Worksheet::~Worksheet() = default;

QString Worksheet::name() const { return d->name; }

// Finds the row or creates it, keeping `rows` sorted by index without duplicates. Appending and
// returning to the row used last avoid the binary search. The reference is good only until another
// row is added, which may move the vector's elements.
Row& SheetData::row(int index) {
    if (rows.empty() || rows.back().index < index) {
        // Exports write row after row: the finished one gives back its spare room.
        if (!rows.empty()) {
            rows.back().cells.shrink_to_fit();
            rows.back().text.shrink_to_fit();
        }
        rows.push_back(Row{});
        rows.back().index = index;
        // rowHint is a position in the vector, not a row number. It is set again whenever a row is
        // added or found by search, and the test below compares the index before trusting it.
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

// Works like row() within one row: the cells stay sorted by column, and filling from left to right
// only appends. A new cell may move the others, so references to cells of this row must not be
// kept across a call.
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

// Counts the cell's text as dead and, once enough has gathered, rebuilds the row's buffer without
// it. The cell itself still looks like a text cell afterwards, with an offset that may no longer
// fit, so the caller must overwrite its kind and payload at once, as write() does.
void SheetData::dropText(Row& r, const Cell& c) {
    if (!c.hasText())
        return;
    r.deadBytes += c.length();
    // Repacking waits for at least 64 KiB of dead text that also makes up half the buffer, so that
    // repeated overwriting does not copy the row each time. With 65536 dead bytes out of 100000 it
    // packs down to 34464; out of 200000 it waits until 100000 are dead.
    if (r.deadBytes < 65536 || r.deadBytes < r.text.size() / 2)
        return;
    std::string packed;
    packed.reserve(r.text.size() - r.deadBytes);
    for (Cell& other : r.cells) {
        if (!other.hasText() || &other == &c)
            continue;
        const quint64 offset = packed.size();
        packed.append(r.text, other.offset(), other.length());
        // The upper 32 bits hold where the text starts, the lower 32 its length in bytes. Each
        // surviving cell must get its new offset here, before the packed buffer replaces the old
        // one.
        other.payload = offset << 32 | other.length();
    }
    r.text = std::move(packed);
    r.deadBytes = 0;
}

// Appends to the end of the row's buffer and never reuses the old place, so a text the cell
// already had must go through dropText() first or its bytes are not counted as dead. The length is
// measured on the buffer, since the stored form need not be as long as the QString.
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

// The style is interned once and its number given to every cell, so cells that do not exist yet
// are created. An invalid range, or a sheet that cannot be loaded, leaves everything unchanged.
void Worksheet::setStyle(const CellRange& range, const CellStyle& style) {
    if (!range.isValid() || !d->ensureLoaded(true))
        return;
    d->touch();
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
    d->touch();
    // `change` runs once for each distinct style in the range, not once per cell, and the result
    // is reused for the other cells with that style. It must therefore depend on nothing but the
    // style it receives.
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

// The sheet is loaded before the check so that the merges already in the file count as well. A
// refused range does not mark the sheet as changed.
bool Worksheet::merge(const CellRange& range) {
    if (!range.isValid() || !d->ensureLoaded(true))
        return false;
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return true;
    for (const CellRange& m : d->merges)
        if (m.intersects(range))
            return false;
    d->merges.push_back(range);
    d->touch();
    return true;
}

void Worksheet::setColumnWidth(int col, double characters) {
    // NaN has to be refused here, because std::clamp would let it through. Infinite widths are
    // refused too rather than clamped.
    if (col < 1 || col > kMaxSheetColumns || !std::isfinite(characters) || !d->ensureLoaded(true))
        return;
    d->touch();
    ColumnInfo& info = d->columns[col];
    // A width of 300 becomes 255, and a negative one becomes 0 and so hides the column. A later
    // positive width shows the column again, since `hidden` is set anew each time.
    characters = std::clamp(characters, 0.0, 255.0);
    info.width = characters > 0 ? storedColumnWidth(characters) : 0;
    info.customWidth = true;
    info.hidden = characters == 0;
}

void Worksheet::setRowHeight(int row, double points) {
    if (row < 1 || row > kMaxSheetRows || !std::isfinite(points) || !d->ensureLoaded(true))
        return;
    d->touch();
    Row& r = d->row(row);
    // Heights are held between 0 and 409 points, the spreadsheet's limit for a row.
    r.height = std::clamp(points, 0.0, 409.0);
    r.customHeight = true;
}

void Worksheet::clear() {
    d->touch();
    // A sheet not loaded yet takes another way: ensureLoaded() is told false where the editing
    // methods pass true, and there is nothing in memory to empty.
    if (!d->loaded) {
        d->ensureLoaded(false);
        return;
    }
    d->rows.clear();
    d->rowHint = 0;
    d->columns.clear();
    d->merges.clear();
    // Sections that do not point at cells, page margins for example, stay with the sheet.
    std::erase_if(d->sections, [](const Section& s) { return clearedWithCells(s.name); });
}

// Every change of a sheet has to pass through here. The pointer kept in the book stays good when
// more sheets are added, because the SheetData lies on the heap and not in the list of sheets.
void SheetData::touch() {
    dirty = true;
    book->lastWritten = this;
}

// Sets style and value of one cell. The steps depend on their order: the style comes first because
// setDate() looks at its number format, and the old text is released before the payload that
// locates it is cleared. Both references stay valid because no other row or cell is added in
// between.
bool SheetData::write(int r, int c, const QVariant& value, const CellStyle* style) {
    if (r < 1 || r > kMaxSheetRows || c < 1 || c > kMaxSheetColumns || !ensureLoaded(true))
        return false;
    touch();
    Row& rowRef = row(r);
    Cell& cellRef = cell(rowRef, c);
    if (style)
        cellRef.style = book->registry.intern(*style);
    dropText(rowRef, cellRef);
    // The cell starts out empty, so the branches below that store nothing, for a null value, an
    // empty text, an invalid date or a number that is not finite, leave it without a value but
    // with its style.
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
    // Serials count days from this date. 2024-01-01 is 45292, or 43830 in a workbook using the
    // 1904 system. The 1899 date makes the numbers agree with the spreadsheet from 1 March 1900
    // on, as its calendar counts a 29 February 1900 that never was.
    const QDate epoch = book->date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The time is the fraction of a day after the point: 18:00 is 64800000 / 86400000 = 0.75. A
    // QTime is stored as this fraction alone, a QDateTime adds it to the day number.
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
    // Other types are stored as the text QVariant makes of them; one it cannot convert gives an
    // empty string and leaves the cell empty.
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
    // The kFileStyle bit tells the two kinds of style number apart: with it the remaining bits are
    // an index into the file's formats, without it the number belongs to the registry. A style
    // derived twice keeps the base of the first, so the link to the file's format is not lost.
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
// Workbook

int WorkbookData::indexOf(const QString& name, Qt::CaseSensitivity cs) const {
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].name.compare(name, cs) == 0)
            return int(i);
    return -1;
}

// Makes the Worksheet on first use and returns the same one afterwards. It is held by pointer, so
// references handed out survive the growth of `sheets`. The index must be in range.
Worksheet& WorkbookData::worksheet(size_t index) {
    SheetEntry& entry = sheets[index];
    if (!entry.sheet) {
        auto data = std::make_unique<SheetData>();
        data->book = this;
        data->name = entry.name;
        data->part = entry.part;
        data->existing = entry.existing;
        // A new sheet has no part to read, so it counts as loaded from the start; an existing one
        // is left for ensureLoaded() to read when it is needed.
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

// Registers the sheet in the list, the workbook's relationships and the content types, which must
// agree on relationship id and part name. The name is taken as given, so callers make it valid and
// unique beforehand.
size_t WorkbookData::addSheet(const QString& name) {
    SheetEntry entry;
    entry.name = name;
    for (const SheetEntry& s : sheets)
        entry.sheetId = std::max(entry.sheetId, s.sheetId);
    // One above the highest id in use, so gaps are not filled: sheets 1, 3 and 7 are followed by
    // 8.
    ++entry.sheetId;

    QSet<QString> relIds;
    for (const PackageRelationship& r : workbookRels)
        relIds.insert(r.id);
    for (int n = 1;; ++n)
        if (!relIds.contains(QStringLiteral("rId%1").arg(n))) {
            entry.relId = QStringLiteral("rId%1").arg(n);
            break;
        }

    // Part names in a package compare without case, hence the lower-case set. It includes the
    // parts of the listed sheets as well as the file's entries, so that a sheet added earlier in
    // the session does not lose its name to the next one.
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
// A move hands over the pointer only. The WorkbookData stays where it is, so the worksheets'
// pointers back to it and references to worksheets remain good.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

// Builds the parts of a minimal package in memory and then runs them through load(), so a new
// workbook gets its state the same way as one that is read.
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
    // The call stands outside the assertion because Q_ASSERT does not evaluate its argument in
    // builds without debug checks.
    [[maybe_unused]] const bool ok = d.load(nullptr);
    Q_ASSERT(ok);
    d.stylesExisted = false;  // written whatever the sheets use
    book.sheet(QStringLiteral("Sheet1"));
    return book;
}

QStringList Workbook::sheetNames() const {
    QStringList names;
    for (const auto& s : d->sheets)
        names << s.name;
    return names;
}

// Apostrophes at the front go before the name is shortened, those at the end after it, because the
// cut may leave a new one last. "a/b:c" becomes "a_b_c", and a name of apostrophes alone ends up
// as "Sheet".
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

// The name is cleaned in the same way as when a sheet is added, so asking for "a/b" finds the
// sheet stored as "a_b".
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
        // Tries "Chart (2)", "Chart (3)" and so on until no sheet of any kind has the name.
        for (int n = 2; d->indexOf(clean) >= 0; ++n)
            clean = QStringLiteral("%1 (%2)").arg(base).arg(n);
    }
    return d->worksheet(d->addSheet(clean));
}

// Unlike sheet(), this refuses any name already present, chart sheets included, and adds nothing
// then. The message gives the existing sheet's own spelling, which may differ in case from the one
// asked for, and the file's path if there is one.
Worksheet* Workbook::addSheet(const QString& name, QString* error) {
    const QString clean = validSheetName(name);
    if (const int i = d->indexOf(clean); i >= 0) {
        if (error)
            *error = (d->path.isEmpty() ? QStringLiteral("工作簿中") : QStringLiteral("工作簿 %1 中").arg(d->path)) +
                     QStringLiteral("已有名为 %1 的工作表（工作表的名称不分大小写）").arg(d->sheets[size_t(i)].name);
        return nullptr;
    }
    return &d->worksheet(d->addSheet(clean));
}

}  // namespace platform
