// 设备信息 opened from the ledger: adding under a category or a piece,
// showing and editing a record, the checks before a write, the committee
// list and the date buttons.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>
#include <QtMath>

#include "equipment/ledger/ledger_images.h"
#include "ledger_fixture.h"
#include "platform/twips.h"

namespace {

using equipment::frm设备信息;
using equipment::LedgerImage;
using equipment_test::boxOf;
using equipment_test::LedgerTest;
using equipment_test::retype;
using testsupport::click;
using testsupport::rowsOf;

using RecordDialog = LedgerTest;

// Gives the seven columns joined with '|' and NULL as "<null>", or an empty text if no piece has
// the code. The order matters to the callers: later tests cut out field 3, counted from 0, as the
// name.
QString pieceRow(const QString& code) {
    return rowsOf(
               "SELECT 部门编号, 类型, 所属设备编号, 名称, 设备状态, 保养周期单位, 所属业委会 FROM 设备 WHERE 编号 = ?",
               {code})
        .value(0);
}

// The node selected decides what the new piece inherits. Under T02 it gets category 02 and no
// parent; under SA it gets A as its parent and A's own category 0101.
TEST_F(RecordDialog, AddsAPieceUnderTheCategoryOrUnderThePieceSelected) {
    openLedger();
    struct Case {
        const char* node;
        QString code;
        QString parentText;
        QString row;
        QString parentKey;
        int picture;
    } cases[] = {
        {"T02", "N1", "", "D1|02|<null>|新泵|正常|<null>|<null>", "T02", equipment::kEquipmentPicture},
        {"SA", "N2", "A 主机", "D1|0101|A|新泵|正常|<null>|<null>", "SA", equipment::kSubEquipmentPicture},
    };
    // Keys in the tree are a letter and a code: T before a category's, S before a piece's. The key
    // of the new node is built the same way below.
    for (const Case& c : cases) {
        clickPiece(c.node);
        // Two buttons share this name. The one named here belongs to the ledger and opens the
        // dialog for adding; the one clicked at the end is the dialog's own and saves.
        withDialog("Command1", [&](frm设备信息* d) {
            EXPECT_EQ(d->windowTitle(), "设备信息");
            // The design's size, wider where the form needs more room.
            EXPECT_EQ(d->size(),
                      QSize(std::max(platform::Twips::toPixelsX(9900), d->layout()->totalMinimumSize().width()),
                            platform::Twips::toPixelsY(9450)));
            // The left side is a plain character pointer; QString makes this a comparison of the
            // texts, not of addresses.
            EXPECT_EQ(boxOf(d, "Text1"), c.node == QString("T02") ? "02 消防" : "0101 电梯");
            EXPECT_FALSE(child<QLineEdit>(d, "Text1")->isEnabled());
            EXPECT_EQ(boxOf(d, "Text2"), c.parentText);
            EXPECT_FALSE(child<QLineEdit>(d, "Text2")->isEnabled());
            // A piece not yet saved has no row that contractors or monitoring items could refer
            // to, so the openers of both panels stay disabled until it is stored.
            EXPECT_FALSE(child<QGroupBox>(d, "Frame1")->isVisible());
            EXPECT_FALSE(button(d, "Command5")->isEnabled());
            EXPECT_FALSE(button(d, "Command6")->isEnabled());
            // This preset is why the expected rows hold 正常 although the test does not choose a
            // status.
            EXPECT_EQ(boxOf(d, "Combo2"), "正常");
            EXPECT_EQ(boxOf(d, "Combo1"), "");
            // One committee in the table: offered, not preset.
            EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(d, "Combo3")), QStringList({"甲业委会"}));
            EXPECT_EQ(boxOf(d, "Combo3"), "");
            auto* bar = child<QWidget>(d, "StatusBar1");
            EXPECT_EQ(child<QLabel>(bar, "Panel4")->text(), "工程部");
            EXPECT_LE(bar->height(), bar->sizeHint().height()) << "the status bar keeps its own height";
            testsupport::type(d, "Text3(0)", c.code);
            testsupport::type(d, "Text3(1)", "新泵");
            click(d, "Command1");
        });
        // The two lists left empty, the interval's unit and the committee, have to arrive as NULL.
        EXPECT_EQ(pieceRow(c.code), c.row) << c.node;
        const QString key = QStringLiteral("S") + c.code;
        // The node is looked up right after the dialog, with no reopening of the ledger, so the
        // save itself has to add it under the right parent.
        EXPECT_EQ(tree()->parentKey(key), c.parentKey);
        EXPECT_EQ(tree()->text(key), c.code + " 新泵");
        // Equal cache keys mean the very same image, not one that merely looks like it. The
        // picture differs between a piece under a category and one under a piece.
        EXPECT_EQ(tree()->nodeIcon(key).cacheKey(), LedgerImage(c.picture).cacheKey());
    }
}

