// The processing panel of 工程确认: an issued sheet opened from the confirming
// list, the pictures of the signed sheet, the funder's answer and its checks.
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/unsaved_work.h"
#include "confirmation_fixture.h"
#include "db/query.h"
#include "projects/confirmation/confirmation_answer.h"
#include "support/scripted_dialogs.h"

namespace {

using projects::frm工程确认;
using testsupport::clickCell;
using testsupport::rowsOf;
using namespace projects::confirmation_labels;

// Sheets of the three confirming projects; C-1 has an old remark and
// attachments of the other kinds, which the strip never shows.
const QString kSheets = QStringLiteral(
    "INSERT INTO 零星工程确认单 (编号, 工程编号, 出资方, 预算) VALUES"
    " ('QR-2026-00000004', 'C-1', '业委会''甲', 1234.5), ('QR-2026-00000005', 'C-2', '业委会乙', 800),"
    " ('QR-2026-00000006', 'C-3', '业委会丙', 60);"
    "UPDATE 零星工程立项记录 SET 备注 = '旧备注', 工程地址 = '3栋' WHERE 立项编号 = 'C-1';"
    "INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容) VALUES ('C-1', '申请', '申请.jpg', X'00'),"
    " ('C-1', '审批', '审批.jpg', X'00');");

// Test fixture that drives the panel through its widgets by name and checks the result in the
// database. Message boxes and file dialogs are scripted: an expectation has to be queued before
// the click that raises the box, and done() afterwards tells whether the queue was used up.
class ConfirmationProcessing : public testsupport::OpenConfirmationWindow {
protected:
    // The doubled quote in kSheets is SQL escaping, so C-1's funder is stored as 业委会'甲 and its
    // label must show that single quote.
    ConfirmationProcessing() : OpenConfirmationWindow(kSheets) {}
    // Opens the panel for the confirming project `number` by its action cell.
    void openPanel(const QString& number) {
        // List 1 is the confirming list, the same index that counts(w) uses for it.
        showList(w, 1);
        const int row = rowOf(grid(w, "MSFlexGrid2"), number);
        // Row 0 or below counts as not found. A failed ASSERT returns from this helper only, so
        // the calling test still runs its next line.
        ASSERT_GT(row, 0) << number.toStdString();
        testsupport::click(w, "MSFlexGrid2", row, 10);
        ASSERT_TRUE(panel()->isVisible());
    }
    QWidget* panel() const { return child<QWidget>(w, "Picture11"); }
    platform::FlexGrid* strip() const { return grid(w, "MSFlexGrid7"); }
    // 处理完成, expecting `message` (none when empty).
    void finish(const QString& message = QString()) {
        // Queued before the click because the box comes up while the click is being handled. With
        // an empty message nothing is queued.
        if (!message.isEmpty())
            messages.expect(message);
        clickLabel(w, kFinish);
        EXPECT_TRUE(messages.done()) << message.toStdString();
    }
    void fill(const QString& date, const QString& signer, const QString& opinion) {
        retype(w, "Text8", date);
        retype(w, "Text7", signer);
        retype(w, "Text9", opinion);
    }
    // 0 picks the confirming picture, anything else the refusing one.
    void choose(int answer) { testsupport::click(w, answer == 0 ? "Image3(0)" : "Image3(1)"); }
    void addPicture() { testsupport::click(w, "Command4(0)"); }
    QString text(const char* box) const {
        // Tries a single-line box first and falls back to a multi-line one, so tests can name
        // either kind alike.
        if (auto* line = w->findChild<QLineEdit*>(QString::fromUtf8(box)))
            return line->text();
        return child<QPlainTextEdit>(w, box)->toPlainText();
    }
    QRect geometryOf(const char* name) const { return child<QWidget>(w, name)->geometry(); }
    // Writes a real, decodable image. The format is passed explicitly, so the content follows
    // `format` and not the suffix of `name`.
    QString picturePath(const QString& name, const char* format) {
        const QString path = pictures.filePath(name);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // Column by column: the hidden name, the column data and whether a thumbnail shows.
    QStringList stripColumns() const {
        // value(c) yields 0 for an index beyond the list, so a column without data reads "0" and
        // does not fail. A picture just added gives "|id|picture"; one loaded on opening gives
        // "签字.BMP|0|picture".
        QStringList out;
        for (int c = 0; c < strip()->cols(); ++c)
            out << QStringLiteral("%1|%2|%3")
                       .arg(strip()->textMatrix(1, c))
                       .arg(w->Picture11->MSFlexGrid7ColData.value(c) ? "id" : "0")
                       .arg(strip()->cellPicture(0, c).isNull() ? "none" : "picture");
        return out;
    }

    // Holds the files the dialogs hand over; the folder is deleted along with the fixture.
    QTemporaryDir pictures;
    testsupport::ScriptedDialogs dialogs;
};

// Before any sheet is opened the strip has no columns but already its two rows: thumbnails in row
// 0, names in row 1.
TEST_F(ConfirmationProcessing, ShowsTheIssuedSheetWithAnEmptyStripAndAHiddenNameRow) {
    EXPECT_EQ(strip()->cols(), 0);
    EXPECT_EQ(strip()->rows(), 2);
    // Zero height hides the names while textMatrix can still read them.
    EXPECT_EQ(strip()->rowHeight(1), 0);
    openPanel(QStringLiteral("C-1"));
    QStringList labels;
    for (ConfirmationLabel i :
         {kIssuedProject, kIssuedName, kIssuedAddress, kIssuedSheet, kIssuedFunder, kIssuedBudget, kIssuedDate})
        labels << labelText(w, i);
    EXPECT_EQ(labels, QStringList({"C-1", "确认中甲", "3栋", "QR-2026-00000004", "业委会'甲", "1234.5",
                                   "2026-02-12 10:00:00"}));
    EXPECT_TRUE(stripColumns().isEmpty()) << "申请 and 审批 attachments are not pictures of the signed sheet";
    // Confirming is preselected, so a test that never calls choose() answers with a confirmation.
    EXPECT_EQ(labelText(w, kChosenAnswer), "你选择的是：确认");
}

// Each attempt repairs just the field complained about last, so the sequence of messages proves
// the order: reason, date, signer.
TEST_F(ConfirmationProcessing, RefusalIsCheckedInOrderAndStoredWithItsTextsAsTyped) {
    expectNoLockWhileABoxIsUp();
    const QStringList before = counts(w);
    openPanel(QStringLiteral("C-1"));
    choose(1);
    EXPECT_EQ(labelText(w, kChosenAnswer), "你选择的是：未确认");
    // Shape2(47) is the frame marking the chosen answer; it has to enclose the picture clicked.
    EXPECT_TRUE(geometryOf("Shape2(47)").contains(geometryOf("Image3(1)")));

    // No picture needed for a refusal; a reason of blanks is a reason.
    finish(QStringLiteral("请输入出资方不确认的原由"));
    // February has no 30th, so the date is refused although it has the right form. The two blanks
    // already pass as a reason, or the first message would come again.
    fill(QStringLiteral("2026-02-30"), QString(), QStringLiteral("  "));
    finish(QStringLiteral("请输入确认处理日期"));
    // The unpadded date is accepted now. Blanks do not count as a signer, unlike in the reason.
    fill(QStringLiteral("2026-3-5"), QStringLiteral("   "), QStringLiteral("  "));
    finish(QStringLiteral("请输入签章人"));
    EXPECT_TRUE(panel()->isVisible());
    // Three refused attempts must have left the project untouched.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期, 签章人 FROM 零星工程立项记录 WHERE 立项编号 = 'C-1'")),
              QStringList({"<null>|<null>"}));

