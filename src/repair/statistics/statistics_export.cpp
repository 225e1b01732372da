/*
 * Writes the statistics list to an xlsx workbook and runs the user's side of an export.
 * RunExportHandOff hides the given widgets, asks for a file name and calls a writer with a
 * progress callback. ExportStatisticsTable has the form of such a writer's work: it builds the
 * workbook in memory, lets WriteExportHead fill the rows down to the headings, adds one line per
 * list row and ends in SaveExportWorkbook, which saves and reports. Title, range texts, file stem
 * and success message are parameters, so these helpers are not tied to one table.
 */
#include "repair/statistics/statistics_export.h"

#include <QApplication>
#include <QProgressBar>

#include "app/conversions.h"
#include "app/prompts.h"
#include "app/workbook_path.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/workbook.h"

namespace repair {

using platform::CellRange;
using platform::CellStyle;

namespace {

constexpr int kFirstLineRow = 5;  // row 4 holds the header

// List columns of dates, amounts and scores.
bool IsDateColumn(int column) { return column == 8 || column == 13 || column == 15 || column == 16 || column == 17; }
// The four amount columns match line.numbers[0] to line.numbers[3] in WriteLine; moving the range
// means changing the offset 21 there too.
bool IsAmountColumn(int column) { return column >= 21 && column <= 24; }
bool IsScoreColumn(int column) { return column >= 25; }

// An invalid date becomes an empty text, so that end of the range stays blank in the date line.
QString RangeDay(const QDate& day) { return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// The cell styles of one line: plain, and per kind of column.
struct LineStyles {
    CellStyle plain, index, date, amount, score;

    // The other styles are copies of plain or of index, so the fill has to be set before the first
    // copy for the whole total line to be coloured.
    explicit LineStyles(bool filled) {
        plain.fontName = kExportFont;
        plain.fontSize = 9;
        plain.border = true;
        if (filled)
            plain.fill = kExportFill;
        index = plain;
        index.align = Qt::AlignHCenter;
        date = index;
        date.numberFormat = QStringLiteral("yyyy-mm-dd");
        amount = plain;
        amount.numberFormat = QStringLiteral("#0.00");
        amount.align = Qt::AlignRight;
        score = plain;
        score.align = Qt::AlignRight;
    }
};

// Writes one list row. Position 1 lands in sheet row 5, position 3 in row 7. List columns count
// from 0 and sheet columns from 1, so list column 8 goes to sheet column 9; list column 0 is
// replaced by the position number.
void WriteLine(platform::Worksheet& sheet, int columns, int position, const StatisticsRow& line,
               const LineStyles& styles) {
    const int row = kFirstLineRow + position - 1;
    sheet.setCell(row, 1, position, styles.index);
    for (int column = 1; column < columns; ++column) {
        const QString text = StatisticsCellText(line, column);
        const int sheetColumn = column + 1;
        if (IsDateColumn(column)) {
            // A text that is no date goes in as it stands, under the date format all the same.
            const auto day = app::RecognizeDate(text);
            sheet.setCell(row, sheetColumn, day ? QVariant(*day) : QVariant(text), styles.date);
        } else if (text.isEmpty()) {
            // Tested before the amounts, so that a blank amount stays an empty cell and does not
            // turn into 0.00.
            sheet.setCell(row, sheetColumn, QVariant(), styles.plain);
        } else if (IsAmountColumn(column)) {
            // Taken from the row's number, not from its displayed text: column 21 reads
            // numbers[0], column 24 numbers[3].
            sheet.setCell(row, sheetColumn, app::FixedValue(line.numbers[column - 21], 2), styles.amount);
        } else if (IsScoreColumn(column)) {
            sheet.setCell(row, sheetColumn, text, styles.score);
        } else {
            sheet.setCell(row, sheetColumn, text, styles.plain);
        }
    }
}

}  // namespace

// The last entry of `rows` has to be the total, because it is the one that gets the filled style.
// The grid supplies only the headings, column widths and column count; the cell texts come from
// `rows`.
bool ExportStatisticsTable(const QList<StatisticsRow>& rows, const platform::FlexGrid& grid, const QDate& from,
                           const QDate& to, const QString& chosen, const std::function<void(int)>& progress) {
    platform::Workbook book = platform::Workbook::create();
    platform::Worksheet& sheet = book.sheet(QStringLiteral("Sheet1"));
    const int columns = grid.cols();

    WriteExportHead(sheet, grid, QStringLiteral("维修情况统计表"), RangeDay(from), RangeDay(to));

    const LineStyles line(false), totals(true);
    for (int position = 1; position <= int(rows.size()); ++position) {
        // An empty std::function would throw when called, so a caller may pass none.
        if (progress)
            progress(position);
        WriteLine(sheet, columns, position, rows[position - 1], position == int(rows.size()) ? totals : line);
    }

    return SaveExportWorkbook(book, chosen, QStringLiteral("维修情况统计表导出成功！"));
}

// Fills row 1 with the title, row 3 with the date range and row 4 with the headings; row 2 only
// gets the small font. Data lines must start below, as kFirstLineRow does.
void WriteExportHead(platform::Worksheet& sheet, const platform::FlexGrid& grid, const QString& title,
                     const QString& from, const QString& to) {
    const int columns = grid.cols();
    CellStyle heading;
    heading.fontName = kExportFont;
    heading.bold = true;
    heading.align = Qt::AlignHCenter;
    sheet.merge(CellRange(1, 1, 1, columns));
    sheet.setStyle(CellRange(1, 1, 1, columns), heading);
    sheet.setCell(1, 1, title);

    CellStyle small;
    small.fontName = kExportFont;
    small.fontSize = 9;
    sheet.setStyle(CellRange(2, 1, 3, columns), small);
    sheet.merge(CellRange(3, 1, 3, 7));
    // Changes the alignment alone and keeps the font just set for rows 2 and 3.
    sheet.updateStyle(CellRange(3, 1, 3, 7), [](CellStyle& s) { s.align = Qt::AlignLeft; });
    sheet.setCell(3, 1, QStringLiteral(" 报修日期范围 : ") + from + QStringLiteral(" 至 ") + to);

    CellStyle header = small;
    header.border = true;
    header.fill = kExportFill;
    header.align = Qt::AlignHCenter;
    for (int column = 0; column < columns; ++column) {
        // Scales the grid's width to the sheet's unit: 1100 becomes 10.
        sheet.setColumnWidth(column + 1, grid.colWidth(column) / 110.0);
        sheet.setCell(4, column + 1, grid.textMatrix(0, column), header);
    }
}

// `write` runs before this returns, and the widgets come back after a cancelled dialog as well as
// after an export. `steps` should be the highest position the writer reports, so that the bar can
// fill.
void RunExportHandOff(QWidget* parent, const QList<QWidget*>& busy, const QString& stem, QProgressBar* bar, int steps,
                      const ExportWriter& write) {
    // Hidden so that neither a second export nor 退出 starts meanwhile.
    for (QWidget* w : busy)
        w->hide();
    const QString chosen = platform::FileDialog::getExportFileName(
        parent, stem + platform::Clock::today().toString(QStringLiteral("yyyyMMdd")),
        QStringLiteral("电子表 (*.xlsx)"));
    if (chosen.isEmpty()) {
        app::Inform(QStringLiteral("您取消了导出操作！"));
    } else {
        bar->setRange(0, steps);
        bar->setValue(0);
        bar->show();
        // Lets the bar appear before the writer keeps the event loop waiting.
        QApplication::processEvents();
        write(chosen, [bar](int position) { bar->setValue(position); });
        bar->hide();
    }
    for (QWidget* w : busy)
        w->show();
}

// The file goes to the path that StatisticsWorkbookPath makes of the chosen name. A save error is
// wrapped as a DbError with code -1 to fit ShowErrorJoined, and `done` is shown only after a
// successful save.
bool SaveExportWorkbook(platform::Workbook& book, const QString& chosen, const QString& done) {
    QString error;
    if (!book.save(app::StatisticsWorkbookPath(chosen), &error)) {
        app::ShowErrorJoined(db::DbError{QStringLiteral("-1"), error});
        return false;
    }
    app::Inform(done);
    return true;
}

}  // namespace repair
