// The order sheet typed over and left: 关闭查看, another order clicked,
// 新增养护单, the department chosen again, 退出 and the title bar's ×. 是
// stores the screen and goes on, 否 drops the typing and goes on, 取消 stays
// with the typing; with nothing typed, or right after a save, nothing is
// asked. The dispatch's and the closing's boxes are stored by their own step.
#include <QMdiSubWindow>
#include <QPointer>

#include "order_fixture.h"
#include "support/case_names.h"

namespace orders_test {
namespace {

using platform::MsgAnswer;
using testsupport::rowsOf;

const QString kQuestion = QStringLiteral("养护单已修改，是否保存？");
const QString kGenerate = QStringLiteral("是否根据维保月份计划自动生成维保单");

// WBD000001 not yet dispatched, WBD000005 dispatched on 2026-03-10.
class OrderLeaveTest : public OrderWindowTest {
protected:
    OrderLeaveTest() : OrderWindowTest(OrderRow(1) + OrderRow(5, "'2026-03-10 00:00:00'")) {}

    static QStringList maintainer() { return rowsOf("SELECT 维保人 FROM 设备维保单 WHERE Serial_number = 1"); }
    bool sheetShown() const { return child<QWidget>(w, "Picture3")->isVisible(); }
};

// An action that would replace, hide or close the sheet of WBD000001.
struct Leave {
    const char* name;
    std::function<void(OrderLeaveTest&, equipment::frm养护单管理*)> act;
    // A question the action asks of its own once it goes on.
    QString then;
    // The action went on: what the window shows then (nothing for a close).
    std::function<void(OrderLeaveTest&, equipment::frm养护单管理*)> wentOn;
};

QString Box(QWidget* w, int i) {
    QWidget* box = testsupport::child<QWidget>(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        return multi->toPlainText();
    return static_cast<QLineEdit*>(box)->text();
}

const Leave kLeaves[] = {
    {"CloseView",
     [](OrderLeaveTest&, auto* w) { testsupport::click(w, "Command9"); },
     {},
     [](OrderLeaveTest&, auto* w) {
         EXPECT_FALSE(testsupport::child<QWidget>(w, "Picture3")->isVisible());
         EXPECT_EQ(testsupport::child<QPushButton>(w, "Command9")->text(), "查看养护单");
     }},
    {"AnotherOrder",
     [](OrderLeaveTest&, auto* w) { clickRow(w, "ListView1", 1); },
     {},
     [](OrderLeaveTest&, auto* w) {
         EXPECT_EQ(Box(w, 1), "WBD000005");
         EXPECT_EQ(testsupport::child<platform::ListView>(w, "ListView1")->selectedRow(), 1);
     }},
    {"NewOrder", [](OrderLeaveTest&, auto* w) { testsupport::click(w, "Command1"); }, kGenerate,
     [](OrderLeaveTest&, auto* w) {
         EXPECT_EQ(testsupport::child<QPushButton>(w, "Command1")->text(), "取消新增");
         EXPECT_EQ(Box(w, 1), "WBD000006");
         EXPECT_EQ(Box(w, 3), "");
     }},
    {"DepartmentAgain",
     [](OrderLeaveTest&, auto* w) { testsupport::choose(w, "Combo1", kDepartment); },
     {},
     [](OrderLeaveTest&, auto* w) {
         EXPECT_EQ(Box(w, 1), "");
         EXPECT_EQ(Box(w, 3), "");
     }},
    {"Exit", [](OrderLeaveTest&, auto* w) { testsupport::click(w, "Command7"); }, {}, {}},
    {"TitleBarClose",
     [](OrderLeaveTest&, auto* w) { qobject_cast<QMdiSubWindow*>(w->parentWidget())->close(); },
     {},
     {}},
};

class OrderLeaveAnswered : public OrderLeaveTest, public ::testing::WithParamInterface<std::tuple<Leave, MsgAnswer>> {};

TEST_P(OrderLeaveAnswered, StoresDropsOrKeepsTheTyping) {
    const auto& [leave, answer] = GetParam();
    openOrders();
    view(0);
    retype(3, "王五");
    QPointer<QWidget> alive(w);
    messages.expect(kQuestion, answer);
    if (answer != MsgAnswer::Cancel && !leave.then.isEmpty())
        messages.expect(leave.then, MsgAnswer::No);
    leave.act(*this, w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().first().buttons, platform::MsgButtons::YesNoCancel);

    if (answer == MsgAnswer::Cancel) {
        // Nothing written, nothing moved: the sheet shows the typing on its order.
        EXPECT_EQ(maintainer(), QStringList({"维保1"}));
        ASSERT_TRUE(alive);
        EXPECT_TRUE(sheetShown());
        EXPECT_EQ(box(1), "WBD000001");
        EXPECT_EQ(box(3), "王五");
        EXPECT_EQ(list()->selectedRow(), 0);
        EXPECT_EQ(caption("Command1"), "新增养护单");
        return;
    }
    EXPECT_EQ(maintainer(), QStringList({answer == MsgAnswer::Yes ? "王五" : "维保1"}));
    if (!leave.wentOn) {
        EXPECT_FALSE(alive);
        return;
    }
    ASSERT_TRUE(alive);
    leave.wentOn(*this, w);
    // Back on the order, it shows what is stored, and nothing is asked.
    if (caption("Command1") == "取消新增")
        testsupport::click(w, "Command1");
    view(0);
    EXPECT_EQ(box(3), answer == MsgAnswer::Yes ? "王五" : "维保1");
    EXPECT_TRUE(messages.done());
}

INSTANTIATE_TEST_SUITE_P(Leaves, OrderLeaveAnswered,
                         ::testing::Combine(::testing::ValuesIn(kLeaves),
                                            ::testing::Values(MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel)),
                         testsupport::NameWithAnswer<Leave>);

// Nothing typed, or typed and saved: no action asks.
class OrderLeaveUnasked : public OrderLeaveTest, public ::testing::WithParamInterface<std::tuple<Leave, bool>> {};

TEST_P(OrderLeaveUnasked, NothingIsAsked) {
    const auto& [leave, saved] = GetParam();
    openOrders();
    view(0);
    if (saved) {
        retype(3, "王五");
        testsupport::click(w, "Command2");
    }
    QPointer<QWidget> alive(w);
    if (!leave.then.isEmpty())
        messages.expect(leave.then, MsgAnswer::No);
    leave.act(*this, w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(maintainer(), QStringList({saved ? "王五" : "维保1"}));
    if (leave.wentOn) {
        ASSERT_TRUE(alive);
        leave.wentOn(*this, w);
    } else {
        EXPECT_FALSE(alive);
    }
}

INSTANTIATE_TEST_SUITE_P(Leaves, OrderLeaveUnasked, ::testing::Combine(::testing::ValuesIn(kLeaves), ::testing::Bool()),
                         testsupport::NameWithFlag<Leave>("RightAfterSaving", "NothingTyped"));

// The order clicked again keeps its typing; another one is asked about, and
// after 取消 the list shows the order typed over again.
TEST_F(OrderLeaveTest, TheSameOrderKeepsItsTypingAndACancelKeepsItsRowChosen) {
    openOrders();
    view(0);
    retype(3, "王五");
    clickRow(w, "ListView1", 0);
    EXPECT_EQ(box(3), "王五");
    messages.expect(kQuestion, MsgAnswer::Cancel);
    clickRow(w, "ListView1", 1);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(box(3), "王五");
}

// A hand-made order typed and not saved: 是 stores it under its own number,
// then the order clicked opens.
TEST_F(OrderLeaveTest, ANewOrderIsStoredBeforeTheOrderClickedOpens) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command8");
    testsupport::clickItem(w, "List1", "E1 冷却水泵");
    retype(3, "王五");
    messages.expect(kQuestion, MsgAnswer::Yes);
    clickRow(w, "ListView1", 1);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 维保单编号, 设备, 维保人 FROM 设备维保单 WHERE Serial_number = 6"),
              QStringList({"WBD000006|E1|王五"}));
    EXPECT_EQ(list()->rowCount(), 3);
    EXPECT_EQ(list()->selectedRow(), 1);
    EXPECT_EQ(box(1), "WBD000005");
    EXPECT_EQ(caption("Command1"), "新增养护单");
}

// The dispatch's boxes of an order not yet dispatched and the closing's of a
// dispatched one are stored only by 派单 and 销单: 是 takes that step with
// its checks, a refused check keeps the user on the sheet.
TEST_F(OrderLeaveTest, TheStepBoxesAreStoredByTheirStep) {
    const QString dispatched = "SELECT 派单人, coalesce(派单日期, '-') FROM 设备维保单 WHERE Serial_number = 1";
    const QString closed =
        "SELECT coalesce(维保情况, '-'), coalesce(完成人, '-'), coalesce(验收人, '-'), coalesce(销单日期, '-')"
        " FROM 设备维保单 WHERE Serial_number = 5";
    struct Case {
        const char* what;
        int row;
        QList<std::pair<int, QString>> typed;
        QString refusal;  // the check 是 stops at, empty when the step is taken
        QString query;
        QStringList stored;
    } cases[] = {
        {"a dispatch day that is no date", 0, {{11, "下周"}}, "请输入合法派单日期", dispatched, {"<null>|-"}},
        {"a dispatch day typed", 0, {{11, "2026-03-19"}}, {}, dispatched, {"张伟|2026-03-19 00:00:00"}},
        {"the result alone", 1, {{6, "已完成"}}, "请输入合法完成日期", closed, {"-|-|-|-"}},
        {"the closing typed in full",
         1,
         {{6, "已完成"}, {7, "2026-03-18"}, {8, "赵六"}, {9, "钱七"}, {13, "2026-03-18"}},
         {},
         closed,
         {"已完成|赵六|钱七|2026-03-18 00:00:00"}},
    };
    openOrders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(c.row);
        for (const auto& [box, text] : c.typed)
            retype(box, text);
        messages.expect(kQuestion, MsgAnswer::Yes);
        if (!c.refusal.isEmpty())
            messages.expect(c.refusal);
        testsupport::click(w, "Command9");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(c.query), c.stored);
        EXPECT_EQ(sheetShown(), !c.refusal.isEmpty());
        if (!c.refusal.isEmpty()) {
            messages.expect(kQuestion, MsgAnswer::No);
            testsupport::click(w, "Command9");
            EXPECT_TRUE(messages.done());
        }
    }
}

}  // namespace
}  // namespace orders_test