    fill(QStringLiteral("2026-3-5"), QStringLiteral(" 王'五; "), QStringLiteral("  "));
    finish();
    EXPECT_FALSE(panel()->isVisible());
    // The date is stored padded and with midnight as its time, while the texts keep their outer
    // blanks, quote and semicolon. A refusal writes 0 to 确认 and leaves 进度 null.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期, 备注, 签章人, 确认, 进度 FROM 零星工程立项记录"
                                    " WHERE 立项编号 = 'C-1'")),
              QStringList({"2026-03-05 00:00:00|  | 王'五; |0|<null>"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期, 出资方意见, 签章人 FROM 零星工程确认单 WHERE 工程编号 = 'C-1'")),
              QStringList({"2026-03-05 00:00:00|  | 王'五; "}));
    // The project leaves the confirming list (1) for list 3; the confirmed list (2) must not
    // change.
    const QStringList after = counts(w);
    EXPECT_EQ(after[1].toInt(), before[1].toInt() - 1);
    EXPECT_EQ(after[3].toInt(), before[3].toInt() + 1);
    EXPECT_EQ(after[2], before[2]);
}

// The empty opinion draws no complaint here, since only a refusal needs a reason. The missing
// picture is what holds the answer back.
TEST_F(ConfirmationProcessing, ConfirmationNeedsAPictureAndWritesNullForAnEmptyOpinion) {
    const QStringList before = counts(w);
    openPanel(QStringLiteral("C-1"));
    fill(QStringLiteral("2026-03-06"), QStringLiteral("李四"), QString());
    finish(QStringLiteral("请添加确认单图片"));

    // A picture added in the panel is enough to lift the check; the fields filled before it are
    // still there for the second attempt.
    dialogs.expectOpen(picturePath(QStringLiteral("签字.jpg"), "JPG"));
    addPicture();
    ASSERT_EQ(strip()->cols(), 1);
    finish();
    EXPECT_FALSE(panel()->isVisible());
    // C-1 began with the remark 旧备注, so the null shows that an empty opinion replaces an old
    // remark and does not keep it. A confirmation also sets 进度.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期, 备注, 签章人, 确认, 进度 FROM 零星工程立项记录"
                                    " WHERE 立项编号 = 'C-1'")),
              QStringList({"2026-03-06 00:00:00|<null>|李四|1|出资方已确认"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 出资方意见 FROM 零星工程确认单 WHERE 工程编号 = 'C-1'")),
              QStringList({"<null>"}));
    const QStringList after = counts(w);
    EXPECT_EQ(after[1].toInt(), before[1].toInt() - 1);
    EXPECT_EQ(after[2].toInt(), before[2].toInt() + 1);
}