TEST_F(RecordDialog, RefusesMissingTextsAndDatesOrNumbersThatAreNoneBeforeWriting) {
    openLedger();
    clickPiece("T02");
    // The dates fail for different reasons: 2019-02-30 and 2019-02-29 name days that do not exist,
    // 2019 being no leap year, 2019-13-01 has no such month, and the others are no dates at all.
    // Among the numbers, "1-2", "--" and "1.5-" are made of characters a number may contain but
    // put them in an impossible order, so only the check of the whole text can refuse them.
    struct Case {
        const char* box;
        QString value;
        QString message;
    } cases[] = {
        {"Text3(0)", "", "请输入设备、设施编号"},
        {"Text3(1)", "", "请输入设备、设施名称"},
        {"Text3(0)", "SP 01", "设备、设施编号不能含有空格，请重新输入"},  // trees and labels would cut it
        {"Text3(7)", "2019-02-30", "请输入合法保修截止日期"},
        {"Text3(10)", "明年", "请输入合法启用日期"},
        {"Text9", "2019-13-01", "请输入合法制造日期"},
        {"Text10", "3月", "请输入合法购买日期"},
        {"Text11", "2019-02-29", "请输入合法报废日期"},
        {"Text3(5)", "1-2", "请输入合法价格"},
        {"Text3(8)", "--", "请输入合法使用年限"},
        {"Text3(9)", "1.5-", "请输入合法保养周期"},
        {"Text12", "两台", "请输入合法数量"},
        {"Text13", "1,000", "请输入合法安装费"},
    };
    // All the cases run in one dialog, which works because a refused save leaves it open.
    withDialog("Command1", [&](frm设备信息* d) {
        for (const Case& c : cases) {
            // Code and name are filled in correctly first and one box is spoiled afterwards, so
            // the message can come only from the box under test.
            testsupport::type(d, "Text3(0)", "N1");
            testsupport::type(d, "Text3(1)", "新泵");
            retype(d, c.box, c.value);
            messages.expect(c.message);
            click(d, "Command1");
            EXPECT_TRUE(messages.done()) << c.box;
            EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None) << c.box;
            // Both codes are looked up because the case with the blank replaces N1 by its own
            // code.
            EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 编号 IN ('N1', 'SP 01')"), QStringList()) << c.box;
            // The boxes are emptied for the next round, which types into them without clearing
            // first. The spoiled box is emptied too, or its error would answer for the next case.
            for (const char* box : {"Text3(0)", "Text3(1)", c.box})
                retype(d, box, "");
        }
        // A date typed without leading zeros and signed numbers pass.
        testsupport::type(d, "Text3(0)", "N1");
        testsupport::type(d, "Text3(1)", "新泵");
        testsupport::type(d, "Text3(7)", "2019-7-3");
        testsupport::type(d, "Text3(5)", "-12.5");
        testsupport::type(d, "Text13", " 300 ");
        click(d, "Command1");
    });
    // The short date 2019-7-3 is stored in full as midnight of 2019-07-03, the blanks around 300
    // are cut off, and a date or number left empty becomes NULL.
    EXPECT_EQ(rowsOf("SELECT 保修截止日期, 设备价格, 安装费, 启用日期, 数量 FROM 设备 WHERE 编号 = 'N1'"),
              QStringList({"2019-07-03 00:00:00|-12.5|300|<null>|<null>"}));
}

TEST_F(RecordDialog, ACodeTakenInAnyDepartmentIsRefusedWithTheFocusInTheCodeBox) {
    openLedger();
    clickPiece("T02");
    withDialog("Command1", [&](frm设备信息* d) {
        // The refused save leaves the dialog open, so the second code is tried in the same one.
        // The texts are replaced, not added to, because the first attempt's are still there.
        for (const QString& code : {QStringLiteral("A"), QStringLiteral("H")}) {
            retype(d, "Text3(0)", code);
            retype(d, "Text3(1)", "新水泵");
            retype(d, "Text3(2)", "");  // the focus leaves the code box
            messages.expect(code + " 编号已经存在，请输入新的编号");
            click(d, "Command1");
            EXPECT_TRUE(messages.done());
            // The focus was in the model box before the save, so it is the refusal that brings it
            // back to the code to be corrected.
            EXPECT_EQ(d->focusWidget(), child<QWidget>(d, "Text3(0)"));
        }
    });
    // The name is used by this test alone, so a count of 0 covers both attempts.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备 WHERE 名称 = N'新水泵'"), QStringList({"0"}));
}

