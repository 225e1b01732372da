// The maintenance contractors of a piece in the record dialog: the checks
// before a save in their order, the entries' text, Nulls, editing in place,
// the fee box and deleting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "ledger_fixture.h"

namespace {

using equipment::frm设备信息;
using equipment_test::boxOf;
using equipment_test::retype;
using platform::MsgAnswer;
using testsupport::click;
using testsupport::rowsOf;

// Three contractors of piece B in the order of their IDs: one without a remark, one with little
// more than a name and a start, and one with every column filled.
const QString kUnits = QStringLiteral(
    "INSERT INTO 设备保养单位 (设备编号, 保养单位, 联系方法, 联系人, 开始日期, 结束日期, 合同编号, 保养费用, 备注)"
    " VALUES ('B', '甲公司', '123', '张三', '2023-01-01 00:00:00', '2023-12-31 00:00:00', 'HT-1', 100, NULL),"
    " ('B', '乙公司', NULL, NULL, '2024-01-01 00:00:00', NULL, NULL, NULL, NULL),"
    " ('B', '丙公司', '456', '李四', '2025-01-01 00:00:00', '2025-06-30 00:00:00', 'HT-3', 300.5, '按季');");

// The order of the values in the strings expected from unitRows(), which is not the order of the
// boxes on the panel.
const char* kUnitColumns = "设备编号, 保养单位, 联系方法, 联系人, 开始日期, 结束日期, 合同编号, 保养费用, 备注";

// Works on the contractor panel of the record dialog, with pieces B, which has contractors, and C,
// which has none.
class UnitPanel : public equipment_test::LedgerTest {
protected:
    UnitPanel() : LedgerTest(equipment_test::kLedgerFixture + kUnits) {}

    // Command5 opens the panel, Picture1, on the dialog of the piece.
    void withUnits(const QString& piece, const std::function<void(frm设备信息*)>& act) {
        withPanel(piece, "Command5", "Picture1", act);
    }
    static QListWidget* list(QWidget* d) { return child<QListWidget>(d, "List1"); }
    // Joins the eight boxes by index: name, start, end, contact details, contact person, contract
    // number, fee and remark. The dates come second and third here, but after the contact in the
    // table.
    static QString boxes(QWidget* d) {
        QStringList texts;
        for (int i = 0; i < 8; ++i)
            texts << boxOf(d, QStringLiteral("Text4(%1)").arg(i).toUtf8().constData());
        return texts.join('|');
    }
    // One line for each row in ID order, and an empty text when the piece has no contractors.
    static QString unitRows(const QString& piece) {
        return rowsOf(QStringLiteral("SELECT %1 FROM 设备保养单位 WHERE 设备编号 = ? ORDER BY ID")
                          .arg(QString::fromUtf8(kUnitColumns)),
                      {piece})
            .join('\n');
    }
};

// An entry reads "name [start end]"; a Null end leaves the blank before the bracket, as in "乙公司
// [2024-01-01 ]".
TEST_F(UnitPanel, OpensOnTheLastContractorAndAnEditRewritesOnlyItsRowAndEntry) {
    withUnits("B", [&](frm设备信息* d) {
        EXPECT_EQ(
            testsupport::listTexts(list(d)),
            QStringList({"甲公司 [2023-01-01 2023-12-31]", "乙公司 [2024-01-01 ]", "丙公司 [2025-01-01 2025-06-30]"}));
        // The third and last entry is selected on opening, and the boxes show it without a click.
        EXPECT_EQ(list(d)->currentRow(), 2);
        EXPECT_EQ(boxes(d), "丙公司|2025-01-01|2025-06-30|456|李四|HT-3|300.5|按季");
        EXPECT_EQ(button(d, "Command8")->text(), "新增");
        EXPECT_TRUE(button(d, "Command7")->isEnabled());

        testsupport::clickItem(d, "List1", "甲公司 [2023-01-01 2023-12-31]");
        // The last part is empty because the stored remark is Null.
        EXPECT_EQ(boxes(d), "甲公司|2023-01-01|2023-12-31|123|张三|HT-1|100|");
        retype(d, "Text4(0)", "甲维保公司");
        retype(d, "Text4(2)", "2022-6-1");  // before the start: saved as typed
        // An emptied box is stored as Null.
        retype(d, "Text4(4)", "");
        click(d, "Command4");
        // The date typed as 2022-6-1 is read as a date and written back in full form, in the entry
        // as well as in the table.
        EXPECT_EQ(list(d)->item(0)->text(), "甲维保公司 [2023-01-01 2022-06-01]");
        // The entry is changed in its place and stays selected, so the list keeps matching the
        // order of the rows.
        EXPECT_EQ(list(d)->currentRow(), 0);
    });
    // The rows of 乙公司 and 丙公司 must come out exactly as kUnits put them in.
    EXPECT_EQ(unitRows("B"),
              "B|甲维保公司|123|<null>|2023-01-01 00:00:00|2022-06-01 00:00:00|HT-1|100|<null>\n"
              "B|乙公司|<null>|<null>|2024-01-01 00:00:00|<null>|<null>|<null>|<null>\n"
              "B|丙公司|456|李四|2025-01-01 00:00:00|2025-06-30 00:00:00|HT-3|300.5|按季");
}

// A company's name of a dozen letters shows on one line with its period; a
// longer one wraps its period under it, inside the list, with no scroll bar
// to hide it.
TEST_F(UnitPanel, TheListShowsACompanysWholeNameAndPeriod) {
    // These rows come after the three of kUnits and so become items 3 and 4 of the list.
    database.run(
        "INSERT INTO 设备保养单位 (设备编号, 保养单位, 开始日期, 结束日期) VALUES"
        " ('B', '上海申菱电梯工程有限公司', '2026-01-01 00:00:00', '2026-12-31 00:00:00'),"
        " ('B', '特灵空调维保服务有限公司华南分公司', '2026-01-01 00:00:00', '2026-12-31 00:00:00')");
    withUnits("B", [&](frm设备信息* d) {
        QListWidget* units = list(d);
        const QString entry = "上海申菱电梯工程有限公司 [2026-01-01 2026-12-31]";
        const QString longer = "特灵空调维保服务有限公司华南分公司 [2026-01-01 2026-12-31]";
        ASSERT_EQ(units->item(3)->text(), entry);
        ASSERT_EQ(units->item(4)->text(), longer);
        // An item view sets its text in from each side by the style's focus margin plus one pixel,
        // so the room for text is the item's width less twice this.
        const int margin = units->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, units) + 1;
        EXPECT_LE(units->fontMetrics().horizontalAdvance(entry) + 2 * margin, units->viewport()->width());
        const QRect shown = units->visualItemRect(units->item(4));
        // Lays the text out again in the item's own width. The height of 10000 is merely more than
        // enough, so the result is the height the wrapped text really needs.
        const QRect needed = units->fontMetrics().boundingRect(QRect(0, 0, shown.width() - 2 * margin, 10000),
                                                               Qt::TextWordWrap, longer);
        // A piece of text that cannot be broken would stick out of the given width and be caught
        // here.
        EXPECT_LE(needed.width(), shown.width() - 2 * margin);
        EXPECT_LE(needed.height(), shown.height());
        // Together with the scroll bar's zero range this shows that nothing lies beyond the right
        // edge.
        EXPECT_LE(shown.right(), units->viewport()->rect().right());
        EXPECT_EQ(units->horizontalScrollBar()->maximum(), 0);
    });
}