TEST_F(ConfirmationProcessing, QuotesSemicolonsAndChineseAreStoredAndKeptUnchanged) {
    openPanel(QStringLiteral("C-2"));
    choose(1);
    // Quotes, a line break, semicolons and dashes all have a meaning in SQL, so the text arrives
    // whole only if it is handled as data.
    const QString opinion = QStringLiteral("业主'不同意';\n  DROP TABLE 零星工程确认单; --");
    fill(QStringLiteral("2026-03-07"), QStringLiteral("赵'六;"), opinion);
    finish();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 备注, 签章人 FROM 零星工程立项记录 WHERE 立项编号 = 'C-2'")),
              QStringList({opinion + "|赵'六;"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 出资方意见, 签章人 FROM 零星工程确认单 WHERE 工程编号 = 'C-2'")),
              QStringList({opinion + "|赵'六;"}));
    // Finishing hides the panel but does not clear or alter its boxes.
    EXPECT_EQ(text("Text9"), opinion);
    EXPECT_EQ(text("Text7"), "赵'六;");
}

TEST_F(ConfirmationProcessing, ASecondAnswerIsRefusedWithNothingWritten) {
    expectNoLockWhileABoxIsUp();
    // Taken before the outside change below, so that the count at the end can show the lists being
    // reloaded.
    const QStringList before = counts(w);
    openPanel(QStringLiteral("C-3"));
    choose(1);
    fill(QStringLiteral("2026-03-08"), QStringLiteral("钱七"), QStringLiteral("不同意"));
    // Plays another client that answers C-3 while this panel is open with its own answer filled
    // in.
    database.run(
        QStringLiteral("UPDATE 零星工程立项记录 SET 确认日期 = '2026-03-01 00:00:00', 确认 = 1"
                       " WHERE 立项编号 = 'C-3'"));
    finish(projects::kAnsweredMeanwhile);
    EXPECT_FALSE(panel()->isVisible());
    // The other client's date and 1 stand. The null remark and signer show that no part of the
    // late answer was mixed in.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 确认日期, 备注, 签章人, 确认 FROM 零星工程立项记录 WHERE 立项编号 = 'C-3'")),
        QStringList({"2026-03-01 00:00:00|<null>|<null>|1"}));
    // The outside change touched the project only, so nulls here mean the late answer did not
    // reach the sheet either.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期, 出资方意见, 签章人 FROM 零星工程确认单 WHERE 工程编号 = 'C-3'")),
              QStringList({"<null>|<null>|<null>"}));
    EXPECT_EQ(counts(w)[1].toInt(), before[1].toInt() - 1) << "the lists were read again";
}

TEST_F(ConfirmationProcessing, AFailedWriteLeavesTheProjectAsItWasAndThePanelOpen) {
    openPanel(QStringLiteral("C-3"));
    choose(1);
    fill(QStringLiteral("2026-03-08"), QStringLiteral("钱七"), QStringLiteral("不同意"));
    // The sheet's statement fails after the project's has run.
    database.run(QStringLiteral("ALTER TABLE 零星工程确认单 RENAME TO 别处"));
    // Only the start is compared, as the rest carries the database's own error text. That is also
    // why finish() is not used: it expects a whole message.
    messages.expectPrefix(QStringLiteral("错误号"));
    clickLabel(w, kFinish);
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(panel()->isVisible());
    // The project's update ran before the failure, so nulls here require both statements to be
    // undone together.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 确认日期, 签章人 FROM 零星工程立项记录 WHERE 立项编号 = 'C-3'")),
              QStringList({"<null>|<null>"}));
}

