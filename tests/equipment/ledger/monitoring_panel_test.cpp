// The monitoring items of a piece in the record dialog: the type guessed from
// the standard value and the stored type shown, new and edit mode, saving,
// renaming in place and deleting.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ledger_fixture.h"

namespace {

using equipment::frm设备信息;
using equipment_test::boxOf;
using equipment_test::retype;
using platform::MsgAnswer;
using testsupport::click;
using testsupport::rowsOf;

// B carries four items whose types disagree with what their values suggest.
const QString kItems = QStringLiteral(
    "INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 说明, 数据类型) VALUES"
    " ('B', '压力', '正常', NULL, 'Numeric'), ('B', '声音', '0.5', '无异响', NULL),"
    " ('B', '外观', '12', NULL, 'Boolean'), ('B', '温度', NULL, NULL, 'numeric'), ('A', '主机项', NULL, NULL, NULL);");

// Piece C has no row among the items above, so the tests of a first entry use it; those that need
// stored items use B. The row of A is there to show up if the list were not limited to the piece
// opened.
class ItemPanel : public equipment_test::LedgerTest {
protected:
    // The item rows come after the fixture's SQL, so that what the fixture sets up is there before
    // they are inserted.
    ItemPanel() : LedgerTest(equipment_test::kLedgerFixture + kItems) {}