TEST_F(RecordDialog, ViewingACategoryFindsNoPieceAndCannotSave) {
    openLedger();
    clickPiece("T02");
    messages.expect("所选项目不是单体设备！");  // as the dialog comes up
    // The box comes over the dialog, not before it.
    bool dialogOnScreen = false;
    // The callback runs while the message is up, the one moment at which the order of the two
    // windows can be seen. A widget has no window handle before its native window exists, hence
    // the test for null ahead of the visibility.
    messages.whileShown([&](const platform::MsgRecord&) {
        auto* d = main->findChild<frm设备信息*>();
        dialogOnScreen = d && d->windowHandle() && d->windowHandle()->isVisible();
    });
    withDialog("Command2", [&](frm设备信息* d) {
        EXPECT_TRUE(messages.done());
        EXPECT_TRUE(dialogOnScreen);
        EXPECT_EQ(messages.shown().last().title, "系统提示");
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
        // There is no record behind the form, so saving has to be disabled along with Command13.
        EXPECT_FALSE(button(d, "Command1")->isEnabled());
        EXPECT_FALSE(button(d, "Command13")->isEnabled());
        EXPECT_EQ(boxOf(d, "Text3(0)"), "");
        EXPECT_EQ(boxOf(d, "Text3(1)"), "");
    });
}

TEST_F(RecordDialog, ShowsAPieceAndSavesItsEditedValuesRenamingItsNode) {
    // The values are set before the ledger opens, so both the ledger and the dialog read them as
    // stored data.
    database.run(
        "UPDATE 设备 SET 型号 = 'M1', 设备价格 = 12.5, 保修截止日期 = '2027-01-31 00:00:00',"
        " 保养周期单位 = '月', 制造日期 = '2020-05-06 00:00:00', 数量 = 2 WHERE 编号 = 'B'");
    openLedger();
    clickPiece("SB");
    withDialog("Command2", [&](frm设备信息* d) {
        // When a record is shown, this box names the piece itself. When one is added, it names the
        // parent instead.
        EXPECT_EQ(boxOf(d, "Text2"), "B 电机");
        // Enabled but read-only, unlike in adding, where the box is disabled.
        EXPECT_TRUE(child<QLineEdit>(d, "Text2")->isEnabled());
        EXPECT_TRUE(child<QLineEdit>(d, "Text2")->isReadOnly());
        EXPECT_TRUE(child<QGroupBox>(d, "Frame1")->isVisible());
        EXPECT_TRUE(button(d, "Command5")->isEnabled());
        EXPECT_TRUE(button(d, "Command6")->isEnabled());
        // The code identifies the piece in the table, in the rows of both panels and in the tree's
        // key, so it is locked once the record exists.
        EXPECT_FALSE(child<QLineEdit>(d, "Text3(0)")->isEnabled());
        // Stored dates carry a time of midnight, which the boxes leave out. The committee is NULL
        // here and shows as an empty text.
        const std::pair<const char*, QString> shown[] = {
            {"Text3(0)", "B"},          {"Text3(1)", "电机"},    {"Text3(2)", "M1"}, {"Text3(5)", "12.5"},
            {"Text3(7)", "2027-01-31"}, {"Text9", "2020-05-06"}, {"Text12", "2"},    {"Combo1", "月"},
            {"Combo2", "正常"},         {"Combo3", ""},
        };
        for (const auto& [box, value] : shown)
            EXPECT_EQ(boxOf(d, box), value) << box;
        retype(d, "Text3(1)", "主电机");
        // One list is emptied and the other filled with blanks only; both have to be stored as
        // NULL, as the fifth and the last field of the row below show.
        retype(d, "Combo2", "");
        retype(d, "Combo3", "   ");
        click(d, "Command1");
    });
    EXPECT_EQ(pieceRow("B"), "D1|0101|A|主电机|<null>|月|<null>");
    EXPECT_EQ(tree()->text("SB"), "B 主电机");
    // These fields were not edited, yet they passed through the boxes as text. The save must write
    // them back unchanged, with the dates again at midnight and the price still 12.5.
    EXPECT_EQ(rowsOf("SELECT 型号, 设备价格, 保修截止日期, 制造日期, 数量 FROM 设备 WHERE 编号 = 'B'"),
              QStringList({"M1|12.5|2027-01-31 00:00:00|2020-05-06 00:00:00|2"}));
}

