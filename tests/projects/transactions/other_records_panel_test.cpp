// The other records of 工程项目事务处理 as their user meets them: numbered
// records with their files.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "db/query.h"
#include "site_records_fixture.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"

namespace {

using platform::FlexGrid;
using testsupport::click;
using testsupport::gridRows;
using testsupport::rowsOf;
using testsupport::Shown;
using testsupport::SiteRecordsWindow;
using namespace projects::transactions_labels;

// Drives the grid of other records the way a user does and compares what it shows with the rows of
// 零星工程其他记录. A new record is an extra last row: its cells are typed through the one editor Text10,
// its file is chosen in the panel Picture12(0), and saving checks the row, gives it a number and
// stores it. Further tests cover column widths, a narrow window, opening a stored file and leaving
// an unsaved record. Each test starts from the same three seeded rows.
class OtherRecords : public SiteRecordsWindow {
protected:
    // Numbers 1, 3 and 4 are taken, the last by a record of P-9. Numbering runs over all projects,
    // so the first record saved for P-1 gets GJ-00000002 and the next GJ-00000005. The IDs end at
    // 3, which lets the tests pick out new rows with ID > 3.
    OtherRecords()
        : SiteRecordsWindow(QStringLiteral(
              "INSERT INTO 零星工程其他记录 (ID, 记录编号, 工程编号, 日期, 记录名称, 记录人, 记录文件名, 记录内容) VALUES"
              " (1, 'GJ-00000001', 'P-1', '2026-03-01 00:00:00', '日志', '张伟', '日志.txt', X'6C6F6E67'),"
              " (2, 'GJ-00000003', 'P-1', '2026-03-02 00:00:00', '会议', '李娜', NULL, NULL),"
              " (3, 'GJ-00000004', 'P-9', '2026-03-03 00:00:00', '他项', '李娜', NULL, NULL);")) {}
    void openRecords() {
        openPanel(QStringLiteral("P-1"), kRecordsTab);
        clickLabel(w, kOtherSubTab);
    }
    // Types into the editor over the cell of the last row.
    void typeCell(int col, const QString& value) {
        // The click comes first because it moves the editor over the cell; retype alone writes to
        // wherever the editor stands. Row 0 holds the headings, so rows() - 1 is the last record,
        // which is the new one only after kNewOtherRecord was clicked.
        FlexGrid* g = grid(w, "MSFlexGrid6(3)");
        click(w, "MSFlexGrid6(3)", g->rows() - 1, col);
        retype(w, "Text10", value);
    }
};

TEST_F(OtherRecords, ANewRecordIsCheckedNumberedLowestFreeAndSavedOnce) {
    openRecords();
    FlexGrid* g = grid(w, "MSFlexGrid6(3)");
    // Newest date first, without the record of P-9; the last column is the ID.
    EXPECT_EQ(gridRows(g),
              QStringList({"1|GJ-00000003|2026-03-02|会议|李娜||2", "2|GJ-00000001|2026-03-01|日志|张伟|日志.txt|1"}));
    clickLabel(w, kNewOtherRecord);
    EXPECT_TRUE(Shown(w, "Text10"));
    EXPECT_EQ(text(w, "Text10"), "2026-03-18");
    typeCell(3, QStringLiteral("名'称;中文"));
    clickLabel(w, kNewOtherRecord);  // the same row again
    EXPECT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(3, 3), "名'称;中文");
    EXPECT_EQ(g->textMatrix(3, 1), "<保存时自动获得>");