    void withItems(const QString& piece, const std::function<void(frm设备信息*)>& act) {
        withPanel(piece, "Command6", "Picture2", act);
    }
    static QListWidget* list(QWidget* d) { return child<QListWidget>(d, "List2"); }
    // The checked option's number, 0 for none.
    static int option(QWidget* d) {
        // The numbers stand for the stored types: 1 is saved as String, 2 as Numeric and 3 as
        // Boolean.
        for (int i = 1; i <= 3; ++i)
            if (child<QRadioButton>(d, QStringLiteral("Option%1").arg(i).toUtf8().constData())->isChecked())
                return i;
        return 0;
    }
    static QString selected(QWidget* d) { return list(d)->currentItem() ? list(d)->currentItem()->text() : "<none>"; }
    // 新增's caption and whether 删除 is enabled.
    static QString mode(QWidget* d) {
        // Three results occur in the tests: "新增|删除" with an item shown, "取消|-" while a new one is
        // entered, and "新增|-" when nothing is selected.
        return button(d, "Command9")->text() + (button(d, "Command10")->isEnabled() ? "|删除" : "|-");
    }
};

TEST_F(ItemPanel, TheTypeIsGuessedFromEveryChangeOfTheStandardValueButNeverAsBoolean) {
    withItems("C", [&](frm设备信息* d) {
        // A comparison sign or a range of two numbers still counts as a number, so "≥0.3" and
        // "10-20" give 2. A sign without a number ("≤") and a text with two points ("1.2.3") fall
        // back to 1.
        const struct {
            QString value;
            int option;
        } cases[] = {{"≥0.3", 2},   {">=0.3", 2}, {"10-20", 2}, {"0.2-0.7", 2}, {"12", 2},   {"<=5", 2},
                     {"-1.5e3", 2}, {"正常", 1},  {"", 1},      {"1.2.3", 1},   {"true", 1}, {"≤", 1}};
        for (const auto& c : cases) {
            // Each round starts from Boolean, a type that no case expects. If the change of the
            // value did not set the type anew, option 3 would stay checked and the round would
            // fail.
            click(d, "Option3");
            retype(d, "Text5(1)", c.value);
            EXPECT_EQ(option(d), c.option) << c.value.toStdString();
        }
    });
}

// A guess made while loading would show here: 声音 holds 0.5, which guesses as 2 when typed, but its
// type is NULL and has to show as 1. 外观 holds 12 and has to stay 3.
TEST_F(ItemPanel, OpensOnTheFirstItemAndShowsEachItemsStoredType) {
    withItems("B", [&](frm设备信息* d) {
        EXPECT_EQ(testsupport::listTexts(list(d)), QStringList({"压力", "声音", "外观", "温度"}));
        const struct {
            QString item;
            QString standard, note;
            int option;
        } cases[] = {
            {"压力", "正常", "", 2},       // Numeric with a word
            {"声音", "0.5", "无异响", 1},  // Null
            {"外观", "12", "", 3},         // Boolean
            {"温度", "", "", 3},           // any other text, letter case counts
        };
        // Checked before the first click, so it is the panel's own choice on opening.
        EXPECT_EQ(selected(d), "压力");
        for (const auto& c : cases) {
            testsupport::clickItem(d, "List2", c.item);
            EXPECT_EQ(boxOf(d, "Text5(0)"), c.item);
            EXPECT_EQ(boxOf(d, "Text5(1)"), c.standard);
            EXPECT_EQ(boxOf(d, "Text5(2)"), c.note);
            EXPECT_EQ(option(d), c.option) << c.item.toStdString();
            EXPECT_EQ(mode(d), "新增|删除");
        }
    });
}

TEST_F(ItemPanel, APieceWithoutItemsStartsNewAndTheFirstSaveSelectsItsEntry) {
    withItems("C", [&](frm设备信息* d) {
        // With nothing to show, the panel goes into new mode by itself: the caption is 取消, 删除 is
        // disabled and the focus waits in the name box.
        EXPECT_EQ(list(d)->count(), 0);
        EXPECT_EQ(mode(d), "取消|-");
        EXPECT_EQ(d->focusWidget(), child<QWidget>(d, "Text5(0)"));
        messages.expect("请输入监控项目");
        click(d, "Command11");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
        // The refusal comes before the write, so the table has no row for the piece yet.
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备监控项目 WHERE 设备编号 = 'C'"), QStringList({"0"}));

        testsupport::type(d, "Text5(0)", "压力");
        click(d, "Command11");
        // Only the name was typed. The empty standard value and note are stored as NULL, not as
        // empty texts, and the type is still written, as String.
        EXPECT_EQ(rowsOf("SELECT 设备编号, 监控项目, 标准值, 说明, 数据类型 FROM 设备监控项目 WHERE 设备编号 = 'C'"),
                  QStringList({"C|压力|<null>|<null>|String"}));
        EXPECT_EQ(selected(d), "压力");
        EXPECT_EQ(mode(d), "新增|删除");

        // A second item of the same name, then a rename of the first in place.
        click(d, "Command9");
        // Entering starts by emptying the boxes, while the list keeps its selection so that 取消 has
        // an item to return to.
        EXPECT_EQ(mode(d), "取消|-");
        EXPECT_EQ(boxOf(d, "Text5(0)"), "");
        EXPECT_EQ(selected(d), "压力");  // the selection stays while entering
        testsupport::type(d, "Text5(0)", "压力");
        testsupport::type(d, "Text5(1)", "≥0.3");
        click(d, "Command11");
        // Two items of one piece may share a name, so a name does not identify a row. The rename
        // below has to reach the first row and leave its namesake alone.
        EXPECT_EQ(rowsOf("SELECT 监控项目, 标准值, 数据类型 FROM 设备监控项目 WHERE 设备编号 = 'C' ORDER BY ID"),
                  QStringList({"压力|<null>|String", "压力|≥0.3|Numeric"}));
        testsupport::clickItem(d, "List2", "压力");  // the first of the two
        EXPECT_EQ(list(d)->currentRow(), 0);
        retype(d, "Text5(0)", "出水压力");
        // The standard value of this item is empty and is not retyped, so no new guess replaces
        // the type chosen by hand.
        click(d, "Option3");
        click(d, "Command11");
        // The entry changes its text where it stands: row 0 stays current, and the second 压力 keeps
        // both its name and its type.
        EXPECT_EQ(testsupport::listTexts(list(d)), QStringList({"出水压力", "压力"}));
        EXPECT_EQ(list(d)->currentRow(), 0);
        EXPECT_EQ(rowsOf("SELECT 监控项目, 数据类型 FROM 设备监控项目 WHERE 设备编号 = 'C' ORDER BY ID"),
                  QStringList({"出水压力|Boolean", "压力|Numeric"}));
    });
}

TEST_F(ItemPanel, CancelReturnsToTheSelectedItemAndADeletionLeavesNothingSelected) {
    withItems("B", [&](frm设备信息* d) {
        // Pressed once, the button starts an entry; pressed again under its other caption, it
        // drops what was typed. No question is expected for this, unlike the other ways of leaving
        // an entry.
        click(d, "Command9");
        testsupport::type(d, "Text5(0)", "湿度");
        click(d, "Command9");  // 取消
        EXPECT_EQ(mode(d), "新增|删除");
        EXPECT_EQ(boxOf(d, "Text5(0)"), "压力");

        // No is answered first and all four items have to stay; the same question answered with
        // Yes then removes the row and its list entry.
        messages.expect("确认删除 压力 监控项目？", MsgAnswer::No);
        click(d, "Command10");
        EXPECT_EQ(list(d)->count(), 4);
        messages.expect("确认删除 压力 监控项目？", MsgAnswer::Yes);
        click(d, "Command10");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
        EXPECT_EQ(rowsOf("SELECT 监控项目 FROM 设备监控项目 WHERE 设备编号 = 'B' ORDER BY ID"),
                  QStringList({"声音", "外观", "温度"}));
        EXPECT_EQ(testsupport::listTexts(list(d)), QStringList({"声音", "外观", "温度"}));
        // The neighbour is not selected in place of the deleted item. With nothing selected there
        // is nothing to delete, so 删除 is disabled and the boxes are empty.
        EXPECT_EQ(selected(d), "<none>");
        EXPECT_EQ(mode(d), "新增|-");
        for (const char* box : {"Text5(0)", "Text5(1)", "Text5(2)"})
            EXPECT_EQ(boxOf(d, box), "") << box;

        // Saved with nothing selected: a new item, not a lost one.
        testsupport::type(d, "Text5(0)", "振动");
        click(d, "Command11");
        // The save inserts a row although the caption was 新增, since no stored item was selected
        // that it could update.
        EXPECT_EQ(rowsOf("SELECT 监控项目 FROM 设备监控项目 WHERE 设备编号 = 'B' ORDER BY ID"),
                  QStringList({"声音", "外观", "温度", "振动"}));
        EXPECT_EQ(selected(d), "振动");
        EXPECT_EQ(mode(d), "新增|删除");
    });
}

TEST_F(ItemPanel, ClosingDropsTheTypingOnlyOnceAskedAndOnePanelHidesTheOther) {
    withItems("B", [&](frm设备信息* d) {
        auto* items = child<QWidget>(d, "Picture2");
        auto* units = child<QWidget>(d, "Picture1");
        // Just below the piece's box, over the fields.
        const QWidget* piece = child<QWidget>(d, "Text2");
        // The lower edge of Text2 is converted to the dialog's coordinates, since the box may sit
        // inside another widget there.
        EXPECT_GE(items->y(), piece->mapTo(d, QPoint(0, piece->height())).y());
        EXPECT_EQ(items->x(), 0);
        // The button and the picture have to behave alike. Each round edits 外观, not the first
        // item, so that the check after reopening can tell a fresh start from a selection left
        // over.
        for (const char* closer : {"Command12", "Image2"}) {
            testsupport::clickItem(d, "List2", "外观");
            retype(d, "Text5(0)", "未保存");
            messages.expect("设备、设施监控项目信息已修改，尚未确定保存，是否放弃修改？", MsgAnswer::Yes);
            click(d, closer);
            EXPECT_TRUE(messages.done()) << closer;
            EXPECT_FALSE(items->isVisible()) << closer;
            EXPECT_EQ(boxOf(d, "Text5(0)"), "未保存");  // the boxes keep their text while hidden
            // Opening again fills the panel anew: the selection is back on the first item and the
            // dropped text is gone from the box.
            click(d, "Command6");
            EXPECT_EQ(selected(d), "压力");
            EXPECT_EQ(boxOf(d, "Text5(0)"), "压力");
        }
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备监控项目 WHERE 监控项目 = N'未保存'"), QStringList({"0"}));
        // Nothing is typed at this point, so changing panels asks no question in either direction.
        click(d, "Command5");
        EXPECT_TRUE(units->isVisible());
        EXPECT_FALSE(items->isVisible());
        click(d, "Command6");
        EXPECT_FALSE(units->isVisible());
        EXPECT_TRUE(items->isVisible());
    });
}

TEST_F(ItemPanel, ANoteOfSeveralLinesIsStoredWithCrLfAndShownAsTyped) {
    withItems("B", [&](frm设备信息* d) {
        retype(d, "Text5(2)", "看表\n听声");
        click(d, "Command11");
        EXPECT_EQ(rowsOf("SELECT 说明 FROM 设备监控项目 WHERE 监控项目 = N'压力'"), QStringList({"看表\r\n听声"}));
        // Going to another item and back refills the box, so the check below does not just read
        // the text left from typing.
        testsupport::clickItem(d, "List2", "声音");
        testsupport::clickItem(d, "List2", "压力");
        EXPECT_EQ(boxOf(d, "Text5(2)"), "看表\n听声");
    });
}

TEST_F(ItemPanel, ASaveOfAnItemDeletedMeanwhileWritesNothingAndSaysSo) {
    withItems("B", [&](frm设备信息* d) {
        // The row goes while the dialog still lists it, as if another user had deleted it. The
        // save then finds no row to update and must not insert one instead.
        database.run("DELETE FROM 设备监控项目 WHERE 监控项目 = '压力'");
        retype(d, "Text5(0)", "出水压力");
        messages.expect("该条目已被他人删除，本次操作未保存！");
        click(d, "Command11");
        ASSERT_TRUE(messages.done());
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
        // The list keeps the old entry and its old name, because a save that wrote nothing must
        // not rename it.
        EXPECT_EQ(testsupport::listTexts(list(d)), QStringList({"压力", "声音", "外观", "温度"}));
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备监控项目 WHERE 监控项目 = N'出水压力'"), QStringList({"0"}));
    });
}

TEST_F(ItemPanel, FreeTextsOfBothPanelsAreStoredAndShownBackAsTyped) {
    // The apostrophe, the semicolon and the two dashes would break a statement that pasted the
    // text in unescaped. The box's name is part of the value, so two columns swapped in the write
    // or the read would show.
    auto valueOf = [](const char* box) { return QStringLiteral("甲'%1; -- 乙").arg(QString::fromUtf8(box)); };
    const char* itemBoxes[] = {"Text5(0)", "Text5(1)", "Text5(2)"};
    const char* unitBoxes[] = {"Text4(0)", "Text4(3)", "Text4(4)", "Text4(5)", "Text4(7)"};
    withItems("C", [&](frm设备信息* d) {
        for (const char* box : itemBoxes)
            retype(d, box, valueOf(box));
        click(d, "Command11");
        // The item is confirmed by now, so opening the other panel asks nothing.
        click(d, "Command5");
        for (const char* box : unitBoxes)
            retype(d, box, valueOf(box));
        // This box takes a date, so it is filled apart from the free texts and is not compared
        // below.
        retype(d, "Text4(1)", "2024-01-01");
        click(d, "Command4");
    });
    EXPECT_EQ(rowsOf("SELECT 监控项目, 标准值, 说明 FROM 设备监控项目 WHERE 设备编号 = 'C'"),
              QStringList({valueOf("Text5(0)") + '|' + valueOf("Text5(1)") + '|' + valueOf("Text5(2)")}));
    EXPECT_EQ(rowsOf("SELECT 保养单位, 联系方法, 联系人, 合同编号, 备注 FROM 设备保养单位 WHERE 设备编号 = 'C'"),
              QStringList({QStringList({valueOf("Text4(0)"), valueOf("Text4(3)"), valueOf("Text4(4)"),
                                        valueOf("Text4(5)"), valueOf("Text4(7)")})
                               .join('|')}));
    // A second opening reads the values from the database; the boxes of the first dialog cannot
    // supply them.
    withItems("C", [&](frm设备信息* d) {
        for (const char* box : itemBoxes)
            EXPECT_EQ(boxOf(d, box), valueOf(box)) << box;
        EXPECT_EQ(testsupport::listTexts(list(d)), QStringList({valueOf("Text5(0)")}));
        click(d, "Command5");
        for (const char* box : unitBoxes)
            EXPECT_EQ(boxOf(d, box), valueOf(box)) << box;
    });
}

}  // namespace