TEST_F(RecordDialog, FreeTextsAreStoredAndShownBackAsTyped) {
    const char* boxes[] = {"Text3(1)",  "Text3(2)", "Text3(3)", "Text3(4)", "Text3(6)", "Text3(11)",
                           "Text3(12)", "Text6",    "Text7",    "Text8",    "Text14",   "Text15",
                           "Text16",    "Text17",   "Text18",   "Combo3"};
    // Each box gets its own number in the text, so a value that lands in a neighbouring column is
    // noticed. The apostrophe, semicolon and dashes test that the text is passed as data and not
    // as part of a statement.
    auto valueOf = [](int i) { return QStringLiteral("甲'%1; -- 乙").arg(i); };
    openLedger();
    clickPiece("T02");
    withDialog("Command1", [&](frm设备信息* d) {
        // The code carries an apostrophe as well. It therefore also has to survive the tree's key
        // and the query that fetches the record on the second opening.
        testsupport::type(d, "Text3(0)", "Q'1;");
        for (int i = 0; i < int(std::size(boxes)); ++i)
            retype(d, boxes[i], valueOf(i));
        click(d, "Command1");
    });
    clickPiece("SQ'1;");
    withDialog("Command2", [&](frm设备信息* d) {
        EXPECT_EQ(boxOf(d, "Text3(0)"), "Q'1;");
        for (int i = 0; i < int(std::size(boxes)); ++i)
            EXPECT_EQ(boxOf(d, boxes[i]), valueOf(i)) << boxes[i];
    });
}

TEST_F(RecordDialog, TheTwoLongTextsStoreTheirLineBreaksAsCrLf) {
    openLedger();
    clickPiece("SB");
    withDialog("Command2", [&](frm设备信息* d) {
        retype(d, "Text3(11)", "功率 5kW\n转速 1450");
        retype(d, "Text3(12)", "备注一\n备注二");
        click(d, "Command1");
    });
    // A line break is a single line feed in the box but a carriage return and a line feed in the
    // table. The second opening checks the way back.
    EXPECT_EQ(rowsOf("SELECT 主要技术指标, 备注 FROM 设备 WHERE 编号 = 'B'"),
              QStringList({"功率 5kW\r\n转速 1450|备注一\r\n备注二"}));
    // The node is not clicked again: the selection stays on B after the save.
    withDialog("Command2", [&](frm设备信息* d) {
        EXPECT_EQ(boxOf(d, "Text3(11)"), "功率 5kW\n转速 1450");
        EXPECT_EQ(boxOf(d, "Text3(12)"), "备注一\n备注二");
    });
}

TEST_F(RecordDialog, TwoCommitteesPresetTheFirst) {
    // The fixture's pieces name a single committee; changing the one of X gives the list a second.
    // That is the difference to the adding test above, where one committee is offered but not
    // preset.
    database.run("UPDATE 设备 SET 所属业委会 = '乙业委会' WHERE 编号 = 'X'");
    openLedger();
    clickPiece("T02");
    withDialog("Command1", [&](frm设备信息* d) {
        EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(d, "Combo3")), QStringList({"乙业委会", "甲业委会"}));
        EXPECT_EQ(boxOf(d, "Combo3"), "乙业委会");
    });
}

TEST_F(RecordDialog, EachDateButtonDropsTheOneCalendarForItsBoxAndASecondPressClosesIt) {
    openLedger();
    clickPiece("T02");
    withDialog("Command1", [&](frm设备信息* d) {
        auto* calendar = child<QCalendarWidget>(d, "MonthView1");
        EXPECT_FALSE(calendar->isVisible());
        // Typed without a leading zero in the month, the date still has to be understood by the
        // calendar. The box keeps this spelling to the end, since no day is picked for it.
        testsupport::type(d, "Text3(7)", "2027-1-31");
        click(d, "Command15(3)");
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 31));
        // The calendar is open for another box at this point. This press only closes it; the next
        // one opens it for the box of this button, so changing boxes takes two presses.
        click(d, "Command15(0)");  // any button closes it
        EXPECT_FALSE(calendar->isVisible());
        click(d, "Command15(0)");
        // The test runs on a set date, 2026-03-18, which is what an empty box falls back to.
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 18));  // an empty box: today
        // Lined up with the button's right edge.
        const QWidget* b = child<QWidget>(d, "Command15(0)");
        // QRect counts its right edge as the last pixel inside, x + width - 1, so the button's
        // edge is taken at width - 1 as well. Without that the two would differ by one.
        EXPECT_EQ(calendar->geometry().right(), b->mapTo(d, QPoint(b->width() - 1, 0)).x());
        // The day goes to the box of the button pressed last, written with leading zeros, and
        // picking it closes the calendar.
        testsupport::clickDay(d, "MonthView1", QDate(2026, 3, 9));
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(boxOf(d, "Text9"), "2026-03-09");
        EXPECT_EQ(boxOf(d, "Text3(7)"), "2027-1-31");
    });
}

