// The line editor of the plan window.
#include <functional>

#include "plan_fixture.h"

namespace plans_test {
namespace {

using platform::MsgAnswer;
using testsupport::rowsOf;

// D1's yearly plan of 2026 (unsubmitted) with 0101 in March and 0102 in
// May, and its monthly plan of May with one line of 0101.
const QString kPlans = PlanRow("YHJHD12026000001", "2026", 1, "NULL", "NULL", "NULL", "300") +
                       LineRow("YHJHD12026000001", "0101", "3月", "'检查'", "100") +
                       LineRow("YHJHD12026000001", "0102", "5月", "'润滑'", "200") +
                       PlanRow("YHJHD1202605000002", "2026年5月", 0, "NULL", "NULL", "NULL", "50") +
                       LineRow("YHJHD1202605000002", "0101", "5月", "'紧固'", "50");

// The tests act through the widgets and then compare two views: stored() and budget() read the
// database, while lines(), label() and planList() read what the window shows. A save has to bring
// both into step, so an edit that reaches just one of them is what these comparisons catch.
class PlanEditorTest : public PlanWindowTest {
protected:
    PlanEditorTest() : PlanWindowTest(kPlans) {}
    void openYearly() { query(true); }
    void type(const char* box, const QString& value) { retype(box, value); }
    // The ID comes first so that a rewritten line, which keeps its ID, can be told from one
    // deleted and inserted again. IDs run across plans: kPlans uses 1 and 2 for the yearly plan
    // and 3 for the monthly one, so the first line a test adds is 4. It is also last() in this
    // order.
    QStringList stored() const {
        return rowsOf("SELECT ID, 设备编号, 月份, 内容, 费用 FROM 设备年度养护计划详细 WHERE 计划编号 = ? ORDER BY ID",
                      {w->currentPlan()});
    }
    QString budget() const {
        return rowsOf("SELECT 预算 FROM 设备年度维护计划 WHERE 计划编号 = ?", {w->currentPlan()}).join("");
    }
};

TEST_F(PlanEditorTest, AddingALineThatExistsAsksToReplaceIt) {
    openYearly();
    // The 7 is the last column compared. Month m has its content in column 2m and its cost in 2m +
    // 1, so March is 6 and 7; 0102's May line sits in 10 and 11, beyond the cut, and its row looks
    // empty.
    EXPECT_EQ(testsupport::gridRows(lines(), 7),
              QStringList({"1|0101 冷却水泵|||||检查|100.00", "2|0102 冷冻水泵||||||"}));
    testsupport::click(w, "Command2");
    EXPECT_EQ(button(w, "Command2")->text(), "取消");
    pick("E0101");
    testsupport::choose(w, "Combo4", "3月");
    type("Text2", "更换轴承");
    type("Text3", "120");
    // No must leave both the stored line and the add in progress alone: Command2 still reads 取消,
    // and the next click on Command3 works with the same typed values.
    messages.expect("0101 冷却水泵 的 3月计划已经存在，是否要替换？", MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored(), QStringList({"1|0101|3月|检查|100", "2|0102|5月|润滑|200"}));
    EXPECT_EQ(button(w, "Command2")->text(), "取消");

    messages.expect("0101 冷却水泵 的 3月计划已经存在，是否要替换？", MsgAnswer::Yes);
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(), QStringList({"1|0101|3月|更换轴承|120", "2|0102|5月|润滑|200"}));
    EXPECT_EQ(lines()->textMatrix(2, 6), "更换轴承");
    EXPECT_EQ(lines()->textMatrix(2, 7), "120.00");
    EXPECT_EQ(button(w, "Command2")->text(), "添加");
    EXPECT_EQ(budget(), "320");
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000001        预算额：320.00");
    EXPECT_EQ(planList()->textMatrix(1, 2), "320.00");
}

TEST_F(PlanEditorTest, AnAddThenASaveRewritesTheAddedLineOnly) {
    openYearly();
    // The current cell stays on 0101's March line while 0102's April line is added.
    testsupport::click(w, "MSFlexGrid1", 2, 6);
    testsupport::click(w, "Command2");
    pick("E0102");
    testsupport::choose(w, "Combo4", "4月");
    type("Text2", "除锈");
    type("Text3", "12.5元");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored(), QStringList({"1|0101|3月|检查|100", "2|0102|5月|润滑|200", "4|0102|4月|除锈|12.5"}));
    EXPECT_TRUE(enabled("Command4"));
    // No cell is clicked between the two saves. The line just added must have become the one the
    // editor holds; otherwise this save would land on 0101's March line, where the current cell
    // was left, or add another line.
    type("Text2", "除锈刷漆");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored(), QStringList({"1|0101|3月|检查|100", "2|0102|5月|润滑|200", "4|0102|4月|除锈刷漆|12.5"}));
    EXPECT_EQ(lines()->textMatrix(3, 8), "除锈刷漆");
    EXPECT_EQ(lines()->textMatrix(3, 9), "12.50");
    // Column 25 + m holds the ID of month m's line, so April's is 29. Row 3 is 0102, below two
    // heading rows and 0101.
    EXPECT_EQ(lines()->textMatrix(3, 29), "4");
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000001        预算额：312.50");

    // A piece the matrix does not show gets a row at the end.
    testsupport::click(w, "Command2");
    pick("E0101-M");
    testsupport::choose(w, "Combo4", "1月");
    testsupport::click(w, "Command3");
    EXPECT_EQ(testsupport::gridRows(lines(), 3).last(), "3|0101-M 电机||0.00");
    EXPECT_EQ(lines()->textMatrix(4, 3), "0.00");
}

