// The line editor's work left: another line or plan clicked, the kind, the
// query, the department, 新建计划, 退出 and the title bar's ×. 是 confirms
// the line as 确定 does and goes on, 否 drops it and goes on, 取消 stays
// with the typing; nothing typed, or right after 确定, asks nothing. 添加
// keeps what is typed as the new line's entry.
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "equipment/plans/plan_grids.h"
#include "plan_fixture.h"
#include "support/case_names.h"

namespace plans_test {
namespace {

using platform::MsgAnswer;
using testsupport::rowsOf;

const QString kQuestion = QStringLiteral("维保计划已修改，是否保存？");
const QString kShownCost = QStringLiteral("SELECT 费用 FROM 设备年度养护计划详细 WHERE ID = 1");

// D1's yearly plans of 2026: the one being made (0101 in March, 0102 in
// May) and a rejected one with a line of its own.
class PlanLeaveTest : public PlanWindowTest {
protected:
    PlanLeaveTest()
        : PlanWindowTest(
              PlanRow("YHJHD12026000001", "2026", 1, "NULL", "NULL", "NULL", "300") +
              LineRow("YHJHD12026000001", "0101", "3月", "'检查'", "100") +
              LineRow("YHJHD12026000001", "0102", "5月", "'润滑'", "200") +
              PlanRow("YHJHD12026000003", "2026", 1, "'2026-01-05 09:00:00'", "'2026-01-09 09:00:00'", "0", "80") +
              LineRow("YHJHD12026000003", "0101", "6月", "'旧计划'", "80")) {}

public:
    // The plan list shown, as its button shows it.
    void showPlanList() {
        if (!child<QWidget>(w, "Picture1")->isVisible())
            testsupport::click(w, "Command1(1)");
    }
    // The plan `number` chosen from the plan list.
    void choosePlan(const QString& number) {
        showPlanList();
        for (int r = 1; r < planList()->rows(); ++r)
            if (planList()->textMatrix(r, 1) == number) {
                testsupport::click(w, "MSFlexGrid3", r, 1);
                return;
            }
        ADD_FAILURE() << number.toStdString() << " is not listed";
    }
    // The plan being made, its March line of 0101 shown in the editor.
    void showMarchLine() {
        query(true);
        choosePlan("YHJHD12026000001");
        testsupport::click(w, "MSFlexGrid1", 2, equipment::MatrixContentCol(3));
        ASSERT_EQ(text("Text2"), "检查");
    }
};

struct PlanLeave {
    const char* name;
    std::function<void(PlanLeaveTest&, QWidget*)> act;
    // What the window shows once the action went on: the editor's content
    // box, or nothing for a close.
    std::optional<QString> content;
    // The questions of its own the action asks once it goes on.
    QList<std::pair<QString, MsgAnswer>> then;
};

const PlanLeave kPlanLeaves[] = {
    {"AnotherLine",
     [](PlanLeaveTest&, QWidget* w) { testsupport::click(w, "MSFlexGrid1", 3, equipment::MatrixContentCol(5)); },
     QString("润滑"),
     {}},
    {"AnotherPlan", [](PlanLeaveTest& t, QWidget*) { t.choosePlan("YHJHD12026000003"); }, QString(), {}},
    {"MonthlyKind", [](PlanLeaveTest&, QWidget* w) { testsupport::click(w, "Option1(1)"); }, QString(), {}},
    // Two plans found: the list shows, the line stays in the editor.
    {"Query", [](PlanLeaveTest&, QWidget* w) { testsupport::click(w, "Command1(0)"); }, QString("检查"), {}},
    {"DepartmentAgain",
     [](PlanLeaveTest&, QWidget* w) { testsupport::choose(w, "Combo1", kDepartment); },
     QString(),
     {}},
    {"NewPlan",
     [](PlanLeaveTest& t, QWidget* w) {
         t.showPlanList();
         testsupport::click(w, "Command6");
     },
     QString("检查"),
     {{"2026年度有未提交的计划，目前不能建新的计划", MsgAnswer::Ok}}},
    {"Exit", [](PlanLeaveTest&, QWidget* w) { testsupport::click(w, "Command9"); }, std::nullopt, {}},
    {"TitleBarClose",
     [](PlanLeaveTest&, QWidget* w) { qobject_cast<QMdiSubWindow*>(w->parentWidget())->close(); },
     std::nullopt,
     {}},
};

class PlanLeaveAnswered : public PlanLeaveTest,
                          public ::testing::WithParamInterface<std::tuple<PlanLeave, MsgAnswer>> {};

TEST_P(PlanLeaveAnswered, ConfirmsDropsOrKeepsTheLine) {
    const auto& [leave, answer] = GetParam();
    showMarchLine();
    retype("Text3", "150");
    const QString plan = w->currentPlan();
    QPointer<QWidget> alive(w);
    messages.expect(kQuestion, answer);
    if (answer != MsgAnswer::Cancel)
        for (const auto& [text, reply] : leave.then)
            messages.expect(text, reply);
    leave.act(*this, w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kShownCost), QStringList({answer == MsgAnswer::Yes ? "150" : "100"}));
    if (answer == MsgAnswer::Cancel) {
        ASSERT_TRUE(alive);
        EXPECT_EQ(w->currentPlan(), plan);
        EXPECT_EQ(text("Text2"), "检查");
        EXPECT_EQ(text("Text3"), "150");
        EXPECT_TRUE(child<QRadioButton>(w, "Option1(0)")->isChecked());
        EXPECT_EQ(lines()->row(), 2);
        EXPECT_EQ(lines()->col(), equipment::MatrixContentCol(3));
        return;
    }
    EXPECT_EQ(bool(alive), leave.content.has_value());
    if (alive) {
        EXPECT_EQ(text("Text2"), *leave.content);
    }
}

INSTANTIATE_TEST_SUITE_P(Leaves, PlanLeaveAnswered,
                         ::testing::Combine(::testing::ValuesIn(kPlanLeaves),
                                            ::testing::Values(MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel)),
                         testsupport::NameWithAnswer<PlanLeave>);

// Nothing typed, or typed and confirmed: no action asks.
class PlanLeaveUnasked : public PlanLeaveTest, public ::testing::WithParamInterface<std::tuple<PlanLeave, bool>> {};

TEST_P(PlanLeaveUnasked, NothingIsAsked) {
    const auto& [leave, confirmed] = GetParam();
    showMarchLine();
    if (confirmed) {
        retype("Text3", "150");
        testsupport::click(w, "Command3");
    }
    QPointer<QWidget> alive(w);
    for (const auto& [text, reply] : leave.then)
        messages.expect(text, reply);
    leave.act(*this, w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kShownCost), QStringList({confirmed ? "150" : "100"}));
    EXPECT_EQ(bool(alive), leave.content.has_value());
}

