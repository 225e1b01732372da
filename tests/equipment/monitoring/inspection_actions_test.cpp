// 设备巡检记录查看: internal repair orders raised from abnormal conclusions,
// and the photos of the records.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "inspection_fixture.h"
#include "platform/msg_box.h"
#include "support/recorded_shell.h"

namespace {

using equipment_test::Jpeg;
using equipment_test::ViewerTest;
using testsupport::click;
using testsupport::doubleClick;
using testsupport::rowsOf;

// Expected rows are compared as one string in this column order, joined by "|", with a database
// null shown as <null>. A column added or moved here shifts the fields in every expectation built
// on it. The sort by 流水号 keeps several orders in the sequence they were raised.
const QString kOrder = QStringLiteral(
    "SELECT 编号, 流水号, 部门编号, 部门名称, 管理处, 报修人, 地址, 设备名称, 报修部位, 报修内容, 报修时间, 报修来源"
    " FROM PG派工单 ORDER BY 流水号");
// Lists linked records only, so an empty result means that no order has been tied to a record. One
// link reads as "11|00000001".
const QString kLinks = QStringLiteral("SELECT ID, 派工单编号 FROM 检查记录 WHERE 派工单编号 IS NOT NULL ORDER BY ID");

class InspectionRepair : public ViewerTest {
protected:
    QFrame* panel() const { return child<QFrame>(w, "Frame3"); }
    // box(3) looks up "Text6(3)". The temporary byte array lives until the end of the full
    // expression, long enough for the child call; keeping its pointer in a variable would leave it
    // dangling.
    QLineEdit* box(int i) const { return child<QLineEdit>(w, QStringLiteral("Text6(%1)").arg(i).toUtf8().constData()); }
    void retype(int i, const QString& text) const {
        // The panel opens with some boxes filled, so the old text has to go before the new is
        // typed. Passing "" just empties the box.
        box(i)->clear();
        testsupport::typeText(box(i), text);
    }
    // Double-clicks the 结论 of `row` in the shown list.
    void openOn(const char* list, int row, int col = 10) const {
        // Column 10 is 结论 in both lists, hence the default. The column is brought up before the
        // double-click, which is aimed at a cell.
        showCol(grid(w, list), col);
        doubleClick(w, list, row, col);
    }
};

TEST_F(InspectionRepair, TheChecksRunInOrderAndAnOrderFromTheFullListStaysUnlinked) {
    openViewer();
    query();
    openOn("MSFlexGrid1", 2, 9);  // not the conclusion
    EXPECT_FALSE(panel()->isVisible());
    openOn("MSFlexGrid1", 5);  // a black conclusion
    EXPECT_FALSE(panel()->isVisible());
    openOn("MSFlexGrid1", 1);
    ASSERT_TRUE(panel()->isVisible());
    // The address opens as one blank, not as empty text. That counts as filled in: only an empty
    // box is refused below, while blanks pass the check.
    EXPECT_EQ(box(0)->text(), " ");
    EXPECT_EQ(box(2)->text(), "2026-03-18 10:20:30");
    EXPECT_EQ(box(3)->text(), "转速");

    // Boxes 3, 0 and 4 are now all empty. Each step then fills just the one complained about, so
    // the next message proves which check follows: 部位, then address, then 报修内容.
    retype(3, "");
    retype(0, "");
    messages.expect("请输入部位");
    click(w, "Command5");
    // ASSERT, because the lines below read the last message shown, which must exist.
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, "系统设置");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    EXPECT_TRUE(box(3)->hasFocus());
    retype(3, "  ");
    messages.expect("请输入报修地址");
    click(w, "Command5");
    ASSERT_TRUE(messages.done());
    // The caption differs from that of the first check, 系统设置, and the test holds the viewer to
    // both.
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_TRUE(box(0)->hasFocus());
    retype(0, " ");
    messages.expect("请输入报修内容");
    click(w, "Command5");
    ASSERT_TRUE(messages.done());
    EXPECT_TRUE(box(4)->hasFocus());
    // Three refused attempts must leave no row behind.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList{"0"});

