// The batch copy of the record dialog: a run of digits picked with the mouse
// in the piece's code, the checks and the question, the copies numbered on
// past taken codes within the run's width, and the ledger reloaded.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "db/claim.h"
#include "equipment/ledger/equipment_store.h"
#include "ledger_fixture.h"

namespace {

using equipment::frm设备信息;
using equipment_test::boxOf;
using equipment_test::retype;
using equipment_test::selectWithMouse;
using platform::MsgAnswer;
using platform::MsgIcon;
using testsupport::click;
using testsupport::rowsOf;

// Pieces of D1 in category 02 whose codes run in numbers; A-001-B has an
// item and a contractor of its own.
const QString kRuns = QStringLiteral(
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期, 设备状态, 安放地点, 型号, 设备价格, 所属业委会)"
    " VALUES ('A-001-B', '喷淋泵', '02', 'A', 'D1', '2026-01-05 00:00:00', '报废', '泵房', 'XBD', 12.5, '甲业委会'),"
    " ('A-002-B', '喷淋泵', '02', NULL, 'D2', NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('K98', '稳压泵', '02', NULL, 'D1', NULL, '正常', NULL, NULL, NULL, NULL),"
    " ('K99', '稳压泵', '02', NULL, 'D1', NULL, '正常', NULL, NULL, NULL, NULL),"
    " ('K9', '阀', '02', NULL, 'D1', NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('007', '水泵', '02', NULL, 'D1', NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('12-12', '阀门 2号', '02', NULL, 'D1', NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('Q1234567890', '风机', '02', NULL, 'D1', NULL, NULL, NULL, NULL, NULL, NULL);"
    "INSERT INTO 设备监控项目 (设备编号, 监控项目) VALUES ('A-001-B', '压力');"
    "INSERT INTO 设备保养单位 (设备编号, 保养单位) VALUES ('A-001-B', '甲公司');");

// The code is left out because copies() puts it first; the expected strings below list their
// values in this order.
const QString kCopyColumns = QStringLiteral(
    "部门编号, 类型, 名称, 所属设备编号, 设备状态, 报废日期, 安放地点, 型号, 设备价格, 所属业委会");

// Drives the copy frame through the real ledger window and dialog, then compares the table, the
// tree and the recorded message boxes.
class BatchCopy : public equipment_test::LedgerTest {
protected:
    // kRuns adds eight pieces to the rows of the shared ledger fixture; the total of 16 checked
    // further down rests on both.
    BatchCopy() : LedgerTest(equipment_test::kLedgerFixture + kRuns) {}

    // Opens the dialog on the piece `code`; the test leaves it by a copy or 退出.
    void withPiece(const QString& code, const std::function<void(frm设备信息*)>& act) {
        // The ledger must be open and the piece selected before Command2, as the dialog shows the
        // selected piece. A piece's node key is "S" and its code.
        openLedger();
        clickPiece(QStringLiteral("S") + code);
        withDialog("Command2", act);
    }
    // Picks `length` characters from `start` of Text2 with the mouse.
    static void pick(frm设备信息* d, int start, int length) { selectWithMouse(d, "Text2", start, length); }
    // Joins what stands before the run, the run and what stands after it: "A-|001|-B" for 001 in
    // A-001-B, and "||" when nothing is picked.
    static QString picked(QWidget* d) {
        return boxOf(d, "Text20") + '|' + boxOf(d, "Text21") + '|' + boxOf(d, "Text22");
    }
    // Gives one line for each piece whose code fits the LIKE pattern, in code order, so a missing,
    // extra or changed copy shows in a single comparison.
    QString copies(const QString& like) const {
        return rowsOf("SELECT 编号, " + kCopyColumns + " FROM 设备 WHERE 编号 LIKE ? ORDER BY 编号", {like}).join('\n');
    }
    QString panel7() const { return child<QLabel>(child<QWidget>(w, "StatusBar1"), "Panel7")->text(); }
    // Picks the run, types the count and answers Yes to the question, which
    // asks for `asked` copies; `end` is the box the copy ends with.
    void copy(frm设备信息* d, int start, int length, const QString& count, const QString& asked, const QString& end) {
        // The run and the count must both be in place before the click, since the checks on them
        // come before the question.
        pick(d, start, length);
        retype(d, "Text19", count);
        // Two boxes are expected in this order: the question, which quotes the whole text of Text2
        // and not just the code, and then the end box.
        messages
            .expect("您确定要复制【" + asked + "】条设备是\r\n【" + boxOf(d, "Text2") + "】的数据吗?", MsgAnswer::Yes)
            .expect(end);
        click(d, "Command13");
        // The end box is the last one shown by now, so the check of title and icon that follows is
        // about it and not about the question.
        EXPECT_TRUE(messages.done());
        expectInformation();
    }
    // Counts back from the newest box, 1 being the last one shown. At least that many boxes must
    // have been shown.
    void expectInformation(int fromEnd = 1) {
        const platform::MsgRecord& box = messages.shown().at(messages.shown().size() - fromEnd);
        EXPECT_EQ(box.title, "系统提示") << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Information) << box.text.toStdString();
    }
};