INSTANTIATE_TEST_SUITE_P(Leaves, PlanLeaveUnasked,
                         ::testing::Combine(::testing::ValuesIn(kPlanLeaves), ::testing::Bool()),
                         testsupport::NameWithFlag<PlanLeave>("RightAfterConfirming", "NothingTyped"));

// 添加 over boxes typed makes them the new line's entry: 确定 adds it. Over
// boxes that show a line as stored it empties them, as before.
TEST_F(PlanLeaveTest, AddKeepsWhatIsTypedAsTheNewLinesEntry) {
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList boxes;  // 设备, 维保内容, 预算 after 添加
        QString added;      // the line 确定 then stores, empty for none
    } cases[] = {
        {"typed with no line shown",
         [&] {
             pick("E0101");
             testsupport::choose(w, "Combo4", "4月");
             retype("Text2", "除锈");
             retype("Text3", "80");
         },
         {"0101 冷却水泵", "除锈", "80"},
         "0101|4月|除锈|80"},
        {"a shown line typed over",
         [&] {
             testsupport::click(w, "MSFlexGrid1", 2, equipment::MatrixContentCol(3));
             retype("Text2", "检查叶轮");
             testsupport::choose(w, "Combo4", "7月");
         },
         {"0101 冷却水泵", "检查叶轮", "100.00"},
         "0101|7月|检查叶轮|100"},
        {"a shown line as stored",
         [&] { testsupport::click(w, "MSFlexGrid1", 3, equipment::MatrixContentCol(5)); },
         {"", "", "0"},
         {}},
    };
    query(true);
    choosePlan("YHJHD12026000001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        testsupport::click(w, "Command2");
        EXPECT_EQ(button(w, "Command2")->text(), "取消");
        EXPECT_EQ(QStringList({text("Text4"), text("Text2"), text("Text3")}), c.boxes);
        if (c.added.isEmpty()) {
            testsupport::click(w, "Command2");
            continue;
        }
        testsupport::click(w, "Command3");
        EXPECT_EQ(rowsOf("SELECT 设备编号, 月份, 内容, 费用 FROM 设备年度养护计划详细 ORDER BY ID DESC").first(),
                  c.added);
        EXPECT_EQ(button(w, "Command2")->text(), "添加");
    }
    EXPECT_EQ(rowsOf("SELECT 内容 FROM 设备年度养护计划详细 WHERE ID = 1"), QStringList({"检查"}));
}

// Typing that no save can take as it stands: 是 says what to do first and
// the window stays.
TEST_F(PlanLeaveTest, WorkNoSaveCanTakeIsRefusedWithWhatToDoFirst) {
    struct Case {
        const char* what;
        std::function<void()> make;
        QString refusal;
    } cases[] = {
        {"typed with no line shown", [&] { retype("Text2", "除锈"); }, "请先点击添加"},
        {"added without a piece",
         [&] {
             testsupport::click(w, "Command2");
             retype("Text2", "除锈");
         },
         "请先选择设备"},
    };
    query(true);
    choosePlan("YHJHD12026000001");
    const QStringList stored = rowsOf("SELECT * FROM 设备年度养护计划详细 ORDER BY ID");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        messages.expect(kQuestion, MsgAnswer::Yes).expect(c.refusal);
        testsupport::click(w, "Command9");
        testsupport::settle();
        EXPECT_TRUE(messages.done());
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(text("Text2"), "除锈");
        EXPECT_EQ(rowsOf("SELECT * FROM 设备年度养护计划详细 ORDER BY ID"), stored);
        retype("Text2", "");
    }
}

}  // namespace
}  // namespace plans_test
