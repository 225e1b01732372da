// 维修统计's export read back with openpyxl: every line of the result, the
// totals included, with its formats; the save dialog and the buttons around it.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/workbook_path.h"
#include "platform/app_paths.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "repair/paged_grid.h"
#include "repair/statistics/statistics_export.h"
#include "repair/statistics/statistics_row.h"
#include "repair/statistics/statistics_window.h"
#include "support/scripted_dialogs.h"
#include "support/window_test.h"
#include "support/xlsx_reader.h"

namespace {

using repair::frm维修统计;
using repair::StatisticsRow;
using testsupport::click;

// This is the name the scripted dialog returns; the next one is the file that must appear on disk,
// because the export replaces the old extension.
const QString kChosenName = QStringLiteral("维修情况统计表_20190723.xls");
const QString kSavedName = QStringLiteral("维修情况统计表_20190723.xlsx");
const QString kDone = QStringLiteral("维修情况统计表导出成功！");

// texts: columns 1..20 of the list; only those a case needs are set.
StatisticsRow Order(const QString& no, const QString& phone, const QString& reported, std::array<double, 6> numbers,
                    const QString& followed = QString()) {
    StatisticsRow r;
    r.texts[0] = QStringLiteral("翠湖花园");
    r.texts[1] = no;
    r.texts[5] = QStringLiteral("翠湖花园3栋1201室");
    r.texts[6] = phone;
    r.texts[7] = reported;
    r.texts[17] = followed;
    // The six numbers fill columns V to AA, the last two being scores. The third is the sum of the
    // first two in the cases here, but the caller has to pass it; nothing adds it up.
    r.numbers = numbers;
    return r;
}

class StatisticsExport : public testsupport::WindowTest {
protected:
    void SetUp() override {
        login({"1001", "张伟", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
        // Two separate folders are used: the dialog should propose a place in exports, while the
        // tests choose one in work. A file in work therefore shows that the chosen path was
        // followed.
        platform::AppPaths::setWorkFolder(work.path());
        platform::FileDialog::setExportFolder(exports.path());
    }
    void TearDown() override {
        platform::AppPaths::setWorkFolder(QString());
        platform::FileDialog::setExportFolder(QString());
        WindowTest::TearDown();
    }

    // The result of a refresh over July 2019: `orders` and their totals, page 1 shown.
    frm维修统计* refreshed(const QList<StatisticsRow>& orders, int pageSize) {
        auto* w = open<frm维修统计>();
        w->StatisticsRows = orders;
        // The totals are one more line of the result, so three orders make four lines on the
        // pages, in the progress bar and in the sheet.
        w->StatisticsRows << repair::TotalsRow(orders);
        // No query runs here, so the range a refresh would leave behind is set by hand; the export
        // prints it in A3.
        w->RefreshedFrom = QDate(2019, 7, 1);
        w->RefreshedTo = QDate(2019, 7, 31);
        w->pager->PageSize = pageSize;
        w->pager->loaded(int(w->StatisticsRows.size()));
        w->pager->CurrentPage = 1;
        w->ShowStatisticsPage(1);
        return w;
    }
    // Folders are listed along with files, which the failed write test needs, as it puts a folder
    // under the workbook's name.
    QStringList workFiles() const { return QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }
    // Used after success, cancel and failure alike: whichever way the export ends, both buttons
    // must be back and the progress display gone.
    void expectButtonsBack(frm维修统计* w) {
        EXPECT_TRUE(w->Command1->isVisible());
        EXPECT_TRUE(w->Command2->isVisible());
        EXPECT_FALSE(w->ProgressBar1->isVisible());
        EXPECT_FALSE(w->Label2->isVisible());
    }

    QTemporaryDir work;
    QTemporaryDir exports;  // the folder the last export went to
    testsupport::ScriptedDialogs dialogs;
};

TEST(StatisticsWorkbookPath, TheChosenNameLosesItsExtensionAndTakesXlsx) {
    // Only the last extension of the file name itself goes. The dot in the folder v1.2 must not
    // cut the path, 统计.2019.xls keeps its .2019, and a name that already ends in .xlsx does not
    // get a second one.
    const struct {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"/d/维修情况统计表_20190723.xls", "/d/维修情况统计表_20190723.xlsx"},
        {"/d/v1.2/统计", "/d/v1.2/统计.xlsx"},
        {"/d/统计.2019.xls", "/d/统计.2019.xlsx"},
        {"/d/统计.xlsx", "/d/统计.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::StatisticsWorkbookPath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved));
}

// Three orders over two pages: the sheet holds them all, whatever page the
// list shows, and states the range of the refresh, not the boxes edited since.
TEST_F(StatisticsExport, WritesEveryLineWithItsFormats) {
    // With two rows a page the list shows just the first two of four lines. The values are picked
    // for their edge cases: leading zeros that a number would lose, 1.234 that has to be rounded,
    // zeros, and an order without a date.
    frm维修统计* w = refreshed(
        {Order("0012", "05718888", "2019-07-23", {0, 12.5, 12.5, 1.234, 4, 0}, "007"),
         Order("0013", "", "2019-07-24", {3.2, 0, 3.2, 0, 5, 5}), Order("0014", "", "", {0, 0, 0, 0, 0, 0})},
        2);
    // Editing the box after the refresh must not reach the sheet: A3 still has to say July 2019.
    testsupport::retypeText(w->Text1[0], QStringLiteral("2018-01-01"));
    const QString chosen = QDir(work.path()).filePath(kChosenName);
    dialogs.expectSave(chosen);
    // This runs while the success message is on screen, the one moment at which the state during
    // an export can be looked at. The buttons are still hidden then, and the bar is full at 4, for
    // three orders and the totals.
    messages.whileShown([&](const platform::MsgRecord&) {
        EXPECT_FALSE(w->Command1->isVisible());
        EXPECT_FALSE(w->Command2->isVisible());
        EXPECT_TRUE(w->ProgressBar1->isVisible());
        EXPECT_EQ(w->ProgressBar1->value(), 4);
        EXPECT_EQ(w->ProgressBar1->maximum(), 4);
    });
    messages.expect(kDone);
    click(w, "Command2");
    EXPECT_TRUE(messages.done());
    expectButtonsBack(w);
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    EXPECT_EQ(dialogs.fileDialogs()[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, QStringLiteral("电子表 (*.xlsx)"));
    // The proposed name has no extension and lies in the last export folder. It differs from the
    // chosen one in both folder and date, so the saved file can only take its name from the
    // dialog's answer.
    EXPECT_EQ(dialogs.fileDialogs()[0].dir, QDir(exports.path()).filePath(QStringLiteral("维修情况统计表_20260318")));
    EXPECT_EQ(workFiles(), QStringList{kSavedName});

    const QJsonObject book = testsupport::readXlsx(QDir(work.path()).filePath(kSavedName));
    ASSERT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(book["merges"]["Sheet1"].toArray(), (QJsonArray{"A1:AA1", "A3:G3"}));
    const QJsonValue none = QJsonValue::Null;
    const QString lilac = QStringLiteral("FFC0C0FF");
    // Row 4 is the heading, rows 5 to 7 are the orders and row 8 the totals. Values are compared
    // with their JSON type, so A5 must be the number 1 and C5 the text "0012". The totals add the
    // scores up: 4 and 5 give "9 分" in Z8, 0 and 5 give "5 分" in AA8. A value of none stands for a
    // cell that exists but is empty.
    const struct {
        const char* ref;
        QJsonValue value;
        const char* format;
        QJsonValue align;
        QJsonValue fill;
        bool border;
    } expected[] = {
        {"A1", "维修情况统计表", "General", "center", none, false},
        {"A3", " 报修日期范围 : 2019-07-01 至 2019-07-31", "General", "left", none, false},
        {"A4", "序", "General", "center", lilac, true},
        {"C4", "任务单编号", "General", "center", lilac, true},
        {"AA4", "服务态度", "General", "center", lilac, true},
        {"A5", 1, "General", "center", none, true},
        {"C5", "0012", "General", none, none, true},
        {"H5", "05718888", "General", none, none, true},
        {"I5", "2019-07-23T00:00:00", "yyyy-mm-dd", "center", none, true},
        {"N5", none, "yyyy-mm-dd", "center", none, true},  // no dispatch date, formatted all the same
        {"S5", "007", "General", none, none, true},
        {"V5", none, "General", none, none, true},  // material 0: empty, unformatted
        {"W5", 12.5, "#0.00", "right", none, true},
        {"Y5", 1.23, "#0.00", "right", none, true},
        {"Z5", "4 分", "General", "right", none, true},
        {"AA5", none, "General", none, none, true},
        {"A7", 3, "General", "center", none, true},
        {"I7", none, "yyyy-mm-dd", "center", none, true},
        {"A8", 4, "General", "center", lilac, true},
        {"B8", "合计", "General", none, lilac, true},
        {"C8", none, "General", none, lilac, true},
        {"V8", 3.2, "#0.00", "right", lilac, true},
        {"Y8", 1.23, "#0.00", "right", lilac, true},
        {"Z8", "9 分", "General", "right", lilac, true},
        {"AA8", "5 分", "General", "right", lilac, true},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        const QJsonObject cell = cells[QStringLiteral("Sheet1!") + QLatin1String(e.ref)].toObject();
        // Looking up a cell that was not written gives an empty object. Stopping here keeps that
        // apart from cells such as V5, which are empty but must still have their font and border.
        ASSERT_FALSE(cell.isEmpty());
        EXPECT_EQ(cell["v"], e.value);
        EXPECT_EQ(cell["fmt"].toString(), QLatin1String(e.format));
        EXPECT_EQ(cell["h"], e.align);
        EXPECT_EQ(cell["fill"], e.fill);
        EXPECT_EQ(cell["border"].toBool(), e.border);
        EXPECT_EQ(cell["font"].toString(), QStringLiteral("微软雅黑"));
    }
    EXPECT_TRUE(cells["Sheet1!A1"]["bold"].toBool());
    // The title has to differ from the 9 points used elsewhere; its exact size is left open.
    EXPECT_NE(cells["Sheet1!A1"]["size"].toDouble(), 9);
    for (const char* ref : {"A2", "A3", "A4", "B8"})
        EXPECT_EQ(cells[QStringLiteral("Sheet1!") + QLatin1String(ref)]["size"].toDouble(), 9) << ref;
    // Row 9 would be the line after the totals, so nothing may follow them.
    EXPECT_FALSE(cells.contains("Sheet1!A9"));
    // Widths are the list's in twips ÷ 110, plus the padding the file stores.
    const struct {
        int column;
        const char* letters;
    } widths[] = {{0, "A"}, {2, "C"}, {6, "G"}, {24, "Y"}};
    // A list column 1100 twips wide, for example, should be stored as 10 + 5/7, about 10.71. The
    // tolerance leaves room for rounding in the file.
    for (const auto& c : widths)
        EXPECT_NEAR(book["widths"][QStringLiteral("Sheet1!") + QLatin1String(c.letters)].toDouble(),
                    w->MSFlexGrid1->colWidth(c.column) / 110.0 + 5.0 / 7, 0.01)
            << c.letters;
}

// Cancel, and the button before any refresh: nothing written, no stray box.
TEST_F(StatisticsExport, NothingBeforeARefreshAndOnlyCancelSaysCancelled) {
    auto* w = open<frm维修统计>();
    click(w, "Command2");  // an unexpected dialog or box would fail here
    EXPECT_TRUE(dialogs.fileDialogs().isEmpty());

    // This opens another window, this time with a result, so the checks from here on concern that
    // one.
    w = refreshed({Order("0012", "", "2019-07-23", {1, 1, 2, 1, 5, 5})}, 10);
    // An empty path is how the script plays a cancelled save dialog.
    dialogs.expectSave(QString());
    messages.expect(QStringLiteral("您取消了导出操作！"));
    click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(workFiles().isEmpty());
    expectButtonsBack(w);
}

TEST_F(StatisticsExport, AFailedWriteShowsItsErrorAndLeavesNoFile) {
    frm维修统计* w = refreshed({Order("0012", "", "2019-07-23", {1, 1, 2, 1, 5, 5})}, 10);
    // A folder where the file should go, and a folder that is not there.
    ASSERT_TRUE(QDir(work.path()).mkdir(kSavedName));
    // The first name becomes kSavedName once its extension is changed and so meets the folder just
    // made; the second points into a folder that does not exist. Both must fail in the write
    // itself, after the dialog has been answered.
    const QString chosen[] = {QDir(work.path()).filePath(kChosenName),
                              QDir(work.path()).filePath(QStringLiteral("无此文件夹/") + kChosenName)};
    for (const QString& path : chosen) {
        SCOPED_TRACE(path.toStdString());
        dialogs.expectSave(path);
        // Just the beginning is compared, since the description after it depends on which of the
        // two writes failed.
        messages.expectPrefix(QStringLiteral("错误号: -1错误描述: "));
        click(w, "Command2");
        EXPECT_TRUE(messages.done());
        // The folder made above must be the only entry, so a partly written or temporary file left
        // beside it would be noticed.
        EXPECT_EQ(workFiles(), QStringList{kSavedName});
        EXPECT_TRUE(QFileInfo(QDir(work.path()).filePath(kSavedName)).isDir());
        expectButtonsBack(w);
    }
}

// Far beyond the 32,767 rows an old sheet row counter could reach.
TEST_F(StatisticsExport, FortyThousandOrdersExportWhole) {
    const int orders = 40000;
    QList<StatisticsRow> rows;
    rows.reserve(orders);
    // The number is padded to six digits after a fixed 0, so order 1 is 0000001 and order 40000 is
    // 0040000. The script below rebuilds the same text from the row number.
    for (int i = 1; i <= orders; ++i)
        rows << Order(QStringLiteral("0%1").arg(i, 6, 10, QLatin1Char('0')), "", "2019-07-23", {0, 1.5, 1.5, 0, 0, 0});
    frm维修统计* w = refreshed(rows, 20);
    dialogs.expectSave(QDir(work.path()).filePath(kChosenName));
    messages.expect(kDone);
    click(w, "Command2");
    ASSERT_TRUE(messages.done());

    // Every line in its row, with its own number; the totals after the last.
    QProcess p;
    // Orders start in sheet row 5, so row r must carry number r - 4; the script counts each row
    // whose sequence number, order number or amount in column W differs. Row 40005 holds the
    // totals and is left out of that count, but it is returned as the last row.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"py(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]
wrong, last, rows = 0, None, 0
for r, row in enumerate(ws.iter_rows(min_row=5, max_col=23, values_only=True), start=5):
    rows += 1
    last = [row[0], row[1], row[22]]
    if r < 5 + 40000 and (row[0] != r - 4 or row[2] != "0%06d" % (r - 4) or row[22] != 1.5):
        wrong += 1
print(json.dumps({"rows": rows, "wrong": wrong, "last": last}, ensure_ascii=False))
)py"),
                                                 QDir(work.path()).filePath(kSavedName)});
    // The limit is four minutes, because reading some 40,000 rows in Python may outlast Qt's
    // default wait of 30 seconds.
    ASSERT_TRUE(p.waitForFinished(240000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(read["rows"].toInt(), orders + 1);
    EXPECT_EQ(read["wrong"].toInt(), 0);
    // The totals line carries the next sequence number, 40001, and the sum 40000 × 1.5 = 60000. A
    // line lost or counted twice would change one or the other.
    EXPECT_EQ(read["last"].toArray(), (QJsonArray{orders + 1, "合计", 60000}));
}

}  // namespace