// From 001 three copies are wanted. 002 is taken by A-002-B, so they become 003, 004 and 005, and
// the taken piece keeps its own values.
TEST_F(BatchCopy, CopiesNumberOnPastTakenCodesAndTheLedgerReloadsWithThem) {
    withPiece("A-001-B", [&](frm设备信息* d) {
        EXPECT_EQ(boxOf(d, "Text2"), "A-001-B 喷淋泵");
        // Text2 holds code and name together; in "A-001-B 喷淋泵" the three characters from position
        // 2 are 001.
        pick(d, 2, 3);
        EXPECT_EQ(picked(d), "A-|001|-B");
        copy(d, 2, 3, "3", "3", "【3】条设备复制完毕!");
        // The first box of this test is the question, which has its own icon but the same title as
        // the end box.
        EXPECT_EQ(messages.shown().at(0).icon, MsgIcon::Question);
        EXPECT_EQ(messages.shown().at(0).title, "系统提示");
    });
    const QString source = "D1|02|喷淋泵|A|报废|2026-01-05 00:00:00|泵房|XBD|12.5|甲业委会";
    EXPECT_EQ(copies("A-00%"), "A-001-B|" + source +
                                   "\nA-002-B|D2|02|喷淋泵|<null>|<null>|<null>|<null>|<null>|<null>|<null>\n"
                                   "A-003-B|" +
                                   source + "\nA-004-B|" + source + "\nA-005-B|" + source);
    // Only the piece's own row is copied: its item and its contractor stay single. UNION ALL is
    // needed here, as a plain UNION would merge the two equal codes into one row.
    EXPECT_EQ(rowsOf("SELECT 设备编号 FROM 设备监控项目 UNION ALL SELECT 设备编号 FROM 设备保养单位"),
              QStringList({"A-001-B", "A-001-B"}));
    // The key is "S" followed by the code A-005-B.
    EXPECT_TRUE(tree()->contains("SA-005-B"));
    // The copies take over 所属设备编号 as well, so they hang under piece A like their source.
    EXPECT_EQ(tree()->parentKey("SA-003-B"), "SA");
    EXPECT_EQ(panel7(), "");
}

// Text2 puts a blank between code and name, so a code with a blank of its own cannot be found by
// cutting at the first one: "SP 01 软水泵" would give SP. The part before the run must keep its blank
// too, or the copies would be SP02 and SP03.
TEST_F(BatchCopy, ACodeStoredWithABlankIsPickedAndCopiedWhole) {
    // Added before the ledger opens, so that its tree has the piece to click.
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SP 01', '软水泵', '02', 'D1');");
    withPiece("SP 01", [&](frm设备信息* d) {
        EXPECT_EQ(boxOf(d, "Text2"), "SP 01 软水泵");
        pick(d, 3, 2);
        EXPECT_EQ(picked(d), "SP |01|");
        copy(d, 3, 2, "2", "2", "【2】条设备复制完毕!");
    });
    EXPECT_EQ(rowsOf("SELECT 编号, 名称, 部门编号 FROM 设备 WHERE 编号 LIKE 'SP%' ORDER BY 编号"),
              QStringList({"SP 01|软水泵|D1", "SP 02|软水泵|D1", "SP 03|软水泵|D1"}));
}

