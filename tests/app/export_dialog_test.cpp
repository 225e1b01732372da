/*
 * Runs the export dialog against a small source grid and reads the written .xlsx back as JSON to
 * check it. The fixture fills the grid, openDialog hands it to the dialog through Config, and the
 * tests adjust text boxes and column choices before Command2 exports. Three heading rows come
 * first in the sheet, then one or two header rows, then the data, which so starts at row 5 or 6.
 * Failing exports must show a message and leave an existing file unchanged. The last tests cover
 * the file chooser and its starting folder.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/export_dialog.h"
#include "platform/app_paths.h"
#include "platform/file_dialog.h"
#include "support/crafted_zip.h"
#include "support/fixed_clock.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_messages.h"
#include "support/window_test.h"
#include "support/xlsx_reader.h"

namespace {

using app::frmToExcel;
using platform::FlexGrid;
using testsupport::ScriptedMessages;

TEST(RangeNom, NamesCellsUpToColumnEZ) {
    // Columns count from 0 and rows from 1. Column 26 starts the two-letter names at AA, 51 is AZ
    // as 26 + 25, and 155 is EZ as 5 * 26 + 25. Columns outside 0 to 155 give an empty name.
    struct Case {
        int column, row;
        const char* name;
    } cases[] = {{0, 4, "A4"},   {25, 1, "Z1"},   {26, 1, "AA1"}, {27, 10, "AB10"}, {51, 2, "AZ2"},
                 {52, 3, "BA3"}, {155, 5, "EZ5"}, {156, 1, ""},   {-1, 1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(frmToExcel::RangeNom(c.column, c.row), c.name) << c.column;
}

TEST(HeaderMerge, RepeatedFirstRowsMergeAcrossAndEqualRowsMergeDown) {
    struct Case {
        // MergeTwoHeaderRows also blanks the cells a merge covers; the After lists hold what is
        // left in each row.
        QStringList first, second, firstAfter, secondAfter;
        // Counted from 1 as first row, first column, last row, last column: {1, 2, 1, 3} joins
        // columns 2 and 3 of row 1.
        QList<app::HeaderMerge> merges;
    } cases[] = {
        // 编号 spans both rows; 金额 spans two columns over 材料/人工.
        {{"编号", "金额", "金额"},
         {"编号", "材料", "人工"},
         {"编号", "金额", ""},
         {"", "材料", "人工"},
         {{1, 1, 2, 1}, {1, 2, 1, 3}}},
        // A run ending in a column whose second row is empty would need a second,
        // overlapping merge: that one is left out.
        {{"费用", "费用", "备注"},
         {"材料", "", "备注"},
         {"费用", "", "备注"},
         {"材料", "", ""},
         {{1, 1, 1, 2}, {1, 3, 2, 3}}},
        // Two empty header cells count as equal.
        {{"", ""}, {"", "x"}, {"", ""}, {"", "x"}, {{1, 1, 1, 2}}},
    };
    for (Case& c : cases) {
        QStringList first = c.first, second = c.second;
        EXPECT_EQ(app::MergeTwoHeaderRows(first, second), c.merges) << c.first.join(',').toStdString();
        EXPECT_EQ(first, c.firstAfter);
        EXPECT_EQ(second, c.secondAfter);
    }
}

class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override {
        source.setCols(4);
        source.setFixedCols(0);
        source.setFixedRows(1);
        // Cuts the grid to its header, so the items added below become rows 1 and 2. Tabs separate
        // their cells.
        source.setRows(1);
        const char* headers[] = {"编号", "报修内容", "金额", ""};
        for (int c = 0; c < 4; ++c)
            source.setTextMatrix(0, c, QString::fromUtf8(headers[c]));
        source.addItem("00012\t水管漏水 \"急\"\t1234.5\thidden");
        source.addItem("00013\t灯不亮\t8\tx");
        source.setColAlignment(0, FlexGrid::CellAlign::Left);
        source.setColAlignment(1, FlexGrid::CellAlign::Left);
        // The one right-aligned column is also the one whose texts the tests expect as numbers;
        // the left-aligned ones must stay text, as 00012 shows.
        source.setColAlignment(2, FlexGrid::CellAlign::Right);
        source.setColWidth(0, 1500);
        source.setColWidth(1, 3000);
        source.setColWidth(2, 1200);
        file = dir.filePath("导出.xlsx");
    }
    // Gives the heading and the sheet name the same text. Text1[0] is the file, Text1[1] the
    // heading and Text1[2] the sheet name. Check1 would open the result after the export, so it is
    // switched off here, and the test of that box turns it on again.
    frmToExcel* openDialog(const QString& sheet = "报修统计") {
        frmToExcel* d = frmToExcel::defaultInstance();
        d->Config(&source, sheet, sheet);
        d->Text1[0]->setText(file);
        d->Check1->setChecked(false);
        return d;
    }
    // The reader keys cells as sheet!reference. A missing cell yields an empty object, whose
    // fields read as an empty text or 0.
    QJsonObject cell(const QJsonObject& book, const QString& ref) { return book["cells"].toObject()[ref].toObject(); }

    FlexGrid source;
    QTemporaryDir dir;
    QString file;
    // Fixes the day that the third heading row prints, 2026年12月14日.
    testsupport::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0))};
};

TEST_F(ExportDialog, ChooserTakesHeadersAndHidesColumnsWithoutOne) {
    frmToExcel* d = openDialog();
    // The chooser has a column for each source column, with the header in row 0 and the mark √ for
    // a chosen one in row 1. The column without a header stays, at width 0 and unmarked, so column
    // numbers match the source.
    EXPECT_EQ(d->Grid1->cols(), 4);
    EXPECT_EQ(d->Grid1->textMatrix(0, 1), "报修内容");
    EXPECT_EQ(d->Grid1->textMatrix(1, 1), "√");
    EXPECT_EQ(d->Grid1->colWidth(3), 0);
    EXPECT_EQ(d->Grid1->textMatrix(1, 3), "");
    EXPECT_EQ(d->Text1[1]->text(), "报修统计");
    EXPECT_EQ(d->Text1[2]->text(), "报修统计");
    // Double-click un-chooses, a click chooses again.
    d->show();
    testsupport::doubleClickCell(d->Grid1, 1, 1);
    EXPECT_EQ(d->Grid1->textMatrix(1, 1), "");
    testsupport::clickCell(d->Grid1, 1, 1);
    EXPECT_EQ(d->Grid1->textMatrix(1, 1), "√");
    delete d;
}

TEST_F(ExportDialog, WritesHeadingHeaderAndRowsWithTheirFormats) {
    frmToExcel* d = openDialog();
    d->Tag = "统计年份：202612";
    // The dialog may delete itself on closing; the guarded pointer then turns null instead of
    // dangling.
    QPointer<frmToExcel> guard(d);
    ScriptedMessages boxes;
    d->findChild<QPushButton*>("Command2")->click();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());  // closes itself after a success

    const QJsonObject book = testsupport::readXlsx(file);
    ASSERT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
    // A new workbook begins with Sheet1, and the export adds its own sheet behind it.
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray({"Sheet1", "报修统计"}));
    const QString s = "报修统计!";
    EXPECT_EQ(cell(book, s + "A1")["v"].toString(), "报修统计");
    EXPECT_EQ(cell(book, s + "A1")["size"].toDouble(), 18);
    EXPECT_EQ(cell(book, s + "A2")["v"].toString(), "统计年份：202612");
    EXPECT_EQ(cell(book, s + "A2")["size"].toDouble(), 12);
    EXPECT_EQ(cell(book, s + "A3")["v"].toString(), "打印日期：2026年12月14日");
    EXPECT_EQ(cell(book, s + "A3")["h"].toString(), "right");
    EXPECT_EQ(book["merges"].toObject()["报修统计"].toArray(), QJsonArray({"A1:C1", "A2:C2", "A3:C3"}));

    EXPECT_EQ(cell(book, s + "A4")["v"].toString(), "编号");
    EXPECT_EQ(cell(book, s + "A4")["h"].toString(), "center");
    // The heading rows and the first table row are spread over their height.
    for (const char* ref : {"A1", "A2", "A3", "A4", "C4"})
        EXPECT_EQ(cell(book, s + ref)["vt"].toString(), "distributed") << ref;
    EXPECT_TRUE(cell(book, s + "A5")["vt"].isNull());
    EXPECT_EQ(cell(book, s + "A5")["v"].toString(), "00012");  // text columns keep leading zeros
    // @ is the spreadsheet's text format; without it 00012 could turn into the number 12 when the
    // cell is edited.
    EXPECT_EQ(cell(book, s + "A5")["fmt"].toString(), "@");
    EXPECT_EQ(cell(book, s + "B5")["v"].toString(), "水管漏水 \"急\"");
    EXPECT_EQ(cell(book, s + "C5")["v"].toDouble(), 1234.5);  // amounts become numbers
    // The trailing blank belongs to the format: an underscore leaves a gap as wide as the
    // character after it.
    EXPECT_EQ(cell(book, s + "C5")["fmt"].toString(), "0.00_ ");
    EXPECT_EQ(cell(book, s + "C6")["v"].toDouble(), 8);
    for (const char* ref : {"A4", "C4", "A6", "C6"}) {
        EXPECT_TRUE(cell(book, s + ref)["border"].toBool()) << ref;
        EXPECT_EQ(cell(book, s + ref)["size"].toDouble(), 10.5) << ref;
    }
    EXPECT_FALSE(book["cells"].toObject().contains(s + "D5"));  // the column without header
    // 1500 twips → width 15, which the file stores with the cell padding (+0.71).
    EXPECT_NEAR(book["widths"].toObject()[s.chopped(1) + "!A"].toDouble(), 15.71, 0.01);
    EXPECT_NEAR(book["widths"].toObject()[s.chopped(1) + "!B"].toDouble(), 30.71, 0.01);
}

TEST_F(ExportDialog, TwoHeaderRowsAreMergedWithoutOverlaps) {
    // Row 2 goes, and row 1 is overwritten below to serve as the second header row. The item added
    // later is therefore the sole data row, in sheet row 6 after three headings and two headers.
    source.setRows(2);
    source.setFixedRows(2);
    const char* second[] = {"编号", "材料", "人工", ""};
    // The fourth column gets a header this time, so it is exported and the headings reach column
    // D.
    for (int c = 0; c < 4; ++c)
        source.setTextMatrix(0, c, c == 0 ? "编号" : "金额");
    for (int c = 0; c < 4; ++c)
        source.setTextMatrix(1, c, QString::fromUtf8(second[c]));
    source.addItem("00012\t10\t20\t");
    source.setColAlignment(1, FlexGrid::CellAlign::Right);
    frmToExcel* d = openDialog();
    // The chooser has one header row, so differing texts are joined as first(second), while the
    // equal pair 编号 appears once.
    EXPECT_EQ(d->Grid1->textMatrix(0, 1), "金额(材料)");
    EXPECT_EQ(d->Grid1->textMatrix(0, 0), "编号");
    ScriptedMessages boxes;
    d->findChild<QPushButton*>("Command2")->click();

    const QJsonObject book = testsupport::readXlsx(file);
    ASSERT_FALSE(book.contains("error"));
    // 编号 over rows 4-5; 金额 over columns B-D in row 4 (the fourth column's
    // empty second row would overlap that merge and is left alone).
    EXPECT_EQ(book["merges"].toObject()["报修统计"].toArray(),
              QJsonArray({"A1:D1", "A2:D2", "A3:D3", "A4:A5", "B4:D4"}));
    EXPECT_EQ(cell(book, "报修统计!B5")["v"].toString(), "材料");
    EXPECT_EQ(cell(book, "报修统计!A6")["v"].toString(), "00012");
}

TEST_F(ExportDialog, ExportingAgainReplacesTheSheetAndANewNameAddsOneAfterTheLast) {
    ScriptedMessages boxes;
    openDialog()->findChild<QPushButton*>("Command2")->click();
    source.removeItem(2);
    openDialog()->findChild<QPushButton*>("Command2")->click();
    QJsonObject book = testsupport::readXlsx(file);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray({"Sheet1", "报修统计"}));
    EXPECT_FALSE(book["cells"].toObject().contains("报修统计!A6"));  // the removed row is gone
    // It opens on the sheet written, that tab alone selected.
    EXPECT_EQ(book["active"].toString(), "报修统计");
    EXPECT_EQ(book["selected"].toArray(), QJsonArray({"报修统计"}));

    // The two sheets now differ in A5, which shows below that adding 设备信息 leaves the values and
    // formats of 报修统计 alone.
    source.setTextMatrix(1, 0, "99999");
    openDialog("设备信息")->findChild<QPushButton*>("Command2")->click();
    book = testsupport::readXlsx(file);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray({"Sheet1", "报修统计", "设备信息"}));
    EXPECT_EQ(cell(book, "报修统计!A5")["v"].toString(), "00012");
    EXPECT_EQ(cell(book, "报修统计!C5")["fmt"].toString(), "0.00_ ");
    EXPECT_EQ(cell(book, "设备信息!A5")["v"].toString(), "99999");
    EXPECT_EQ(book["active"].toString(), "设备信息");
    EXPECT_EQ(book["selected"].toArray(), QJsonArray({"设备信息"}));
}

TEST_F(ExportDialog, AmountTextsBecomeNumbersAsTheSpreadsheetReadsThem) {
    source.setTextMatrix(1, 2, "1,234.50");
    source.setTextMatrix(2, 2, "12,34");
    ScriptedMessages boxes;
    openDialog()->findChild<QPushButton*>("Command2")->click();
    const QJsonObject book = testsupport::readXlsx(file);
    ASSERT_FALSE(book.contains("error"));
    // QJsonValue compares the type too, so the text 1234.5 would not pass for the number.
    EXPECT_EQ(cell(book, "报修统计!C5")["v"], QJsonValue(1234.5));
    EXPECT_EQ(cell(book, "报修统计!C6")["v"], QJsonValue("12,34"));  // not a number to the spreadsheet either
}

TEST_F(ExportDialog, NumbersWithLeadingZerosStayTextInAnAmountColumn) {
    struct Case {
        const char* text;
        std::optional<double> number;  // nothing: kept as the text
    };
    const Case cases[] = {{"00000008", {}}, {"-007", {}}, {"00.5", {}}, {"0", 0}, {"0.5", 0.5}, {"80", 80}};
    // Just the header remains, so the cases fill the rows from sheet row 5 on, with their text in
    // the third column, C.
    source.setRows(1);
    for (const Case& c : cases)
        source.addItem(QStringLiteral("1\t\t%1\t").arg(QString::fromUtf8(c.text)));
    ScriptedMessages boxes;
    openDialog()->findChild<QPushButton*>("Command2")->click();
    const QJsonObject book = testsupport::readXlsx(file);
    ASSERT_FALSE(book.contains("error"));
    int row = 5;
    for (const Case& c : cases) {
        const QJsonObject shown = cell(book, QStringLiteral("报修统计!C%1").arg(row++));
        if (c.number) {
            // The default of -1 is none of the expected numbers, so a 0 kept as text cannot pass
            // as the number 0.
            EXPECT_EQ(shown["v"].toDouble(-1), *c.number) << c.text;
            EXPECT_EQ(shown["fmt"].toString(), "0.00_ ") << c.text;
        } else {
            EXPECT_EQ(shown["v"].toString(), c.text);
            EXPECT_EQ(shown["fmt"].toString(), "@") << c.text;
        }
    }
}

// "DATA" is not "Data": the spreadsheet cannot add it beside "Data", so the
// export fails and the file stays as it was; crafted workbooks fail the same way.
TEST_F(ExportDialog, ASheetNameDifferingInCaseOrACraftedFileFailsAndLeavesTheFile) {
    auto fileBytes = [this] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        ScriptedMessages boxes;
        openDialog("Data")->findChild<QPushButton*>("Command2")->click();
    }
    // Taken after the first export, so this is a workbook with the sheet Data that the failing
    // export must not touch.
    const QByteArray before = fileBytes();
    frmToExcel* d = openDialog("DATA");
    {
        ScriptedMessages boxes;
        boxes.expectPrefix("输出到Execl失败: ");
        d->findChild<QPushButton*>("Command2")->click();
        // The comparison is case-sensitive, so the message must mention the sheet already there;
        // DATA alone would not match.
        EXPECT_TRUE(boxes.shown().at(0).text.contains("Data"));
    }
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(testsupport::readXlsx(file)["sheets"].toArray(), QJsonArray({"Sheet1", "Data"}));

    // A sheet or a workbook part claiming a terabyte.
    d->Text1[2]->setText("Data");
    for (const QString part : {"xl/worksheets/sheet1.xml", "xl/workbook.xml"}) {
        auto parts = testsupport::craftedWorkbook();
        // The cast comes before the shift because an int is too narrow to be shifted by 40. The
        // entry claims this size without holding it, and the export must fail on it.
        parts[part].claimedSize = quint64(1) << 40;
        ASSERT_TRUE(testsupport::writeCraftedZip(file, parts));
        const QByteArray crafted = fileBytes();
        ScriptedMessages boxes;
        boxes.expectPrefix("输出到Execl失败: ");
        d->findChild<QPushButton*>("Command2")->click();
        EXPECT_EQ(fileBytes(), crafted) << part.toStdString();
    }
    delete d;
}

// An existing file that is no workbook, or a damaged one, is named with
// what is wrong with it in the users' language, and stays as it was.
TEST_F(ExportDialog, AnExistingFileThatIsNoWorkbookOrIsDamagedIsNamedWithItsFault) {
    using Parts = std::map<QString, testsupport::CraftedEntry>;
    auto fileBytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Builds each archive under a second name, so the path the dialog exports to is untouched
    // until a case writes its bytes.
    auto zipBytes = [&](const Parts& parts) {
        const QString path = dir.filePath(QStringLiteral("crafted.xlsx"));
        EXPECT_TRUE(testsupport::writeCraftedZip(path, parts));
        return fileBytes(path);
    };
    const Parts good = testsupport::craftedWorkbook();
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    Parts noStyles = good;
    noStyles[QStringLiteral("xl/_rels/workbook.xml.rels")] = testsupport::craftedEntry(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        rels +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" +
        rels + "/styles\" Target=\"styles.xml\"/></Relationships>");
    // The part sits where the worksheet should be, but its root element is chartsheet.
    Parts chart = good;
    chart[QStringLiteral("xl/worksheets/sheet1.xml")] = testsupport::craftedEntry(
        "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>");
    // A ZIP archive keeps its directory at the end, so the first half alone cannot be listed.
    const QByteArray whole = zipBytes(good);
    const struct {
        const char* name;
        QByteArray bytes;
        QString said;  // %1: the file
    } cases[] = {
        {"a text", "not a workbook", "工作簿 %1 无法打开：不是 .xlsx 格式的 Excel 工作簿"},
        {"an old .xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0'),
         "工作簿 %1 无法打开：不是 .xlsx 格式的 Excel 工作簿（旧版 .xls 工作簿须先在 Excel 中另存为 .xlsx）"},
        {"a workbook cut short", whole.left(whole.size() / 2), "工作簿 %1 无法打开：已损坏（文件不完整）"},
        {"its styles missing", zipBytes(noStyles), "工作簿 %1 无法打开：缺少 xl/styles.xml"},
        {"a sheet that is no worksheet", zipBytes(chart),
         "工作簿 %1 中的工作表 Data 无法读取：xl/worksheets/sheet1.xml 不是工作表"},
    };
    frmToExcel* d = frmToExcel::defaultInstance();
    d->Config(&source, QStringLiteral("Data"), QStringLiteral("报修统计"));
    d->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        testsupport::retype(d, "Text1(0)", file);
        ScriptedMessages boxes;
        boxes.expect(QStringLiteral("输出到Execl失败: ") + c.said.arg(file));
        testsupport::click(d, "Command2");
        EXPECT_TRUE(boxes.done());
        EXPECT_EQ(fileBytes(file), c.bytes);
    }
    delete d;
}

TEST_F(ExportDialog, RefusalsAndFailuresKeepTheDialogOpenAndWriteNothing) {
    frmToExcel* d = openDialog();
    auto* ok = d->findChild<QPushButton*>("Command2");
    {
        ScriptedMessages boxes;
        boxes.expect("请输入标题内容");
        // The heading is cleared while the file name is still filled in, and restored before the
        // file name is cleared, so one reason to refuse stands at a time.
        d->Text1[1]->clear();
        ok->click();
    }
    d->Text1[1]->setText("报修统计");
    {
        ScriptedMessages boxes;
        boxes.expect("请确定输出的文件名");
        d->Text1[0]->clear();
        ok->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        // Titled with the program's name, as every box titled after the program is.
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    }
    d->Text1[0]->setText(file);
    {
        ScriptedMessages boxes;
        boxes.expectPrefix("输出到Execl失败: ");
        d->show();
        for (int c = 0; c < 4; ++c)
            if (d->Grid1->colWidth(c) != 0)  // a hidden column is no choice
                testsupport::doubleClickCell(d->Grid1, 1, c);
        ok->click();
    }
    EXPECT_FALSE(QFile::exists(file));
    {
        ScriptedMessages boxes;
        boxes.expectPrefix("输出到Execl失败: ");
        // Chooses a column again; otherwise the export could fail for lack of columns and show
        // nothing about the file that is no workbook.
        testsupport::clickCell(d->Grid1, 1, 0);
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a workbook");
        broken.close();
        ok->click();
    }
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), "not a workbook");
    // The failed exports must not have replaced the dialog: the default instance is still the one
    // opened at the start.
    EXPECT_TRUE(frmToExcel::defaultInstance() == d);
    delete d;
}

TEST_F(ExportDialog, BrowseChoosesTheFileAndTheBoxOpensTheResult) {
    frmToExcel* d = openDialog();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectSave(dir.filePath("chosen.xlsx"));
        d->findChild<QPushButton*>("Command1")->click();
        EXPECT_EQ(d->Text1[0]->text(), dir.filePath("chosen.xlsx"));
        // No question about overwriting is asked, because an export into an existing workbook
        // keeps its other sheets.
        EXPECT_FALSE(dialogs.fileDialogs().at(0).confirmOverwrite);
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectSave(QString());  // cancelled: the box keeps its text
        d->findChild<QPushButton*>("Command1")->click();
        EXPECT_EQ(d->Text1[0]->text(), dir.filePath("chosen.xlsx"));
    }
    testsupport::RecordedShell shell;
    ScriptedMessages boxes;
    d->Check1->setChecked(true);
    d->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(shell.openedFiles(), QStringList({dir.filePath("chosen.xlsx")}));
}

// A home folder of its own for the length of a test; the desktop's folders
// (documents, data) are found under it.
class TemporaryHome {
public:
    // The initializer list saves the old values before the body changes them. The two XDG
    // variables are removed because they would take precedence over HOME and lead outside the
    // temporary folder.
    TemporaryHome()
        : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldData_(qgetenv("XDG_DATA_HOME")) {
        qputenv("HOME", home_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    ~TemporaryHome() {
        restore("HOME", oldHome_);
        restore("XDG_CONFIG_HOME", oldConfig_);
        restore("XDG_DATA_HOME", oldData_);
    }
    QString path() const { return home_.path(); }
    QString filePath(const QString& name) const { return home_.filePath(name); }

private:
    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing, so null means removing it again.
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Deletes the folder when destroyed, after the destructor body has put the variables back.
    QTemporaryDir home_;
    QByteArray oldHome_, oldConfig_, oldData_;
};

// The work folder holds the embedded database: 浏览 starts in the user's
// documents (home without them), then where the user last saved an export.
TEST_F(ExportDialog, BrowseStartsInTheDocumentsThenInTheFolderLastUsed) {
    TemporaryHome home;
    // The remembered folder is set through a static function and outlives a dialog, so one left by
    // an earlier export is cleared first.
    platform::FileDialog::setExportFolder(QString());
    frmToExcel* d = openDialog();
    d->show();
    testsupport::ScriptedDialogs dialogs;
    // Returns the folder the chooser started in, not the answer. A saved file therefore shows its
    // effect at the next call: the call that picks 报表/月报.xlsx still starts in Documents, the one
    // after it in 报表.
    const auto browse = [&](const QString& answer) {
        dialogs.expectSave(answer);
        testsupport::click(d, "Command1");
        return dialogs.fileDialogs().last().dir;
    };
    const QString work = platform::AppPaths::workFolder();
    EXPECT_EQ(browse(QString()), home.path());
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(browse(QString()), home.filePath("Documents"));
    ASSERT_TRUE(QDir(home.path()).mkdir("报表"));
    EXPECT_EQ(browse(home.filePath("报表/月报.xlsx")), home.filePath("Documents"));
    EXPECT_EQ(browse(QString()), home.filePath("报表"));
    // A folder removed since starts over in the documents.
    ASSERT_TRUE(QDir(home.filePath("报表")).removeRecursively());
    EXPECT_EQ(browse(QString()), home.filePath("Documents"));
    EXPECT_TRUE(dialogs.done());
    for (const platform::FileDialogRecord& shown : dialogs.fileDialogs())
        EXPECT_NE(shown.dir, work);
    // Forgets the folder again, as the temporary home it may point to is about to go.
    platform::FileDialog::setExportFolder(QString());
    delete d;
}

}  // namespace
