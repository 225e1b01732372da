// 设备巡检记录查看's export: the full list as a report workbook read back
// with openpyxl, the save dialog, and the abnormal list handed to the export
// dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "app/export_dialog.h"
#include "inspection_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

using equipment_test::ViewerTest;
using testsupport::click;

// What openpyxl reads of the report: merges, texts, looks and the time column.
// A carriage return is stored escaped, as the spreadsheet reads it back.
QJsonObject ReadReport(const QString& path) {
    // Runs a short Python script on the workbook and returns its findings as JSON. The path
    // travels as a separate argument, so blanks or Chinese characters in it need no quoting.
    // Borders are scanned one row past the last used one, to show where the frame stops, and times
    // skip rows whose first cell is empty.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"py(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = {
    "merged": sorted(str(r) for r in ws.merged_cells.ranges),
    "a1": ws["A1"].value, "a1bold": ws["A1"].font.b, "a3": ws["A3"].value, "m3": ws["M3"].value,
    "header": [ws.cell(4, c).value for c in range(1, 14)],
    "fill": ws["E4"].fill.fgColor.rgb[-6:], "font": [ws["E6"].font.name, ws["E6"].font.sz],
    "bordered": [r for r in range(1, ws.max_row + 2)
                 if all(ws.cell(r, c).border.left.style == "thin" and ws.cell(r, c).border.bottom.style == "thin"
                        for c in range(1, 14))],
    "widths": [round(ws.column_dimensions[openpyxl.utils.get_column_letter(c)].width, 2) for c in (1, 2, 10)],
    "times": [[str(ws.cell(r, 10).value), ws.cell(r, 10).number_format] for r in range(5, ws.max_row + 1)
              if ws.cell(r, 1).value is not None],
    "b5": ws["B5"].value.replace("_x000D_", "\r"), "n5": ws["N5"].value, "rows": ws.max_row,
}
print(json.dumps(out, ensure_ascii=False))
)py"),
                                                 path});
    // waitForFinished is also false when Python cannot start. A script error, such as a missing
    // workbook, gives a nonzero exit code and its traceback becomes the failure text. The empty
    // object returned makes the later comparisons fail without a crash.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonArray Texts(const QStringList& texts) { return QJsonArray::fromStringList(texts); }