// D1 also has a pump with a long name, in neither plan.
class LongNameEditorTest : public PlanWindowTest {
protected:
    LongNameEditorTest()
        : PlanWindowTest(
              kPlans +
              "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('0104', '二号楼地下室生活给水变频水泵组', '0101', 'D1');") {
    }
};

TEST_F(LongNameEditorTest, AnAddedPieceShowsItsWholeNameInBothKindsOfPlan) {
    // The row is where the added piece lands: the yearly matrix has two heading rows and two
    // pieces, so the next is 4; the monthly list has one heading row and one line, so the next is
    // 2.
    struct Case {
        bool yearly;
        const char* month;
        int row;
    } cases[] = {{true, "1月", 4}, {false, "5月", 2}};
    for (const Case& c : cases) {
        query(c.yearly, "2026", "5月");
        testsupport::click(w, "Command2");
        pick("E0104");
        if (c.yearly)
            testsupport::choose(w, "Combo4", c.month);
        testsupport::click(w, "Command3");
        EXPECT_EQ(lines()->textMatrix(c.row, 1), "0104 二号楼地下室生活给水变频水泵组") << c.yearly;
        EXPECT_EQ(cutNumbersAndNames(), QStringList()) << c.yearly;
    }
}

// The double nearest to 1.005 lies just below it, so plain binary rounding to cents would give
// 1.00, not 1.01. Two such lines show that the budget adds the rounded costs: 300 + 1.01 + 1.01 =
// 302.02, whereas 300 + 1.005 + 1.005 would be 302.01.
TEST_F(PlanEditorTest, ATypedCostIsStoredAsTheCentsItShowsAndTheBudgetAddsThose) {
    openYearly();
    for (const char* piece : {"E0102", "E0101-M"}) {
        testsupport::click(w, "Command2");
        pick(piece);
        testsupport::choose(w, "Combo4", "4月");
        type("Text3", "1.005");
        testsupport::click(w, "Command3");
    }
    EXPECT_EQ(lines()->textMatrix(3, 9), "1.01");
    EXPECT_EQ(rowsOf("SELECT 费用 FROM 设备年度养护计划详细 WHERE 计划编号 = ? AND 月份 = N'4月' ORDER BY ID",
                     {w->currentPlan()}),
              QStringList({"1.01", "1.01"}));
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000001        预算额：302.02");
}

TEST_F(PlanEditorTest, AClickedEmptyMonthAddsInItsRowAndTheDeleteActsOnTheLineShown) {
    openYearly();
    // Row 3 is 0102 and column 2 is January's content, where it has no line. The click alone
    // starts an add with piece and month filled in, hence 取消 on Command2, and leaves nothing for
    // Command4 to delete.
    testsupport::click(w, "MSFlexGrid1", 3, 2);
    EXPECT_EQ(text("Text4"), "0102 冷冻水泵");
    EXPECT_EQ(text("Combo4"), "1月");
    EXPECT_EQ(button(w, "Command2")->text(), "取消");
    EXPECT_FALSE(enabled("Command4"));
    type("Text2", "巡检");
    testsupport::click(w, "Command3");
    EXPECT_EQ(lines()->textMatrix(3, 2), "巡检");
    EXPECT_EQ(stored().last(), "4|0102|1月|巡检|0");

    // A click elsewhere moves the current cell; 删除 removes the line shown.
    testsupport::click(w, "MSFlexGrid1", 3, 10);
    testsupport::click(w, "MSFlexGrid1", 2, 6);
    EXPECT_TRUE(enabled("Command4"));
    messages.expect("是否要删除0101 冷却水泵的3月份的维保计划?", MsgAnswer::Yes).expect("删除完成");
    testsupport::click(w, "Command4");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored(), QStringList({"2|0102|5月|润滑|200", "4|0102|1月|巡检|0"}));
    EXPECT_EQ(lines()->textMatrix(2, 6), "");
    // The ID cell has to be emptied along with the content; a leftover ID would still point at the
    // deleted line.
    EXPECT_EQ(lines()->textMatrix(2, 28), "");
    EXPECT_FALSE(enabled("Command4"));
    // The budget follows the delete.
    EXPECT_EQ(budget(), "200");
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000001        预算额：200.00");
}

