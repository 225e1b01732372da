#pragma once
// Spreadsheet workbooks (.xlsx, Office Open XML) for the exports: create one or
// open one the user already has, find or add a sheet, write cells with their
// formats, save. Only the parts an export changes are written anew; every other
// part of an opened file (other sheets, pictures, themes, properties) is copied
// as it is, and existing cell formats keep their numbers.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "platform/zip_package.h"

namespace platform {

// Rows and columns count from 1, as the spreadsheet shows them.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetColumns = 16384;

// 1 → "A", 28 → "AB", 16384 → "XFD"; empty when out of range.
QString columnLetters(int column);
// "XFD" → 16384 (either case); 0 when it is not a column.
int columnNumber(QStringView letters);
// (3, 2) → "B3".
QString cellReference(int row, int column);

struct CellRange {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;

    CellRange() = default;
    CellRange(int row, int col) : row1(row), col1(col), row2(row), col2(col) {}
    // Corners in any order.
    CellRange(int rowA, int colA, int rowB, int colB);

    // "B2", "A1:C3", "$A$1:$B$2".
    static std::optional<CellRange> fromA1(QStringView reference);
    QString toA1() const;  // "B2" for a single cell

    bool isValid() const;
    bool intersects(const CellRange& other) const;
    bool operator==(const CellRange&) const = default;
};

struct CellStyle {
    QString numberFormat;  // empty: General; "0.00_ ", "@", "yyyy-mm-dd", ...
    Qt::Alignment align;   // horizontal and vertical; none: the spreadsheet's default
    // Lines spread over the cell's height ("distributed"), which no Qt flag
    // says; it takes the place of align's vertical part.
    bool verticalDistributed = false;
    bool wrap = false;
    bool border = false;  // a thin line on all four sides of the cell
    QString fontName;     // empty: the workbook's default font
    double fontSize = 0;  // points; 0: the default size
    bool bold = false;
    bool italic = false;
    QColor color;  // font colour; invalid: automatic
    QColor fill;   // solid background colour; invalid: no fill

    bool operator==(const CellStyle& other) const;
};
size_t qHash(const CellStyle& style, size_t seed = 0);

// The number the spreadsheet reads in a text typed into a cell: blanks around
// it, a sign, digits grouped by commas in threes ("1,234.50"), a point, an
// exponent ("1.5E3"). Nothing for any other text.
std::optional<double> spreadsheetNumber(QStringView text);

class Workbook;
namespace workbook_detail {
struct SheetData;
struct WorkbookData;
}  // namespace workbook_detail

class Worksheet {
public:
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    QString name() const;

    // Values: text, numbers, bool, QDate/QDateTime/QTime (as spreadsheet dates,
    // shown as yyyy-mm-dd [hh:mm:ss] unless the style has a number format); a
    // null QVariant, an empty text or a NaN leaves the cell without a value.
    // Without a style the cell keeps the one it has, so a range formatted "@"
    // beforehand keeps "00012" as text. False for a cell outside the sheet.
    bool setCell(int row, int col, const QVariant& value);
    bool setCell(int row, int col, const QVariant& value, const CellStyle& style);

    // Gives every cell of the range this style (cells without values too).
    void setStyle(const CellRange& range, const CellStyle& style);
    // Changes one side of the style of each cell in the range, keeping the
    // rest: updateStyle(r, [](CellStyle& s) { s.border = true; }).
    void updateStyle(const CellRange& range, const std::function<void(CellStyle&)>& change);

    // False, and nothing merged, when the range overlaps a merge of this sheet
    // or lies outside it; merging a single cell does nothing.
    bool merge(const CellRange& range);

    // In characters of the default font's digits, as the spreadsheet shows
    // widths; 0 hides the column.
    void setColumnWidth(int col, double characters);
    void setRowHeight(int row, double points);

    // Removes every cell, merge and column width (and the sheet's conditional
    // formats, validations, links and filter, which point at cells).
    void clear();

private:
    friend class Workbook;
    friend struct workbook_detail::WorkbookData;
    explicit Worksheet(std::unique_ptr<workbook_detail::SheetData> data);
    std::unique_ptr<workbook_detail::SheetData> d;
};

class Workbook {
public:
    // A new workbook with one empty sheet, "Sheet1".
    static Workbook create();
    // nullopt (and the reason in *error) when the file is not a readable
    // workbook. A sheet that cannot be read (beyond kMaxPartBytes, say) is
    // found when it is first used, and saving then fails.
    static std::optional<Workbook> open(const QString& path, QString* error = nullptr);

    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    QStringList sheetNames() const;
    // Names compare without case, as in the spreadsheet, unless told
    // otherwise. nullptr when there is no such worksheet (a chart sheet is
    // not one).
    Worksheet* findSheet(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // Finds the sheet or adds it after the last one.
    Worksheet& sheet(const QString& name);
    // Adds a sheet after the last one; nullptr (and the reason in *error) when
    // a sheet has that name in any letter case, which the spreadsheet refuses.
    Worksheet* addSheet(const QString& name, QString* error = nullptr);

    // Writes a temporary file in the target's folder and renames it over the
    // target at the end, so a failure leaves an existing file as it was.
    bool save(const QString& path, QString* error = nullptr);

    // What the spreadsheet accepts as a sheet name: at most 31 characters,
    // none of : \ / ? * [ ], no apostrophe at either end; others become "_".
    static QString validSheetName(const QString& name);

private:
    Workbook();
    bool write(const QString& path, QString* error);
    std::unique_ptr<workbook_detail::WorkbookData> d;
};

}  // namespace platform
