// Workbooks are checked with readers nobody here wrote: openpyxl for what a
// program reading the file sees, LibreOffice for what a spreadsheet shows, and
// libzip for the bytes of the parts that must not change.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <cmath>
#include <functional>
#include <map>

#include "platform/workbook.h"
#include "platform/zip_package.h"
#include "support/crafted_zip.h"

using platform::CellRange;
using platform::CellStyle;
using platform::Workbook;
using platform::Worksheet;

namespace {

// Everything openpyxl reads back: sheet order, and per sheet its cells (value,
// type, format, font, borders, fill, alignment), merges, widths and heights.
const char* kDescribe = R"py(
import json, sys, zipfile, openpyxl
from openpyxl.cell.cell import MergedCell
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "data": {}}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if isinstance(c, MergedCell) or (c.value is None and not c.has_style):
                continue
            v = c.value
            if hasattr(v, "isoformat"):
                v = v.isoformat()
            f, b, a = c.font, c.border, c.alignment
            color = f.color.rgb if f.color is not None and f.color.type == "rgb" else None
            fill = c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None
            cells[c.coordinate] = {
                "v": v, "t": c.data_type, "fmt": c.number_format,
                "font": [f.name, f.sz, bool(f.b), bool(f.i), color],
                "border": [s.style if s is not None else None for s in (b.left, b.right, b.top, b.bottom)],
                "align": [a.horizontal, a.vertical, bool(a.wrap_text)], "fill": fill}
    out["data"][ws.title] = {
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
        "heights": {str(k): d.height for k, d in ws.row_dimensions.items() if d.height is not None},
        "freeze": ws.freeze_panes,
        "cf": len(list(ws.conditional_formatting)),
        "dv": len(ws.data_validations.dataValidation),
        "links": sum(1 for row in ws.iter_rows() for c in row if c.hyperlink is not None)}
# Zip64 extra fields (id 1), in the central directory or in a local header.
raw = open(sys.argv[1], "rb").read()
def has_zip64(extra):
    while len(extra) >= 4:
        if extra[:2] == b"\x01\x00":
            return True
        extra = extra[4 + int.from_bytes(extra[2:4], "little"):]
    return False
def local_extra(i):
    o = i.header_offset
    n, m = int.from_bytes(raw[o + 26:o + 28], "little"), int.from_bytes(raw[o + 28:o + 30], "little")
    return raw[o + 30 + n:o + 30 + n + m]
zf = zipfile.ZipFile(sys.argv[1])
out["zip64"] = [i.filename for i in zf.infolist() if has_zip64(i.extra) or has_zip64(local_extra(i))]
print(json.dumps(out, ensure_ascii=False))
)py";

// Runs the script above in a new Python process, with the path as sys.argv[1], and parses the one
// JSON line it prints. A timeout, a crash or a non-zero exit is recorded with ADD_FAILURE, because
// ASSERT macros need a void function. The caller then gets an empty object and carries on, so its
// later lookups find missing values instead of crashing.
QJsonObject describe(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDescribe), path});
    // The order matters: exitCode() means something only once the process has finished and exited
    // normally. waitForFinished() also returns false when python3 could not be started, so a
    // machine without it ends up here too.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl cannot read " << path.toStdString() << ":\n"
                      << p.readAllStandardError().toStdString();
        return {};
    }
    // The script prints Chinese text unescaped and fromJson() expects UTF-8, so this relies on
    // Python writing its standard output in UTF-8.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Each toObject() on a missing or wrongly typed value gives an empty object. A sheet that is
// absent therefore looks like a sheet without cells, and a test that checks a cell is gone should
// also check something that must be there.
QJsonObject cellsOf(const QJsonObject& book, const QString& sheet) {
    return book["data"].toObject()[sheet].toObject()["cells"].toObject();
}

// A value that is no array gives an empty list. An element that is no string becomes an empty
// string and is not dropped, so the length still matches the array's.
QStringList toStrings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out << x.toString();
    return out;
}

// Runs a script that makes a test file; args arrive from sys.argv[1] on. The ASSERT macros return
// from this helper alone, so the calling test continues after a failure and notices it when it
// opens the file that was not made.
void runPython(const QString& script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Maps each entry's name to its inflated content. Comparing two such maps ignores entry order,
// compression and timestamps, which is what "the same part" means in these tests. A file that is
// no zip records a failure and gives an empty map.
std::map<QString, QByteArray> zipParts(const QString& path) {
    std::map<QString, QByteArray> parts;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!z) {
        ADD_FAILURE() << "not a zip: " << path.toStdString();
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // st.size is the uncompressed size, so one zip_fread() is expected to fill the buffer
        // exactly. An empty entry reads 0 bytes and passes as well.
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        EXPECT_EQ(zip_fread(f, bytes.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        parts[QString::fromUtf8(st.name)] = bytes;
    }
    // zip_discard() closes the archive without trying to write anything back, which suits a handle
    // opened read-only.
    zip_discard(z);
    return parts;
}

// Builds a package from literal parts. libzip does not copy the buffers: it reads them when
// zip_close() runs, so the map has to outlive that call. It does, being the caller's argument, and
// the loop binds references into it, not copies that would end with each round.
void writeZip(const QString& path, const std::map<QString, QByteArray>& parts) {
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : parts) {
        // The last argument, 0, tells libzip not to free the buffer, which belongs to the
        // QByteArray.
        zip_source_t* src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), src, 0), 0);
    }
    // The archive is written here, not in zip_file_add(), so an unwritable path or a failed write
    // shows up as this call's result.
    ASSERT_EQ(zip_close(z), 0);
}

// A file that cannot be opened gives the same empty array as an empty file. The tests that compare
// a file before and after a refused save use files they have just written, so the first reading
// has content.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A style that differs from the default in its number format alone. An empty format leaves the
// default, which the tests below expect to read back as "General".
CellStyle numberStyle(const QString& format) {
    CellStyle s;
    s.numberFormat = format;
    return s;
}

// ---------------------------------------------------------------------------