// The order is name, start given, start valid, end valid. Some cases break several rules at once,
// and the first in that order decides the message.
TEST_F(UnitPanel, TheChecksComeInTheirOrderAndANameWithAStartLeavesSixNulls) {
    withUnits("C", [&](frm设备信息* d) {
        EXPECT_EQ(list(d)->count(), 0);
        // A piece without contractors opens straight into adding: the button offers 取消, there is
        // nothing to delete, and the cursor waits in the name box.
        EXPECT_EQ(button(d, "Command8")->text(), "取消");
        EXPECT_FALSE(button(d, "Command7")->isEnabled());
        EXPECT_EQ(d->focusWidget(), child<QWidget>(d, "Text4(0)"));
        // 2024-02-30 has the form of a date but is no day of the calendar. In that case the end is
        // wrong too, yet the message is about the start.
        const struct {
            QString name, start, end, message;
        } cases[] = {
            {"", "", "", "请输入保养单位名称"},
            {"", "2024-01-01", "", "请输入保养单位名称"},
            {"丁公司", "", "", "请输入开始日期"},
            {"丁公司", "2024-02-30", "明年", "请输入合法开始日期"},
            {"丁公司", "2024-01-01", "明年", "请输入合法终止日期"},
        };
        for (const auto& c : cases) {
            retype(d, "Text4(0)", c.name);
            retype(d, "Text4(1)", c.start);
            retype(d, "Text4(2)", c.end);
            messages.expect(c.message);
            click(d, "Command4");
            EXPECT_TRUE(messages.done()) << c.message.toStdString();
            EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
        }
        // None of the five refusals left a row behind.
        EXPECT_EQ(unitRows("C"), "");
        // The name and the valid start are still in the boxes from the last case, so emptying the
        // end is enough to make the entry complete.
        retype(d, "Text4(2)", "");
        click(d, "Command4");
        EXPECT_EQ(testsupport::listTexts(list(d)), QStringList({"丁公司 [2024-01-01 ]"}));
        EXPECT_EQ(list(d)->currentRow(), 0);
        EXPECT_EQ(button(d, "Command8")->text(), "新增");
        EXPECT_TRUE(button(d, "Command7")->isEnabled());
    });
    // The six Nulls are both contact columns, the end, the contract number, the fee and the
    // remark.
    EXPECT_EQ(unitRows("C"), "C|丁公司|<null>|<null>|2024-01-01 00:00:00|<null>|<null>|<null>|<null>");
}

