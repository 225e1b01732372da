/*
 * Copies the count table into a new workbook, with a heading above it and the conditions below,
 * and saves it under the chosen name. Table row r goes to sheet row r + 4 and table column c to
 * sheet column c + 1. The last table row has to be the total, because its place is worked out from
 * the row count and given the fill.
 */
#include "repair/statistics/count_export.h"

#include "app/conversions.h"
#include "platform/flex_grid.h"
#include "platform/workbook.h"
#include "repair/statistics/statistics_export.h"

namespace repair {

using platform::CellRange;
using platform::CellStyle;

namespace {

QString DayText(const QString& typed) {
    // Text that is not recognised as a date is passed on as typed.
    const auto day = app::RecognizeDate(typed);
    return day ? day->toString(QStringLiteral("yyyy-MM-dd")) : typed;
}

// A location entry is "code name"; an entry without a blank is its own name.
QString PartName(const QString& entry) {
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.mid(blank + 1);
}

QVariant CellValue(const QString& text) {
    bool number = false;
    // A whole number becomes a number cell: "12" is stored as 12, while "1.5" fails the conversion
    // and stays text.
    const qlonglong count = text.toLongLong(&number);
    return number ? QVariant(count) : QVariant(text);
}

}  // namespace

bool ExportCountTable(const platform::FlexGrid& grid, const CountExportConditions& conditions, const QString& chosen,
                      const std::function<void(int)>& progress) {
    platform::Workbook book = platform::Workbook::create();
    platform::Worksheet& sheet = book.sheet(QStringLiteral("Sheet1"));
    const int rows = grid.rows();
    const int columns = grid.cols();
    // With 6 table rows, rows 1 to 5 go to sheet rows 5 to 9, and the total, table row 5, is at 6
    // + 3 = 9.
    const int totalRow = rows + 3;

    WriteExportHead(sheet, grid, QStringLiteral("维修统计数据表"), DayText(conditions.from), DayText(conditions.to));

    CellStyle small;
    small.fontName = kExportFont;
    small.fontSize = 9;
    CellStyle left = small;
    left.align = Qt::AlignLeft;
    CellStyle body = small;
    body.border = true;
    CellStyle filled = body;
    filled.fill = kExportFill;
    for (int r = 1; r < rows; ++r) {
        if (progress)
            progress(r);
        const int row = r + 4;
        const CellStyle& plain = row == totalRow ? filled : body;
        CellStyle number = plain;
        number.align = Qt::AlignHCenter;
        sheet.setCell(row, 1, r, number);
        sheet.setCell(row, 2, grid.textMatrix(r, 1), plain);
        for (int column = 2; column < columns; ++column) {
            const QString text = grid.textMatrix(r, column);
            // An empty text is written as an empty value rather than skipped, so the cell still
            // gets its border or fill.
            sheet.setCell(row, column + 1, text.isEmpty() ? QVariant() : CellValue(text), plain);
        }
    }

    QStringList parts;
    for (const QString& entry : conditions.parts)
        parts << PartName(entry);
    const QString listed[] = {
        QStringLiteral(" 报修来源: 业户报修、内部报修、微信报修"),
        QStringLiteral(" 报修部位: ") + parts.join(QStringLiteral("、")),
        QStringLiteral(" 报修方式: ") + conditions.manners.join(QStringLiteral("、")),
        QStringLiteral(" 预约时段: ") + conditions.timeSlots.join(QStringLiteral("、")),
    };
    // Leaves one row free under the total: with the total on row 9 the four lists take rows 11 to
    // 14 and the six texts 15 to 20.
    int row = totalRow + 2;
    for (const QString& line : listed) {
        sheet.merge(CellRange(row, 1, row, columns));
        sheet.setStyle(CellRange(row, 1, row, columns), left);
        sheet.setCell(row++, 1, line);
    }
    const QString labels[kTextMeasures] = {QStringLiteral("维修人"),   QStringLiteral("报修人"),
                                           QStringLiteral("派工人"),   QStringLiteral("接待人"),
                                           QStringLiteral("报修地址"), QStringLiteral("报修内容")};
    for (int i = 0; i < kTextMeasures; ++i)
        sheet.setCell(row++, 1, QStringLiteral(" ") + labels[i] + QStringLiteral(": ") + conditions.texts[i], small);

    return SaveExportWorkbook(book, chosen, QStringLiteral("维修统计数据表导出成功！"));
}

}  // namespace repair