TEST_F(RecordDialog, AfterABatchCopyTheLedgerReloadsTheDepartment) {
    openLedger();
    clickPiece("SA");
    withDialog("Command2", [&](frm设备信息*) {
        // Not there before the reload.
        database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('A2', '主机', '0101', 'D1')");
    });
    // Closing the dialog alone does not reload the tree, so the row added behind it stays unseen.
    EXPECT_FALSE(tree()->contains("SA2"));
    // The text in the ledger's own status bar is the signal of a finished copy. The ledger finds
    // it once the dialog has closed, reloads the department and clears the text, so that the next
    // closing does not reload again.
    withDialog("Command2",
               [&](frm设备信息*) { child<QLabel>(child<QWidget>(w, "StatusBar1"), "Panel7")->setText("已复制"); });
    EXPECT_TRUE(tree()->contains("SA2"));
    EXPECT_EQ(child<QLabel>(child<QWidget>(w, "StatusBar1"), "Panel7")->text(), "");
}

}  // namespace

namespace {

TEST_F(RecordDialog, PriceLifeAndIntervalTakeNumberKeysOnly) {
    openLedger();
    clickPiece("T02");
    withDialog("Command1", [&](frm设备信息* d) {
        // The message is expected once for two keys: the digit is taken silently and the letter is
        // refused, which leaves "1" in the box.
        for (const char* box : {"Text3(5)", "Text3(8)", "Text3(9)"}) {
            messages.expect("只能输入数字和小数点");
            testsupport::type(d, box, "1a");
            EXPECT_TRUE(messages.done()) << box;
            EXPECT_EQ(boxOf(d, box), "1") << box;
        }
        testsupport::type(d, "Text12", "a");  // the quantity takes any key: the save checks it
        EXPECT_EQ(boxOf(d, "Text12"), "a");
    });
}

TEST_F(RecordDialog, AFailedCommitteeReadIsShownAndTheListStaysEmpty) {
    // Renaming the column makes the query for the committees fail while the rest of the table
    // stays usable.
    database.run("ALTER TABLE 设备 RENAME COLUMN 所属业委会 TO 业委会");
    openLedger();
    clickPiece("T02");
    // Only the start of the text is given, since the error code and description after it come from
    // the database. The expectation is set before the dialog opens because the message appears
    // during that.
    messages.expectPrefix("错误码：");
    withDialog("Command1", [&](frm设备信息* d) {
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().last().title, "系统提示");
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
        EXPECT_NE(messages.shown().last().text.indexOf(" 错误描述："), -1);
        // The dialog comes up in spite of the error, only without committees to offer.
        EXPECT_EQ(child<QComboBox>(d, "Combo3")->count(), 0);
    });
}

TEST_F(RecordDialog, EveryBoxHasRoomForSixDigitsAndEveryListForItsItems) {
    openLedger();
    clickPiece("SA");
    withDialog("Command2", [&](frm设备信息* d) {
        QStringList narrow;
        // The width follows the dialog's font, so the limit moves with the font size; 8 pixels are
        // added to the digits themselves.
        const int sixDigits = d->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8;
        // An editable list contains a line edit of its own. It is passed over here, because the
        // list as a whole is measured in the next loop.
        for (QLineEdit* box : d->findChildren<QLineEdit*>())
            if (box->isVisible() && !qobject_cast<QComboBox*>(box->parentWidget()) && box->width() < sixDigits)
                narrow << QStringLiteral("%1: %2 px").arg(box->objectName()).arg(box->width());
        for (QComboBox* list : d->findChildren<QComboBox*>())
            if (list->isVisible() && list->width() < list->sizeHint().width())
                narrow << QStringLiteral("%1: %2 of %3 px")
                              .arg(list->objectName())
                              .arg(list->width())
                              .arg(list->sizeHint().width());
        // The form still fits the dialog: no caption runs off its edge.
        for (QLabel* caption : d->findChildren<QLabel*>())
            if (caption->isVisible() && caption->mapTo(d, QPoint()).x() < 0)
                narrow << caption->text();
        // The offenders are gathered first and compared in one go, so that a failure names all of
        // them with their widths.
        EXPECT_EQ(narrow, QStringList());
    });
}