TEST_F(UnitPanel, AnEditKeepsThePiecesCodeAndADeletionEmptiesTheBoxes) {
    withUnits("B", [&](frm设备信息* d) {
        // A second opening must replace the entries and not append to them, which would make six.
        click(d, "Command5");  // opening again reads the list again
        EXPECT_EQ(list(d)->count(), 3);
        // The question names 丙公司 because the last entry is selected on opening.
        messages.expect("确认删除 丙公司 维保单位？", MsgAnswer::No);
        click(d, "Command7");
        EXPECT_EQ(list(d)->count(), 3);
        messages.expect("确认删除 丙公司 维保单位？", MsgAnswer::Yes);
        click(d, "Command7");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(list(d)->count(), 2);
        // No neighbour is selected in its place, so a second click on the delete button cannot
        // take away another contractor.
        EXPECT_EQ(list(d)->currentItem(), nullptr);
        EXPECT_EQ(boxes(d), "|||||||");
        EXPECT_FALSE(button(d, "Command7")->isEnabled());
        // Empty boxes do not mean adding: the caption shows that a new contractor still has to be
        // started.
        EXPECT_EQ(button(d, "Command8")->text(), "新增");
    });
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备保养单位 WHERE 保养单位 = N'丙公司'"), QStringList({"0"}));
    // The code is written with a new row only.
    withUnits("B", [&](frm设备信息* d) {
        // With 丙公司 deleted, 乙公司 is the last entry and so the one being edited.
        retype(d, "Text4(3)", "789");
        // Changes the piece's code behind the open panel. The save must still reach the row and
        // must not put B back, hence OLD with the new 789.
        database.run("UPDATE 设备保养单位 SET 设备编号 = 'OLD' WHERE 保养单位 = '乙公司'");
        click(d, "Command4");
    });
    EXPECT_EQ(rowsOf("SELECT 设备编号, 联系方法 FROM 设备保养单位 WHERE 保养单位 = N'乙公司'"),
              QStringList({"OLD|789"}));
}

// Keys are checked one by one, a paste as a whole, and the finished amount once more when it is
// saved.
TEST_F(UnitPanel, TheFeeBoxTakesNumberKeysAndPastesOnly) {
    withUnits("C", [&](frm设备信息* d) {
        messages.expect("只能输入数字和小数点");
        // The 1 and the 2 are taken, and the letter alone is refused with a message.
        testsupport::type(d, "Text4(6)", "12a");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(boxOf(d, "Text4(6)"), "12");
        messages.expect("小数点已经存在");
        // Goes on after 12: the first point and the 5 make 12.5, then the second point is refused.
        testsupport::type(d, "Text4(6)", ".5.");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(boxOf(d, "Text4(6)"), "12.5");
        QApplication::clipboard()->setText("3元");
        // The 3 at the front is not taken by itself: the paste is refused altogether and the box
        // stays at 12.5.
        messages.expect("只能输入数字和小数点");
        auto* fee = child<QLineEdit>(d, "Text4(6)");
        fee->setFocus();
        QTest::keyClick(fee, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(boxOf(d, "Text4(6)"), "12.5");
        // A minus sign passes the keys but is no amount.
        testsupport::type(d, "Text4(6)", "-1");
        // Name and start are filled in because their checks would otherwise answer first. The fee
        // box now holds 12.5-1, each key allowed but the whole no number.
        testsupport::type(d, "Text4(0)", "丁公司");
        testsupport::type(d, "Text4(1)", "2024-01-01");
        messages.expect("请输入合法金额");
        click(d, "Command4");
        EXPECT_TRUE(messages.done());
        // Replaces the whole text; with the minus in front it is an amount and is stored as
        // negative.
        retype(d, "Text4(6)", "-12.5");
        click(d, "Command4");
    });
    EXPECT_EQ(rowsOf("SELECT 保养费用 FROM 设备保养单位 WHERE 设备编号 = 'C'"), QStringList({"-12.5"}));
}

// Both buttons share one calendar, so it has to remember which box it was opened for.
TEST_F(UnitPanel, TheDateButtonsOnThePanelFillItsDateBoxes) {
    withUnits("C", [&](frm设备信息* d) {
        auto* calendar = child<QCalendarWidget>(d, "MonthView1");
        for (const auto& [button, box, day] : {std::tuple{"Command15(5)", "Text4(1)", QDate(2026, 3, 2)},
                                               std::tuple{"Command15(6)", "Text4(2)", QDate(2026, 3, 27)}}) {
            click(d, button);
            ASSERT_TRUE(calendar->isVisible());
            const QWidget* b = child<QWidget>(d, button);
            // Right edge against right edge: QRect::right() is the last pixel inside, hence the
            // width less one. The button's point is mapped to the dialog because the button sits
            // on the panel, while the calendar's place is compared in the dialog's coordinates.
            EXPECT_EQ(calendar->geometry().right(), b->mapTo(d, QPoint(b->width() - 1, 0)).x());
            testsupport::clickDay(d, "MonthView1", day);
            // Choosing a day also closes the calendar, so the next round opens it afresh.
            EXPECT_FALSE(calendar->isVisible());
            EXPECT_EQ(boxOf(d, box), day.toString("yyyy-MM-dd"));
        }
    });
}

}  // namespace