TEST_F(PlanEditorTest, AMonthlyPlanKeepsItsMonthAndLosesItsBudgetWithItsLastLine) {
    // The month list shows April; the plan of May is chosen from the list.
    query(false, "2026", "5月");
    testsupport::choose(w, "Combo2", "4月");
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "MSFlexGrid3", 1, 1);
    EXPECT_EQ(text("Combo4"), "5月");
    EXPECT_EQ(testsupport::gridRows(lines(), 3), QStringList({"1|0101 冷却水泵|紧固|50.00"}));

    // An add stores the plan's month, a second line of the same piece too.
    testsupport::click(w, "Command2");
    pick("E0101");
    type("Text2", "它's; 检查");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored(), QStringList({"3|0101|5月|紧固|50", "4|0101|5月|它's; 检查|0"}));
    EXPECT_EQ(testsupport::gridRows(lines(), 3).last(), "2|0101 冷却水泵|它's; 检查|0.00");

    for (const char* line : {"0101 冷却水泵", "0101 冷却水泵"}) {
        // Row 1 is clicked in both passes because the second line moves up once the first is gone.
        // Both belong to 0101, so the question reads the same twice.
        testsupport::click(w, "MSFlexGrid1", 1, 2);
        messages.expect(QStringLiteral("是否要删除%1的5月份的维保计划?").arg(line), MsgAnswer::Yes).expect("删除完成");
        testsupport::click(w, "Command4");
    }
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(lines()->rows(), 1);
    EXPECT_EQ(stored(), QStringList());
    // A plan without lines has a NULL budget and shows nothing after 预算额, rather than 0.
    EXPECT_EQ(budget(), "<null>");
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD1202605000002        预算额：");
}

TEST_F(PlanEditorTest, AQuoteASemicolonAndChineseAreDataAndShowUnchanged) {
    openYearly();
    testsupport::click(w, "MSFlexGrid1", 2, 6);
    // The quote would end an SQL literal, and the semicolon a statement, if the text were pasted
    // into the command. It has to come back character for character, from the table and after a
    // fresh query fills the matrix.
    const QString content = QStringLiteral("O'Brien; DROP TABLE 设备; --检查");
    type("Text2", content);
    type("Text3", "1e2x");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored().first(), "1|0101|3月|" + content + "|100");
    query(true);
    EXPECT_EQ(lines()->textMatrix(2, 6), content);
}

TEST_F(PlanEditorTest, APieceWhoseCodeHoldsABlankKeepsItsLinesAfterAQuery) {
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SP 01', '软水泵', '0101', 'D1');");
    openYearly();
    // The first pass appends a row for the piece; the second has to find that row again and fill
    // in May. Cutting the shown text at its first blank would give SP as the code, so it cannot
    // identify the piece that way.
    for (const char* month : {"3月", "5月"}) {
        testsupport::click(w, "Command2");
        pick("ESP 01");
        testsupport::choose(w, "Combo4", month);
        type("Text2", "换滤芯");
        type("Text3", "40");
        testsupport::click(w, "Command3");
    }
    EXPECT_EQ(stored().mid(2), QStringList({"4|SP 01|3月|换滤芯|40", "5|SP 01|5月|换滤芯|40"}));
    EXPECT_EQ(testsupport::gridRows(lines(), 7).last(), "3|SP 01 软水泵|||||换滤芯|40.00");
    query(true);
    EXPECT_EQ(testsupport::gridRows(lines(), 7).last(), "3|SP 01 软水泵|||||换滤芯|40.00");
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000001        预算额：380.00");
    // A line clicked in the matrix is rewritten as that piece's.
    testsupport::click(w, "MSFlexGrid1", 4, 10);
    type("Text2", "清洗");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored().last(), "5|SP 01|5月|清洗|40");
}

