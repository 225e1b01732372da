/*
 * Drives the closing window as a user would and then reads the tables to see what was written. The
 * usual path selects an order, fills the closing panel, and goes on to the finish panel or, for
 * unfinished work, to the route panel and perhaps a contact sheet. Expected message boxes are
 * queued before the press that raises them. The tests pin which texts are stored before the
 * questions, what is undone together when a step fails, and how work from another desk is noticed.
 * Later fixtures add saved labour, material and stock lines to order 00000102.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "closing_fixture.h"
#include "db/query.h"
#include "repair/closing/closing_checks.h"
#include "repair/closing/closing_commit.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "repair/order_numbering.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

using closingtest::ClosingWindow;
using repair::FindClosingRow;
using testsupport::clickCell;
using testsupport::rowsOf;

TEST(ClosingTexts, SummaryReasonsNumbersAndTheClosingMessage) {
    EXPECT_EQ(repair::MaterialSummary({{"甲", "1.00"}, {"乙", "2.50"}}), QStringLiteral("甲[1.00],乙[2.50]"));
    // No materials give an empty summary, and no reason gives an empty text, so callers can append
    // either one without a stray separator or a bare "，原因：".
    EXPECT_EQ(repair::MaterialSummary({}), QString());
    EXPECT_EQ(repair::ReasonText(QString()), QString());
    EXPECT_EQ(repair::ReasonText(QStringLiteral("等待材料")), QStringLiteral("，原因：等待材料"));
    EXPECT_EQ(repair::ContactSheetNumber(1), QStringLiteral("LXD00000001"));
    // Eight digits is the least width, not a limit: 1 is padded to 00000001, while the nine digits
    // of 123456789 are kept whole.
    EXPECT_EQ(repair::ContactSheetNumber(123456789), QStringLiteral("LXD123456789"));

    const struct {
        bool unfinished;
        // One of the route constants. It has no bearing on a finished closing, where the message
        // ends after its first line.
        int route;
        const char* message;
    } cases[] = {
        {false, 0, "任务单【N1】销单处理完成!"},
        {true, repair::kRouteFollowUp, "任务单【N1】销单处理完成!\r\n该任务单未完成，其跟随单号是【F2】"},
        {true, repair::kRouteContactSheet,
         "任务单【N1】销单处理完成!\r\n该任务单未完成，其跟随单号是【F2】\r\n同时生成新任务单的工作联系单【S3】"},
        {true, repair::kRoutePlan,
         "任务单【N1】销单处理完成!\r\n该任务单转计划，其跟随单号是【F2】\r\n同时生成新任务单的工作联系单【S3】"},
        {true, repair::kRouteWriteOff, "任务单【N1】销单处理完成!\r\n该任务单转注销，不再作任何处理!"},
    };
    // Every case is given both F2 and S3, so the expected texts also show which numbers a route
    // leaves out: a write-off names neither, and a plain follow-up does not name the sheet.
    for (const auto& c : cases)
        EXPECT_EQ(repair::ClosingDoneMessage("N1", c.unfinished, c.route, "F2", "S3"), QString::fromUtf8(c.message))
            << c.route;
}

TEST(FollowUpOrders, NumberedAfterTheLargestSerialPastTakenNumbersWithTheOrdersOwnValues) {
    // The largest serial is 123, because 00000125 has a Null 流水号. That order takes up a number
    // without being seen by the search for the largest serial, which is what makes the second
    // follow-up collide.
    testsupport::TestDatabase db(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 地址, 报修内容, 接待人, 微信号, 维修项目, 派工日期, "
        "维修人, ZH_ID) VALUES ('00000123', 123, '01', '张伟', '3栋502', '水管漏水', NULL, 'wx1', '自用部位', "
        "'2026-03-17 09:30:00', '1004', 12), ('00000125', NULL, '01', NULL, NULL, NULL, '刘芳', NULL, NULL, NULL, "
        "NULL, NULL);"));
    const repair::Receiver by{QStringLiteral("王秀英"), QStringLiteral("0201"), QStringLiteral("翠湖花园管理处")};
    // The quote and the semicolon in the reason have to reach 备注 unchanged.
    const auto first = repair::CreateFollowUpOrder(QStringLiteral("00000123"), QStringLiteral("等待'材料;"), by);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, QStringLiteral("00000124"));
    // The follow-up takes over the report itself but not the dispatch: date, workers and ZH_ID are
    // Null though the source has them. The department is the receiver's, 管理处 the source's. 接待人 was
    // Null in the source, so the receiver's name fills it.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 流水号, 部门编号, 部门名称, 管理处, 原任务单编号, 报修人, 地址, 报修内容, "
                              "接待人, 备注, 微信号, 维修项目, 派工日期, 维修人, ZH_ID FROM PG派工单 WHERE 编号 = ?"),
               {*first}),
        QStringList{"124|0201|翠湖花园管理处|01|00000123|张伟|3栋502|水管漏水|王秀英|等待'材料;|wx1|自用部位|"
                    "<null>|<null>|<null>"});
    // 00000125 is taken: the next one steps over it.
    const auto second = repair::CreateFollowUpOrder(QStringLiteral("00000125"), QString(), by);
    // The first follow-up was stored with serial 124, so the search starts from 125, finds that
    // number in use and takes 126.
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, QStringLiteral("00000126"));
    // The source order has a receptionist of its own, 刘芳, and she is kept instead of the receiver
    // passed in.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 接待人 FROM PG派工单 WHERE 编号 = '00000126'")), QStringList{"刘芳"});
    // An unknown source order is no database error: the call succeeds and answers "0" in place of
    // a number, so a caller must test for that value.
    EXPECT_EQ(*repair::CreateFollowUpOrder(QStringLiteral("nothing"), QString(), by), QStringLiteral("0"));

    // Raises the largest serial past eight digits. The next number must grow to nine digits,
    // 123456790, rather than be cut to fit.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG派工单 SET 流水号 = 123456789 WHERE 编号 = '00000126'")).ok());
    EXPECT_EQ(*repair::CreateFollowUpOrder(QStringLiteral("00000123"), QString(), by), QStringLiteral("123456790"));
}

// Helpers that fill the closing panel and press its buttons by widget name. Each stops short of
// the press that commits, except confirmRoute on a route without a contact sheet, so that a test
// can queue its expected messages first.
class ClosingCommit : public ClosingWindow {
protected:
    void openPanel(const QString& number) {
        openWindow();
        // The number must be in the list: FindClosingRow answers -1 for one that is not, and there
        // would be no row to open.
        openRow(FindClosingRow(*list(), number));
        testsupport::click(w, "Command26");
    }
    QStringList order(const QString& number, const char* columns) {
        // The column names go into the statement as text, since names cannot be bound, while the
        // order number is bound. The row comes back as one string with its values joined by "|"
        // and Null shown as <null>.
        return rowsOf(QStringLiteral("SELECT %1 FROM PG派工单 WHERE 编号 = ?").arg(QString::fromUtf8(columns)),
                      {number});
    }
    // A finished repair of an hour with its fault, paid by the owner, rated 满意.
    void fillFinished(const QString& fault) {
        testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
        testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
        testsupport::retype(w, "Text2(2)", fault);
        clickOption("Option1", 1);  // 产权单位承担
        clickOption("Option4", 1);  // 满意
    }
    // The questions of a finished closing without materials or labour, each answered Yes.
    testsupport::ScriptedMessages& expectFinishedWithoutCharges() {
        // The boxes are expected in this order. The reference is returned so that a test can chain
        // the message that follows, such as the final one or a refusal.
        return messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes)
            .expect("确认本次维修没有材料消耗?\r\n\r\n如果有材料消耗请建立材料消耗清单!", platform::MsgAnswer::Yes)
            .expect("确认本次维修没有人工费?\r\n\r\n如果有人工费请建立人工费清单!", platform::MsgAnswer::Yes);
    }
    // 确定销单, then 报修人取消维修 chosen with `reason`.
    void cancelByReporter(const QString& reason) {
        // Option6 and Text24 are on the panel this press opens, so it comes first. The caller must
        // have entered both times already, and still has to press 继续销单.
        testsupport::click(w, "Command3");
        clickOption("Option6", 1);
        testsupport::retype(w, "Text24", reason);
    }
    // Ticks 未完成 with a reason and opens the route panel.
    void unfinished(const QString& reason) {
        // With 未完成 ticked, Command3 leads to the route panel instead of the finish panel. No times
        // are needed then, but a reason is, or the checks refuse the closing.
        testsupport::setTicked(w, "Check2");
        testsupport::retype(w, "Text2(5)", reason);
        testsupport::click(w, "Command3");
    }
    // The closing panel of `number`, unfinished for want of material, on `route`'s 确认销单.
    void confirmRoute(const QString& number, int route) {
        openPanel(number);
        unfinished("等待材料");
        clickOption("Option7", route);
        // For the routes with a contact sheet this press only opens the sheet and nothing is
        // written until the sheet is confirmed. For the other routes it is the commit itself.
        testsupport::click(w, "Command53");
    }
};

TEST_F(ClosingCommit, AFinishedClosingAsksItsQuestionsThenClosesTheOrderAndLeavesTheList) {
    openPanel("00000102");
    fillFinished("灯管'老化;");
    testsupport::click(w, "Command3");
    ASSERT_TRUE(child<QFrame>(w, "Picture2")->isVisible());
    expectFinishedWithoutCharges().expect("任务单【00000102】销单处理完成!");
    // Taken before the commit, so the list can be compared afterwards with only this order missing
    // and the others in their old order.
    const QStringList before = numbers();
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // The closing date is the fixed clock's time. The owner pays, so 费用自理 is 0 and no receivable
    // is linked: WYZJ_ID stays Null.
    EXPECT_EQ(order("00000102",
                    "是否销单, 维修完成, 维修开始时间, 维修结束时间, 故障现象, 经费来源, 费用自理, 评价, "
                    "消单人, 销单日期, WYZJ_ID, 人工费, 材料费"),
              QStringList{"1|1|2026-03-18 09:00:00|2026-03-18 10:00:00|灯管'老化;|产权单位承担|0|满意|王秀英|"
                          "2026-03-18 10:20:30|<null>|0|0"});
    QStringList after = before;
    after.removeAll("00000102");
    EXPECT_EQ(numbers(), after);
    // Column 0 holds running numbers. After a row has left the middle of the list they must be
    // counted again from 1 without a gap.
    for (int r = 1; r < list()->rows(); ++r)
        EXPECT_EQ(list()->textMatrix(r, 0), QString::number(r));
    EXPECT_FALSE(child<QFrame>(w, "Frame1")->isVisible());
    // The order that was selected is gone, so the button that opens the closing panel has nothing
    // to work on.
    EXPECT_FALSE(child<QPushButton>(w, "Command26")->isEnabled());
}

// Order 00000102 with two saved labour lines of 0.5 h at 45.00 and two saved
// material lines: a bought 开关 of 20.00 and the customer's own 灯管.
class ClosingWithLines : public ClosingCommit {
protected:
    void SetUp() override {
        ClosingCommit::SetUp();
        // The sums the tests rely on: labour 22.5 + 22.5 = 45.00, material 20.00 from the bought
        // 开关 alone, 65.00 together. The customer's own 灯管 has no amount. The IDs are given
        // outright so that other statements can name a line.
        database.run(
            "INSERT INTO PG维修人工费清单 (ID, 任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) VALUES "
            "(1, '00000102', '换灯管', 0.5, 45, 1, 22.5), (2, '00000102', '换开关', 0.5, 45, 1, 22.5);"
            "INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额) VALUES "
            "(1, '00000102', '代购', '开关', 20, 20, 1, 20), (2, '00000102', '客户自备', '灯管', NULL, NULL, 1, NULL);");
    }
    repair::ClosingLabourPanel* labour() { return child<repair::ClosingLabourPanel>(w, "Picture3"); }
    repair::ClosingMaterialPanel* material() { return child<repair::ClosingMaterialPanel>(w, "Picture5"); }
    // A fresh window with 00000102 opened, its closing panel not yet shown.
    void openOrder() {
        // On the first call of a test there is no window yet and nothing to close.
        if (w) {
            // Each case starts on a fresh window: what the last one left unsaved is discarded unasked.
            const app::ClosingUnasked discarded;
            w->parentWidget()->close();
            testsupport::settle();
        }
        openWindow();
        openRow(FindClosingRow(*list(), "00000102"));
    }
    // Types `text` over what the editor holds, with Enter or without.
    static void type(QLineEdit* editor, const QString& text, bool enter) {
        // Selecting all first makes the keys replace the old value; without it "2" typed into a
        // cell could end up joined to what was there. Without Enter the text stays pending in the
        // editor, a state of its own that some cases need.
        editor->selectAll();
        testsupport::typeText(editor, text);
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    // The labour or material list's cell typed over, with Enter.
    void labourCell(int row, int col, const char* text) {
        // Clicking the cell brings the list's one shared editor, Text5, over it, so the click has
        // to come before the typing. The line is changed in the grid only; storing it takes a
        // separate press of Command19.
        clickCell(labour()->MSFlexGrid2, row, col);
        type(labour()->Text5, QString::fromUtf8(text), true);
    }
    void materialCell(int row, int col, const char* text) {
        clickCell(material()->MSFlexGrid3, row, col);
        type(material()->Text6, QString::fromUtf8(text), true);
    }
    // Both tables in ID order as one list, so a single comparison before and after shows a line
    // added, removed or changed in either.
    static QStringList lines() {
        return rowsOf("SELECT 维修项目, 维修工时, 数量, 人工费 FROM PG维修人工费清单 ORDER BY ID") +
               rowsOf("SELECT 材料名称, 数量, 金额 FROM PG维修材料清单 ORDER BY ID");
    }
};

// Every commit of the closing window with each kind of unsaved work its
// lists can hold: refused with the list named and shown, nothing written.
TEST_F(ClosingWithLines, EachClosingRefusesWhileAListHoldsWorkNotStored) {
    // Left in the labour list (人工费核算) or the material list (材料清单):
    // on line 1's cell `col`, or on a line being added, `text` typed with
    // Enter or without it; then the list's 关闭.
    const struct {
        // Six kinds of unsaved work, each run against three ways to commit, which makes eighteen
        // fresh windows.
        const char* what;
        bool labourList;
        bool adding;
        // Used only when a saved line is edited. For a line being added the typing goes into the
        // editor as the add button leaves it, so the 0 there has no meaning.
        int col;
        const char* text;
        bool enter;
    } kinds[] = {
        {"a saved labour line's hours edited", true, false, repair::kLabourHours, "2", true},
        {"a labour line being added", true, true, 0, "更换灯管", true},
        {"a labour quantity typed and the list closed", true, false, repair::kLabourQuantity, "3", false},
        {"a saved material line's quantity edited", false, false, repair::kMatQuantity, "5", true},
        {"a material line being added", false, true, 0, "胶带", true},
        {"a material quantity typed and the list closed", false, false, repair::kMatQuantity, "5", false},
    };
    const struct {
        const char* what;
        // Each action starts from the open closing panel and ends with the press that would write.
        // The refusal is queued before it runs, so any question asked on the way would be an
        // unexpected box.
        std::function<void()> commit;
    } actions[] = {
        {"继续销单 of a finished repair",
         [&] {
             fillFinished("灯管老化");
             testsupport::click(w, "Command3");
             testsupport::click(w, "Command65");
         }},
        {"确认销单 of an unfinished one",
         [&] {
             unfinished("等待材料");
             clickOption("Option7", repair::kRouteFollowUp);
             testsupport::click(w, "Command53");
         }},
        {"the reporter's cancellation",
         [&] {
             fillFinished("灯管老化");
             testsupport::click(w, "Command3");
             clickOption("Option6", 1);
             testsupport::retype(w, "Text24", "不需要了");
             testsupport::click(w, "Command65");
         }},
    };
    const char* kWritten = "是否销单, 故障现象, 人工费, 材料费, 材料消耗, 维修情况, 未完成原因, 销单日期";
    const QStringList orderBefore = order("00000102", kWritten);
    // The baseline is asserted first. If the order already held values here, an unchanged row at
    // the end would prove little.
    ASSERT_EQ(orderBefore, QStringList{"0|<null>|0|0|<null>|<null>|<null>|<null>"});
    const QStringList linesBefore = lines();
    const QStringList ordersBefore = rowsOf("SELECT 编号 FROM PG派工单 ORDER BY 编号");
    for (const auto& action : actions) {
        for (const auto& kind : kinds) {
            const std::string label = std::string(action.what) + " with " + kind.what;
            openOrder();
            repair::ClosingLabourPanel* l = labour();
            repair::ClosingMaterialPanel* m = material();
            testsupport::click(w, kind.labourList ? "Command14" : "Command13");
            if (kind.adding)
                QTest::mouseClick(kind.labourList ? l->Command1 : m->Command5, Qt::LeftButton);
            else
                clickCell(kind.labourList ? l->MSFlexGrid2 : m->MSFlexGrid3, 1, kind.col);
            type(kind.labourList ? l->Text5 : m->Text6, kind.text, kind.enter);
            // Closing the list with its own button neither saves nor drops the work. The closing
            // must still find it when the list is no longer in view.
            QTest::mouseClick(kind.labourList ? l->Command4 : m->Command12, Qt::LeftButton);
            testsupport::click(w, "Command26");
            messages.expect(kind.labourList ? "人工费清单有一条记录未保存请核对！"
                                            : "材料清单有一条记录未保存请核对！");
            action.commit();
            EXPECT_TRUE(messages.done()) << label;
            EXPECT_EQ(order("00000102", kWritten), orderBefore) << label;
            EXPECT_EQ(lines(), linesBefore) << label;
            EXPECT_EQ(rowsOf("SELECT 编号 FROM PG派工单 ORDER BY 编号"), ordersBefore) << label;
            // The refusal opens the list that holds the unsaved line again, so the user sees what
            // has to be saved or given up.
            EXPECT_TRUE(kind.labourList ? l->isVisible() : m->isVisible()) << label;
            // Row 0 is the heading, so a result above 0 means the order is still listed.
            EXPECT_GT(FindClosingRow(*list(), "00000102"), 0) << label;
        }
    }
}

// A labour line edited or added with Enter and not saved: the order frame's
// fee boxes and the closing panel's 确认记账费用 show the stored lines'
// totals, with the list open, after its 关闭 and when the closing panel opens.
TEST_F(ClosingWithLines, TheFeeBoxesShowTheStoredLinesWhileALabourLineIsNotSaved) {
    const struct {
        const char* what;
        std::function<void()> work;
    } cases[] = {
        {"a saved line's hours", [&] { labourCell(1, repair::kLabourHours, "3"); }},
        {"a saved line's quantity", [&] { labourCell(2, repair::kLabourQuantity, "4"); }},
        {"a line being added",
         [&] {
             // The two saved lines fill rows 1 and 2, so the new line is row 3. Once typed it is
             // worth 2 h × 45 × 1 = 90, which the list counts and the fee boxes must not.
             QTest::mouseClick(labour()->Command1, Qt::LeftButton);
             labourCell(3, repair::kLabourName, "修插座");
             labourCell(3, repair::kLabourHours, "2");
             labourCell(3, repair::kLabourRate, "45");
             labourCell(3, repair::kLabourQuantity, "1");
         }},
    };
    // Reads the three boxes of one set, labour, material and total. Text4 is the set in the order
    // frame and Text9 the set in the closing panel.
    const auto fees = [&](const char* box) {
        QStringList texts;
        for (int i = 0; i < 3; ++i)
            texts << text(QStringLiteral("%1(%2)").arg(QString::fromUtf8(box)).arg(i).toUtf8().constData());
        return texts;
    };
    const QStringList stored{"45.00", "20.00", "65.00"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openOrder();
        testsupport::click(w, "Command14");
        c.work();
        // Guards the test itself: with the first case the list's own total becomes 3 × 45 + 22.5 =
        // 157.50. Were it still 45.00, the fee boxes would agree with the stored lines by
        // accident.
        ASSERT_NE(labour()->Text8->text(), "45.00") << "the list shows the typed line";
        EXPECT_EQ(fees("Text4"), stored);
        EXPECT_EQ(fees("Text9"), stored);
        QTest::mouseClick(labour()->Command4, Qt::LeftButton);
        EXPECT_EQ(fees("Text4"), stored);
        // Opening the closing panel is the third moment the boxes could pick up the unsaved
        // figures, after the typing and after the list's 关闭.
        testsupport::click(w, "Command26");
        EXPECT_EQ(fees("Text9"), stored);
        EXPECT_EQ(fees("Text4"), stored);
    }
}

// Lines edited and added in this visit, saved, are booked as stored: the
// fees are their sums and the summary shows each quantity as it loads.
TEST_F(ClosingWithLines, SavedLinesAreBookedAsStoredWithTheSummaryInOneForm) {
    openOrder();
    testsupport::click(w, "Command14");
    clickCell(labour()->MSFlexGrid2, 1, repair::kLabourHours);
    type(labour()->Text5, "2", true);
    QTest::mouseClick(labour()->Command19, Qt::LeftButton);
    QTest::mouseClick(labour()->Command4, Qt::LeftButton);

    testsupport::click(w, "Command13");
    repair::ClosingMaterialPanel* m = material();
    clickCell(m->MSFlexGrid3, 1, repair::kMatQuantity);
    // Five pieces at 20 make 100. That is the whole material fee, because neither the customer's
    // own 灯管 nor the 胶带 added below carries a charge.
    type(m->Text6, "5", true);
    QTest::mouseClick(m->Command17, Qt::LeftButton);
    QTest::mouseClick(m->Command5, Qt::LeftButton);
    type(m->Text6, "胶带", true);
    clickCell(m->MSFlexGrid3, 3, repair::kMatSource);
    // The source is not typed but picked: the button opens List1 over the cell, so the cell has to
    // be clicked first.
    QTest::mouseClick(m->Command23, Qt::LeftButton);
    testsupport::clickItem(m, "List1", "客户自备");
    clickCell(m->MSFlexGrid3, 3, repair::kMatQuantity);
    type(m->Text6, "2", true);
    QTest::mouseClick(m->Command17, Qt::LeftButton);
    // Heading, three saved lines and the blank one make five rows. The blank line is not unsaved
    // work, and the closing below must go through in spite of it.
    ASSERT_EQ(m->MSFlexGrid3->rows(), 5) << "entry goes on with a blank line";
    QTest::mouseClick(m->Command12, Qt::LeftButton);

    testsupport::click(w, "Command26");
    fillFinished("灯管老化");
    testsupport::click(w, "Command3");
    // Only one question is expected. Those about missing materials and labour are left out because
    // both lists hold lines.
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes).expect("任务单【00000102】销单处理完成!");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // The quantities were typed as 5 and 2 but are booked as 5.00 and 2.00, the same form as the
    // untouched line's 1.00, whether a line was loaded or entered in this visit.
    EXPECT_EQ(order("00000102", "是否销单, 人工费, 材料费, 材料消耗"),
              QStringList{"1|112.5|100|开关[5.00],灯管[1.00],胶带[2.00]"});
    EXPECT_EQ(rowsOf("SELECT sum(人工费) FROM PG维修人工费清单"), QStringList{"112.5"});
    EXPECT_EQ(rowsOf("SELECT sum(金额) FROM PG维修材料清单 WHERE 材料来源 = ?", {"代购"}), QStringList{"100"});
}

// What another desk does to 00000102's lines while this window has them
// loaded; an empty statement: nothing.
struct LinesChange {
    // Also the name of the test case, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* sql;
    bool whileAsked;  // done while the closing's first question is up, else before 继续销单
};

// GoogleTest finds this by the argument's type and prints the case name in its output instead of
// the bytes of the struct.
void PrintTo(const LinesChange& c, std::ostream* os) { *os << c.name; }

const LinesChange kLinesChanges[] = {
    {"Untouched", "", false},
    {"LabourEdited", "UPDATE PG维修人工费清单 SET 数量 = 3, 人工费 = 67.5 WHERE ID = 1", false},
    {"LabourAdded",
     "INSERT INTO PG维修人工费清单 (任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
     "VALUES ('00000102', '修插座', 1, 45, 1, 45)",
     false},
    {"LabourDeleted", "DELETE FROM PG维修人工费清单 WHERE ID = 2", false},
    {"MaterialEdited", "UPDATE PG维修材料清单 SET 数量 = 3, 金额 = 9 WHERE ID = 3", false},
    {"MaterialAdded",
     "INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额) "
     "VALUES ('00000102', '代购', '胶带', 5, 5, 1, 5)",
     false},
    {"MaterialDeleted", "DELETE FROM PG维修材料清单 WHERE ID = 3", false},
    {"LabourEditedWhileAsked", "UPDATE PG维修人工费清单 SET 工时单价 = 50, 人工费 = 25 WHERE ID = 2", true},
    {"LabourAddedWhileAsked",
     "INSERT INTO PG维修人工费清单 (任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
     "VALUES ('00000102', '修插座', 1, 45, 1, 45)",
     true},
    {"MaterialEditedWhileAsked", "UPDATE PG维修材料清单 SET 数量 = 3, 金额 = 9 WHERE ID = 3", true},
    {"MaterialDeletedWhileAsked", "DELETE FROM PG维修材料清单 WHERE ID = 1", true},
};

// A third material line of 00000102, drawn from stock, with the receipt it draws from.
const char* kStockLine =
    "INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 数量, 金额) "
    "VALUES (3, '00000102', '仓库领用', 'M1', '角阀', 'DN15', '01 一号仓', 3, 2, 6);"
    "INSERT INTO KC入库单 (入库单编号, 仓库编号, 材料编号, 入库日期) VALUES ('R1', '01', 'M1', "
    "'2026-01-05 09:00:00');"
    "INSERT INTO KC入库单详细 (入库单编号, 数量, 领用, 单价, 统一采购) VALUES ('R1', 10, 0, 3, 1);";

// ClosingWithLines and the stock line.
class LinesChangedElsewhere : public ClosingWithLines, public ::testing::WithParamInterface<LinesChange> {
protected:
    void SetUp() override {
        ClosingWithLines::SetUp();
        // The base lines are in place by now. This adds 2 pieces at 3, so the material fee goes
        // from 20 to 26, and a receipt of 10 with none drawn.
        database.run(kStockLine);
    }
    static QStringList ids(const platform::FlexGrid* grid, int col) {
        QStringList ids;
        for (int r = 1; r < grid->rows(); ++r)
            ids << grid->textMatrix(r, col);
        return ids;
    }
    // What the closing books, as the lines now stored give it: 人工费, 材料费, 材料消耗.
    static QStringList bookedFromStoredLines() {
        // The expected values are worked out from the tables after the change, so one test body
        // serves every case. Untouched lines give 45, 26 and 开关[1.00],灯管[1.00],角阀[2.00].
        const QString labour =
            rowsOf("SELECT sum(人工费) FROM PG维修人工费清单 WHERE 任务单编号 = ?", {"00000102"}).value(0);
        // Only lines from stock and bought ones are charged. The summary below takes every line,
        // the customer's own included.
        const QString material = rowsOf(
                                     "SELECT sum(金额) FROM PG维修材料清单 WHERE 派工单编号 = ? AND 材料来源 IN (?, ?)",
                                     {"00000102", "仓库领用", "代购"})
                                     .value(0);
        QStringList summary;
        for (const QString& line :
             rowsOf("SELECT 材料名称, 数量 FROM PG维修材料清单 WHERE 派工单编号 = ? ORDER BY ID", {"00000102"}))
            summary << line.section('|', 0, 0) + "[" + QString::number(line.section('|', 1).toDouble(), 'f', 2) + "]";
        return {labour + "|" + material + "|" + summary.join(',')};
    }
    // Has the same columns and form as stockLines, so the two can be compared directly: after a
    // closing, each remaining stock line must have been drawn once with its stored quantity.
    static QStringList drawnFromStock() { return rowsOf("SELECT 材料编号, 领出数量 FROM KC领用单 ORDER BY ID"); }
    static QStringList stockLines() {
        return rowsOf("SELECT 材料编号, 数量 FROM PG维修材料清单 WHERE 材料来源 = ? ORDER BY ID", {"仓库领用"});
    }
    void pressContinue() {
        testsupport::click(w, "Command3");
        testsupport::click(w, "Command65");
    }
};

// A closing books the lines as this window holds them stored. When another
// desk changed them since, nothing of the closing is written, the user is
// told and the lists show the lines as now stored; closed again, it books those.
TEST_P(LinesChangedElsewhere, TheClosingBooksOnlyTheLinesStillStored) {
    const LinesChange& change = GetParam();
    // The Untouched case has an empty statement. It skips the refusal and serves as the control
    // that an undisturbed closing goes through at the first press.
    const bool changed = *change.sql != '\0';
    openOrder();
    testsupport::click(w, "Command26");
    fillFinished("灯管老化");
    expectNoLockWhileABoxIsUp();
    if (change.whileAsked) {
        messages.whileShown([&](const platform::MsgRecord& box) {
            // The check on the text ties the statement to this one question. An insert run again
            // at another box would add a second line.
            if (box.text == "本维修任务是否完成?")
                database.run(QString::fromUtf8(change.sql));
        });
    } else if (changed) {
        database.run(QString::fromUtf8(change.sql));
    }
    // A change made before the press is refused without any question. One made while the question
    // is up can only be found after the answer, so here the question comes first.
    if (change.whileAsked)
        messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes);
    if (changed) {
        messages.expect(repair::LinesChangedMessage("00000102"));
        pressContinue();
        ASSERT_TRUE(messages.done());
        // Takes the hook away before the second attempt, which asks the same question. Otherwise
        // the other desk's change would be made again and that attempt refused as well.
        messages.whileShown({});
        EXPECT_EQ(order("00000102", "是否销单, 人工费, 材料费, 销单日期, WYZJ_ID"), QStringList{"0|0|0|<null>|<null>"});
        // The panel's texts are stored before the questions are asked, so they may already be
        // there when the change comes during a question. Only the closing itself must be missing
        // then.
        if (!change.whileAsked) {
            EXPECT_EQ(order("00000102", "故障现象, 材料消耗"), QStringList{"<null>|<null>"}) << "nothing written";
        }
        EXPECT_TRUE(drawnFromStock().isEmpty());
        // The receipt's drawn quantity and the requisitions must agree, so a refused closing has
        // to leave both as they were.
        EXPECT_EQ(rowsOf("SELECT 领用 FROM KC入库单详细"), QStringList{"0"});
        EXPECT_GT(FindClosingRow(*list(), "00000102"), 0);
        // The lists and the fee boxes show the lines as now stored.
        EXPECT_EQ(ids(labour()->MSFlexGrid2, repair::kLabourId),
                  rowsOf("SELECT ID FROM PG维修人工费清单 WHERE 任务单编号 = '00000102' ORDER BY ID"));
        EXPECT_EQ(ids(material()->MSFlexGrid3, repair::kMatId),
                  rowsOf("SELECT ID FROM PG维修材料清单 WHERE 派工单编号 = '00000102' ORDER BY ID"));
        const QStringList sums = rowsOf(
            "SELECT (SELECT sum(人工费) FROM PG维修人工费清单),"
            " (SELECT sum(金额) FROM PG维修材料清单 WHERE 材料来源 IN (?, ?))",
            {"仓库领用", "代购"});
        ASSERT_EQ(sums.size(), 1);
        // The database gives a sum such as 45 while the boxes show 45.00, so the sums are brought
        // to two decimals before they are compared.
        const auto cents = [](const QString& sum) { return QString::number(sum.toDouble(), 'f', 2); };
        EXPECT_EQ(text("Text9(0)") + "|" + text("Text9(1)"),
                  cents(sums[0].section('|', 0, 0)) + "|" + cents(sums[0].section('|', 1, 1)));
    }
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes).expect("任务单【00000102】销单处理完成!");
    // Nothing is reloaded or typed again by the test. The refusal has already put the stored lines
    // into the lists, so the same presses now succeed and book the new state.
    pressContinue();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(order("00000102", "人工费, 材料费, 材料消耗"), bookedFromStoredLines());
    EXPECT_EQ(order("00000102", "是否销单"), QStringList{"1"});
    EXPECT_EQ(drawnFromStock(), stockLines());
}

INSTANTIATE_TEST_SUITE_P(Cases, LinesChangedElsewhere, ::testing::ValuesIn(kLinesChanges),
                         [](const ::testing::TestParamInfo<LinesChange>& c) { return c.param.name; });

// 00000102 closed or voided at another desk while this window has it
// open: every line written from here (added, changed or deleted, labour or
// material, stock included) is refused with nothing written, so that the
// order's lines stay those it was closed with.
TEST_F(ClosingWithLines, ALineWrittenAfterAnotherDeskClosedTheOrderIsRefused) {
    database.run(kStockLine);
    const auto saveLabour = [&] { QTest::mouseClick(labour()->Command19, Qt::LeftButton); };
    const auto saveMaterial = [&] { QTest::mouseClick(material()->Command17, Qt::LeftButton); };
    // Line `row`'s cell typed over and saved, or the line deleted.
    const auto changeLabour = [&](int row, int col, const char* text) -> std::function<void()> {
        // The parameters are captured by value because the returned function runs later, from the
        // table of cases, when the call that built it is over.
        return [=, this] {
            labourCell(row, col, text);
            saveLabour();
        };
    };
    const auto changeMaterial = [&](int row, const char* quantity) -> std::function<void()> {
        return [=, this] {
            materialCell(row, repair::kMatQuantity, quantity);
            saveMaterial();
        };
    };
    const auto deleteLabour = [&](int row) -> std::function<void()> {
        return [=, this] {
            clickCell(labour()->MSFlexGrid2, row, repair::kLabourName);
            QTest::mouseClick(labour()->Command2, Qt::LeftButton);
        };
    };
    const auto deleteMaterial = [&](int row) -> std::function<void()> {
        return [=, this] {
            clickCell(material()->MSFlexGrid3, row, repair::kMatQuantity);
            QTest::mouseClick(material()->Command11, Qt::LeftButton);
        };
    };
    // The other desk is played by a plain update behind the window's back. The booked fees are set
    // too, so that a refused write which still recalculated them would be noticed.
    const char* closed = "UPDATE PG派工单 SET 是否销单 = 1, 人工费 = 45, 材料费 = 26 WHERE 编号 = '00000102'";
    const char* voided = "UPDATE PG派工单 SET 撤消时间 = '2026-03-18 10:00:00' WHERE 编号 = '00000102'";
    const char* sheetVoided = "UPDATE PG派工单 SET 联系单处理结果 = N'作废' WHERE 编号 = '00000102'";
    // Lines: labour 1 and 2; material 1 bought, 2 the customer's own, 3 from stock.
    const struct {
        const char* what;
        const char* taken;  // what the other desk did
        bool labourList;
        std::function<void()> write;  // the list shown, done here
    } cases[] = {
        {"a labour line added", closed, true,
         [&] {
             QTest::mouseClick(labour()->Command1, Qt::LeftButton);
             labourCell(3, repair::kLabourName, "修插座");
             labourCell(3, repair::kLabourHours, "1");
             labourCell(3, repair::kLabourRate, "45");
             // The trailing parentheses run the function at once: the quantity is typed and the
             // line saved as the last step of adding it.
             changeLabour(3, repair::kLabourQuantity, "1")();
         }},
        {"a labour line changed", closed, true, changeLabour(1, repair::kLabourHours, "2")},
        {"a labour line deleted", closed, true, deleteLabour(2)},
        {"a material line added", closed, false,
         [&] {
             // Three material lines are already there with the stock line, so the added one is row
             // 4.
             QTest::mouseClick(material()->Command5, Qt::LeftButton);
             type(material()->Text6, "胶带", true);
             clickCell(material()->MSFlexGrid3, 4, repair::kMatSource);
             QTest::mouseClick(material()->Command23, Qt::LeftButton);
             testsupport::clickItem(material(), "List1", repair::kCustomersOwn);
             changeMaterial(4, "2")();
         }},
        {"a material line changed", closed, false, changeMaterial(1, "5")},
        {"a material line deleted", closed, false, deleteMaterial(2)},
        {"a stock line changed", closed, false, changeMaterial(3, "4")},
        {"a stock line deleted", closed, false, deleteMaterial(3)},
        {"a labour line changed in a voided order", voided, true, changeLabour(1, repair::kLabourQuantity, "3")},
        {"a stock line deleted from an order its contact sheet voided", sheetVoided, false, deleteMaterial(3)},
    };
    const QString kLines = "SELECT * FROM PG维修人工费清单 ORDER BY ID";
    const QString kMaterials = "SELECT * FROM PG维修材料清单 ORDER BY ID";
    const QString kTaken =
        "SELECT 是否销单, 人工费, 材料费, 撤消时间, 联系单处理结果 FROM PG派工单 WHERE 编号 = '00000102'";
    const QString kUndo =
        "UPDATE PG派工单 SET 是否销单 = 0, 人工费 = 0, 材料费 = 0, 撤消时间 = NULL, 联系单处理结果 = NULL "
        "WHERE 编号 = '00000102'";
    // Taken once for all cases. Each write must be refused, so the same snapshot holds to the end,
    // and a write that slips through also fails the cases after it.
    const QStringList lines = rowsOf(kLines) + rowsOf(kMaterials);
    expectNoLockWhileABoxIsUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opens the order again after the case before, which left it closed or voided. This has to
        // come before the window loads it.
        database.run(kUndo);
        openOrder();
        testsupport::click(w, c.labourList ? "Command14" : "Command13");
        // Done after the list is shown, so the window still believes the order to be open. Only a
        // check made at the moment of writing can find this.
        database.run(QString::fromUtf8(c.taken));
        const QStringList taken = rowsOf(kTaken);
        messages.expect(repair::OrderTakenMessage("00000102"));
        c.write();
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(kLines) + rowsOf(kMaterials), lines);
        EXPECT_EQ(rowsOf(kTaken), taken);
    }
}

// A line of 00000102 that another desk deleted, its ID then taken by a new
// line of 00000101: this window's change or delete of the line finds it
// gone, and 00000101's line stays as it was.
struct LineIdReused {
    const char* name;
    bool labourList;
    // Deleting and changing end differently: a change tells the user the line is gone, a delete
    // does not, since the line is gone as wanted.
    bool deleting;
    const char* reuse;  // the other desk's new line of 00000101
};

// Two ways a new line can follow the deleted one, each tried with both lists and with a change and
// a delete. The price of 99 is found in no line of 00000102, so a mix-up of the two orders' lines
// shows in the comparison.
const LineIdReused kLineIdReuses[] = {
    // Numbered by the table, as the other desk's window adds a line.
    {"LabourChangedTableNumbered", true, false,
     "INSERT INTO PG维修人工费清单 (任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
     "VALUES ('00000101', '更换水龙头', 1, 99, 1, 99)"},
    {"LabourDeletedTableNumbered", true, true,
     "INSERT INTO PG维修人工费清单 (任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
     "VALUES ('00000101', '更换水龙头', 1, 99, 1, 99)"},
    {"MaterialChangedTableNumbered", false, false,
     "INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额) "
     "VALUES ('00000101', '代购', '水龙头', 99, 99, 1, 99)"},
    {"MaterialDeletedTableNumbered", false, true,
     "INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额) "
     "VALUES ('00000101', '代购', '水龙头', 99, 99, 1, 99)"},
    // Given the deleted line's ID outright, as a database whose keys come back may.
    {"LabourChangedSameId", true, false,
     "INSERT INTO PG维修人工费清单 (ID, 任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
     "VALUES (2, '00000101', '更换水龙头', 1, 99, 1, 99)"},
    {"LabourDeletedSameId", true, true,
     "INSERT INTO PG维修人工费清单 (ID, 任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
     "VALUES (2, '00000101', '更换水龙头', 1, 99, 1, 99)"},
    {"MaterialChangedSameId", false, false,
     "INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额) "
     "VALUES (2, '00000101', '代购', '水龙头', 99, 99, 1, 99)"},
    {"MaterialDeletedSameId", false, true,
     "INSERT INTO PG维修材料清单 (ID, 派工单编号, 材料来源, 材料名称, 单价, 代购单价, 数量, 金额) "
     "VALUES (2, '00000101', '代购', '水龙头', 99, 99, 1, 99)"},
};

class LineIdTakenElsewhere : public ClosingWithLines, public ::testing::WithParamInterface<LineIdReused> {};

TEST_P(LineIdTakenElsewhere, AWriteOfTheLineFindsItGoneAndLeavesTheOtherOrdersLine) {
    const LineIdReused& c = GetParam();
    // The two tables name their order column differently, 任务单编号 for labour and 派工单编号 for material,
    // so the column has to be chosen along with the table.
    const QString table = c.labourList ? "PG维修人工费清单" : "PG维修材料清单";
    const QString orderColumn = c.labourList ? "任务单编号" : "派工单编号";
    openOrder();
    testsupport::click(w, c.labourList ? "Command14" : "Command13");
    // Line 2 is the order's last and the table's highest.
    database.run("DELETE FROM " + table + " WHERE ID = 2");
    database.run(QString::fromUtf8(c.reuse));
    const QStringList others = rowsOf("SELECT * FROM " + table + " WHERE " + orderColumn + " = '00000101'");
    // Exactly one line of the other order, or the comparison at the end would not be about the
    // line that followed the deleted one.
    ASSERT_EQ(others.size(), 1);
    expectNoLockWhileABoxIsUp();
    if (c.labourList) {
        if (c.deleting) {
            // No message is queued here, so a box raised by this delete would be unexpected.
            clickCell(labour()->MSFlexGrid2, 2, repair::kLabourName);
            QTest::mouseClick(labour()->Command2, Qt::LeftButton);
        } else {
            messages.expect(repair::kLabourLineGone);
            labourCell(2, repair::kLabourHours, "2");
            QTest::mouseClick(labour()->Command19, Qt::LeftButton);
        }
    } else {
        if (c.deleting) {
            clickCell(material()->MSFlexGrid3, 2, repair::kMatQuantity);
            QTest::mouseClick(material()->Command11, Qt::LeftButton);
        } else {
            messages.expect(repair::kMaterialLineGone);
            materialCell(2, repair::kMatQuantity, "5");
            QTest::mouseClick(material()->Command17, Qt::LeftButton);
        }
    }
    EXPECT_TRUE(messages.done());
    // A write that looked for ID 2 alone would hit this line in the SameId cases. It has to match
    // the order number as well.
    EXPECT_EQ(rowsOf("SELECT * FROM " + table + " WHERE " + orderColumn + " = '00000101'"), others);
    EXPECT_EQ(rowsOf("SELECT ID FROM " + table + " WHERE " + orderColumn + " = '00000102'"), QStringList{"1"});
    if (c.deleting) {
        // The line deleted elsewhere leaves the list too.
        const platform::FlexGrid* grid = c.labourList ? labour()->MSFlexGrid2 : material()->MSFlexGrid3;
        // The casts give both branches the same type, so the choice between the two column
        // constants is a plain int.
        const int idColumn = c.labourList ? int(repair::kLabourId) : int(repair::kMatId);
        QStringList ids;
        for (int r = 1; r < grid->rows(); ++r)
            ids << grid->textMatrix(r, idColumn);
        EXPECT_EQ(ids, QStringList{"1"});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineIdTakenElsewhere, ::testing::ValuesIn(kLineIdReuses),
                         [](const ::testing::TestParamInfo<LineIdReused>& c) { return c.param.name; });

// The embedded line tables never hand a deleted line's ID out again, as the
// shared database's identity columns do not.
TEST(OrderLineTables, ADeletedLinesIdIsNeverHandedOutAgain) {
    testsupport::TestDatabase db(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 派工日期, 是否销单) VALUES ('00000101', '2026-03-17 09:30:00', 0);"));
    for (const repair::LineTable& table : {repair::kLabourLineTable, repair::kMaterialLineTable}) {
        SCOPED_TRACE(table.name.toStdString());
        // The outer result is whether the statement ran, the inner one whether a line was added.
        // On failure it returns 0, after the expectation above has already reported it.
        const auto add = [&] {
            const auto id = repair::AddOrderLine(table, "00000101", {"数量"}, {1});
            EXPECT_TRUE(id && *id);
            return id && *id ? **id : 0;
        };
        // This first line stays, so the table is not empty after the delete. With IDs 1 and 2 and
        // the second deleted, numbering by the largest ID left would give 2 again, which the last
        // comparison refuses.
        add();
        const qint64 last = add();
        ASSERT_TRUE(repair::DeleteOrderLine(table, "00000101", last));
        EXPECT_GT(add(), last);
    }
}

TEST_F(ClosingCommit, APaidClosingPostsItsRequisitionAndReceivableWithTheClosing) {
    // Sets up everything a posting needs: no warranty, a fee item marked for repairs, a receipt of
    // 10 with none drawn, a stock line of 2 × 3 = 6 and a labour line of 40. That gives the 46.00
    // expected in the total box.
    for (
        const char* sql : {
            "UPDATE PG派工单 SET 保修 = 0 WHERE 编号 = '00000101'",
            "INSERT INTO SetupSFXM (DH, XM, 对应科目, 维修费对应) VALUES ('05', N'维修 费', '600105', 1)",
            "INSERT INTO KC入库单 (入库单编号, 仓库编号, 材料编号, 入库日期) VALUES ('R1', '01', 'M1', '2026-01-05 09:00:00')",
            "INSERT INTO KC入库单详细 (入库单编号, 数量, 领用, 单价, 统一采购) VALUES ('R1', 10, 0, 3, 1)",
            "INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 数量, 金额) "
            "VALUES ('00000101', N'仓库领用', 'M1', N'角阀', 'DN15', N'01 一号仓', 3, 2, 6)",
            "INSERT INTO PG维修人工费清单 (任务单编号, 维修项目, 维修工时, 工时单价, 数量, 人工费) "
            "VALUES ('00000101', N'换角阀', 1, 40, 1, 40)",
        })
        ASSERT_TRUE(db::execute(QString::fromUtf8(sql)).ok()) << sql;
    openPanel("00000101");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    clickOption("Option1", repair::kPaidService);
    ASSERT_EQ(text("Text9(2)"), "46.00");
    // The receivable cannot be stored: the requisition posted before it goes too.
    database.run("CREATE TRIGGER refuse_receivable BEFORE INSERT ON WYZJ BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    expectNoLockWhileABoxIsUp();
    testsupport::click(w, "Command3");
    // Only the start of the error box is compared, since the rest depends on the database's own
    // text.
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes).expectPrefix("错误号");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // The material summary is there although the closing failed: it is stored with the panel's
    // texts before the question, outside what is undone. The order stays open and has no
    // receivable.
    EXPECT_EQ(order("00000101", "是否销单, 材料消耗, WYZJ_ID"), QStringList{"0|角阀[2.00]|<null>"});
    EXPECT_TRUE(rowsOf("SELECT ID FROM KC领用单").isEmpty());
    // The requisition had raised this figure before the receivable failed, so 0 means that both
    // were undone together.
    EXPECT_EQ(rowsOf("SELECT 领用 FROM KC入库单详细"), QStringList{"0"});
    EXPECT_GT(FindClosingRow(*list(), "00000101"), 0);

    // Committed again, it posts once.
    database.run("DROP TRIGGER refuse_receivable;");
    testsupport::click(w, "Command3");
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes).expect("任务单【00000101】销单处理完成!");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(order("00000101", "是否销单, 材料消耗, 人工费, 材料费, 经费来源, 费用自理, WYZJ_ID IS NOT NULL"),
              QStringList{"1|角阀[2.00]|40|6|有偿服务|1|1"});
    EXPECT_EQ(rowsOf("SELECT 维修单编号, 仓库编号, 材料编号, 领出数量, 金额 FROM KC领用单"),
              QStringList{"00000101|01|M1|2|6"});
    // Drawn once, 2 of 10. A trace of the failed attempt would show as 4.
    EXPECT_EQ(rowsOf("SELECT 领用 FROM KC入库单详细"), QStringList{"2"});
    // The receivable carries the whole fee, 40 + 6 = 46, and the code 05 of the fee item set up
    // above.
    EXPECT_EQ(rowsOf("SELECT ZH_ID, ZJ_je, ZJ_LX FROM WYZJ"), QStringList{"12|46|05"});
}

TEST_F(ClosingCommit, ANoKeepsTheEditedFieldsAndTheOrderOpenAndAnOrderClosedElsewhereIsNotWritten) {
    openPanel("00000102");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    testsupport::retype(w, "Text2(2)", "接触不良");
    testsupport::click(w, "Command3");
    // A No at the second question stops the closing there, so the question about labour is not
    // asked.
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes)
        .expect("确认本次维修没有材料消耗?\r\n\r\n如果有材料消耗请建立材料消耗清单!", platform::MsgAnswer::No);
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // The fault and the arrival are stored although the closing was given up; only the closing
    // mark and date are missing. What the user typed is thus not lost by a No.
    EXPECT_EQ(order("00000102", "是否销单, 故障现象, 维修开始时间, 销单日期"),
              QStringList{"0|接触不良|2026-03-18 09:00:00|<null>"});
    EXPECT_GT(FindClosingRow(*list(), "00000102"), 0);

    // Another desk closes it meanwhile: nothing more is written and the user is told.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = '00000102'").ok());
    testsupport::retype(w, "Text2(2)", "改写");
    testsupport::click(w, "Command3");
    // No question is queued before this message: the order is found taken when the texts are to be
    // stored, which comes before the questions.
    messages.expect("任务单【00000102】已被他人处理，本次操作未保存！");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // The first text is still there, so 改写 was refused along with the closing.
    EXPECT_EQ(order("00000102", "故障现象"), QStringList{"接触不良"});
}

TEST_F(ClosingCommit, EachRouteOfAnUnfinishedOrderWritesItsStatements) {
    const struct {
        const char* number;
        int route;
        const char* record;  // 维修情况 afterwards
        bool followUp, sheet;
    } cases[] = {
        {"00000101", repair::kRouteFollowUp, "<null>", true, false},
        {"00000102", repair::kRouteContactSheet, "<null>", true, true},
        {"00000104", repair::kRoutePlan, "转计划 ，原因：等待材料", true, true},
        {"00000105", repair::kRouteWriteOff, "转注销，原因：等待材料", false, false},
    };
    // The expected numbers are counted along with the orders made so far, because all four cases
    // share one database and one window. The second case, for instance, expects follow-up 00000002
    // but sheet LXD00000001, as the first route made no sheet.
    int followUps = 0;
    int sheets = 0;
    openWindow();
    for (const auto& c : cases) {
        const QString number = QString::fromUtf8(c.number);
        openRow(FindClosingRow(*list(), number));
        testsupport::click(w, "Command26");
        unfinished("等待材料");
        ASSERT_TRUE(child<QFrame>(w, "Picture15")->isVisible()) << c.number;
        clickOption("Option7", c.route);
        const QString followUp = QStringLiteral("%1").arg(followUps + 1, 8, 10, QLatin1Char('0'));
        const QString sheet = QStringLiteral("LXD%1").arg(sheets + 1, 8, 10, QLatin1Char('0'));
        if (c.followUp)
            messages.expect("由于本次维修未完成，自动生成跟随单，跟随单编号为：" + followUp);
        // Queued before Command53 for every route. With a contact sheet that press only opens the
        // sheet, and the boxes appear at Command57.
        messages.expect(repair::ClosingDoneMessage(number, true, c.route, followUp, sheet));
        testsupport::click(w, "Command53");
        if (c.sheet) {
            ASSERT_TRUE(child<QFrame>(w, "Picture14")->isVisible()) << c.number;
            // The sheet opens filled in from the closing: the order's number, today's date by the
            // fixed clock and the reason typed for 未完成.
            EXPECT_EQ(text("Text19(0)"), number);
            EXPECT_EQ(text("Text19(6)"), "2026-03-18");
            EXPECT_EQ(text("Text19(7)"), "等待材料");
            testsupport::retype(w, "Combo10", "陈志强");
            testsupport::retype(w, "Combo8", "王秀英");
            testsupport::click(w, "Command57");
        }
        EXPECT_TRUE(messages.done()) << c.number;
        // Closed but not completed: 是否销单 is 1 while 维修完成 is 0 and the end time stays Null. A plan
        // and a write-off leave their note in 维修情况, the other two routes leave it Null.
        EXPECT_EQ(order(number, "是否销单, 维修完成, 维修结束时间, 维修情况"),
                  QStringList{QStringLiteral("1|0|<null>|") + QString::fromUtf8(c.record)})
            << c.number;
        EXPECT_EQ(FindClosingRow(*list(), number), -1) << c.number;
        if (c.followUp) {
            ++followUps;
            EXPECT_EQ(order(number, "跟随单编号, 未完成原因"), QStringList{followUp + "|等待材料"});
            // The follow-up points back to its source, carries the reason as its note and starts
            // open without a dispatch date.
            EXPECT_EQ(order(followUp, "原任务单编号, 备注, 是否销单, 派工日期"),
                      QStringList{number + "|等待材料|0|<null>"});
        } else {
            EXPECT_EQ(order(number, "跟随单编号"), QStringList{"<null>"});
        }
        if (c.sheet) {
            ++sheets;
            EXPECT_EQ(rowsOf("SELECT 任务单号, 联系原因, 勘查人, 经办人, 联系单日期, CzyDH FROM PG工作联系单 WHERE "
                             "联系单编号 = ?",
                             {sheet}),
                      QStringList{number + "|等待材料|陈志强|王秀英|2026-03-18 00:00:00|1003"});
            // The sheet's number goes to the follow-up order, its date to the order being closed.
            EXPECT_EQ(order(followUp, "联系单编号"), QStringList{sheet});
            EXPECT_EQ(order(number, "联系单日期"), QStringList{"2026-03-18 00:00:00"});
            EXPECT_EQ(w->ContactSheetNo(), sheet);
        }
    }
}

TEST_F(ClosingCommit, AFeeWithoutAFundingSourceIsRefusedAfterTheQuestions) {
    // An owner's report on paid service: ticking 保修 takes the paid service
    // away and leaves no funding source chosen.
    database.run("UPDATE PG派工单 SET 报修来源 = '业户报修' WHERE 编号 = '00000102';");
    openPanel("00000102");
    testsupport::setTicked(w, "Option1(0)");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    testsupport::retype(w, "Text2(4)", "typed, replaced by the lines");
    // The order has no lines, so the fee is typed straight into the boxes. A labour fee of 30 also
    // spares the question about missing labour.
    testsupport::retype(w, "Text9(0)", "30");
    testsupport::retype(w, "Text9(2)", "30.00");
    testsupport::setTicked(w, "Check3");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option1(%1)").arg(i).toUtf8().constData())->isChecked())
            << i;
    testsupport::click(w, "Command3");
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes)
        .expect("确认本次维修没有材料消耗?\r\n\r\n如果有材料消耗请建立材料消耗清单!", platform::MsgAnswer::Yes)
        .expect("请确定经费来源");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // The material text typed above is not stored: the summary is built from the lines, and no
    // lines make it Null. The fee is not booked either.
    EXPECT_EQ(order("00000102", "是否销单, 材料消耗, 人工费"), QStringList{"0|<null>|0"});
}

TEST_F(ClosingCommit, FeesWhoseSumCannotBeBookedAreRefusedBeforeAnyQuestion) {
    openPanel("00000102");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    // Each amount can be stored by itself, but together they make 10000000000000000.00, one cent
    // over the limit named in the message.
    testsupport::retype(w, "Text9(0)", "9999999999999999.99");
    testsupport::retype(w, "Text9(1)", "0.01");
    EXPECT_EQ(testsupport::shownText(w, "Text9(2)"), "") << "no sum past what 维修费用 stores";
    clickOption("Option1", 1);
    testsupport::click(w, "Command3");
    // The only box expected, so the refusal must come before the question whether the repair is
    // finished.
    messages.expect("人工费与材料费之和超出可保存的最大金额 9999999999999999.99，不能销单");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(order("00000102", "是否销单, 人工费, 材料费"), QStringList{"0|0|0"});
}

TEST_F(ClosingCommit, AnUnfinishedOrderWithACompletionTimeIsClosedInFullBeforeItsRoute) {
    openPanel("00000102");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    // The completion time is what sets this case apart. With it, an unfinished order goes through
    // the questions and has its fee, funding and invoice stored, which the routes without a time
    // skip.
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    testsupport::retype(w, "Text9(0)", "45");
    testsupport::retype(w, "Text9(2)", "45.00");
    clickOption("Option1", repair::kPaidService);
    testsupport::click(w, "Check1");
    clickOption("Option5", repair::kQuotaInvoice);
    testsupport::retype(w, "Text2(8)", "0012;'3");
    unfinished("等待材料");
    // The labour fee of 45 spares the question about missing labour. No fee item for paid service
    // is set up here, so the warning comes, and Yes goes on without a receivable.
    messages.expect("本维修任务是否完成?", platform::MsgAnswer::Yes)
        .expect("确认本次维修没有材料消耗?\r\n\r\n如果有材料消耗请建立材料消耗清单!", platform::MsgAnswer::Yes)
        .expect(
            "有偿服务的对应收费项目在系统中未设置，将不能生产应收帐和记录发票信息，是否继续？\r\n\r\n"
            "如果需要生产应收帐，请选择[否]，然后设置对应收费项目",
            platform::MsgAnswer::Yes)
        .expect("由于本次维修未完成，自动生成跟随单，跟随单编号为：00000001")
        .expect(repair::ClosingDoneMessage("00000102", true, repair::kRouteFollowUp, "00000001", QString()));
    testsupport::click(w, "Command53");
    EXPECT_TRUE(messages.done());
    // 维修完成 is 0 even though an end time is stored: the tick decides it, not the time.
    EXPECT_EQ(order("00000102",
                    "是否销单, 维修完成, 维修结束时间, 人工费, 经费来源, 费用自理, 收款确认, 发票号码, "
                    "跟随单编号, 未完成原因"),
              QStringList{"1|0|2026-03-18 10:00:00|45|有偿服务|1|1|0012;'3|00000001|等待材料"});
}

// An order closed as unfinished leaves nothing of it in the next order's
// closing panel: that one is finished unless told otherwise.
TEST_F(ClosingCommit, AfterAnUnfinishedClosingTheNextOrderStartsFinished) {
    openPanel("00000102");
    unfinished("等待材料");
    clickOption("Option7", repair::kRouteWriteOff);
    messages.expect(repair::ClosingDoneMessage("00000102", true, repair::kRouteWriteOff, QString(), QString()));
    testsupport::click(w, "Command53");
    ASSERT_TRUE(messages.done());
    ASSERT_EQ(order("00000102", "是否销单"), QStringList{"1"});

    // Opened in the same window on purpose. A fresh window would start with clean boxes and show
    // nothing about what the last closing left behind.
    openRow(FindClosingRow(*list(), "00000104"));
    testsupport::click(w, "Command26");
    EXPECT_FALSE(child<QCheckBox>(w, "Check2")->isChecked());
    EXPECT_EQ(text("Text2(5)"), "");
    fillFinished("门锁坏");
    testsupport::click(w, "Command3");
    // The panel shown proves the state behind the tick as well: a leftover 未完成 would lead to the
    // routes in Picture15.
    EXPECT_TRUE(child<QFrame>(w, "Picture2")->isVisible());
    EXPECT_FALSE(child<QFrame>(w, "Picture15")->isVisible());
}

TEST_F(ClosingCommit, TheContactSheetChecksItsFieldsAndAFailingStepLeavesNothingWritten) {
    confirmRoute("00000104", repair::kRoutePlan);
    auto* surveyor = child<QComboBox>(w, "Combo10");
    auto* handler = child<QComboBox>(w, "Combo8");
    // The fields are checked in the order surveyor, handler, reason, and each press below mends
    // one fault to reach the next.
    testsupport::retypeText(surveyor, QString());
    testsupport::retypeText(handler, QString());
    messages.expect("请选择勘查人!");
    testsupport::click(w, "Command57");
    // A single space is enough for the surveyor, and further down for the handler, while the
    // reason of three spaces is refused. Only the reason is trimmed before it is tested.
    testsupport::retypeText(surveyor, " ");
    messages.expect("请选择联系经办人!");
    testsupport::click(w, "Command57");
    testsupport::retypeText(handler, " ");
    testsupport::retype(w, "Text19(7)", "   ");
    messages.expect("请输入联系原因!");
    testsupport::click(w, "Command57");
    EXPECT_TRUE(messages.done());

    // The sheet cannot be stored: the follow-up order and the closing go with it.
    database.run(
        "CREATE TRIGGER refuse_sheet BEFORE INSERT ON PG工作联系单 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    expectNoLockWhileABoxIsUp();
    testsupport::retype(w, "Text19(7)", "等待材料");
    // Lists every order, so both a follow-up left behind and a changed closing mark or link on
    // 00000104 would show.
    const QStringList ordersBefore = rowsOf("SELECT 编号, 是否销单, 跟随单编号 FROM PG派工单 ORDER BY 编号");
    messages.expectPrefix("错误号");
    testsupport::click(w, "Command57");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 编号, 是否销单, 跟随单编号 FROM PG派工单 ORDER BY 编号"), ordersBefore);
    EXPECT_GT(FindClosingRow(*list(), "00000104"), 0);
}

TEST_F(ClosingCommit, TheSheetDateComesFromTheMonthViewUnderItsBox) {
    confirmRoute("00000104", repair::kRouteContactSheet);
    auto* calendar = child<QCalendarWidget>(w, "MonthView2");
    auto* date = child<QLineEdit>(w, "Text19(6)");
    EXPECT_FALSE(calendar->isVisible());

    // The month view goes when the sheet goes.
    testsupport::click(w, "Command54");
    ASSERT_TRUE(calendar->isVisible());
    // Command56 leaves the sheet and goes back to the routes, from where Command53 can open it
    // again. The month view is put away with it, or it would float over a panel it does not belong
    // to.
    testsupport::click(w, "Command56");
    EXPECT_FALSE(child<QFrame>(w, "Picture14")->isVisible());
    EXPECT_FALSE(calendar->isVisible());

    testsupport::click(w, "Command53");
    testsupport::click(w, "Command54");
    ASSERT_TRUE(calendar->isVisible());
    testsupport::click(w, "Command54");
    EXPECT_FALSE(calendar->isVisible()) << "its button closes it again";
    testsupport::click(w, "Command54");
    // A day other than the clock's 18th, so the stored date can only come from this pick and not
    // from the preset.
    testsupport::clickDay(w, "MonthView2", QDate(2026, 3, 20));
    EXPECT_EQ(date->text(), "2026-03-20");
    EXPECT_FALSE(calendar->isVisible());

    testsupport::retype(w, "Combo10", "陈志强");
    testsupport::retype(w, "Combo8", "王秀英");
    messages.expect("由于本次维修未完成，自动生成跟随单，跟随单编号为：00000001")
        .expect(repair::ClosingDoneMessage("00000104", true, repair::kRouteContactSheet, "00000001", "LXD00000001"));
    testsupport::click(w, "Command57");
    EXPECT_TRUE(messages.done());
    // The picked day is stored at midnight, in the sheet and below in the order as well.
    EXPECT_EQ(rowsOf("SELECT 任务单号, 联系单日期 FROM PG工作联系单"), QStringList{"00000104|2026-03-20 00:00:00"});
    EXPECT_EQ(order("00000104", "联系单日期"), QStringList{"2026-03-20 00:00:00"});
}

TEST_F(ClosingCommit, TheReporterCancelsWithoutFeesOrPostings) {
    openPanel("00000101");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    // This goes to the same column as the cancellation note, 维修情况, and must give way to it.
    testsupport::retype(w, "Text2(3)", "不会保存");
    cancelByReporter("不需要了;'");
    messages.expect("维修任务单【00000101】销单操作完成!");
    testsupport::click(w, "Command65");
    EXPECT_TRUE(messages.done());
    // A cancelled repair counts as completed, yet no funding source, fee or receivable is stored.
    // The reason keeps its semicolon and quote.
    EXPECT_EQ(order("00000101", "是否销单, 维修完成, 维修情况, 经费来源, 人工费, WYZJ_ID"),
              QStringList{"1|1|报修人取消，原因：不需要了;'|<null>|0|<null>"});
    EXPECT_EQ(FindClosingRow(*list(), "00000101"), -1);

    // 取消销单 writes nothing.
    const QString number = "00000105";
    openRow(FindClosingRow(*list(), number));
    testsupport::click(w, "Command26");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    testsupport::click(w, "Command3");
    testsupport::click(w, "Command66");
    // 是否销单 was Null for this order from the start and is still Null, not 0, so not even the mark
    // was touched.
    EXPECT_EQ(order(number, "是否销单, 销单日期"), QStringList{"<null>|<null>"});
    EXPECT_GT(FindClosingRow(*list(), number), 0);
}

// A cancellation another desk was first to close is not written: the choice
// comes back with its reason, which 取消销单 then asks about.
TEST_F(ClosingCommit, ARefusedCancellationKeepsItsReasonAtHand) {
    openPanel("00000101");
    testsupport::retype(w, "Text2(0)", "2026-03-18 09:00");
    testsupport::retype(w, "Text2(1)", "2026-03-18 10:00");
    cancelByReporter("不需要了");
    // Run after the reason is typed and before 继续销单, so the window learns of it only when it tries
    // to write.
    database.run("UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = '00000101'");
    messages.expect(repair::OrderTakenMessage("00000101"));
    testsupport::click(w, "Command65");
    ASSERT_TRUE(messages.done());
    EXPECT_TRUE(child<QFrame>(w, "Picture2")->isVisible());
    EXPECT_EQ(text("Text24"), "不需要了");
    EXPECT_EQ(order("00000101", "维修情况"), QStringList{"<null>"});

    // The question shows that the refused reason still counts as unsaved work. Answering No drops
    // it and lets the panel close.
    messages.expect("取消原因已修改，是否保存？", platform::MsgAnswer::No);
    testsupport::click(w, "Command66");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QFrame>(w, "Picture2")->isVisible());
}

}  // namespace