class InspectionExport : public ViewerTest {
protected:
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(InspectionExport, TheFullListBecomesTheReportOfTheListedPeriod) {
    openViewer();
    query();
    // Pickers changed after the query: the report prints what is listed.
    click(w, "Command4");
    setPeriod(QDate(2026, 1, 1), QDate(2026, 1, 2));
    // Leaves the query without running it, so the list still covers 2026-03-17 to 2026-03-18 while
    // the pickers stand in January.
    click(w, "Command9");
    // Only the last suffix is exchanged: 巡检.v1.xls is written as 巡检.v1.xlsx. Cutting at the first
    // dot would lose the "v1".
    const QString chosen = QDir(work.path()).filePath(QStringLiteral("巡检.v1.xls"));
    dialogs.expectSave(chosen);
    messages.expect("设备巡检记录表导出成功!");
    click(w, "Command1");
    ASSERT_TRUE(messages.done());
    // ASSERT, since the next lines index the first dialog.
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    EXPECT_TRUE(dialogs.fileDialogs().at(0).dir.endsWith("设备巡检记录_20260318"));
    EXPECT_TRUE(dialogs.fileDialogs().at(0).filter.contains("*.xlsx"));

    const QJsonObject report = ReadReport(QDir(work.path()).filePath(QStringLiteral("巡检.v1.xlsx")));
    // The title spans all 13 printed columns, A to M; the period takes the first three cells of
    // row 3.
    EXPECT_EQ(report["merged"].toArray(), Texts({"A1:M1", "A3:C3"}));
    EXPECT_EQ(report["a1"].toString(), "设备巡检记录");
    EXPECT_TRUE(report["a1bold"].toBool());
    EXPECT_EQ(report["a3"].toString(), "    统计日期: 2026-03-17 至 2026-03-18");
    EXPECT_EQ(report["m3"].toString(), "打印日期: 2026-03-18    ");
    EXPECT_EQ(report["header"].toArray(),
              Texts({"序号", "设备名称", "安放地点", "设备类别", "巡检序号", "监控项目", "标准值", "巡检值", "巡检人",
                     "巡检时间", "结论", "标准值说明", "操作"}));
    // The script keeps the last six hex digits, so the alpha part of the colour plays no role.
    EXPECT_EQ(report["fill"].toString(), "C0C0FF");
    EXPECT_EQ(report["font"].toArray(), (QJsonArray{"微软雅黑", 9}));
    // Row 4 is the header and rows 5 to 9 are the five records. A frame running on into row 10
    // would show up here.
    EXPECT_EQ(report["bordered"].toArray(), (QJsonArray{4, 5, 6, 7, 8, 9}));
    // Stored as the spreadsheet keeps widths: the characters and a little padding.
    const int listCols[] = {0, 1, 9};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(report["widths"].toArray().at(i).toDouble(), full()->colWidth(listCols[i]) / 110.0, 0.75) << i;
    // The number format is checked along with the value, so the time has to keep its seconds and
    // its display form.
    EXPECT_EQ(report["times"].toArray().at(0).toArray(), (QJsonArray{"2026-03-18 09:00:00", "yyyy-mm-dd hh:mm:ss"}));
    EXPECT_EQ(report["times"].toArray().size(), 5);
    // The line break inside the device name must survive as both carriage return and line feed.
    EXPECT_EQ(report["b5"].toString(), "P2\r\n风机");
    EXPECT_TRUE(report["n5"].isNull());  // the hidden columns stay out
}

TEST_F(InspectionExport, CancellingSaysSoAndAHeaderOnlyListDoesNothing) {
    openViewer();
    click(w, "Command1");  // nothing listed yet: no dialog, no box
    EXPECT_TRUE(dialogs.fileDialogs().isEmpty());
    query();
    // Command2 is hidden until an export is tried; after the cancelled one it is visible but
    // disabled.
    EXPECT_FALSE(button(w, "Command2")->isVisible());
    // An empty file name plays the user closing the save dialog without a choice.
    dialogs.expectSave(QString());
    messages.expect("您取消了导出操作！");
    click(w, "Command1");
    ASSERT_TRUE(messages.done());
    EXPECT_TRUE(button(w, "Command2")->isVisible());
    EXPECT_FALSE(button(w, "Command2")->isEnabled());
    EXPECT_TRUE(QDir(work.path()).entryList({"*.xlsx"}).isEmpty());
}

TEST_F(InspectionExport, TheAbnormalListGoesToTheExportDialogWithItsLastTwoColumnsUnmarked) {
    openViewer();
    query();
    click(w, "Check1");
    QStringList headers, marks;
    QString tag, title, sheet;
    QPointer<app::frmToExcel> shownDialog;
    // The click on Command1 does not return while the modal dialog is open, so the inspection is
    // queued beforehand and runs in the dialog's own event loop. The captured locals outlive it,
    // because the click ends only after the dialog closes.
    QTimer::singleShot(0, [&] {
        app::frmToExcel* d = app::frmToExcel::defaultInstance();
        shownDialog = d;
        EXPECT_TRUE(d->isModal());
        // Each column of Grid1 describes one column of the list: row 0 holds its header, row 1 its
        // export mark.
        for (int c = 0; c < d->Grid1->cols(); ++c) {
            headers << d->Grid1->textMatrix(0, c);
            marks << d->Grid1->textMatrix(1, c);
        }
        tag = d->Tag;
        title = d->Text1[1]->text();
        sheet = d->Text1[2]->text();
        EXPECT_EQ(d->Grid.data(), abnormal());
        // Closes the dialog so that the click can return; without this the test would hang.
        d->reject();
    });
    click(w, "Command1");
    // Also catches a dialog that never opened, as the headers would then still be empty.
    EXPECT_EQ(headers.size(), 15);
    EXPECT_EQ(headers.mid(12), QStringList({"操作", "", ""}));
    // Starts at column 11: 标准值说明 and 操作 are marked, while columns 13 and 14, which have no header
    // text, are not.
    EXPECT_EQ(marks.mid(11), QStringList({"√", "√", "", ""}));
    EXPECT_EQ(tag, "统计年份：202603");
    EXPECT_EQ(title, "设备巡检记录");
    EXPECT_EQ(sheet, "设备巡检记录");
}

}  // namespace