// The run 007 is three digits wide, so its copies are padded: 010, not 10. With 008 lost to
// another user the three copies become 009, 010 and 011, and the count is still met in full.
TEST_F(BatchCopy, LeadingZerosStayAndACodeTakenMeanwhileIsSteppedOver) {
    int raced = 0;
    // Plays another user who takes 008 just as the copy is about to claim it. The counter limits
    // the insert to the first time 008 comes by, and the hook has to live until the dialog is
    // done.
    db::ClaimHook race([&](const db::CodeRow& row) {
        if (row.code.toString() == "008" && raced++ == 0)
            database.run("INSERT INTO 设备 (编号, 名称, 部门编号) VALUES ('008', '别人的泵', 'D2')");
    });
    // The count is typed as 03 but the question asks for 3.
    withPiece("007", [&](frm设备信息* d) { copy(d, 0, 3, "03", "3", "【3】条设备复制完毕!"); });
    EXPECT_EQ(rowsOf("SELECT 编号, 名称 FROM 设备 WHERE 编号 LIKE '0%' ORDER BY 编号"),
              QStringList({"007|水泵", "008|别人的泵", "009|水泵", "010|水泵", "011|水泵"}));
}

// The range check before the question lets this through, since 98 + 1 = 99 still has two digits.
// K99 is taken, though, and the next number, 100, no longer fits the run, so the one copy asked
// for is left over.
TEST_F(BatchCopy, RunningPastTheRunsNinesStopsWithTheCopiesLeftAndNoEndMessage) {
    withPiece("K98", [&](frm设备信息* d) {
        copy(d, 1, 2, "1", "1",
             "复制设备时，自动编号超出数字编号段的最大范围【99】，\r\n结束本次设备复制！剩余【1】条未复制！");
    });
    // The question and the stop message, with no 复制完毕 box after them.
    EXPECT_EQ(messages.shown().size(), 2);
    // The pattern matches K9, K98 and K99, the three pieces there were before.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备 WHERE 编号 LIKE 'K9%'"), QStringList({"3"}));
    EXPECT_EQ(panel7(), "");  // the dialog closed and the ledger reloaded all the same
}

// The checks run in this order: a picked run, a usable count, then the room left in the run. Each
// refusal shows one box and no question.
TEST_F(BatchCopy, RefusalsComeBeforeTheQuestionAndKeepTheDialogOpen) {
    withPiece("K9", [&](frm设备信息* d) {
        // Nothing is picked yet, and the empty count is not mentioned: the missing run comes
        // first.
        messages.expect("请用鼠标选择被复制设备的编号中的纯数字编号段!");
        click(d, "Command13");
        EXPECT_TRUE(messages.done());
        expectInformation();
        EXPECT_EQ(d->focusWidget(), child<QWidget>(d, "Text2"));

        pick(d, 1, 1);
        EXPECT_EQ(picked(d), "K|9|");
        // Besides empty, zero, negative and plain text, 0.4 rounds to no copy at all and 1e400 is
        // beyond the range of a double.
        for (const QString count : {"", "0", "0.4", "-2", "两台", "1e400"}) {
            retype(d, "Text19", count);
            messages.expect("请输入复制设备数量!");
            click(d, "Command13");
            EXPECT_TRUE(messages.done()) << count.toStdString();
            expectInformation();
            EXPECT_EQ(d->focusWidget(), child<QWidget>(d, "Text19"));
        }
        // A valid count is needed to reach the range check: 9 + 1 = 10 has two digits, but the run
        // 9 has only one.
        retype(d, "Text19", "1");
        messages.expect("复制数量超出数字编号段的最大范围!");
        click(d, "Command13");
        EXPECT_TRUE(messages.done());
        expectInformation();
        EXPECT_TRUE(d->isVisible());
    });
    // The fixture's pieces and those of kRuns, with none added.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备"), QStringList({"16"}));
}