    // Typed without clicking a cell: the second click on kNewOtherRecord put the editor back on
    // the date. February 30 has the right form but is no day.
    retype(w, "Text10", QStringLiteral("2026-02-30"));
    messages.expect(QStringLiteral("请输入记录生成日期\r\n日期格式：YYYY-MM-DD"));
    clickLabel(w, kSaveOtherRecord);
    // The date is mended and the name emptied, so the next refusal is about the name: the checks
    // run date, name, recorder, file, and a save stops at the first fault. A date without leading
    // zeros is accepted and stored as 2026-03-05.
    typeCell(2, QStringLiteral("2026-3-5"));
    typeCell(3, QString());
    messages.expect(QStringLiteral("请输入记录名称"));
    clickLabel(w, kSaveOtherRecord);
    typeCell(3, QStringLiteral("名'称;中文"));
    messages.expect(QStringLiteral("请输入记录上传人姓名"));
    clickLabel(w, kSaveOtherRecord);
    typeCell(4, QStringLiteral("周'工;"));
    // A file that is gone.
    click(w, "MSFlexGrid6(3)", 3, 5);
    EXPECT_EQ(labelText(w, kRecordFileLink), "添加");
    clickLabel(w, kRecordFileLink);
    const QString gone = inWork(QStringLiteral("不在.pdf"));
    retype(w, "Text11", gone);
    // The panel takes a path without looking for the file; that is checked when the record is
    // saved.
    click(w, "Command11(1)");
    EXPECT_EQ(g->textMatrix(3, 5), gone);
    messages.expect(gone + QStringLiteral(" 文件未找到，请检查文件是否存在"));
    clickLabel(w, kSaveOtherRecord);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程其他记录")), QStringList({"3"}));

    // A file chosen by the dialog; the lowest free number below the highest.
    testsupport::ScriptedDialogs dialogs;
    const QString report = inWork(QStringLiteral("报告.pdf"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF report");
    file.close();
    click(w, "MSFlexGrid6(3)", 3, 5);
    EXPECT_EQ(labelText(w, kRecordFileLink), "修改");
    clickLabel(w, kRecordFileLink);
    dialogs.expectOpen(report);
    click(w, "Command11(0)");
    click(w, "Command11(1)");
    clickLabel(w, kSaveOtherRecord);
    EXPECT_TRUE(messages.done());
    // Only the file's name is stored, not its path, with the bytes beside it. Quotes and
    // semicolons come through as typed.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 工程编号, 日期, 记录名称, 记录人, 记录文件名, 记录内容, CzyDH"
                                    " FROM 零星工程其他记录 WHERE ID > 3")),
              QStringList({"GJ-00000002|P-1|2026-03-05 00:00:00|名'称;中文|周'工;|报告.pdf|%PDF report|1001"}));
    EXPECT_EQ(g->textMatrix(3, 1), "GJ-00000002");
    EXPECT_EQ(g->textMatrix(3, 5), "报告.pdf");
    EXPECT_FALSE(g->textMatrix(3, 6).isEmpty());
    // Saved: read-only, and 保存 stores nothing more.
    click(w, "MSFlexGrid6(3)", 3, 3);
    EXPECT_TRUE(child<QLineEdit>(w, "Text10")->isReadOnly());
    clickLabel(w, kSaveOtherRecord);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程其他记录")), QStringList({"4"}));

    // The next takes GJ-00000005: 1 to 4 are taken.
    clickLabel(w, kNewOtherRecord);
    typeCell(3, QStringLiteral("又一"));
    typeCell(4, QStringLiteral("张伟"));
    clickLabel(w, kSaveOtherRecord);
    EXPECT_EQ(g->textMatrix(4, 1), "GJ-00000005");
}

// 保存 stores the new last row typed, wherever the current row is, and
// with the file chosen in the file panel left open without its 确定.
TEST_F(OtherRecords, SaveTakesTheNewRowFromAnotherRowAndTheFileFromTheOpenPanel) {
    const QString report = inWork(QStringLiteral("报告.pdf"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF report");
    file.close();
    openRecords();
    FlexGrid* g = grid(w, "MSFlexGrid6(3)");
    clickLabel(w, kNewOtherRecord);
    typeCell(3, QStringLiteral("周报"));
    typeCell(4, QStringLiteral("张伟"));
    click(w, "MSFlexGrid6(3)", 1, 3);  // a saved row
    clickLabel(w, kSaveOtherRecord);
    // Row 3 is still the new row, so the number there shows that the save did not follow the
    // current row.
    EXPECT_EQ(g->textMatrix(3, 1), "GJ-00000002");

    clickLabel(w, kNewOtherRecord);
    typeCell(3, QStringLiteral("验收单"));
    typeCell(4, QStringLiteral("李娜"));
    click(w, "MSFlexGrid6(3)", 4, 5);
    clickLabel(w, kRecordFileLink);
    retype(w, "Text11", report);
    clickLabel(w, kSaveOtherRecord);
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(Shown(w, "Picture12(0)"));
    EXPECT_EQ(g->textMatrix(4, 5), "报告.pdf");
    // A record without a file gets null for both file name and content.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录编号, 记录名称, 记录人, 记录文件名, 记录内容 FROM 零星工程其他记录"
                                    " WHERE ID > 3 ORDER BY ID")),
              QStringList({"GJ-00000002|周报|张伟|<null>|<null>", "GJ-00000005|验收单|李娜|报告.pdf|%PDF report"}));
}

