// frm设备巡检记录查看: the full list as an inspection report workbook, the
// abnormal list through the export dialog.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/export_dialog.h"
#include "app/prompts.h"
#include "equipment/monitoring/inspection_rules.h"
#include "equipment/monitoring/inspection_window.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/wait_cursor.h"
#include "platform/workbook.h"

namespace equipment {

using platform::CellRange;
using platform::CellStyle;

namespace {

// Used for the suggested file name, the heading in the sheet and the texts of the export dialog.
const QString kReportTitle = QStringLiteral("设备巡检记录");
const QString kReportFont = QStringLiteral("微软雅黑");
// Grid row r lands in sheet row r + 4: the header, row 0, in row 4 and the first record in row 5.
constexpr int kHeaderRow = 4;

QString Day(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// Exports whichever list Check1_Click has left showing: the abnormal one through the dialog, the
// full one as a workbook of its own.
void frm设备巡检记录查看::Command1_Click() {
    if (MSFlexGrid1->isHidden()) {
        ExportAbnormalList();
        return;
    }
    // Row 0 is the header, so a single row means there are no records to export.
    if (MSFlexGrid1->rows() <= 1)
        return;
    // Replacing an existing file asks nothing, as the report always did.
    const QString chosen = platform::FileDialog::getExportFileName(
        this, kReportTitle + QLatin1Char('_') + platform::Clock::today().toString(QStringLiteral("yyyyMMdd")),
        QStringLiteral("电子表 (*.xlsx)"), false);
    if (chosen.isEmpty()) {
        app::Inform(QStringLiteral("您取消了导出操作！"));
        Command1->show();
        Command2->show();
        return;
    }
    const platform::WaitCursor wait;
    // Lets the window repaint where the file dialog stood before the export keeps the event loop
    // waiting.
    QApplication::processEvents();
    ExportInspectionsToExcel(chosen);
}

// Lays the sheet out as title in row 1, dates in row 3, headers in row 4 and records from row 5.
// Styles are built up by copying `small`, so a change of font there reaches every cell but the
// title.
void frm设备巡检记录查看::ExportInspectionsToExcel(const QString& chosen) {
    const platform::FlexGrid& grid = *MSFlexGrid1;
    // Leaves out the last two columns, the order number and the data type: of 15 columns 13 are
    // written.
    const int columns = grid.cols() - 2;
    const int rows = grid.rows();
    platform::Workbook book = platform::Workbook::create();
    platform::Worksheet& sheet = book.sheet(QStringLiteral("Sheet1"));

    CellStyle small;
    small.fontName = kReportFont;
    small.fontSize = 9;
    // Reaches past the last record: 10 records make 11 grid rows, the last record stands in row 14
    // and the style runs to row 15.
    sheet.setStyle(CellRange(2, 1, rows + 4, columns), small);

    CellStyle title;
    title.fontName = kReportFont;
    title.bold = true;
    title.align = Qt::AlignHCenter;
    sheet.merge(CellRange(1, 1, 1, columns));
    sheet.setStyle(CellRange(1, 1, 1, columns), title);
    sheet.setCell(1, 1, kReportTitle);

    // The period of the rows listed, whatever the pickers show now.
    CellStyle left = small;
    left.align = Qt::AlignLeft;
    sheet.merge(CellRange(3, 1, 3, 3));
    sheet.setStyle(CellRange(3, 1, 3, 3), left);
    sheet.setCell(3, 1, QStringLiteral("    统计日期: ") + Day(listedFrom_) + QStringLiteral(" 至 ") + Day(listedTo_));
    CellStyle right = small;
    right.align = Qt::AlignRight;
    sheet.setCell(3, columns, QStringLiteral("打印日期: ") + Day(platform::Clock::today()) + QStringLiteral("    "),
                  right);

    CellStyle header = small;
    header.align = Qt::AlignHCenter;
    header.fill = QColor(192, 192, 255);
    header.border = true;
    for (int c = 0; c < columns; ++c) {
        // Scales the grid's width to the sheet's, so that 1100 becomes 10; sheet columns count
        // from 1, grid columns from 0.
        sheet.setColumnWidth(c + 1, grid.colWidth(c) / 110.0);
        sheet.setCell(kHeaderRow, c + 1, grid.textMatrix(0, c), header);
    }

    CellStyle cell = small;
    cell.border = true;
    CellStyle time = cell;
    time.numberFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");
    time.align = Qt::AlignHCenter;
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString text = grid.textMatrix(r, c);
            if (c == kTimeCol) {
                // The spreadsheet makes a date of the listed time.
                const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                // A text that does not parse, such as the empty one TimeText gives for an
                // unreadable time, is written as it stands.
                sheet.setCell(r + kHeaderRow, c + 1, at.isValid() ? QVariant(at) : QVariant(text), time);
            } else {
                sheet.setCell(r + kHeaderRow, c + 1, text, cell);
            }
        }
    }

    QString error;
    // The workbook goes to the path InspectionWorkbookPath makes of the chosen name. A failed save
    // yields only a text, so -1 stands in as the error number.
    if (!book.save(InspectionWorkbookPath(chosen), &error)) {
        app::ShowErrorCode(db::DbError{QStringLiteral("-1"), error});
        return;
    }
    app::Inform(QStringLiteral("设备巡检记录表导出成功!"));
}

// Prepares the shared export dialog: row 0 of its grid takes the headers, row 1 a "√" for each
// column marked for export, with the list's widths and alignments.
void frm设备巡检记录查看::ExportAbnormalList() {
    app::frmToExcel* dialog = app::frmToExcel::defaultInstance();
    const platform::FlexGrid& grid = *MSFlexGrid2;
    dialog->Grid1->setCols(grid.cols());
    // 报修单编号 and 完成情况 are offered unmarked, without headers.
    for (int c = 0; c < grid.cols() - 2; ++c) {
        dialog->Grid1->setTextMatrix(0, c, grid.textMatrix(0, c));
        dialog->Grid1->setFixedAlignment(c, grid.fixedAlignment(c));
        dialog->Grid1->setTextMatrix(1, c, QStringLiteral("√"));
        dialog->Grid1->setColWidth(c, grid.colWidth(c));
    }
    // The dialog is given the list itself rather than a copy, and everything is set before exec(),
    // which returns only when the dialog closes.
    dialog->Grid = MSFlexGrid2;
    dialog->Text1[1]->setText(kReportTitle);
    dialog->Text1[2]->setText(kReportTitle);
    dialog->Tag = QStringLiteral("统计年份：") + platform::Clock::today().toString(QStringLiteral("yyyyMM"));
    dialog->exec();
}

}  // namespace equipment