TEST(WorkbookReferences, ColumnLettersRoundTripAndRangesParse) {
    // Column letters count in base 26 without a zero digit: AA is 1*26+1 = 27, ZZ is 26*26+26 =
    // 702, and AAA follows as 703. XFD is 24*676+6*26+4 = 16384, the last column of a sheet. The
    // pairs sit on both sides of each change in length.
    const struct {
        int column;
        const char* letters;
    } columns[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& c : columns) {
        EXPECT_EQ(platform::columnLetters(c.column), QLatin1String(c.letters));
        // Lower case on purpose: columnNumber() has to accept letters in either case, while
        // columnLetters() gives capitals.
        EXPECT_EQ(platform::columnNumber(QString::fromLatin1(c.letters).toLower()), c.column) << c.letters;
    }
    // Walks the whole range of valid columns. ASSERT stops at the first mismatch, where EXPECT
    // could print thousands of failures for one mistake.
    for (int col = 1; col <= platform::kMaxSheetColumns; ++col)
        ASSERT_EQ(platform::columnNumber(platform::columnLetters(col)), col);
    // Out of range is reported by value: an empty string for a column outside 1 to 16384, and 0
    // for letters that name no column. 0 cannot be confused with a result because columns count
    // from 1.
    EXPECT_EQ(platform::columnLetters(0), QString());
    EXPECT_EQ(platform::columnLetters(16385), QString());
    // XFE would be 16385, one past the last column, and AAAA is far beyond it. "A1" holds a digit,
    // and "Ä" is a letter but not one from A to Z, so a check for letters in general would let it
    // through.
    for (const char* bad : {"", "XFE", "AAAA", "A1", "Ä"})
        EXPECT_EQ(platform::columnNumber(QString::fromUtf8(bad)), 0) << bad;
    EXPECT_EQ(platform::cellReference(1048576, 16384), QStringLiteral("XFD1048576"));

    // CellRange takes row before column, the reverse of the A1 notation, so "B3" is CellRange(3,
    // 2). Dollar signs are ignored and corners given in the wrong order are sorted. Row 0, a
    // leading zero, a row past 1048576, swapped parts and an open end give no range at all.
    const struct {
        const char* text;
        std::optional<CellRange> range;
    } ranges[] = {
        {"B3", CellRange(3, 2)},
        {"$A$1:$C$2", CellRange(1, 1, 2, 3)},
        {"C3:A1", CellRange(1, 1, 3, 3)},
        {"xfd1048576", CellRange(1048576, 16384)},
        {"A0", std::nullopt},
        {"A01", std::nullopt},
        {"A1048577", std::nullopt},
        {"1A", std::nullopt},
        {"A1:", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(CellRange::fromA1(QString::fromLatin1(r.text)), r.range) << r.text;
    // Rows and columns are sorted separately: rows 2 and 1 become 1 to 2, columns 3 and 1 become 1
    // to 3, hence A1:C2 although neither given corner is A1's opposite.
    EXPECT_EQ(CellRange(2, 3, 1, 1).toA1(), QStringLiteral("A1:C2"));
    // 28 is 1*26+2, so AB, and a range of one cell is written without a colon.
    EXPECT_EQ(CellRange(5, 28).toA1(), QStringLiteral("AB5"));
}

TEST(WorkbookSheets, NamesAreMadeValidAndFoundWithoutCase) {
    const struct {
        const char* given;
        const char* kept;
    } names[] = {
        {"2024/05 统计", "2024_05 统计"},
        {"a:b\\c?d*e[f]", "a_b_c_d_e_f_"},
        {"'quoted'", "quoted"},
        {"", "Sheet"},
        {"history", "history_"},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
    };
    for (const auto& n : names)
        EXPECT_EQ(Workbook::validSheetName(QString::fromUtf8(n.given)), QString::fromUtf8(n.kept)) << n.given;

    // sheet() finds or adds, findSheet() only finds, and addSheet() only adds. The calls below
    // build on one another: the sheets added here have to appear in sheetNames() in the order they
    // were added.
    Workbook book = Workbook::create();
    EXPECT_EQ(book.sheetNames(), QStringList{"Sheet1"});
    Worksheet& added = book.sheet(QStringLiteral("报修/统计"));
    EXPECT_EQ(added.name(), QStringLiteral("报修_统计"));
    // Addresses are compared, not names: both calls have to reach the same Worksheet object,
    // without a second sheet being made for the other spelling.
    EXPECT_EQ(&book.sheet(QStringLiteral("SHEET1")), book.findSheet(QStringLiteral("sheet1")));
    // The raw name is made valid before it is looked up. Were "报修/统计" searched for as given, it
    // would not match "报修_统计", and each export under that title would add another sheet.
    EXPECT_EQ(&book.sheet(QStringLiteral("报修/统计")), &added);
    EXPECT_EQ(book.findSheet(QStringLiteral("其他")), nullptr);
    EXPECT_EQ(book.sheetNames(), (QStringList{"Sheet1", "报修_统计"}));

    // With case counting "SHEET1" is not there, and cannot be added beside "Sheet1".
    EXPECT_EQ(book.findSheet(QStringLiteral("SHEET1"), Qt::CaseSensitive), nullptr);
    EXPECT_EQ(book.findSheet(QStringLiteral("Sheet1"), Qt::CaseSensitive), &book.sheet(QStringLiteral("Sheet1")));
    QString error;
    // Unlike sheet(), addSheet() does not fall back to the existing sheet. It returns null, and
    // the message has to name the sheet in the way in its own spelling, "Sheet1", not the one
    // asked for.
    EXPECT_EQ(book.addSheet(QStringLiteral("SHEET1"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("Sheet1"))) << error.toStdString();
    Worksheet* third = book.addSheet(QStringLiteral("第三"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->name(), QStringLiteral("第三"));
    EXPECT_EQ(book.sheetNames(), (QStringList{"Sheet1", "报修_统计", "第三"}));
}

TEST(SpreadsheetNumber, ReadsTypedTextsAsTheSpreadsheetDoes) {
    // No value means that the text is not a number. Grouping commas count only when they are in
    // threes, so "12,34" is not read as 1234, and the comma is never a decimal sign. "0012" does
    // give 12: where the zeros matter, as in a code, the text has to be written as a string. Exact
    // comparison works because both sides are the double nearest to the same decimal.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1,234.50", 1234.5},
        {" -12,345,678.9 ", -12345678.9},
        {"+8", 8},
        {"0012", 12},
        {".5", 0.5},
        {"3.", 3},
        {"1.5E3", 1500},
        {"1,000,000", 1e6},
        {"12,34", std::nullopt},  // not grouped in threes
        {"1,2345", std::nullopt},
        {",123", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12-3", std::nullopt},
        {"1e999", std::nullopt},  // beyond a double
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"元", std::nullopt},
    };
    // Equality of optionals covers both kinds of case: no value equals no value, and a number
    // never equals a missing one.
    for (const auto& c : cases)
        EXPECT_EQ(platform::spreadsheetNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// One export as the windows write them, read back by openpyxl.
class WorkbookExport : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each has its own folder, removed with the
    // fixture. path() gives the same name at each call, so a second save in a test replaces the
    // first file. The Chinese file name also tests how paths are encoded.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("导出.xlsx")); }
};

// Writes one value per row into column B, then walks the same table again to compare what was
// read. Row n of the sheet is the nth case in both loops, so a case can be added anywhere in the
// table.
TEST_F(WorkbookExport, ValuesKeepTheirTypesAndFormats) {
    Workbook book = Workbook::create();
    Worksheet& ws = book.sheet(QStringLiteral("明细"));
    // A null type means that the cell must be missing from the output. The script leaves out cells
    // with neither value nor style, so an invalid QVariant is expected back when it has a number
    // format and not when it has none. An empty string and NaN are treated as no value.
    const struct {
        QVariant value;
        QString format;
        QJsonValue expected;
        const char* type;  // openpyxl's data type
    } cases[] = {
        {1234.5, "0.00_ ", 1234.5, "n"},
        {-0.125, "0.00_ ", -0.125, "n"},
        {qint64(123456789012), "", 123456789012.0, "n"},
        {1e-7, "", 1e-7, "n"},
        {QStringLiteral("00012"), "@", "00012", "s"},
        {QStringLiteral("翠湖花园 3栋 1201室"), "", "翠湖花园 3栋 1201室", "s"},
        {QStringLiteral("a \"q\" & <b> 'x' ]]>"), "", "a \"q\" & <b> 'x' ]]>", "s"},
        {QStringLiteral("  两头有空格  "), "", "  两头有空格  ", "s"},
        {QStringLiteral("第一行\n第二行"), "", "第一行\n第二行", "s"},
        {QStringLiteral("𠀀 outside the BMP"), "", "𠀀 outside the BMP", "s"},
        {true, "", true, "b"},
        {QDate(2024, 3, 5), "", "2024-03-05T00:00:00", "d"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 30)), "yyyy-mm-dd hh:mm", "2024-03-05T14:30:00", "d"},
        {QVariant(), "0.00_ ", QJsonValue::Null, "n"},  // formatted, no value
        {QString(), "", QJsonValue::Null, nullptr},     // nothing at all
        {std::nan(""), "", QJsonValue::Null, nullptr},
    };
    int row = 1;
    for (const auto& c : cases)
        ASSERT_TRUE(ws.setCell(row++, 2, c.value, numberStyle(c.format)));
    // Rows run from 1 to 1048576 and columns from 1 to 16384. A write outside is refused by the
    // return value alone, and the save below has to succeed all the same.
    EXPECT_FALSE(ws.setCell(0, 1, 1));
    EXPECT_FALSE(ws.setCell(1, 16385, 1));
    EXPECT_FALSE(ws.setCell(1048577, 1, 1));
    QString error;
    ASSERT_TRUE(book.save(path(), &error)) << error.toStdString();

    const QJsonObject read = describe(path());
    EXPECT_EQ(toStrings(read["sheets"]), (QStringList{"Sheet1", "明细"}));
    EXPECT_TRUE(read["zip64"].toArray().isEmpty()) << "Zip64 headers, which older readers refuse";
    const QJsonObject cells = cellsOf(read, QStringLiteral("明细"));
    // The count has to start again here, or the second walk would look for its cells below the
    // table.
    row = 1;
    for (const auto& c : cases) {
        const QString ref = QStringLiteral("B%1").arg(row++);
        SCOPED_TRACE(ref.toStdString() + " " + c.value.toString().toStdString());
        if (!c.type) {
            EXPECT_FALSE(cells.contains(ref));
            continue;
        }
        const QJsonObject cell = cells[ref].toObject();
        // The whole JSON value is compared, so its kind counts as well: "00012" must come back as
        // a string, and true as a boolean, not 1.
        EXPECT_EQ(cell["v"], c.expected);
        EXPECT_EQ(cell["t"].toString(), QLatin1String(c.type));
        // A date written without a format would show as a bare day number, so it is expected to
        // get "yyyy-mm-dd". The other cases without a format read back as "General".
        const QString format = c.format.isEmpty() && c.value.typeId() == QMetaType::QDate ? "yyyy-mm-dd" : c.format;
        EXPECT_EQ(cell["fmt"].toString(), format.isEmpty() ? QStringLiteral("General") : format);
    }
}

// Styles are set along three routes: with the value, over a range that already has values, and
// over a range before its values. C3 passes through several of them: setStyle gives it the number
// format, the first updateStyle adds the border and the second the alignment. Its expected row
// holds all three, so no step may undo an earlier one.
TEST_F(WorkbookExport, FormattingReadsBackAsSet) {
    Workbook book = Workbook::create();
    Worksheet& ws = book.sheet(QStringLiteral("统计"));
    CellStyle header;
    header.bold = true;
    header.border = true;
    header.align = Qt::AlignCenter;
    header.fontName = QStringLiteral("黑体");
    header.fontSize = 14;
    for (int col = 1; col <= 3; ++col)
        ws.setCell(1, col, QStringLiteral("标题%1").arg(col), header);
    CellStyle note;
    note.italic = true;
    // Read back as "FFC00000": the file stores colours with the alpha first, and FF is opaque. A
    // font without a colour of its own reads back as null in the table below.
    note.color = QColor(0xC0, 0x00, 0x00);
    note.wrap = true;
    note.align = Qt::AlignRight | Qt::AlignTop;
    ws.setCell(2, 1, QStringLiteral("备注很长需要换行"), note);
    // Written without a style argument, so B2 starts from the default style. The font expected for
    // it, 宋体 at 11, is therefore the default of a new workbook.
    ws.setCell(2, 2, 5.5);
    ws.setCell(2, 3, 6.25);
    // Formatting a range after the values, as the old exports did.
    ws.setStyle(CellRange(2, 2, 3, 3), numberStyle(QStringLiteral("0.00_ ")));
    ws.updateStyle(CellRange(2, 1, 3, 3), [](CellStyle& s) { s.border = true; });
    ws.updateStyle(CellRange(3, 3), [](CellStyle& s) { s.align = Qt::AlignLeft | Qt::AlignBottom; });
    // A column formatted as text before values keeps the leading zeros.
    ws.setStyle(CellRange(4, 1, 5, 1), numberStyle(QStringLiteral("@")));
    // No style is given here, so the "@" set on A4 a line earlier has to stay. A5 has that format
    // too but gets no value, and it still has to be written, or the next person to type a code
    // there would lose its zeros.
    ws.setCell(4, 1, QStringLiteral("0012"));
    ws.setColumnWidth(1, 20);
    ws.setColumnWidth(2, 8.5);
    // Width 0 hides the column. It has to be stored as exactly 0, without the padding that other
    // widths get.
    ws.setColumnWidth(5, 0);
    ws.setRowHeight(1, 30);
    // Row 7 has no cells, so a writer that only put out rows with cells would lose this height.
    ws.setRowHeight(7, 12.75);
    ASSERT_TRUE(book.save(path()));

    const QJsonObject sheet = describe(path())["data"].toObject()[QStringLiteral("统计")].toObject();
    const QJsonObject cells = sheet["cells"].toObject();
    // The order is left, right, top, bottom, as the script lists them. CellStyle's border is a
    // single switch that draws all four sides thin.
    const QJsonArray thin = {"thin", "thin", "thin", "thin"};
    const QJsonArray none = {QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, QJsonValue::Null};
    const struct {
        const char* ref;
        QJsonArray font;  // name, size, bold, italic, colour
        QJsonArray border;
        QJsonArray align;  // horizontal, vertical, wrap
        const char* format;
    } expected[] = {
        {"A1", {"黑体", 14, true, false, QJsonValue::Null}, thin, {"center", "center", false}, "General"},
        {"C1", {"黑体", 14, true, false, QJsonValue::Null}, thin, {"center", "center", false}, "General"},
        {"A2", {"宋体", 11, false, true, "FFC00000"}, thin, {"right", "top", true}, "General"},
        {"B2",
         {"宋体", 11, false, false, QJsonValue::Null},
         thin,
         {QJsonValue::Null, QJsonValue::Null, false},
         "0.00_ "},
        {"C3", {"宋体", 11, false, false, QJsonValue::Null}, thin, {"left", "bottom", false}, "0.00_ "},
        {"A4", {"宋体", 11, false, false, QJsonValue::Null}, none, {QJsonValue::Null, QJsonValue::Null, false}, "@"},
        {"A5", {"宋体", 11, false, false, QJsonValue::Null}, none, {QJsonValue::Null, QJsonValue::Null, false}, "@"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        const QJsonObject cell = cells[QLatin1String(e.ref)].toObject();
        EXPECT_EQ(cell["font"].toArray(), e.font);
        EXPECT_EQ(cell["border"].toArray(), e.border);
        EXPECT_EQ(cell["align"].toArray(), e.align);
        EXPECT_EQ(cell["fmt"].toString(), QLatin1String(e.format));
    }
    EXPECT_EQ(cells["A4"].toObject()["v"].toString(), QStringLiteral("0012"));
    // Widths as the spreadsheet stores them: characters plus padding, in 1/256.
    const QJsonObject widths = sheet["widths"].toObject();
    // The padding is 182/256 = 0.7109375 of a character, so 20 is stored as 20.7109375 and 8.5 as
    // 9.2109375. These fractions are exact in binary, which is why the values can be written out
    // here.
    EXPECT_DOUBLE_EQ(widths["A"].toDouble(), 20.7109375);
    EXPECT_DOUBLE_EQ(widths["B"].toDouble(), 9.2109375);
    EXPECT_DOUBLE_EQ(widths["E"].toDouble(), 0);
    const QJsonObject heights = sheet["heights"].toObject();
    EXPECT_EQ(heights["1"].toDouble(), 30);
    EXPECT_EQ(heights["7"].toDouble(), 12.75);
}

// "distributed" has no Qt flag: written as set, and kept by a later change of
// another side of the style.
TEST_F(WorkbookExport, DistributedVerticalAlignmentIsWrittenAndKept) {
    {
        // The inner block ends this book before the file is opened again, so the second half knows
        // only what the file says.
        Workbook book = Workbook::create();
        CellStyle spread;
        spread.align = Qt::AlignHCenter;
        spread.verticalDistributed = true;
        book.sheet(QStringLiteral("标题")).setCell(1, 1, QStringLiteral("分散"), spread);
        ASSERT_TRUE(book.save(path()));
    }
    EXPECT_EQ(cellsOf(describe(path()), QStringLiteral("标题"))["A1"].toObject()["align"].toArray(),
              (QJsonArray{"center", "distributed", false}));
    // The style now takes the whole way round: read from the file into a CellStyle, changed in one
    // side, and written back over the same file. An alignment that the reader did not understand
    // would come back here as a plain default.
    auto book = Workbook::open(path());
    ASSERT_TRUE(book);
    book->sheet(QStringLiteral("标题")).updateStyle(CellRange(1, 1), [](CellStyle& s) { s.bold = true; });
    ASSERT_TRUE(book->save(path()));
    const QJsonObject a1 = cellsOf(describe(path()), QStringLiteral("标题"))["A1"].toObject();
    EXPECT_EQ(a1["align"].toArray(), (QJsonArray{"center", "distributed", false}));
    EXPECT_EQ(a1["font"].toArray().at(2), true);
}

// A solid fill is part of the style: cells that differ only by it stay apart,
// and it survives later changes of other sides, also after a reopen.
TEST_F(WorkbookExport, SolidFillsReadBackAndOutliveOtherChanges) {
    // Read back with the opaque alpha in front, these are FFC0C0FF and FFFFFF00.
    const QColor lilac(0xC0, 0xC0, 0xFF), yellow(Qt::yellow);
    {
        Workbook book = Workbook::create();
        Worksheet& ws = book.sheet(QStringLiteral("底色"));
        // The two styles are the same but for the fill. If styles were told apart without looking
        // at it, B1 and C1 would share one entry and both would show the fill or both lose it.
        CellStyle filled;
        filled.border = true;
        filled.fill = lilac;
        CellStyle plain;
        plain.border = true;
        ws.setCell(1, 1, QStringLiteral("表头"), filled);
        ws.setCell(1, 2, 12.5, filled);
        ws.setCell(1, 3, QStringLiteral("无底色"), plain);
        // D1 and D2 hold no value: the update has to create formatted empty cells. The bold set on
        // the next line covers row 1 alone, so D1 is expected bold and D2 not.
        ws.updateStyle(CellRange(1, 4, 2, 4), [&](CellStyle& s) { s.fill = yellow; });
        ws.updateStyle(CellRange(1, 1, 1, 4), [](CellStyle& s) { s.bold = true; });
        ASSERT_TRUE(book.save(path()));
    }
    auto book = Workbook::open(path());
    ASSERT_TRUE(book);
    Worksheet& ws = book->sheet(QStringLiteral("底色"));
    // One change of each kind on cells read from the file. A1 gets a side that has nothing to do
    // with its fill, B1 loses its fill, since an invalid QColor stands for none, and C1 gets one.
    // Bold, set before the first save, must survive on all three.
    ws.updateStyle(CellRange(1, 1), [](CellStyle& s) { s.italic = true; });
    ws.updateStyle(CellRange(1, 2), [](CellStyle& s) { s.fill = QColor(); });
    ws.updateStyle(CellRange(1, 3), [&](CellStyle& s) { s.fill = lilac; });
    ASSERT_TRUE(book->save(path()));

    const QJsonObject cells = cellsOf(describe(path()), QStringLiteral("底色"));
    const struct {
        const char* ref;
        QJsonValue fill;
        bool bold, italic;
    } expected[] = {
        {"A1", "FFC0C0FF", true, true},  {"B1", QJsonValue::Null, true, false}, {"C1", "FFC0C0FF", true, false},
        {"D1", "FFFFFF00", true, false}, {"D2", "FFFFFF00", false, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        const QJsonObject cell = cells[QLatin1String(e.ref)].toObject();
        EXPECT_EQ(cell["fill"], e.fill);
        EXPECT_EQ(cell["font"].toArray().at(2), e.bold);
        EXPECT_EQ(cell["font"].toArray().at(3), e.italic);
    }
    // C1's border was set in the first session and its fill in the second, so this shows that
    // adding a fill to a cell from the file leaves its border alone.
    EXPECT_EQ(cells["C1"]["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
}

// merge() answers at once whether a range was taken. Overlapping merges make a spreadsheet call
// the file damaged, so a refused range must leave no trace in the file either.
TEST_F(WorkbookExport, OverlappingMergesAreRefusedAndNeverWritten) {
    Workbook book = Workbook::create();
    Worksheet& ws = book.sheet(QStringLiteral("合并"));
    const struct {
        CellRange range;
        bool accepted;
    } merges[] = {
        {CellRange(1, 1, 2, 2), true},   // A1:B2
        {CellRange(2, 2, 3, 3), false},  // shares B2
        {CellRange(1, 3, 1, 4), true},   // C1:D1, beside the first
        {CellRange(1, 4, 5, 5), false},  // shares D1
        {CellRange(3, 1, 4, 1), true},   // A3:A4
        {CellRange(1, 1, 2, 2), false},  // the same again
        {CellRange(6, 6), true},         // one cell: nothing to merge
        {CellRange(0, 1, 2, 1), false},  // outside the sheet
    };
    // The order of the table counts, since each range is tested against those accepted before it.
    // F6 alone is accepted but writes nothing, which is why it is missing from the list read back.
    // That list is sorted as text by the script, not in the order of the calls.
    for (const auto& m : merges)
        EXPECT_EQ(ws.merge(m.range), m.accepted) << m.range.toA1().toStdString();
    ASSERT_TRUE(book.save(path()));
    EXPECT_EQ(toStrings(describe(path())["data"].toObject()[QStringLiteral("合并")].toObject()["merges"]),
              (QStringList{"A1:B2", "A3:A4", "C1:D1"}));

    // The merges of a sheet read from the file count too.
    auto reopened = Workbook::open(path());
    ASSERT_TRUE(reopened);
    Worksheet* again = reopened->findSheet(QStringLiteral("合并"));
    ASSERT_NE(again, nullptr);
    // A2:A3 touches both A1:B2 and A3:A4, which this object knows only from the file. A5:B5 starts
    // right below A3:A4 and is free.
    EXPECT_FALSE(again->merge(CellRange(2, 1, 3, 1)));
    EXPECT_TRUE(again->merge(CellRange(5, 1, 5, 2)));
    ASSERT_TRUE(reopened->save(path()));
    EXPECT_EQ(toStrings(describe(path())["data"].toObject()[QStringLiteral("合并")].toObject()["merges"]),
              (QStringList{"A1:B2", "A3:A4", "A5:B5", "C1:D1"}));
}

// Cells written out of order, overwritten with other kinds, and one cell
// rewritten until its row's text buffer is compacted.
TEST_F(WorkbookExport, CellsWrittenInAnyOrderAndOverwrittenReadBack) {
    // Fills a grid twice in different orders, then compares each cell with a function of its
    // position. The same function supplies the values of the second pass, so no table has to be
    // kept.
    Workbook book = Workbook::create();
    Worksheet& ws = book.sheet(QStringLiteral("乱序"));
    const int rows = 300, cols = 12;
    // Null, number or text, depending on the position. The first pass writes text where a number
    // will go and a number where text will go, so each cell with a final value changes its kind.
    // For example (2, 3): 5 is divisible by 5, so it ends empty; (1, 3) becomes 103; (1, 1)
    // becomes "r1c1值".
    auto expected = [](int r, int c) -> QJsonValue {
        if ((r + c) % 5 == 0)
            return QJsonValue::Null;
        return (r * c) % 3 == 0 ? QJsonValue(r * 100.0 + c) : QJsonValue(QStringLiteral("r%1c%2值").arg(r).arg(c));
    };
    // An invalid QVariant has to empty a cell that already holds something, not leave the old
    // value standing.
    auto asVariant = [](const QJsonValue& v) { return v.isNull() ? QVariant() : v.toVariant(); };
    // First pass: every cell the "wrong" kind, bottom to top, right to left.
    for (int r = rows; r >= 1; --r)
        for (int c = cols; c >= 1; --c)
            ws.setCell(r, c, (r * c) % 3 == 0 ? QVariant(QStringLiteral("旧%1").arg(r)) : QVariant(-1.0 * r));
    // Second pass in a scattered order.
    for (int i = 0; i < rows * cols; ++i) {
        // 7919 is prime and does not divide 3600, so i*7919 mod 3600 takes each value from 0 to
        // 3599 once. For i = 1 it is 719, which is row 60, column 12; for i = 2 it is 1438, row
        // 120, column 11. If rows or cols change, their product must still share no factor with
        // 7919, or some cells would keep the value of the first pass.
        const int k = int((qint64(i) * 7919) % (rows * cols));
        const int r = k / cols + 1, c = k % cols + 1;
        ws.setCell(r, c, asVariant(expected(r, c)));
    }
    // Sixty texts of about 4,000 characters go into M2, some 240,000 characters of which only the
    // last copy counts. Column 13 lies outside the grid, so the loop below is not affected, while
    // the other cells of row 2 have to survive the rewriting.
    const QString longText(4000, u'长');
    for (int i = 0; i < 60; ++i)
        ws.setCell(2, 13, longText + QString::number(i));
    ASSERT_TRUE(book.save(path()));

    const QJsonObject cells = cellsOf(describe(path()), QStringLiteral("乱序"));
    // Counts every mismatch but prints only the first four, so that a systematic mistake does not
    // produce thousands of lines.
    int mismatches = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const QString ref = platform::cellReference(r, c);
            // An emptied cell is missing from the output and not null in it. Looking it up
            // directly would give an undefined value, which does not equal the null expected.
            const QJsonValue got = cells.contains(ref) ? cells[ref].toObject()["v"] : QJsonValue(QJsonValue::Null);
            if (got != expected(r, c) && ++mismatches < 5)
                ADD_FAILURE() << ref.toStdString() << ": " << got.toVariant().toString().toStdString();
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(cells["M2"].toObject()["v"].toString(), longText + QStringLiteral("59"));
}

TEST_F(WorkbookExport, ExportingTwiceToTheSameSheetReplacesIt) {
    {
        // The first export leaves something of each kind for the second to clear: more rows than
        // the second will write, a text format, a merge, and a width on a column that the second
        // does not set.
        Workbook book = Workbook::create();
        Worksheet& ws = book.sheet(QStringLiteral("报表"));
        for (int r = 1; r <= 5; ++r)
            ws.setCell(r, 1, QStringLiteral("第一次%1").arg(r), numberStyle(QStringLiteral("@")));
        ws.merge(CellRange(1, 2, 2, 3));
        ws.setColumnWidth(4, 30);
        ASSERT_TRUE(book.save(path()));
    }
    auto book = Workbook::open(path());
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheetNames(), (QStringList{"Sheet1", "报表"}));
    Worksheet& ws = book->sheet(QStringLiteral("报表"));
    // clear() has to come before the new cells and merges. Without it A3 to A5 would keep their
    // old texts, and B1:C1 would be refused because of the old B1:C2.
    ws.clear();
    ws.setCell(1, 1, QStringLiteral("第二次"));
    ws.setCell(2, 1, 2.5);
    EXPECT_TRUE(ws.merge(CellRange(1, 2, 1, 3)));  // would overlap the first export's merge
    ws.setColumnWidth(1, 12);
    QString error;
    ASSERT_TRUE(book->save(path(), &error)) << error.toStdString();  // over the file it was read from

    const QJsonObject read = describe(path());
    EXPECT_EQ(toStrings(read["sheets"]), (QStringList{"Sheet1", "报表"}));
    const QJsonObject sheet = read["data"].toObject()[QStringLiteral("报表")].toObject();
    const QJsonObject cells = sheet["cells"].toObject();
    // A3 to A5 are gone altogether, format included: a cell that had lost its value but kept its
    // "@" would still be listed here.
    EXPECT_EQ(cells.keys(), (QStringList{"A1", "A2"}));
    EXPECT_EQ(cells["A1"].toObject()["v"].toString(), QStringLiteral("第二次"));
    // A1 was text-formatted in the first export. "General" shows that the new value did not
    // inherit the format of the cell that was cleared.
    EXPECT_EQ(cells["A1"].toObject()["fmt"].toString(), QStringLiteral("General"));
    EXPECT_EQ(cells["A2"].toObject()["v"].toDouble(), 2.5);
    EXPECT_EQ(toStrings(sheet["merges"]), QStringList{"B1:C1"});
    EXPECT_EQ(sheet["widths"].toObject().keys(), QStringList{"A"});
}

// A workbook another program made: its own styles, two sheets, a formula, a
// picture-free calculation chain, document properties.
class ForeignWorkbook : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and the two paths below are built
    // from dir, so it has to stay first.
    QTemporaryDir dir;
    QString original = dir.filePath(QStringLiteral("original.xlsx"));
    QString saved = dir.filePath(QStringLiteral("saved.xlsx"));

    // Makes the file anew for each test. openpyxl writes a ".tmp" file beside it, which is then
    // copied entry by entry so that parts can be altered and one added. If the script fails, the
    // test body still runs and stops where it opens the file.
    void SetUp() override {
        // The calculation chain has to be entered in three places to belong to the package: the
        // part itself, its content type, and a relationship from the workbook. The tests below
        // look for it in the same three places when it should be gone.
        runPython(QStringLiteral(R"py(
import sys, zipfile, openpyxl
from openpyxl.styles import Font, PatternFill, Border, Side, Alignment
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Data"
ws["A1"] = "名称"
ws["A1"].font = Font(name="Arial", size=14, bold=True, color="FFFF0000")
ws["A1"].fill = PatternFill("solid", fgColor="FFFFFF00")
ws["B1"] = 1234.5678
ws["B1"].number_format = "#,##0.000"
ws["B2"] = 2
ws["B3"] = "=B1+B2"
ws["C1"] = "x"
ws["C1"].border = Border(left=Side(style="medium"), bottom=Side(style="dashed"))
ws["C2"] = "wrapped"
ws["C2"].alignment = Alignment(horizontal="right", vertical="top", wrap_text=True)
ws.merge_cells("D1:E2")
ws.column_dimensions["A"].width = 20
ws.row_dimensions[1].height = 30
ws.freeze_panes = "A2"
from openpyxl.formatting.rule import CellIsRule
from openpyxl.worksheet.datavalidation import DataValidation
ws.conditional_formatting.add("B1:B3", CellIsRule(operator="greaterThan", formula=["1"], font=Font(color="FF0000FF")))
dv = DataValidation(type="list", formula1='"a,b"')
ws.add_data_validation(dv)
dv.add("C1:C5")
ws["C2"].hyperlink = "https://example.com/"
other = wb.create_sheet("Other")
other["A1"] = 0.25
other["A1"].number_format = "0.0%"
other["A2"] = "其他"
other["A2"].font = Font(italic=True, size=9)
wb.properties.creator = "someone else"
wb.save(sys.argv[1] + ".tmp")
# Add the calculation chain a spreadsheet application would have written.
src = zipfile.ZipFile(sys.argv[1] + ".tmp")
out = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
for item in src.infolist():
    data = src.read(item.filename)
    if item.filename == "[Content_Types].xml":
        data = data.replace(b"</Types>", b'<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>')
    if item.filename == "xl/_rels/workbook.xml.rels":
        data = data.replace(b"</Relationships>", b'<Relationship Id="rIdCalc" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>')
    out.writestr(item, data)
out.writestr("xl/calcChain.xml", '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B3" i="1"/></calcChain>')
out.close()
)py"),
                  {original});
    }
};

TEST_F(ForeignWorkbook, AddingASheetLeavesEverythingElseAsItWas) {
    // Read with the same script as the saved file, so whatever openpyxl does to a value on reading
    // happens on both sides of the comparison.
    const QJsonObject before = describe(original);
    auto book = Workbook::open(original);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheetNames(), (QStringList{"Data", "Other"}));
    Worksheet& ws = book->sheet(QStringLiteral("导出"));
    CellStyle header;
    header.bold = true;
    header.border = true;
    ws.setCell(1, 1, QStringLiteral("金额"), header);
    ws.setCell(2, 1, 88.5, numberStyle(QStringLiteral("0.00_ ")));
    // This format is one the file already defines for Data!B1, while "0.00_ " on the line before
    // is new to it. One has to be found among the file's formats, the other added without
    // renumbering them.
    ws.setCell(3, 1, 1.5, numberStyle(QStringLiteral("#,##0.000")));  // the file's own custom format
    QString error;
    ASSERT_TRUE(book->save(saved, &error)) << error.toStdString();

    // Untouched parts byte for byte (the other sheets, theme, properties,
    // calculation chain, shared strings); only these may differ.
    const QStringList rewritten = {"[Content_Types].xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                   "xl/styles.xml"};
    const auto oldParts = zipParts(original);
    const auto newParts = zipParts(saved);
    // The first check makes sure that no part was dropped, the second that those not listed are
    // unchanged. Shared strings are not among the listed parts, so the text of the new sheet has
    // to be stored without adding to them.
    for (const auto& [name, bytes] : oldParts) {
        ASSERT_TRUE(newParts.count(name)) << name.toStdString();
        if (!rewritten.contains(name)) {
            EXPECT_EQ(newParts.at(name), bytes) << name.toStdString();
        }
    }
    // Exactly one part more: the new sheet. Nothing else may have been added, such as a second
    // styles part or a string table of its own.
    EXPECT_EQ(newParts.size(), oldParts.size() + 1);

    // The old sheets read exactly as before, styles included, so no existing
    // format moved; the new sheet comes last.
    const QJsonObject after = describe(saved);
    EXPECT_EQ(toStrings(after["sheets"]), (QStringList{"Data", "Other", "导出"}));
    // Compares everything the script knows about a sheet: cells with their styles, merges, widths,
    // heights, frozen panes and the counts of rules and links.
    for (const QString sheet : {"Data", "Other"})
        EXPECT_EQ(after["data"].toObject()[sheet], before["data"].toObject()[sheet]) << sheet.toStdString();
    const QJsonObject cells = cellsOf(after, QStringLiteral("导出"));
    EXPECT_EQ(cells["A1"].toObject()["font"].toArray().at(2), true);
    EXPECT_EQ(cells["A1"].toObject()["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
    EXPECT_EQ(cells["A2"].toObject()["fmt"].toString(), QStringLiteral("0.00_ "));
    EXPECT_EQ(cells["A3"].toObject()["fmt"].toString(), QStringLiteral("#,##0.000"));
    // The new sheet's default font is the workbook's.
    EXPECT_EQ(cells["A2"].toObject()["font"].toArray().at(0), before["data"]["Other"]["cells"]["A1"]["font"][0]);
}

TEST_F(ForeignWorkbook, WritingIntoAnExistingSheetKeepsItsCellsAndFormats) {
    const QJsonObject before = describe(original);
    auto book = Workbook::open(original);
    ASSERT_TRUE(book);
    // Found as "data" although the file says "Data", as findSheet() ignores case unless told
    // otherwise.
    Worksheet* ws = book->findSheet(QStringLiteral("data"));
    ASSERT_NE(ws, nullptr);
    ws->setCell(2, 2, 3);       // keeps its cell, and B3's formula
    ws->setCell(1, 2, 99.125);  // keeps "#,##0.000"
    // The three cells start from different styles: A1 has font and fill, B1 a number format, C1
    // two borders of different kinds. One update across them has to change each from its own
    // starting point, not give them all the style of the first.
    ws->updateStyle(CellRange(1, 1, 1, 3), [](CellStyle& s) { s.italic = true; });
    ws->setCell(6, 1, QStringLiteral("新增"));
    ASSERT_TRUE(book->save(saved));

    const QJsonObject after = describe(saved);
    const QJsonObject was = cellsOf(before, QStringLiteral("Data"));
    const QJsonObject now = cellsOf(after, QStringLiteral("Data"));
    // C2 and B3 were not written to, so they are compared whole, style and all, although rows 1
    // and 2 around them were rewritten.
    for (const QString ref : {"C2", "B3"})
        EXPECT_EQ(now[ref], was[ref]) << ref.toStdString();
    EXPECT_EQ(now["B3"].toObject()["v"].toString(), QStringLiteral("=B1+B2"));
    EXPECT_EQ(now["B2"].toObject()["v"].toDouble(), 3);
    EXPECT_EQ(now["B1"].toObject()["v"].toDouble(), 99.125);
    EXPECT_EQ(now["B1"].toObject()["fmt"].toString(), QStringLiteral("#,##0.000"));
    // Made italic, A1:C1 keep what else they had: font, colour, fill, format, borders.
    EXPECT_EQ(now["A1"]["font"].toArray(), (QJsonArray{"Arial", 14, true, true, "FFFF0000"}));
    // CellStyle knows thin borders on all sides or none, while C1 has a medium left and a dashed
    // bottom side. Comparing with the old value shows that what CellStyle cannot express is kept
    // as well.
    EXPECT_EQ(now["A1"]["fill"], was["A1"]["fill"]);
    EXPECT_EQ(now["B1"]["font"].toArray().at(3), true);
    EXPECT_EQ(now["C1"]["border"], was["C1"]["border"]);
    EXPECT_EQ(now["C1"]["font"].toArray().at(3), true);
    EXPECT_EQ(now["A1"].toObject()["v"].toString(), QStringLiteral("名称"));
    EXPECT_EQ(now["A6"].toObject()["v"].toString(), QStringLiteral("新增"));
    const QJsonObject sheetBefore = before["data"]["Data"].toObject();
    const QJsonObject sheetAfter = after["data"]["Data"].toObject();
    // Merges, widths, heights and the frozen row are compared by value; conditional formats,
    // validations and links by their number.
    for (const char* key : {"merges", "widths", "heights", "freeze", "cf", "dv", "links"})
        EXPECT_EQ(sheetAfter[key], sheetBefore[key]) << key;
    EXPECT_EQ(after["data"]["Other"], before["data"]["Other"]);

    // The calculation chain may name cells that changed: it goes, and is rebuilt.
    const auto parts = zipParts(saved);
    // All three traces have to go together. A relationship or content type left behind would name
    // a part that the package no longer has.
    EXPECT_FALSE(parts.count(QStringLiteral("xl/calcChain.xml")));
    EXPECT_FALSE(parts.at(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(parts.at(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    // Other was not touched, so its part has to be carried over unchanged even though its
    // neighbour was rewritten.
    EXPECT_EQ(parts.at(QStringLiteral("xl/worksheets/sheet2.xml")),
              zipParts(original).at(QStringLiteral("xl/worksheets/sheet2.xml")));
}

// New fills go after the file's own, whose numbers its cells keep.
TEST_F(ForeignWorkbook, FillsAddedBesideTheFilesOwn) {
    // The same new fill is used in a sheet of the file and in an added one, beside the yellow fill
    // that A1 already has. Cells refer to fills by position, so inserting the new one before the
    // old would recolour A1, and the comparison of the whole cell would show it.
    const QJsonObject before = describe(original);
    auto book = Workbook::open(original);
    ASSERT_TRUE(book);
    Worksheet& ws = book->sheet(QStringLiteral("Data"));
    ws.updateStyle(CellRange(1, 3), [](CellStyle& s) { s.fill = QColor(0xC0, 0xC0, 0xFF); });
    CellStyle filled;
    filled.fill = QColor(0xC0, 0xC0, 0xFF);
    book->sheet(QStringLiteral("导出")).setCell(1, 1, QStringLiteral("合计"), filled);
    ASSERT_TRUE(book->save(saved));

    const QJsonObject after = describe(saved);
    const QJsonObject was = cellsOf(before, QStringLiteral("Data"));
    const QJsonObject now = cellsOf(after, QStringLiteral("Data"));
    EXPECT_EQ(now["A1"], was["A1"]);
    EXPECT_EQ(now["C1"]["fill"].toString(), QStringLiteral("FFC0C0FF"));
    // C1 had borders of its own. Giving it a fill means a new style entry for the cell, which has
    // to be built from the old one and not from a default.
    EXPECT_EQ(now["C1"]["border"], was["C1"]["border"]);
    EXPECT_EQ(cellsOf(after, QStringLiteral("导出"))["A1"].toObject()["fill"].toString(), QStringLiteral("FFC0C0FF"));
    EXPECT_EQ(after["data"]["Other"], before["data"]["Other"]);
}

TEST_F(ForeignWorkbook, ClearingAnExistingSheetRemovesWhatPointsAtItsCells) {
    const QJsonObject before = describe(original);
    // Makes sure that the file really has one of each to begin with. Otherwise the zeros expected
    // after clearing would prove nothing.
    ASSERT_EQ(before["data"]["Data"]["cf"].toInt(), 1);
    ASSERT_EQ(before["data"]["Data"]["dv"].toInt(), 1);
    ASSERT_EQ(before["data"]["Data"]["links"].toInt(), 1);
    // Cleared untouched, or after the export had already written into it.
    for (const bool writtenFirst : {false, true}) {
        SCOPED_TRACE(writtenFirst ? "written, then cleared" : "cleared");
        auto book = Workbook::open(original);
        ASSERT_TRUE(book);
        Worksheet& ws = book->sheet(QStringLiteral("Data"));
        if (writtenFirst) {
            // A cell and a merge that exist only in memory when clear() is called. Both lie away
            // from A1, so they would show up in the keys or the merges if clearing dropped just
            // what came from the file.
            ws.setCell(9, 9, QStringLiteral("旧"));
            ws.merge(CellRange(10, 1, 10, 2));
        }
        ws.clear();
        ws.setCell(1, 1, QStringLiteral("重新导出"));
        ASSERT_TRUE(book->save(saved));

        const QJsonObject after = describe(saved);
        EXPECT_EQ(toStrings(after["sheets"]), (QStringList{"Data", "Other"}));
        const QJsonObject sheet = after["data"]["Data"].toObject();
        EXPECT_EQ(sheet["cells"].toObject().keys(), QStringList{"A1"});
        // A1 held a red, bold Arial before. Calibri at 11 is the default font openpyxl gives a
        // workbook, so the new value starts from the file's default style and not from the old
        // cell's.
        EXPECT_EQ(sheet["cells"]["A1"]["font"], (QJsonArray{"Calibri", 11, false, false, QJsonValue::Null}));
        for (const char* key : {"cf", "dv", "links"})
            EXPECT_EQ(sheet[key].toInt(), 0) << key;
        EXPECT_TRUE(sheet["merges"].toArray().isEmpty());
        EXPECT_TRUE(sheet["widths"].toObject().isEmpty());
        EXPECT_TRUE(sheet["heights"].toObject().isEmpty());
        EXPECT_EQ(sheet["freeze"].toString(), QStringLiteral("A2"));  // the view is not the cells'
        EXPECT_EQ(after["data"]["Other"], before["data"]["Other"]);
    }
}

// The same workbook with the parts that are read and rewritten saved in
// UTF-16 by some tool: written into, it reads back as the file in UTF-8 does.
TEST_F(ForeignWorkbook, PartsInUtf16AreWrittenIntoAsTheyRead) {
    const QJsonObject before = describe(original);
    const QString utf16 = dir.filePath(QStringLiteral("utf16.xlsx"));
    // Six parts are converted: the content types, both relationship parts, the workbook, the
    // styles and the sheet of Data. The sheet of Other and the shared strings stay in UTF-8, so
    // the package mixes encodings and each part has to be read by its own.
    ASSERT_TRUE(testsupport::writeUtf16Copy(
        original, utf16,
        {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
         "xl/worksheets/sheet1.xml"},
        QStringConverter::Utf16BE));
    QString error;
    auto book = Workbook::open(utf16, &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), (QStringList{"Data", "Other"}));
    Worksheet* ws = book->findSheet(QStringLiteral("Data"));
    ASSERT_NE(ws, nullptr);
    ws->setCell(2, 2, 3);
    ws->setCell(6, 1, QStringLiteral("新增"));
    book->sheet(QStringLiteral("导出")).setCell(1, 1, 1.5, numberStyle(QStringLiteral("#,##0.000")));
    ASSERT_TRUE(book->save(saved, &error)) << error.toStdString();

    const QJsonObject after = describe(saved);
    EXPECT_EQ(toStrings(after["sheets"]), (QStringList{"Data", "Other", "导出"}));
    // The expected cells are those of the UTF-8 file with the one value changed. A QJsonObject
    // hands out copies, so B2 is taken out, altered and put back; changing the result of a lookup
    // would change nothing in it.
    QJsonObject was = cellsOf(before, QStringLiteral("Data"));
    QJsonObject written = was["B2"].toObject();
    written["v"] = 3;
    was["B2"] = written;
    const QJsonObject now = cellsOf(after, QStringLiteral("Data"));
    // Walks the old cells, including B3 with its formula and C2 with its text. The added A6 is not
    // among them and is checked after the loop.
    for (const QString& ref : was.keys())
        EXPECT_EQ(now[ref], was[ref]) << ref.toStdString();
    EXPECT_EQ(now["A6"].toObject()["v"].toString(), QStringLiteral("新增"));
    EXPECT_EQ(after["data"]["Other"], before["data"]["Other"]);
    EXPECT_EQ(cellsOf(after, QStringLiteral("导出"))["A1"].toObject()["fmt"].toString(), QStringLiteral("#,##0.000"));
}

// A package written with prefixed elements (x:worksheet), shared strings and
// a shared formula, as some generators write it.
// What a spreadsheet opens on: "active sheet|the sheets whose tabs are
// selected", and "|hidden:" with the sheets hidden where some are.
QString openedOn(const QString& path) {
    // Reads the active sheet and the selected tabs separately, since a file stores them in
    // different parts and they can disagree: the active one in the workbook, the selection in each
    // sheet's view.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"py(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
hidden = [ws.title for ws in wb.worksheets if ws.sheet_state != "visible"]
print(wb.active.title + "|" + ",".join(ws.title for ws in wb.worksheets if ws.sheet_view.tabSelected)
      + ("|hidden:" + ",".join(hidden) if hidden else ""))
)py"),
                                                 path});
    // A failure comes back as text and not as a test failure. It then differs from the string the
    // caller expects and is printed with Python's own message beside the case's name.
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("unreadable: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// An export's workbook opens on the sheet it wrote, whose tab alone is
// selected (two selected tabs group the sheets, and typing goes into both).
// The other sheets of a file keep their bytes, but for the selection taken
// from the one that had it.
TEST(WorkbookViews, TheWorkbookOpensOnTheSheetWrittenLast) {
    QTemporaryDir dir;
    // Makes a function that writes one cell into the named sheet, adding the sheet if it is not
    // there. The name is captured as a pointer, which is fine for the string literals passed here
    // because they live as long as the program.
    const auto write = [](const char* sheet) {
        return [sheet](Workbook& book) { book.sheet(QString::fromUtf8(sheet)).setCell(1, 1, QStringLiteral("数据")); };
    };
    // The rewritten list names the sheet parts that may differ after the save. The other parts
    // among sheet1 to sheet3 are compared byte for byte, so a case that writes into a sheet of the
    // file has to name it here.
    const struct {
        const char* name;
        const char* file;  // "": a new workbook; else the file's kind, made below
        std::function<void(Workbook&)> change;
        QString opensOn;
        QStringList rewritten;  // the file's sheets written anew
    } cases[] = {
        {"a new workbook, a sheet added", "", write("设备统计"), "设备统计|设备统计", {}},
        {"a new workbook, its own sheet", "", write("Sheet1"), "Sheet1|Sheet1", {}},
        {"a file, a sheet added", "views", write("导出"), "导出|导出", {}},
        {"a file, its sheet cleared and written",
         "views",
         [](Workbook& book) {
             // clear() and setCell() both touch the sheet; either way it must be Other that opens,
             // although the file was saved with Data active.
             Worksheet* other = book.findSheet(QStringLiteral("Other"));
             other->clear();
             other->setCell(2, 2, 7);
         },
         "Other|Other",
         {"sheet2"}},
        {"a file, two sheets written",
         "views",
         [&](Workbook& book) {
             // 导出 is new and so comes after Third in the tab order. Writing Third second separates
             // "written last" from "last in order": the workbook has to open on Third.
             write("导出")(book);
             write("Third")(book);
         },
         "Third|Third",
         {"sheet3"}},
        {"a file, nothing written", "views", [](Workbook&) {}, "Data|Data", {}},
        {"a file without views, a sheet added", "no views", write("导出"), "导出|导出", {}},
        {"a file with an empty list of views, a sheet added", "empty views", write("导出"), "导出|导出", {}},
        {"a file with an empty list of views, its sheet written", "empty views", write("Other"), "Other|Other",
         {"sheet2"}},
        // The sheet written is shown; another hidden sheet stays hidden.
        {"a file, its hidden sheet written", "hidden", write("Other"), "Other|Other|hidden:Third", {"sheet2"}},
        {"a file, a sheet added beside hidden ones", "hidden", write("导出"), "导出|导出|hidden:Other,Third", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString original = dir.filePath(QStringLiteral("original.xlsx"));
        const QString saved = dir.filePath(QStringLiteral("saved.xlsx"));
        // Filled in one of two ways below, which an optional allows without a default-made
        // workbook first.
        std::optional<Workbook> book;
        // An empty kind means a new workbook. For the others the file is written again in each
        // round, under the same name, so no case sees what an earlier one left.
        if (*c.file) {
            // Data active and selected, as a spreadsheet saves it; "no views"
            // drops the workbook's views, "empty views" leaves their list
            // empty, "hidden" hides Other and Third.
            runPython(QStringLiteral(R"py(
import sys, zipfile, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "Data"
wb.active.sheet_view.tabSelected = True
wb.active["A1"] = 1
for name in ("Other", "Third"):
    ws = wb.create_sheet(name)
    ws["A1"] = name
    if sys.argv[2] == "hidden":
        ws.sheet_state = "hidden"
wb.save(sys.argv[1] + ".tmp")
src = zipfile.ZipFile(sys.argv[1] + ".tmp")
out = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
for item in src.infolist():
    data = src.read(item.filename)
    if item.filename == "xl/workbook.xml" and sys.argv[2] in ("no views", "empty views"):
        start, end = data.index(b"<bookViews>"), data.index(b"</bookViews>") + len(b"</bookViews>")
        data = data[:start] + (b"<bookViews/>" if sys.argv[2] == "empty views" else b"") + data[end:]
    out.writestr(item, data)
out.close()
)py"),
                      {original, QString::fromUtf8(c.file)});
            book = Workbook::open(original);
        } else {
            book = Workbook::create();
        }
        ASSERT_TRUE(book);
        c.change(*book);
        QString error;
        ASSERT_TRUE(book->save(saved, &error)) << error.toStdString();
        // Compared as std::string so that GoogleTest prints the names in a readable form when they
        // differ.
        EXPECT_EQ(openedOn(saved).toStdString(), c.opensOn.toStdString());
        if (!*c.file)
            continue;
        // original is still the file as made, since the save went to another path, so it can serve
        // as the reference for the bytes.
        const auto before = zipParts(original);
        const auto after = zipParts(saved);
        for (const QString sheet : {"sheet1", "sheet2", "sheet3"}) {
            if (c.rewritten.contains(sheet))
                continue;
            const QString part = QStringLiteral("xl/worksheets/%1.xml").arg(sheet);
            // The only change allowed in a sheet that was not written is the loss of its
            // selection. When the workbook now opens elsewhere, the expected bytes are the old
            // ones without that attribute; where a sheet never had it, the replacement does
            // nothing. When nothing was written, Data has to keep it.
            QByteArray kept = before.at(part);
            if (!c.opensOn.startsWith(QStringLiteral("Data")))
                kept.replace(" tabSelected=\"1\"", "");
            EXPECT_EQ(after.at(part).toStdString(), kept.toStdString()) << part.toStdString();
        }
    }
}

TEST(WorkbookPrefixedPackage, RewrittenSheetStaysReadable) {
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("prefixed.xlsx"));
    const QString saved = dir.filePath(QStringLiteral("saved.xlsx"));
    const QByteArray ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // A small package that differs from openpyxl's in ways the format allows: elements with a
    // prefix, an unusual prefix for the relationship namespace, a sheetId that is not 1, an
    // absolute target for the workbook, and no styles part. Code that looked for literal names
    // such as "r:id" or "worksheet" would not find its way through it.
    writeZip(
        original,
        {
            {"[Content_Types].xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
             "</Types>"},
            {"_rels/.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"R1\" Type=\"" +
                 rel + "/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:workbook xmlns:x=\"" + ns + "\" xmlns:rr=\"" + rel +
                 "\">"
                 "<x:sheets><x:sheet name=\"Data\" sheetId=\"7\" rr:id=\"R1\"/></x:sheets></x:workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"R1\" Type=\"" +
                 rel +
                 "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"R2\" Type=\"" +
                 rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
            {"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:sst xmlns:x=\"" + ns +
                                         "\" count=\"1\" uniqueCount=\"1\">"
                                         "<x:si><x:t>共享文本</x:t></x:si></x:sst>"},
            {"xl/worksheets/sheet1.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:worksheet xmlns:x=\"" + ns +
                 "\">"
                 "<x:sheetViews><x:sheetView workbookViewId=\"0\"><x:pane ySplit=\"1\" topLeftCell=\"A2\" state=\"frozen\"/>"
                 "</x:sheetView></x:sheetViews><x:sheetData>"
                 "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r=\"B1\"><x:f t=\"shared\" ref=\"B1:B3\" si=\"0\">A$2*2</x:f><x:v>4</x:v></x:c></x:row>"
                 "<x:row r=\"2\"><x:c r=\"A2\"><x:v>2</x:v></x:c><x:c r=\"B2\"><x:f t=\"shared\" si=\"0\"/><x:v>4</x:v></x:c></x:row>"
                 "<x:row r=\"3\"><x:c r=\"B3\"><x:f t=\"shared\" si=\"0\"/><x:v>4</x:v></x:c></x:row>"
                 "</x:sheetData><x:pageMargins left=\"1\" right=\"1\" top=\"1\" bottom=\"1\" header=\"0.5\" footer=\"0.5\"/>"
                 "</x:worksheet>"},
        });
    auto book = Workbook::open(original);
    ASSERT_TRUE(book);
    Worksheet& ws = book->sheet(QStringLiteral("Data"));
    // B1 holds the text of the formula, and B2 and B3 refer to it by number. Once B1 is a plain 10
    // there is nothing left for them to refer to, so they have to be turned into the values stored
    // with them, both 4, which is A2 times 2.
    ws.setCell(1, 2, 10);  // the shared formula's first cell: its followers keep their values
    CellStyle bold;
    bold.bold = true;
    // The bold cell forces a styles part to be made, with its content type and its relationship,
    // and the cells that had no style have to read as before.
    ws.setCell(1, 3, QStringLiteral("新"), bold);  // the package has no styles part yet
    book->sheet(QStringLiteral("追加")).setCell(1, 1, QStringLiteral("x"));
    QString error;
    ASSERT_TRUE(book->save(saved, &error)) << error.toStdString();

    const QJsonObject read = describe(saved);
    EXPECT_EQ(toStrings(read["sheets"]), (QStringList{"Data", "追加"}));
    const QJsonObject cells = cellsOf(read, QStringLiteral("Data"));
    EXPECT_EQ(cells["A1"].toObject()["v"].toString(), QStringLiteral("共享文本"));
    EXPECT_EQ(cells["A2"].toObject()["v"].toDouble(), 2);
    EXPECT_EQ(cells["B1"].toObject()["v"].toDouble(), 10);
    // The script loads formulas as text and not their stored results. Reading 4 here therefore
    // means that B2 is a plain number now; had it remained a formula, a string starting with "="
    // would come back.
    EXPECT_EQ(cells["B2"].toObject()["v"].toDouble(), 4);
    EXPECT_EQ(cells["B3"].toObject()["v"].toDouble(), 4);
    EXPECT_EQ(cells["C1"].toObject()["font"].toArray().at(2), true);
    // The frozen row sits in the same part as the rewritten cells, so this shows that the elements
    // around the cell data came through the rewriting.
    EXPECT_EQ(read["data"]["Data"]["freeze"].toString(), QStringLiteral("A2"));
    EXPECT_EQ(cellsOf(read, QStringLiteral("追加"))["A1"].toObject()["v"].toString(), QStringLiteral("x"));
    // A1 still points at entry 0 of the shared strings, so that part must neither change nor be
    // rebuilt.
    EXPECT_EQ(zipParts(saved).at(QStringLiteral("xl/sharedStrings.xml")),
              zipParts(original).at(QStringLiteral("xl/sharedStrings.xml")));
}

TEST(WorkbookOpen, RefusesWhatIsNotAWorkbook) {
    QTemporaryDir dir;
    // Four steps towards a workbook: no file, a file that is no zip, a zip with none of the
    // expected parts, and a package whose relationships lead to a workbook part that breaks off
    // inside a tag. Each has to give no workbook and a message. What the message says is left open
    // here, unlike in the tests of crafted packages below.
    const QString text = dir.filePath(QStringLiteral("text.xlsx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    const QString plainZip = dir.filePath(QStringLiteral("plain.xlsx"));
    writeZip(plainZip, {{"readme.txt", "hello"}});
    const QString badXml = dir.filePath(QStringLiteral("bad.xlsx"));
    writeZip(
        badXml,
        {{"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
         {"_rels/.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
          "Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>"},
         {"xl/workbook.xml", "<workbook><sheets><sheet name=\"x\""}});
    for (const QString& path : {dir.filePath(QStringLiteral("missing.xlsx")), text, plainZip, badXml}) {
        QString error;
        EXPECT_FALSE(Workbook::open(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

// The most memory the process has used so far, in MiB.
long peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the division. The figure is a high-water mark that
    // never goes down, so a difference of two readings shows growth beyond the earlier peak and
    // nothing below it.
    return usage.ru_maxrss / 1024;
}

// A few KB claiming a terabyte, a megabyte inflating to a gigabyte: refused
// without taking the memory they name, and the file is left as it was.
TEST(WorkbookOpen, CraftedPartsAreRefusedInLittleMemory) {
    using testsupport::CraftedEntry;
    QTemporaryDir dir;
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString workbook = QStringLiteral("xl/workbook.xml");
    const quint64 tebibyte = quint64(1) << 40, gibibyte = quint64(1) << 30;
    // Takes the entry by value and changes only the size it states, so the stored data stays that
    // of the entry passed in.
    auto claiming = [](CraftedEntry e, quint64 claimed) {
        e.claimedSize = claimed;
        return e;
    };
    const auto parts = testsupport::craftedWorkbook();
    // A worksheet that is well formed from start to end and only absurdly long, so it cannot be
    // refused for bad XML alone.
    const CraftedEntry bomb = testsupport::inflatingEntry(
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>", gibibyte,
        "</sheetData></worksheet>");
    // Checks the test's own material: 2 << 20 is 2 MiB. An entry that was large in the file as
    // well would say nothing about the ratio between the two.
    ASSERT_LT(bomb.deflated.size(), 2 << 20);
    const struct {
        const char* what;
        QString part;
        CraftedEntry entry;
    } cases[] = {
        {"sheet claims 1 TiB", sheet, claiming(parts.at(sheet), tebibyte)},
        {"workbook claims 1 TiB", workbook, claiming(parts.at(workbook), tebibyte)},
        {"sheet inflates to 1 GiB, as its directory says", sheet, bomb},
        {"sheet inflates to 1 GiB, claiming 2 KB", sheet, claiming(bomb, 2048)},
        {"workbook claims a byte more than it holds", workbook,
         claiming(parts.at(workbook), parts.at(workbook).size + 1)},
        {"workbook claims a byte less than it holds", workbook,
         claiming(parts.at(workbook), parts.at(workbook).size - 1)},
    };
    // Read after the entries were built, so the memory their making took is already in the peak
    // and does not count against the code under test.
    const long before = peakMemoryMiB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto crafted = parts;
        crafted[c.part] = c.entry;
        const QString path = dir.filePath(QStringLiteral("crafted.xlsx"));
        ASSERT_TRUE(testsupport::writeCraftedZip(path, crafted));
        const QByteArray bytes = fileBytes(path);
        QString error;
        // The workbook part is read by open(), so those cases are refused here. A sheet is read
        // later, so those cases can open and have to fail at the first write instead.
        auto book = Workbook::open(path, &error);
        if (book) {
            // The sheet is read when it is first used.
            ASSERT_EQ(c.part, sheet);
            Worksheet* ws = book->findSheet(QStringLiteral("Data"));
            ASSERT_NE(ws, nullptr);
            // A write into a sheet that cannot be read has to fail, and so does the save that
            // follows, which also supplies the message checked below. Were the save to go through,
            // it would replace a damaged sheet with one that holds a single cell.
            EXPECT_FALSE(ws->setCell(1, 1, QStringLiteral("新")));
            EXPECT_FALSE(book->save(path, &error));
        }
        EXPECT_TRUE(error.contains(c.part)) << error.toStdString();
        EXPECT_EQ(fileBytes(path), bytes);
    }
    // One limit for all the cases together. Inflating the sheet in full would add about 1,024 MiB,
    // so 64 leaves room for ordinary variation and still shows it clearly.
    EXPECT_LT(peakMemoryMiB() - before, 64);

    // The same workbook, told the truth, reads.
    ASSERT_TRUE(testsupport::writeCraftedZip(dir.filePath(QStringLiteral("plain.xlsx")), parts));
    // The counter-check: the same writer and the same parts, with nothing altered, give a workbook
    // that opens, takes a cell and saves over itself. The refusals above are therefore due to the
    // altered entry and not to the way these files are made.
    auto plain = Workbook::open(dir.filePath(QStringLiteral("plain.xlsx")));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->findSheet(QStringLiteral("Data"))->setCell(2, 1, 1));
    ASSERT_TRUE(plain->save(dir.filePath(QStringLiteral("plain.xlsx"))));
    const QJsonObject cells = cellsOf(describe(dir.filePath(QStringLiteral("plain.xlsx"))), QStringLiteral("Data"));
    EXPECT_EQ(cells["A1"].toObject()["v"].toString(), QStringLiteral("旧"));
    EXPECT_EQ(cells["A2"].toObject()["v"].toDouble(), 1);
}

// A crafted workbook is refused at once as damaged, naming the file and the
// part, and stays as it was with nothing beside it: two parts whose
// directory records point at one stream, also with bytes after the
// directory's end; fifty parts reaching one stream behind one another's
// local headers; content types that type the workbook as any XML; an
// element with 100,000 attributes in the workbook, or in a row of the sheet
// written to, which is read when it is first used; a namespace declared on
// each of 80,000 nested elements of the workbook; 100,000 attributes in
// relationships declared UTF-7; entities that bring 30 million elements
// into the workbook.
TEST(WorkbookOpen, CraftedPackagesAreRefusedAtOnceAsDamaged) {
    using Entries = std::vector<std::pair<QString, testsupport::CraftedEntry>>;
    QTemporaryDir dir;
    const auto parts = testsupport::craftedWorkbook();
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml"), workbook = QStringLiteral("xl/workbook.xml");
    // A list and not a map, so that entries keep the order given and more can be appended behind
    // the sound ones.
    const Entries sound(parts.begin(), parts.end());
    Entries shared = sound;
    // Starts as a copy of the sheet's entry, and dataOf then makes its directory record point at
    // the sheet's data, so the file holds one stream under two names.
    testsupport::CraftedEntry second = parts.at(sheet);
    second.dataOf = sheet;
    shared.emplace_back(QStringLiteral("xl/worksheets/sheet2.xml"), second);
    testsupport::CraftedEnd trailing;
    trailing.trailing = QByteArray(1000, 'x');
    QStringList behind;
    for (int n = 0; n < 50; ++n)
        behind << QStringLiteral("xl/media/image%1.xml").arg(n);
    // The names a0 to a99999 are all different, so the element is well formed and can be refused
    // for the number of its attributes only, not for a repeated one.
    QByteArray attributes;
    for (int n = 0; n < 100000; ++n)
        attributes += " a" + QByteArray::number(n) + "=\"\"";
    // A copy of the sound package with one part's content replaced. A name that matches no entry
    // would give back the sound package unchanged, so the name has to be spelled as in
    // craftedWorkbook().
    const auto with = [&](const QString& part, const QByteArray& xml) {
        Entries entries = sound;
        for (auto& [name, entry] : entries)
            if (name == part)
                entry = testsupport::craftedEntry(xml);
        return entries;
    };
    const QByteArray ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The workbook has no entry of its own here and falls under the default for the xml extension,
    // which says no more than that it is XML.
    const QByteArray typedAsXml =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    // The %1 stays in these texts until the loop at the end of the test puts the path in. The
    // whole message is compared, so a change to its wording in the code under test has to be made
    // here too.
    const QString opening = QStringLiteral("工作簿 %1 无法打开：");
    const QString crowded = QStringLiteral("已损坏（第 1 行：一个元素带有超过 256 个属性）");
    // The function returned outlives the argument, often the temporary result of with(), so it
    // keeps its own copy of the entries. The lambdas in the table capture by reference instead,
    // which works because they refer to variables of this test.
    const auto writing = [](const Entries& entries) {
        return [entries](const QString& path) { return testsupport::writeCraftedZip(path, entries); };
    };
    const QByteArray sheets = "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
    // Each element's prefix is declared on the root, below all the others.
    const QByteArray deep = "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel + "\">\n" +
                            QByteArray("<r:e xmlns:a=\"urn:a\">").repeated(80000) +
                            QByteArray("</r:e>").repeated(80000) + sheets + "</workbook>";
    // In UTF-7 the sequence +AD0- stands for an equals sign, so these are attributes only to a
    // reader that follows the declaration. The refusal has to name the encoding, which shows that
    // it comes before the attributes are looked at.
    QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><Relationships";
    for (int n = 0; n < 100000; ++n)
        utf7 += " a" + QByteArray::number(n) + "+AD0-\"\"";
    utf7 += "/>";
    // Each reference brings in 100 elements.
    QByteArray entities = "<!DOCTYPE workbook [<!ENTITY e0 \"t\">";
    // Each entity wraps the one before it in an element, so e1 brings one element and e100 brings
    // 100 nested ones. With 300,000 references that makes 30 million, from less than 2 MB of text.
    // The expected message is about the document type declaration itself, so the entities need not
    // be expanded to be refused.
    for (int n = 1; n <= 100; ++n)
        entities += "<!ENTITY e" + QByteArray::number(n) + " \"<x>&e" + QByteArray::number(n - 1) + ";</x>\">";
    entities += "]><workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel + "\">" +
                QByteArray("&e100;").repeated(300000) + sheets + "</workbook>";
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
        QString message;  // %1: the file
    } cases[] = {
        {"two parts of one stream", [&](const QString& path) { return testsupport::writeCraftedZip(path, shared); },
         opening + QStringLiteral("已损坏（xl/worksheets/sheet1.xml 与 xl/worksheets/sheet2.xml 共用同一段数据）")},
        {"two parts of one stream, bytes after the directory's end",
         [&](const QString& path) { return testsupport::writeCraftedZip(path, shared, trailing); },
         opening + QStringLiteral("已损坏（xl/worksheets/sheet1.xml 与 xl/worksheets/sheet2.xml 共用同一段数据）")},
        {"fifty parts of one stream behind one another's headers",
         [&](const QString& path) {
             return testsupport::writeCraftedZipBehindHeaders(path, sound, behind, testsupport::craftedEntry("<a/>"));
         },
         opening + QStringLiteral("已损坏（xl/media/image0.xml 与 xl/media/image1.xml 共用同一段数据）")},
        {"the workbook typed as any XML",
         [&](const QString& path) {
             return testsupport::writeCraftedZip(path, with(QStringLiteral("[Content_Types].xml"), typedAsXml));
         },
         opening + QStringLiteral("[Content_Types].xml 已损坏（没有标明 xl/workbook.xml 是工作簿）")},
        {"a workbook element with 100,000 attributes",
         [&](const QString& path) {
             return testsupport::writeCraftedZip(
                 path, with(workbook, "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel + "\"" + attributes +
                                          "><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                                          "</workbook>"));
         },
         opening + workbook + u' ' + crowded},
        {"a row with 100,000 attributes",
         [&](const QString& path) {
             // The workbook part is sound here, so open() succeeds and the fault lies in the
             // sheet. The expected message differs accordingly: it names the sheet Data as well as
             // the part.
             return testsupport::writeCraftedZip(
                 path, with(sheet, "<worksheet xmlns=\"" + ns + "\"><sheetData><row r=\"1\"" + attributes +
                                       "><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>"));
         },
         QStringLiteral("工作簿 %1 中的工作表 Data 无法读取：") + sheet + u' ' + crowded},
        {"a namespace declared on each of 80,000 nested elements of the workbook", writing(with(workbook, deep)),
         opening + workbook + QStringLiteral(" 已损坏（第 2 行：同时生效的命名空间声明超过 256 个）")},
        {"100,000 attributes in relationships declared UTF-7", writing(with(QStringLiteral("_rels/.rels"), utf7)),
         opening + QStringLiteral("_rels/.rels 已损坏（第 1 行：声明的编码 UTF-7 不是 UTF-8 或 UTF-16）")},
        {"entities that bring 30 million elements into the workbook", writing(with(workbook, entities)),
         opening + workbook + QStringLiteral(" 已损坏（第 1 行：含有文档类型声明）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("共用.xlsx"));
        ASSERT_TRUE(c.write(path));
        // 512 << 10 is 512 KiB. It keeps the files small, so that the time measured below cannot
        // be put down to reading a large file.
        ASSERT_LT(QFileInfo(path).size(), 512 << 10);
        const QByteArray bytes = fileBytes(path);
        QElapsedTimer clock;
        clock.start();
        QString error;
        // Entered when the crafted part is the sheet, which is read at its first use. A crafted
        // workbook that was opened by mistake would also come in here, and then fail the
        // comparison of the message.
        if (auto book = Workbook::open(path, &error)) {
            Worksheet* ws = book->findSheet(QStringLiteral("Data"));
            ASSERT_NE(ws, nullptr);
            EXPECT_FALSE(ws->setCell(1, 1, QStringLiteral("新")));
            EXPECT_FALSE(book->save(path, &error));
        }
        // The time covers opening and, where it got that far, the write and the save. Five seconds
        // is generous for a refusal and far too short for working through the millions of elements
        // these files can describe.
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(error.toStdString(), c.message.arg(path).toStdString());
        EXPECT_EQ(fileBytes(path), bytes);
        // Hidden files are listed too, so a temporary file under a dotted name would be found. The
        // folder has only ever held this one name, since each case writes over the file of the
        // last.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("共用.xlsx")});
    }
}

TEST(WorkbookSave, FailureLeavesTheExistingFileAsItWas) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing.xlsx"));
    {
        // Large enough that the parts are not all in a read buffer.
        Workbook book = Workbook::create();
        Worksheet& ws = book.sheet(QStringLiteral("旧"));
        // Random identifiers compress badly, so 3,000 of them keep the file large also in its
        // packed form. Repeated text would shrink to almost nothing.
        for (int r = 1; r <= 3000; ++r)
            ws.setCell(r, 1, QUuid::createUuid().toString());
        ASSERT_TRUE(book.save(existing));
    }
    const QByteArray before = fileBytes(existing);

    // Saving an opened workbook whose file went away while it was open (a
    // network share dropped) fails while the parts are copied.
    const QString source = dir.filePath(QStringLiteral("source.xlsx"));
    // The workbook is opened from a copy and saved over existing.xlsx, so losing the source and
    // replacing the target are two different files and the target's bytes can be checked.
    ASSERT_TRUE(QFile::copy(existing, source));
    auto opened = Workbook::open(source);
    ASSERT_TRUE(opened);
    opened->sheet(QStringLiteral("新")).setCell(1, 1, 1);
    {
        // Cut short in place and not deleted: on Unix a deleted file can still be read through a
        // handle opened earlier, and the save might then succeed. The sheet 旧 was never touched,
        // so its data has to come from this file.
        QFile truncate(source);
        ASSERT_TRUE(truncate.open(QIODevice::ReadWrite));
        ASSERT_TRUE(truncate.resize(100));
    }
    QString error;
    EXPECT_FALSE(opened->save(existing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(existing), before);

    // A folder where the file should go, and a folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
    Workbook fresh = Workbook::create();
    const QString folder = dir.filePath(QStringLiteral("folder.xlsx")),
                  nowhere = dir.filePath(QStringLiteral("no/such.xlsx"));
    // Both targets can be recognised before anything is written, and the messages say what is
    // wrong in terms of the path. error is emptied in each round so that the text of the first
    // cannot pass for the second's.
    for (const auto& [target, said] : {std::pair{folder, folder + QStringLiteral(" 是一个文件夹")},
                                       std::pair{nowhere, nowhere + QStringLiteral(" 所在的文件夹不存在")}}) {
        error.clear();
        EXPECT_FALSE(fresh.save(target, &error)) << target.toStdString();
        EXPECT_EQ(error, said);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A folder that stands where the file goes only when the file is put in place.
    {
        // Uses the writer directly, because save() already refuses a folder as target, as checked
        // above. Here the parts are accepted and the obstacle shows only at commit(), which has to
        // fail, leave the folder and explain itself. The file put inside keeps the folder from
        // being empty. The block ends the writer before the folder is listed below.
        platform::ZipWriter out(folder);
        ASSERT_TRUE(QFile(folder + QStringLiteral("/inside")).open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.addBuffer(QStringLiteral("a.txt"), "a"));
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(out.error(), folder + QStringLiteral(" 无法替换：同名的文件夹已存在"));
    }
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/inside")));

    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"existing.xlsx", "source.xlsx"}));
}

// What a spreadsheet shows: LibreOffice converts the export to CSV, as shown.
TEST(WorkbookLibreOffice, ConvertsTheExportAsShown) {
    // LibreOffice is optional on a developer's machine, so without it the test is reported as
    // skipped and not as passed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    Workbook book = Workbook::create();
    Worksheet& ws = book.sheet(QStringLiteral("导出"));
    CellStyle header;
    header.bold = true;
    header.border = true;
    // create() starts with Sheet1, so this sheet is the second one, and the filter options passed
    // to soffice below have to ask for it by that position.
    const QStringList titles = {"编号", "名称", "金额", "备注"};
    for (int c = 0; c < titles.size(); ++c)
        ws.setCell(1, c + 1, titles[c], header);
    ws.setCell(2, 1, QStringLiteral("00012"), numberStyle(QStringLiteral("@")));
    ws.setCell(2, 2, QStringLiteral("翠湖 \"A\" & <B>"));
    ws.setCell(2, 3, 1234.5, numberStyle(QStringLiteral("0.00")));
    // Control characters cannot stand in XML: they travel as _xHHHH_.
    ws.setCell(2, 4, QStringLiteral("响铃\a与\x1f"));
    ws.setCell(3, 1, QStringLiteral("00013"), numberStyle(QStringLiteral("@")));
    ws.setCell(3, 3, 7, numberStyle(QStringLiteral("0.00")));
    // Written without a format, the date still has to show as 2024-12-31 and not as a day count.
    ws.setCell(3, 4, QDate(2024, 12, 31));
    // A3:B3 becomes one cell. B3 was not written, and in the CSV it remains an empty field between
    // 00013 and 7.00, so the columns after it do not move.
    ws.merge(CellRange(3, 1, 3, 2));
    ASSERT_TRUE(book.save(path));

    QProcess p;
    // The profile goes into the test's own folder, so an instance already running under the user's
    // profile, or that user's settings, do not affect the conversion. In the filter options 44 and
    // 34 are the codes of the comma and the double quote.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      // UTF-8, cells as shown, the second sheet
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,2"),
                      QStringLiteral("--outdir"), dir.path(), path});
    // Four minutes, twice what the Python helpers get, since the first start with an empty profile
    // also has to create it.
    ASSERT_TRUE(p.waitForFinished(240000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The output is found by its ending, as its name is up to LibreOffice. Exactly one file has to
    // be there: none means the conversion failed in spite of exit code 0, and several that more
    // than the one sheet was exported.
    const QStringList csvs = QDir(dir.path()).entryList({QStringLiteral("*.csv")});
    ASSERT_EQ(csvs.size(), 1) << p.readAllStandardOutput().toStdString();
    // trimmed() takes off the line break at the end, which would otherwise give split() an empty
    // fourth line.
    const QString csv = QString::fromUtf8(fileBytes(dir.filePath(csvs.first()))).trimmed();
    // Shows the formats at work: 1234.5 appears as 1234.50, 7 as 7.00, and the codes keep their
    // zeros. A field that holds quotes is put in quotes itself and its own are doubled, as CSV
    // requires.
    EXPECT_EQ(csv.split(u'\n'), (QStringList{
                                    "编号,名称,金额,备注",
                                    "00012,\"翠湖 \"\"A\"\" & <B>\",1234.50,响铃\a与\x1f",
                                    "00013,,7.00,2024-12-31",
                                }))
        << csv.toStdString();
}

}  // namespace