    // Blank boxes go in as Null; D1 runs no office, so none is stored.
    retype(4, "转速偏低");
    box(1)->setText(QStringLiteral("   "));
    click(w, "Command5");
    // Boxes 0, 1 and 3 hold only blanks and arrive as nulls in 地址, 设备名称 and 报修部位. Serial number 1
    // gives the order number 00000001, padded to eight digits. The time is kept to the minute:
    // 10:20:00, though the box showed 10:20:30.
    EXPECT_EQ(rowsOf(kOrder), QStringList({"00000001|1|D1|工程部|<null>|张伟|<null>|<null>|<null>|转速偏低|2026-03-18 "
                                           "10:20:00|内部报修"}));
    EXPECT_TRUE(rowsOf(kLinks).isEmpty());
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(InspectionRepair, AnOrderFromTheAbnormalListLinksItsRecordWithTheTextsAsTyped) {
    // Two offices serve D1 and G2 is inserted first, so the G1 expected in the order shows that
    // insertion order does not decide.
    ASSERT_TRUE(
        db::execute("INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('G2', N'乙', 'D1'), "
                    "('G1', N'甲', 'D1')"));
    openViewer();
    query();
    click(w, "Check1");
    // Row 2 of the abnormal list is record 11 and row 3 is record 12, as the links checked below
    // show.
    openOn("MSFlexGrid2", 2);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(box(2)->text(), "2026-03-18 10:20");
    // The quote, semicolons and comment marker must be stored character for character, which works
    // only if the texts reach the database as values and not as part of the statement.
    const QString typed = QStringLiteral("O'Brien; DROP TABLE 检查记录; -- 泵房");
    retype(0, typed);
    retype(4, QStringLiteral("压力'过高\";"));
    click(w, "Command5");
    EXPECT_EQ(rowsOf(kOrder), QStringList({"00000001|1|D1|工程部|G1|张伟|" + typed + "|" + box(1)->text() +
                                           "|压力|压力'过高\";|2026-03-18 10:20:00|内部报修"}));
    EXPECT_EQ(rowsOf(kLinks), QStringList{"11|00000001"});

    // A second order from the abnormal list links its own record.
    openOn("MSFlexGrid2", 3);
    // Nothing is retyped, yet no check stops the order, so 报修内容 is not empty on this opening.
    click(w, "Command5");
    EXPECT_EQ(rowsOf(kLinks), QStringList({"11|00000001", "12|00000002"}));

    // Opened from the abnormal list, put off, then raised from the full list: no link.
    openOn("MSFlexGrid2", 1);
    // Putting the order off must also forget the record it was opened for. If that were kept, the
    // order raised next from the full list would link it and add a third row to the links.
    click(w, "Command6");
    EXPECT_FALSE(panel()->isVisible());
    click(w, "Check1");
    openOn("MSFlexGrid1", 1);
    click(w, "Command5");
    EXPECT_EQ(rowsOf(kLinks), QStringList({"11|00000001", "12|00000002"}));
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList{"3"});

    // The next query shows the orders' states.
    click(w, "Command4");
    click(w, "Command10");
    // Columns 13 and 14 carry the order's number and state. Row 2 is still record 11, the one
    // linked to 00000001.
    EXPECT_EQ(abnormal()->textMatrix(2, 13), "00000001");
    EXPECT_EQ(abnormal()->textMatrix(2, 14), "未派工");
}

// A query hides the repair panel and reads its lists again: an order typed
// is asked about first; 取消 keeps it, 是 raises it as typed.
TEST_F(InspectionRepair, AQueryOverAnOrderTypedAsksFirst) {
    openViewer();
    query();
    openOn("MSFlexGrid1", 1);
    retype(4, QStringLiteral("转速偏低"));
    testsupport::click(w, "Command4");
    // Expected only after Command4 has been clicked: the question belongs to Command10, which runs
    // the query.
    messages.expect(QStringLiteral("报修单已修改，是否保存？"), platform::MsgAnswer::Cancel);
    testsupport::click(w, "Command10");
    ASSERT_TRUE(messages.done());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(box(4)->text(), QStringLiteral("转速偏低"));
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList{"0"});
    messages.expect(QStringLiteral("报修单已修改，是否保存？"), platform::MsgAnswer::Yes);
    testsupport::click(w, "Command10");
    ASSERT_TRUE(messages.done());
    // 转速 was never typed. It is the 部位 filled in on opening, and it is saved along with the edited
    // content.
    EXPECT_EQ(rowsOf("SELECT 报修部位, 报修内容 FROM PG派工单"), QStringList{QStringLiteral("转速|转速偏低")});
    EXPECT_FALSE(panel()->isVisible());
    // Raised, the order leaves nothing to ask about.
    testsupport::click(w, "Command4");
    testsupport::click(w, "Command10");
    EXPECT_TRUE(messages.done());
}