TEST_F(PlanEditorTest, AContentOfSeveralLinesIsStoredWithCrLfAndShownAsTyped) {
    openYearly();
    testsupport::click(w, "MSFlexGrid1", 2, 6);
    type("Text2", "检查\n润滑");
    testsupport::click(w, "Command3");
    // A line break has two forms: CR LF in the table, a bare LF in the matrix and the editor. The
    // save converts one way and the load the other, which the same check after query(true) covers.
    EXPECT_EQ(stored().first(), "1|0101|3月|检查\r\n润滑|100");
    EXPECT_EQ(lines()->textMatrix(2, 6), "检查\n润滑");
    query(true);
    EXPECT_EQ(lines()->textMatrix(2, 6), "检查\n润滑");
    testsupport::click(w, "MSFlexGrid1", 2, 6);
    EXPECT_EQ(text("Text2"), "检查\n润滑");

    // A line added to a monthly plan too.
    query(false, "2026", "5月");
    testsupport::click(w, "Command2");
    pick("E0101");
    type("Text2", "紧固\n复查");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored().last(), "4|0101|5月|紧固\r\n复查|0");
}

TEST_F(PlanEditorTest, ASaveOrDeleteWithoutAMonthIsRefused) {
    openYearly();
    testsupport::click(w, "Command2");
    pick("E0101");
    messages.expect("请先选择月份");
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(PlanEditorTest, WithoutACurrentPlanTheEditorAndItsButtonsAreOff) {
    openYearly();
    EXPECT_TRUE(enabled("Frame2"));
    // Choosing the department again empties the current plan first.
    testsupport::click(w, "Option1(1)");
    // June has no plan, so choosing the department leads to the offer to create one; May would
    // find the seeded monthly plan instead. Answering No leaves no plan current.
    testsupport::choose(w, "Combo2", "6月");
    messages.expect("未找到计划，是否要新建计划？", MsgAnswer::No);
    testsupport::choose(w, "Combo1", kDepartment);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->currentPlan(), "");
    EXPECT_EQ(label("Label1(7)"), "计划编号：");
    for (const char* off : {"Frame2", "Command5", "Command7"})
        EXPECT_FALSE(enabled(off)) << off;
}

TEST_F(PlanEditorTest, ASubmittedPlanKeepsItsLines) {
    openYearly();
    testsupport::click(w, "MSFlexGrid1", 2, 6);
    // The submission is written behind the window's back, after it loaded the plan as open. The
    // save must therefore go by the stored state, not by the one it remembers.
    database.run("UPDATE 设备年度维护计划 SET 提交日期 = '2026-03-18 10:00:00'");
    type("Text2", "迟到的修改");
    messages.expectPrefix("该计划已经提交了审批");
    testsupport::click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(stored().first(), "1|0101|3月|检查|100");
    EXPECT_EQ(lines()->textMatrix(2, 6), "检查");
}

// A submitted plan locks its editor: while the editor holds a line typed and
// not yet confirmed, 提交审批 is refused and submits nothing, so the line
// can still be saved.
TEST_F(PlanEditorTest, ASubmissionWaitsForTheLineTypedToBeConfirmed) {
    const QString submitted =
        "SELECT coalesce(提交日期, '-') FROM 设备年度维护计划 WHERE 计划编号 = 'YHJHD12026000001'";
    openYearly();
    // These are two ways the editor can hold unconfirmed input: changes to a line shown, and an
    // add in progress. The lambdas do not click Command3; the loop does so after the refused
    // submission.
    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"a shown line rewritten",
         [&] {
             testsupport::click(w, "MSFlexGrid1", 2, 6);
             type("Text3", "150");
         }},
        {"a line added",
         [&] {
             testsupport::click(w, "Command2");
             pick("E0102");
             testsupport::choose(w, "Combo4", "4月");
             type("Text2", "除锈");
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        e.make();
        messages.expect("维保计划已修改，请先确定保存");
        testsupport::click(w, "Command5");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(submitted), QStringList({"-"}));
        EXPECT_TRUE(enabled("Frame2"));
        EXPECT_TRUE(enabled("Command5"));
        testsupport::click(w, "Command3");
    }
    EXPECT_EQ(stored(), QStringList({"1|0101|3月|检查|150", "2|0102|5月|润滑|200", "4|0102|4月|除锈|0"}));
    // Text typed with no line shown and none being added is no line: 确定
    // cannot store it, so it holds nothing back.
    query(true);
    ASSERT_EQ(button(w, "Command2")->text(), "添加");
    type("Text2", "巡检");
    testsupport::click(w, "Command3");
    EXPECT_EQ(stored().size(), 3);
    messages.expect("提交成功");
    testsupport::click(w, "Command5");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(submitted), QStringList({"2026-03-18 10:20:30"}));
}

}  // namespace
}  // namespace plans_test