// The room a line edit gives its text, as the box lays it out.
int TextRoom(QLineEdit* box) {
    // The frame option the box draws itself with.
    QStyleOptionFrame frame;
    // This takes over the box's state, font and palette; the lines below add what is specific to a
    // line edit's frame.
    frame.initFrom(box);
    frame.rect = box->contentsRect();
    // A box drawn without a frame must report a width of 0, or the style would take off room for a
    // frame that is not there.
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        frame.state |= QStyle::State_ReadOnly;
    // Margins set on the box itself are not part of the style's answer and are subtracted
    // separately.
    const QMargins margins = box->textMargins();
    // Two pixels of margin on each side and the cursor's pixel.
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() - margins.left() -
           margins.right() - 4 - 1;
}

TEST_F(RecordDialog, EveryDateBoxShowsItsWholeDate) {
    // All five columns get the same date, so the boxes can be held against one text and differ
    // only in their widths.
    database.run(
        "UPDATE 设备 SET 保修截止日期 = '2026-12-08 00:00:00', 启用日期 = '2026-12-08 00:00:00',"
        " 购买日期 = '2026-12-08 00:00:00', 报废日期 = '2026-12-08 00:00:00', 制造日期 = '2026-12-08 00:00:00'"
        " WHERE 编号 = 'B'");
    openLedger();
    clickPiece("SB");
    withDialog("Command2", [&](frm设备信息* d) {
        // Each box beside its calendar button, which must not cover it.
        const std::pair<const char*, const char*> dated[] = {{"Text3(7)", "Command15(3)"},
                                                             {"Text3(10)", "Command15(4)"},
                                                             {"Text9", "Command15(0)"},
                                                             {"Text10", "Command15(1)"},
                                                             {"Text11", "Command15(2)"}};
        QStringList cut;
        for (const auto& [name, buttonName] : dated) {
            auto* box = child<QLineEdit>(d, name);
            auto* calendarButton = child<QWidget>(d, buttonName);
            // Text widths can be fractions of a pixel. Rounding up keeps the test strict: a text
            // of 70.2 pixels needs 71.
            const int needed = qCeil(QFontMetricsF(box->font()).horizontalAdvance(box->text()));
            // The distance from the box's left edge to the button's, both in the dialog's
            // coordinates. It is smaller than the box's width when the button lies over the end of
            // the box.
            const int uncovered = calendarButton->mapTo(d, QPoint()).x() - box->mapTo(d, QPoint()).x();
            // The smaller of two rooms counts. If a box is 90 wide with room for 81, then 9 pixels
            // go to frame and margins; a button that starts at 80 leaves 80 - 9 = 71, and that is
            // the room compared with the text.
            const int room = std::min(TextRoom(box), uncovered - (box->width() - TextRoom(box)));
            if (box->text() != "2026-12-08" || needed > room)
                cut << QStringLiteral("%1 %2: %3 of %4 px").arg(name, box->text()).arg(room).arg(needed);
        }
        EXPECT_EQ(cut, QStringList());
    });
}

TEST_F(RecordDialog, TabGoesThroughTheFieldsAsTheFormShowsThem) {
    openLedger();
    clickPiece("SA");
    withDialog("Command2", [&](frm设备信息* d) {
        // The order is the form's, not that of the numbers in the names: Text3(11) comes before
        // Text3(10), and a date's button follows its box directly.
        const QStringList form = {
            "Text1",    "Command5",     "Text2",    "Command6",  "Text3(0)",     "Text3(1)",     "Text3(2)",
            "Text3(3)", "Text3(4)",     "Text3(5)", "Text3(6)",  "Text3(7)",     "Command15(3)", "Text3(8)",
            "Text3(9)", "Combo1",       "Combo2",   "Text3(11)", "Text3(10)",    "Command15(4)", "Combo3",
            "Text6",    "Text7",        "Text8",    "Text9",     "Command15(0)", "Text10",       "Command15(1)",
            "Text11",   "Command15(2)", "Text12",   "Text13",    "Text14",       "Text15",       "Text16",
            "Text17",   "Text18",       "Text3(12)"};
        QStringList chain;
        QWidget* at = d;
        // The focus chain is a ring through the dialog's widgets, so the walk ends when it is back
        // at the dialog. Names not in the list, such as those of inner widgets, are skipped, and a
        // repeated name counts once. A field absent from the chain makes the result shorter and
        // fails the comparison.
        do {
            at = at->nextInFocusChain();
            if (form.contains(at->objectName()) && !chain.contains(at->objectName()))
                chain << at->objectName();
        } while (at != d);
        EXPECT_EQ(chain, form);
    });
}

}  // namespace