TEST_F(InspectionRepair, AnOrderForARecordDeletedMeanwhileIsNotRaisedAndTheUserIsTold) {
    openViewer();
    query();
    click(w, "Check1");
    openOn("MSFlexGrid2", 2);
    ASSERT_TRUE(panel()->isVisible());
    retype(4, QStringLiteral("压力过高"));
    // The row goes behind the viewer's back, so the list and the open panel still refer to record
    // 11.
    ASSERT_TRUE(db::execute("DELETE FROM 检查记录 WHERE ID = 11"));
    messages.expect("该巡检记录已被他人删除，本次报修未保存！");
    click(w, "Command5");
    EXPECT_TRUE(messages.done());
    // The order and its link stand or fall together: with no record to link, no order may remain.
    // The panel stays open, so the typed text is not lost.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList{"0"});
    EXPECT_TRUE(panel()->isVisible());
}

class InspectionPhotos : public ViewerTest {
protected:
    QFrame* panel() const { return child<QFrame>(w, "Picture3"); }
    QLabel* photo() const { return child<QLabel>(w, "Image3"); }
    // One fixed path serves all photos, so showing another replaces the file of the one before.
    QString file() const { return QDir(work.path()).filePath(QStringLiteral("巡检图片.jpg")); }
    // A file that cannot be opened gives the same empty result as an empty file; a test for
    // absence has to ask QFile::exists.
    QByteArray written() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void clickMark(int row) const {
        showCol(full(), 12);
        click(w, "MSFlexGrid1", row, 12);
    }
    // A failed ASSERT leaves only this helper, not the calling test, and needs a function
    // returning void.
    void attach(qint64 record, const QVariant& bytes) const {
        ASSERT_TRUE(db::execute("INSERT INTO 检查记录附件 (记录ID, 内容) VALUES (?, ?)", {record, bytes}));
    }
    // Integer division drops the half pixel of an odd difference.
    QPoint centred() const { return {(w->width() - panel()->width()) / 2, (w->height() - panel()->height()) / 2}; }
};

TEST_F(InspectionPhotos, EachPhotoIsWrittenWholeShownCentredAndOpenedByAClick) {
    // Showing the large photo before the small one means leftover bytes of the first would spoil
    // the comparison with the second.
    const QByteArray big = Jpeg(400), small = Jpeg(60, qRgb(0, 90, 200));
    attach(11, big);
    attach(14, small);
    testsupport::RecordedShell shell;
    openViewer();
    query();
    clickMark(3);  // a row without a photo
    EXPECT_FALSE(panel()->isVisible());
    clickMark(2);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(written(), big);
    EXPECT_EQ(panel()->pos(), centred());
    EXPECT_FALSE(photo()->pixmap().isNull());
    EXPECT_EQ(photo()->toolTip(), "双击查看原图");

    // Dragged aside, the panel comes back to the middle for the next photo.
    QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseMove(panel(), QPoint(80, 90));
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, QPoint(80, 90));
    EXPECT_NE(panel()->pos(), centred());
    clickMark(1);
    EXPECT_EQ(panel()->pos(), centred());
    EXPECT_EQ(written(), small);

    click(w, "Image3");
    EXPECT_EQ(shell.openedFiles(), QStringList{file()});
    {
        // Lives only inside the braces, so the refusal covers this single click. The message has
        // to name the full path.
        testsupport::RecordedShell refusing(false);
        messages.expect(QStringLiteral("不能打开图片文件：") + file());
        click(w, "Image3");
        EXPECT_TRUE(messages.done());
    }
    click(w, "Image2(0)");
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(InspectionPhotos, NullOrUnreadableContentShowsAnEmptyPhotoThatOpensNothing) {
    // A null that still carries the byte array type, as opposed to an empty array.
    attach(11, QVariant(QMetaType(QMetaType::QByteArray)));
    static constexpr char kNotAPicture[] = "MZ\x90\x00 not a picture";
    // The text holds a zero byte, so the length comes from sizeof, less the closing terminator.
    // Measured as a C string it would end after three bytes.
    attach(14, QByteArray(kNotAPicture, sizeof kNotAPicture - 1));
    testsupport::RecordedShell shell;
    openViewer();
    query();
    clickMark(2);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_TRUE(photo()->pixmap().isNull());
    click(w, "Image3");
    clickMark(1);
    EXPECT_TRUE(photo()->pixmap().isNull());
    // Neither the null nor the unreadable content may reach the disk.
    EXPECT_FALSE(QFile::exists(file()));
    click(w, "Image3");
    EXPECT_TRUE(shell.requests().isEmpty());
}

}  // namespace