TEST_F(ConfirmationProcessing, PicturesAreStoredAtOnceAndShowAgainUnderTheirNames) {
    openPanel(QStringLiteral("C-1"));
    // Cancel stores and shows nothing.
    dialogs.expectOpen(QString());
    addPicture();
    // An empty path stands for Cancel, and no message is queued because cancelling must not raise
    // one.
    EXPECT_TRUE(dialogs.done());
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    EXPECT_EQ(dialogs.fileDialogs().first().filter, "图片 文件 (*.Jpg *.jpeg *.BMP)");
    EXPECT_TRUE(stripColumns().isEmpty());

    // A file that is no picture: its number and description, nothing stored.
    QFile notes(pictures.filePath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    dialogs.expectOpen(notes.fileName());
    messages.expect(QStringLiteral("-1 | notes.jpg: 不是可以读取的图片"));
    addPicture();
    EXPECT_TRUE(messages.done());

    // The same bitmap twice: two rows under its own name, two columns.
    const QString bitmap = picturePath(QStringLiteral("签字.BMP"), "BMP");
    dialogs.expectOpen(bitmap).expectOpen(bitmap);
    addPicture();
    addPicture();
    // Columns added in this session carry the row's ID as column data and leave the hidden name
    // empty.
    EXPECT_EQ(stripColumns(), QStringList({"|id|picture", "|id|picture"}));
    QList<qint64> ids;
    for (const QString& id : rowsOf(QStringLiteral("SELECT ID FROM 零星工程附件 WHERE 性质 = N'确认' ORDER BY ID")))
        ids << id.toLongLong();
    // Ascending IDs are the order of adding, so each column must hold the ID of its own row even
    // though both names are equal.
    EXPECT_EQ(w->Picture11->MSFlexGrid7ColData, ids);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 编号, 附件名称 FROM 零星工程附件 WHERE 性质 = N'确认'")),
              QStringList({"C-1|签字.BMP", "C-1|签字.BMP"}));

    // 删除 takes nothing away.
    testsupport::click(w, "Command4(1)");
    EXPECT_EQ(strip()->cols(), 2);

    clickLabel(w, kProcessingExit);
    EXPECT_FALSE(panel()->isVisible());
    // Loading from the database turns the columns round: the name is filled in and the column data
    // is 0.
    openPanel(QStringLiteral("C-1"));
    EXPECT_EQ(stripColumns(), QStringList({"签字.BMP|0|picture", "签字.BMP|0|picture"}));
    // The strip must be emptied between sheets, or C-1's two pictures would show under C-2.
    openPanel(QStringLiteral("C-2"));
    EXPECT_TRUE(stripColumns().isEmpty());
    // Two attachments from kSheets plus the bitmap twice make 4; the cancelled dialog and
    // notes.jpg added none.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程附件")), QStringList({"4"}));
}