// 保存 closes the dialog: an entry typed in a panel and not confirmed with
// its 确定 would go with it. 保存 names the panel and writes nothing; once
// the entry is confirmed, or dropped when 退出 asks, it saves.
TEST_F(RecordDialog, SaveRefusesWhileAPanelHoldsAnEntryNotConfirmed) {
    // The contractor's panel needs a stored entry for the first case to edit. Monitoring items are
    // left out on purpose, so the second case starts with a new one.
    database.run("INSERT INTO 设备保养单位 (设备编号, 保养单位, 开始日期) VALUES ('B', '甲公司', '2024-01-01 00:00:00')");
    // The cases share one database and depend on their order. The third edits 油温, the item that
    // the second has stored, and its count of 1 is that same row: the dropped standard value added
    // none.
    const struct {
        const char *opener, *panel, *box;
        QString typed, message;
        bool confirm;  // 确定 in the panel, else 退出
        const char *panelButton, *stored;
        QStringList rows;
    } cases[] = {
        // the shown contractor edited
        {"Command5", "Picture1", "Text4(3)", "123", "保养单位信息已修改，请先确定保存", true, "Command4",
         "SELECT 联系方法 FROM 设备保养单位 WHERE 设备编号 = 'B'", {"123"}},
        // a new monitoring item typed
        {"Command6", "Picture2", "Text5(0)", "油温", "设备、设施监控项目信息已修改，请先确定保存", true, "Command11",
         "SELECT 监控项目 FROM 设备监控项目 WHERE 设备编号 = 'B'", {"油温"}},
        // a standard value typed (it ticks another type), then the panel left
        {"Command6", "Picture2", "Text5(1)", "≥1", "设备、设施监控项目信息已修改，请先确定保存", false, "Command12",
         "SELECT count(*) FROM 设备监控项目 WHERE 设备编号 = 'B'", {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.box);
        // The case before has saved the new name. Without this reset, the check that 保存 wrote
        // nothing could not tell the old name from the new.
        database.run("UPDATE 设备 SET 名称 = '电机' WHERE 编号 = 'B'");
        withPanel("B", c.opener, c.panel, [&](frm设备信息* d) {
            // The record is changed along with the panel's entry, so a refused save that still
            // wrote the record would be noticed.
            retype(d, "Text3(1)", "主电机");
            retype(d, c.box, c.typed);
            messages.expect(c.message);
            click(d, "Command1");
            EXPECT_TRUE(messages.done());
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(pieceRow("B").section('|', 3, 3), "电机");
            // Only leaving the panel asks; confirming with 确定 does not. The text names the
            // monitoring items because the one case that leaves its panel is theirs.
            if (!c.confirm)
                messages.expect("设备、设施监控项目信息已修改，尚未确定保存，是否放弃修改？", platform::MsgAnswer::Yes);
            click(d, c.panelButton);
            EXPECT_TRUE(messages.done());
            // Neither confirming nor dropping the panel's entry may touch what was typed in the
            // record's own boxes.
            EXPECT_EQ(boxOf(d, "Text3(1)"), "主电机");
            // With the panel settled, the same button now saves and closes the dialog.
            click(d, "Command1");
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(pieceRow("B").section('|', 3, 3), "主电机");
        EXPECT_EQ(rowsOf(c.stored), c.rows);
    }
}

// An entry not confirmed is never dropped without a word: each way of
// leaving it (closing its panel, opening the other panel or its own again,
// another entry of the list, 新增) asks. No keeps the entry shown, and 保存
// goes on refusing; Yes drops it, and 保存 stores the record alone.
TEST_F(RecordDialog, LeavingAnEntryNotConfirmedAsksAndNoKeepsItForConfirming) {
    // Each panel gets two entries, so that there is another one in its list to move to.
    database.run(
        "INSERT INTO 设备保养单位 (设备编号, 保养单位, 开始日期) VALUES ('B', '甲公司', '2024-01-01 00:00:00'),"
        " ('B', '乙公司', '2025-01-01 00:00:00');"
        "INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 数据类型) VALUES ('B', '压力', '0.2-0.6', 'Numeric'),"
        " ('B', '温度', '<60', 'Numeric');");
    const QString units = "保养单位信息已修改";
    const QString items = "设备、设施监控项目信息已修改";
    // These two helpers return an action to be run later, since each case performs its way of
    // leaving twice. They capture only pointers to string literals, which outlive the calls.
    const auto clickEntry = [](const char* list, const char* entry) {
        return [list, entry](frm设备信息* d) { testsupport::clickItem(d, list, QString::fromUtf8(entry)); };
    };
    const auto press = [](const char* button) { return [button](frm设备信息* d) { click(d, button); }; };
    // The title is the part that the panel's messages have in common; the question on leaving and
    // the refusal of 保存 are both made by adding their endings to it.
    const struct {
        const char *opener, *panel, *box;
        QString typed, title;
        std::function<void(frm设备信息*)> leave;
        const char* leaving;
    } cases[] = {
        {"Command6", "Picture2", "Text5(1)", "0.2-0.7", items, press("Command12"), "退出"},
        {"Command6", "Picture2", "Text5(1)", "0.2-0.7", items, press("Image2"), "the picture"},
        {"Command6", "Picture2", "Text5(0)", "出水压力", items, press("Command5"), "the other panel"},
        {"Command6", "Picture2", "Text5(2)", "看表", items, press("Command6"), "its own opener"},
        {"Command6", "Picture2", "Text5(1)", "0.2-0.7", items, clickEntry("List2", "温度"), "another entry"},
        {"Command6", "Picture2", "Text5(1)", "0.2-0.7", items, press("Command9"), "新增"},
        {"Command5", "Picture1", "Text4(3)", "0755-1234", units, press("Command3"), "退出"},
        {"Command5", "Picture1", "Text4(3)", "0755-1234", units, press("Image1"), "the picture"},
        {"Command5", "Picture1", "Text4(0)", "丙公司", units, press("Command6"), "the other panel"},
        {"Command5", "Picture1", "Text4(3)", "0755-1234", units, clickEntry("List1", "甲公司 [2024-01-01 ]"),
         "another entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + c.box + " left by " + c.leaving);
        // A picture of both tables before the case, to be compared after it. The contractors are
        // filled up with NULL because both halves of a UNION need the same number of columns, and
        // the sorting makes the comparison independent of the reading order.
        const QStringList stored = rowsOf(
            "SELECT 监控项目, 标准值, 说明, 数据类型 FROM 设备监控项目 UNION ALL"
            " SELECT 保养单位, 联系方法, NULL, NULL FROM 设备保养单位 ORDER BY 1");
        database.run("UPDATE 设备 SET 名称 = '电机' WHERE 编号 = 'B'");
        withPanel("B", c.opener, c.panel, [&](frm设备信息* d) {
            QWidget* panel = child<QWidget>(d, c.panel);
            retype(d, "Text3(1)", "主电机");
            retype(d, c.box, c.typed);
            // No comes first: the entry must survive it, or there would be nothing left for the
            // refusal and the second question to act on.
            messages.expect(c.title + "，尚未确定保存，是否放弃修改？", platform::MsgAnswer::No);
            c.leave(d);
            // If the question did not come, the following steps would act on a different state.
            // The assertion ends only this lambda, so the checks after the dialog still run.
            ASSERT_TRUE(messages.done());
            EXPECT_EQ(messages.shown().last().buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(boxOf(d, c.box), c.typed);
            // The entry kept by No still counts as not confirmed, so 保存 has to refuse and leave
            // the stored name as it was.
            messages.expect(c.title + "，请先确定保存");
            click(d, "Command1");
            ASSERT_TRUE(messages.done());
            EXPECT_EQ(pieceRow("B").section('|', 3, 3), "电机");

            // The same step is repeated and now dropped with Yes. 保存 then goes through whatever
            // the step led to: a closed panel, the other panel, another entry or the blank one
            // that 新增 starts.
            messages.expect(c.title + "，尚未确定保存，是否放弃修改？", platform::MsgAnswer::Yes);
            c.leave(d);
            ASSERT_TRUE(messages.done());
            click(d, "Command1");
            EXPECT_FALSE(d->isVisible());
        });
        // The record has its new name while both panel tables equal the picture taken before, so
        // the dropped entry left no trace in them.
        EXPECT_EQ(pieceRow("B").section('|', 3, 3), "主电机");
        EXPECT_EQ(rowsOf("SELECT 监控项目, 标准值, 说明, 数据类型 FROM 设备监控项目 UNION ALL"
                         " SELECT 保养单位, 联系方法, NULL, NULL FROM 设备保养单位 ORDER BY 1"),
                  stored);
    }
}