// A long stored name shows whole, and so does one typed: its column widens
// under the editor, which keeps covering the cell.
TEST_F(OtherRecords, LongNamesShowWholeStoredOrTyped) {
    ASSERT_TRUE(db::execute(
        "INSERT INTO 零星工程其他记录 (ID, 记录编号, 工程编号, 日期, 记录名称, 记录人) VALUES"
        " (4, 'GJ-00000005', 'P-1', '2026-03-04 00:00:00', N'第三次工程例会会议纪要及现场整改事项', N'李娜')"));
    openRecords();
    FlexGrid* g = grid(w, "MSFlexGrid6(3)");
    EXPECT_EQ(testsupport::cutTexts(g), QStringList());
    clickLabel(w, kNewOtherRecord);
    typeCell(3, QStringLiteral("二〇二六年三月份第四次工程例会会议纪要及各方签字确认的整改事项清单"));
    EXPECT_EQ(testsupport::cutTexts(g), QStringList());
    // Both rectangles are in the coordinates of the editor's parent. An editor placed before the
    // column widened and not moved with it would fail here.
    EXPECT_EQ(child<QWidget>(w, "Text10")->geometry(),
              platform::CellRectIn(*g, g->rows() - 1, 3, child<QWidget>(w, "Text10")->parentWidget()));
}

// In a narrow window the file cell runs past the grid's edge: a click on
// what shows of it opens its link there, without a jump sideways that would
// push 记录编号 out of sight.
TEST_F(OtherRecords, AFileCellPartlyInViewOpensItsLinkWithoutScrollingSideways) {
    main->resize(900, 1000);
    openRecords();
    FlexGrid* g = grid(w, "MSFlexGrid6(3)");
    const QRect view = g->viewport()->geometry();
    const QRect file = g->cellRect(1, 5);
    // Without a cell cut by the edge the rest would prove nothing, so the test stops here.
    ASSERT_TRUE(file.left() < view.right() && file.right() > view.right()) << "the file cell is not cut by the edge";
    // Halfway between the cell's left side and the view's edge, so the click lands on the visible
    // part. With a cell from 800 to 900 and an edge at 860 that is 830.
    const QPoint at((file.left() + view.right()) / 2, file.center().y());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, at));
    QApplication::processEvents();
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(view.contains(g->cellRect(1, 1)));
    auto* link = child<QWidget>(w, "Picture11");
    ASSERT_TRUE(link->isVisible());
    const QRect shown(g->viewport()->mapTo(w, QPoint(0, 0)), g->viewport()->size());
    EXPECT_TRUE(shown.contains(QRect(link->mapTo(w, QPoint(0, 0)), link->size())));
    // Being inside the view is not enough: a mask could still cut the link.
    EXPECT_TRUE(link->mask().isEmpty());
    clickLabel(w, kRecordFileLink);
    EXPECT_TRUE(Shown(w, "Picture12(0)"));
}