// The digits 12 stand twice in this code, so the split must go by the position of the selection
// and not by a search for the text.
TEST_F(BatchCopy, OnlyAPlainRunOfTheCodeIsPickedAndTheSplitFollowsTheSelectedPlace) {
    withPiece("12-12", [&](frm设备信息* d) {
        EXPECT_EQ(boxOf(d, "Text2"), "12-12 阀门 2号");
        // Position 3 is the second 12; a search would find the first and give "|12|-12".
        pick(d, 3, 2);
        EXPECT_EQ(picked(d), "12-|12|");
        // Places in "12-12 阀门 2号": 0 to 2 is "12-", 3 to 5 is "12" and the blank after the code, 6
        // and 7 are letters, and 9 is a digit, but one of the name.
        const struct {
            int start, length;
            const char* what;
        } refused[] = {{0, 3, "with -"}, {3, 3, "with a blank"}, {6, 2, "letters"}, {9, 1, "in the name"}};
        for (const auto& r : refused) {
            // Expected before the pick, because the refusal comes from the selection itself and
            // not from a button.
            messages.expect("必须选择设备编号中的数字编号!");
            pick(d, r.start, r.length);
            EXPECT_TRUE(messages.done()) << r.what;
            expectInformation();
            // A refused selection also drops the run picked before it, so no later copy can use a
            // stale one.
            EXPECT_EQ(picked(d), "||") << r.what;
            EXPECT_EQ(d->focusWidget(), child<QWidget>(d, "Text2"));
        }
        // A click without a selection only empties the boxes.
        pick(d, 0, 2);
        EXPECT_EQ(picked(d), "|12|-12");
        QTest::mouseClick(child<QWidget>(d, "Text2"), Qt::LeftButton);
        EXPECT_EQ(picked(d), "||");
    });
}

// Answering No leaves the dialog as it was, so the user can correct the count and ask again.
TEST_F(BatchCopy, NoKeepsPickAndCountAndAFractionalCountIsAskedAsTypedAndRounded) {
    withPiece("Q1234567890", [&](frm设备信息* d) {
        // A run of ten digits reaches up to 9999999999, which is more than 32 bits hold; 40000
        // copies fit well below it.
        pick(d, 1, 10);
        EXPECT_EQ(picked(d), "Q|1234567890|");
        // Beyond the old 16-bit count: asked for as it is.
        testsupport::type(d, "Text19", "40000");
        messages.expect("您确定要复制【40000】条设备是\r\n【Q1234567890 风机】的数据吗?", MsgAnswer::No);
        click(d, "Command13");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(picked(d), "Q|1234567890|");
        EXPECT_EQ(boxOf(d, "Text19"), "40000");
        EXPECT_TRUE(d->isVisible());
        // The question repeats 2.5 as typed, while the number of copies made is 2.
        copy(d, 1, 10, "2.5", "2.5", "【2】条设备复制完毕!");
    });
    // Two copies in all, which also shows that the answer No before them stored nothing.
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 编号 LIKE 'Q%' ORDER BY 编号"),
              QStringList({"Q1234567890", "Q1234567891", "Q1234567892"}));
}

// The source is deleted after the checks have passed and before the first copy is made, so both
// copies asked for are reported as left.
TEST_F(BatchCopy, ASourceGoneMeanwhileStopsTheCopyWithTheCopiesLeft) {
    // Runs while a box is open; the test on the text limits the deletion to the question.
    messages.whileShown([&](const platform::MsgRecord& box) {
        if (box.text.startsWith("您确定要复制"))
            database.run("DELETE FROM 设备 WHERE 编号 = 'A-001-B'");
    });
    withPiece("A-001-B", [&](frm设备信息* d) {
        copy(d, 2, 3, "2", "2",
             "复制设备时，被复制的设备【A-001-B】已不存在，\r\n结束本次设备复制！剩余【2】条未复制！");
    });
    // The source is gone and no copy was made, which leaves the other piece of the fixture.
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备 WHERE 编号 LIKE 'A-%' ORDER BY 编号"), QStringList({"A-002-B"}));
}

// With a node selected that is no single piece there is nothing to copy, whether the dialog is
// opened by Command1 or by Command2.
TEST_F(BatchCopy, TheFrameIsOnlyThereForAPieceShown) {
    openLedger();
    clickPiece("T02");
    withDialog("Command1", [&](frm设备信息* d) { EXPECT_FALSE(child<QWidget>(d, "Frame1")->isVisible()); });
    // Expected before the dialog opens, since Command2 gives this message on the way in and still
    // shows the dialog.
    messages.expect("所选项目不是单体设备！");
    withDialog("Command2", [&](frm设备信息* d) {
        EXPECT_FALSE(child<QWidget>(d, "Frame1")->isVisible());
        EXPECT_FALSE(button(d, "Command5")->isEnabled());
        EXPECT_FALSE(button(d, "Command6")->isEnabled());
    });
}

}  // namespace