// A signed picture that cannot be written out or stored is named with what
// is wrong, in the users' language, and nothing is stored.
TEST_F(ConfirmationProcessing, ASignedPictureThatCannotBeWrittenIsNamedWithItsFault) {
    // The trailing slash makes the stored name unusable as a file name.
    ASSERT_TRUE(
        db::execute(QStringLiteral("INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("C-1"), QStringLiteral("确认"), QStringLiteral("签字/"), QByteArray(1, '\0')}));
    // Queued ahead of openPanel because loading the strip is what raises it.
    messages.expect(QStringLiteral("错误号: -1 错误描述: “签字/”不是有效的文件名"));
    openPanel(QStringLiteral("C-1"));
    EXPECT_TRUE(messages.done());

    // A file stands where the pictures' folder goes.
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM 零星工程附件 WHERE 性质 = N'确认'")));
    const QString blocking = QDir(workFolder.path()).filePath(QStringLiteral("MyPictureFile"));
    // Opening for writing creates the file. The temporary QFile closes at the end of the statement
    // and the file stays, so no folder of that name can be made.
    ASSERT_TRUE(QFile(blocking).open(QIODevice::WriteOnly));
    dialogs.expectOpen(picturePath(QStringLiteral("签字.jpg"), "JPG"));
    // One arg() fills both %1, giving the path as the folder's parent and again as the culprit.
    messages.expect(QStringLiteral("-1 | 文件夹 %1/Temp 无法创建：%1 是一个文件").arg(blocking));
    addPicture();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM 零星工程附件 WHERE 性质 = N'确认'")), QStringList({"0"}));
    EXPECT_TRUE(stripColumns().isEmpty());
}

TEST_F(ConfirmationProcessing, AnotherSheetStartsWithAFreshAnswer) {
    openPanel(QStringLiteral("C-1"));
    choose(1);
    fill(QStringLiteral("2026-03-05"), QStringLiteral("王五"), QStringLiteral("意见"));
    // 退出 asks first; the same sheet opened again keeps what was entered.
    messages.expect(app::UnsavedQuestion(QStringLiteral("工程项目确认单确认处理")), platform::MsgAnswer::Cancel);
    clickLabel(w, kProcessingExit);
    // The single Cancel above is the only box queued: opening the same sheet again must not ask a
    // second time.
    openPanel(QStringLiteral("C-1"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(labelText(w, kChosenAnswer), "你选择的是：未确认");
    EXPECT_TRUE(geometryOf("Shape2(47)").contains(geometryOf("Image3(1)")));
    EXPECT_EQ(text("Text7"), "王五");
    // Left open on purpose, to check that changing sheets closes it.
    testsupport::click(w, "Command6");
    ASSERT_TRUE(child<QWidget>(w, "MonthView1")->isVisible());

    // Another sheet, the answer dropped.
    messages.expect(app::UnsavedQuestion(QStringLiteral("工程项目确认单确认处理")), platform::MsgAnswer::No);
    openPanel(QStringLiteral("C-2"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(labelText(w, kChosenAnswer), "你选择的是：确认");
    // The frame has to move back along with the label, so both pictures are checked.
    EXPECT_TRUE(geometryOf("Shape2(47)").contains(geometryOf("Image3(0)")));
    EXPECT_FALSE(geometryOf("Shape2(47)").intersects(geometryOf("Image3(1)")));
    // The joined text is empty only if all three boxes are.
    EXPECT_EQ(text("Text8") + text("Text7") + text("Text9"), "");
    EXPECT_FALSE(child<QWidget>(w, "MonthView1")->isVisible());
}

TEST_F(ConfirmationProcessing, AProjectWhoseSheetIsGoneNamesNoOtherProject) {
    expectNoLockWhileABoxIsUp();
    openPanel(QStringLiteral("C-1"));
    // C-1 is shown first so that the panel holds another project's values that could wrongly
    // remain.
    clickLabel(w, kProcessingExit);
    // Deleted after the list was read, so C-2 still has a row to click.
    database.run(QStringLiteral("DELETE FROM 零星工程确认单 WHERE 工程编号 = 'C-2'"));
    openPanel(QStringLiteral("C-2"));
    QString labels;
    for (ConfirmationLabel i :
         {kIssuedProject, kIssuedName, kIssuedAddress, kIssuedSheet, kIssuedFunder, kIssuedBudget, kIssuedDate})
        labels += labelText(w, i);
    EXPECT_EQ(labels, "");
    // The key must be emptied along with the labels, otherwise an answer given now would be stored
    // for C-1.
    EXPECT_TRUE(w->Picture11->key().project.isEmpty());
    choose(1);
    fill(QStringLiteral("2026-03-08"), QStringLiteral("钱七"), QStringLiteral("不同意"));
    finish(projects::kAnsweredMeanwhile);
    // Neither the project clicked nor the one shown before may have received the answer.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 立项编号 FROM 零星工程立项记录 WHERE 确认日期 IS NOT NULL"
                                    " AND 立项编号 IN ('C-1', 'C-2')")),
              QStringList());
}

TEST_F(ConfirmationProcessing, TheMonthViewFillsTheDateAndHides) {
    openPanel(QStringLiteral("C-1"));
    auto* month = child<QCalendarWidget>(w, "MonthView1");
    retype(w, "Text8", QStringLiteral("2026-3-5"));
    testsupport::click(w, "Command6");
    EXPECT_TRUE(month->isVisible());
    // The calendar opens on the typed date, even when it is written without leading zeros.
    EXPECT_EQ(month->selectedDate(), QDate(2026, 3, 5));
    testsupport::click(w, "Command6");
    EXPECT_FALSE(month->isVisible());
    // Closing with the button leaves the text as typed; only picking a day rewrites it, in padded
    // form.
    EXPECT_EQ(text("Text8"), "2026-3-5");

    testsupport::click(w, "Command6");
    testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 9));
    EXPECT_EQ(text("Text8"), "2026-03-09");
    EXPECT_FALSE(month->isVisible());
}

}  // namespace