TEST_F(OtherRecords, OpenWritesTheStoredBytesIntoTempAndARecordWithoutFileOpensNothing) {
    testsupport::RecordedShell shell;
    QDir().mkpath(inWork(QStringLiteral("Temp")));
    // Longer than the stored file: a copy written over it without truncating would keep its tail
    // and not read as "long".
    QFile old(inWork(QStringLiteral("Temp/日志.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer earlier copy");
    old.close();
    openRecords();
    click(w, "MSFlexGrid6(3)", 2, 5);
    EXPECT_EQ(labelText(w, kRecordFileLink), "查看");
    clickLabel(w, kRecordFileLink);
    EXPECT_FALSE(Shown(w, "Command11(0)"));
    EXPECT_EQ(child<QPushButton>(w, "Command11(1)")->text(), "打开");
    click(w, "Command11(1)");
    const QString copy = inWork(QStringLiteral("Temp/日志.txt"));
    EXPECT_EQ(shell.openedFiles(), QStringList({copy}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "long");
    click(w, "Command11(2)");
    EXPECT_FALSE(Shown(w, "Picture12(0)"));

    click(w, "MSFlexGrid6(3)", 1, 5);
    clickLabel(w, kRecordFileLink);
    click(w, "Command11(1)");
    EXPECT_EQ(shell.openedFiles().size(), 1);
}

}  // namespace

namespace {

// Another project opened over a new record typed: 是 stores it and opens the
// project clicked, 否 drops it and opens that project, 取消 stays on the
// record with its typing. With nothing typed, or right after its save, the
// project opens without a question.
struct LeftRecord {
    const char* name;
    bool typed;
    bool savedFirst;
    platform::MsgAnswer answer;
    const char* storedNames;
    const char* openedAfter;
};
// Lets GoogleTest print a failing case by its name instead of its raw bytes. It must stay in the
// namespace of LeftRecord to be found.
void PrintTo(const LeftRecord& c, std::ostream* os) { *os << c.name; }

class OtherRecordLeft : public OtherRecords, public ::testing::WithParamInterface<LeftRecord> {};

TEST_P(OtherRecordLeft, AnotherProjectOpenedOverANewRecord) {
    const LeftRecord& c = GetParam();
    openRecords();
    clickLabel(w, kNewOtherRecord);
    if (c.typed) {
        typeCell(3, QStringLiteral("验收单"));
        typeCell(4, QStringLiteral("李娜"));
    }
    if (c.savedFirst)
        clickLabel(w, kSaveOtherRecord);
    // Ok marks the cases where no question may come, so none is queued for them.
    if (c.answer != platform::MsgAnswer::Ok)
        messages.expect(QStringLiteral("其他记录已修改，是否保存？"), c.answer);
    openProject(w, QStringLiteral("P-3"));
    EXPECT_TRUE(messages.done());
    // Read for P-1 whichever project is open now. Dropped and Kept store the same names and differ
    // in the project shown and the row left in the grid.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 记录名称 FROM 零星工程其他记录 WHERE 工程编号 = ? ORDER BY ID"), {"P-1"})
                  .join(QLatin1Char(',')),
              QString::fromUtf8(c.storedNames));
    EXPECT_EQ(labelText(w, kProjectCaption).left(4), QStringLiteral("【") + QString::fromUtf8(c.openedAfter));
    // Only 取消 stays on P-1, and then the row typed must still be the last one in the grid.
    if (QString::fromUtf8(c.openedAfter) == "P-1") {
        FlexGrid* g = grid(w, "MSFlexGrid6(3)");
        EXPECT_EQ(g->textMatrix(g->rows() - 1, 3), "验收单");
        EXPECT_EQ(g->textMatrix(g->rows() - 1, 4), "李娜");
    }
}

using platform::MsgAnswer;
// The names become parts of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Answers, OtherRecordLeft,
                         ::testing::Values(LeftRecord{"Saved", true, false, MsgAnswer::Yes, "日志,会议,验收单", "P-3"},
                                           LeftRecord{"Dropped", true, false, MsgAnswer::No, "日志,会议", "P-3"},
                                           LeftRecord{"Kept", true, false, MsgAnswer::Cancel, "日志,会议", "P-1"},
                                           LeftRecord{"NothingTyped", false, false, MsgAnswer::Ok, "日志,会议", "P-3"},
                                           LeftRecord{"RightAfterItsSave", true, true, MsgAnswer::Ok,
                                                      "日志,会议,验收单", "P-3"}),
                         [](const ::testing::TestParamInfo<LeftRecord>& p) { return std::string(p.param.name); });

}  // namespace
