// The lists of 工程立项审批: which approval records fall to the user, how the
// two grids show them, the identity line of another holder's post and the
// frame's labels.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QTextEdit>

#include "approval_fixture.h"
#include "db/query.h"

namespace {

using platform::MsgAnswer;
using projects::frm工程立项审批;
using testsupport::clickLabel;
using testsupport::gridRows;
using testsupport::label;
using testsupport::rowsOf;
using testsupport::SubmittedProject;
using Label = projects::ApprovalLabel;

// One record per project: own post P1, delegated P2, the namesake's P3,
// P5 whose delegation ended today, P4 whose delegation starts tomorrow, a
// P6 record the user decided before leaving the post, a P1 record someone
// else decided, and a P1 record of a project whose office is unknown.
const QString kRecords =
    SubmittedProject("X-1", "屋面防水", "顺序", "01") + SubmittedProject("X-2", "更换水泵", "顺序", "02") +
    SubmittedProject("X-3", "同名人的", "顺序", "01") + SubmittedProject("X-4", "已过委托", "顺序", "01") +
    SubmittedProject("X-5", "未到委托", "顺序", "01") + SubmittedProject("X-6", "离岗前审", "顺序", "01") +
    SubmittedProject("X-7", "他人已审", "顺序", "01") + SubmittedProject("X-8", "无管理处", "并行", "99") +
    QStringLiteral(
        "INSERT INTO 零星工程审批表 (ID, 编号, 序, 部门, 岗位, 审批人, 审批人工号, 审批日期, 同意, 审批意见, 决策) VALUES"
        " (1, 'X-1', 1, 'D1', 'P1', NULL, NULL, NULL, NULL, '先看现场', 0),"
        " (2, 'X-2', 1, 'D2', 'P2', NULL, NULL, NULL, NULL, NULL, 1),"
        " (3, 'X-3', 1, 'D3', 'P3', NULL, NULL, NULL, NULL, NULL, 0),"
        " (4, 'X-4', 1, 'D1', 'P5', NULL, NULL, NULL, NULL, NULL, 0),"
        " (5, 'X-5', 1, 'D4', 'P4', NULL, NULL, NULL, NULL, NULL, 0),"
        " (6, 'X-6', 1, 'D1', 'P6', '张伟', '1001', '2026-03-05 09:00:00', 1, '同意', 0),"
        " (7, 'X-7', 2, 'D1', 'P1', '李强', '1002', '2026-03-10 09:00:00', 0, '不同意', 1),"
        " (8, 'X-8', 1, 'D1', 'P1', NULL, NULL, NULL, NULL, NULL, 0);");

class ApprovalLists : public testsupport::ApprovalWindowTest {
protected:
    ApprovalLists() : ApprovalWindowTest(kRecords) {}
    static QStringList counts(frm工程立项审批* w) {
        return {label(w, Label::PendingCount)->text(), label(w, Label::DecidedCount)->text()};
    }
};

TEST_F(ApprovalLists, ListsOwnAndDelegatedPostsAndWhatTheUserDecided) {
    frm工程立项审批* w = open<frm工程立项审批>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("工程立项审批"));
    EXPECT_EQ(w->ApproverPosts, QStringList({"P1", "P2"}));
    // An ended office still names its projects; an unknown one leaves the cell empty.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")),
              QStringList({"1|翠湖花园|X-1|屋面防水|屋面防水地址|顺序||10天|2026-03-01|审批|1",
                           "2|碧水湾|X-2|更换水泵|更换水泵地址|顺序||10天|2026-03-01|审批|2",
                           "3||X-8|无管理处|无管理处地址|并行||10天|2026-03-01|审批|8"}));
    // Latest decision first; the post the user left still shows what the user decided.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid3"), 2), QStringList({"1|翠湖花园|X-7", "2|翠湖花园|X-6"}));
    EXPECT_EQ(counts(w), QStringList({"3", "2"}));
    EXPECT_EQ(w->PendingApprovals[0].审批意见, QStringLiteral("先看现场"));
    EXPECT_EQ(w->PendingApprovals[1].部门 + w->PendingApprovals[1].岗位, QStringLiteral("D2P2"));
    EXPECT_EQ(w->PendingApprovals[1].决策, 1);
    EXPECT_EQ(w->DecidedApprovals[0].岗位, QString());
    EXPECT_EQ(w->DecidedApprovals[0].结算金额, QStringLiteral("0"));
}

TEST_F(ApprovalLists, ShadesColumnsOneToSevenOfEvenRowsAndPaintsTheActionBlue) {
    frm工程立项审批* w = open<frm工程立项审批>();
    platform::FlexGrid* pending = grid(w, "MSFlexGrid1");
    platform::FlexGrid* decided = grid(w, "MSFlexGrid3");
    const QColor shade(171, 203, 239);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 10; ++c) {
            const bool shaded = r % 2 == 0 && c >= 1 && c <= 7;
            EXPECT_EQ(pending->cellBackColor(r, c) == shade, shaded) << r << "," << c;
        }
    EXPECT_EQ(pending->cellForeColor(1, 9), QColor(0, 0, 255));
    EXPECT_EQ(decided->textMatrix(1, 9), QStringLiteral("查看"));
    EXPECT_EQ(decided->cellForeColor(2, 9), QColor(0, 0, 255));
}

TEST_F(ApprovalLists, AUserWithoutPostsSeesOnlyWhatTheUserStamped) {
    database.run(QStringLiteral("DELETE FROM 岗位员工new WHERE 员工代号 = '1001'"));
    frm工程立项审批* w = open<frm工程立项审批>();
    EXPECT_TRUE(w->ApproverPosts.isEmpty());
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")), QStringList());
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid3"), 2), QStringList({"1|翠湖花园|X-6"}));
    EXPECT_EQ(counts(w), QStringList({"0", "1"}));
    // Clicks on a grid without data rows do nothing.
    testsupport::click(w, "MSFlexGrid1", 0, 9);
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
}

TEST_F(ApprovalLists, AFailedOfficeListShowsItsBoxAndTheLoadGoesOn) {
    database.run(QStringLiteral("DROP TABLE 设置管理处"));
    messages.expectPrefix(QStringLiteral("错误号："));
    frm工程立项审批* w = open<frm工程立项审批>();
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(messages.shown().first().text.contains(QStringLiteral("\n错误描述：")));
    EXPECT_EQ(counts(w), QStringList({"3", "2"}));
    EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(1, 1), QString());
}

TEST_F(ApprovalLists, NamesTheHolderOfAPostThatIsNotTheUsers) {
    struct Case {
        const char* post;
        const char* line;
        const char* holder;
    };
    const Case cases[] = {
        {"P1", "", ""},
        {"P2", "你现在的审批身份：物业部 主管 李强", "1002"},
        // A namesake's post is not the user's own.
        {"P3", "你现在的审批身份：财务部 经理 张伟", "1003"},
        {"P4", "你现在的审批身份：行政部 空岗  ", " "},
        // Of two holders the lower staff number.
        {"P5", "你现在的审批身份：工程部 总监 王芳", "1004"},
        {"P9", "", ""},
    };
    for (const Case& c : cases) {
        const db::Result<projects::ApproverIdentity> identity = projects::ReadApproverIdentity(
            QStringLiteral("1001"), QString::fromUtf8(c.post));
        ASSERT_TRUE(identity) << c.post;
        EXPECT_EQ(identity->line, QString::fromUtf8(c.line)) << c.post;
        EXPECT_EQ(identity->holderStaffNo, QString::fromUtf8(c.holder)) << c.post;
    }
}

TEST_F(ApprovalLists, ExitClosesTheWindow) {
    frm工程立项审批* w = open<frm工程立项审批>();
    clickLabel(w, Label::Exit);
    testsupport::settle();
    EXPECT_FALSE(app::isLoaded<frm工程立项审批>());
}

TEST_F(ApprovalLists, NavigationLabelsSwitchTheListsAndTheOpinionCaption) {
    frm工程立项审批* w = open<frm工程立项审批>();
    const QStackedWidget* lists = child<QStackedWidget>(w, "ListPanels");
    const QLabel* marker = child<QLabel>(w, "Image1(3)");
    clickLabel(w, Label::DecidedNav);
    EXPECT_EQ(lists->currentWidget(), child<QWidget>(w, "Picture4"));
    EXPECT_EQ(marker->y(), child<QLabel>(w, "Image1(1)")->y());
    EXPECT_TRUE(label(w, Label::OpinionCaption)->isHidden());
    clickLabel(w, Label::PendingNav);
    EXPECT_EQ(lists->currentWidget(), child<QWidget>(w, "Picture2"));
    EXPECT_EQ(marker->y(), child<QLabel>(w, "Image1(0)")->y());
    EXPECT_FALSE(label(w, Label::OpinionCaption)->isHidden());
}

// 返回 on the approval sheet asks only after the opinion changed, and saves on Yes.
TEST_F(ApprovalLists, ReturnAsksToSaveAChangedOpinion) {
    frm工程立项审批* w = open<frm工程立项审批>();
    const QString question = QStringLiteral("审批意见已修改，是否保存？");
    QWidget* sheet = child<QWidget>(w, "Picture3");
    QTextEdit* box = child<QTextEdit>(w, "Text2");
    // Record 1 of X-1, first in the pending list.
    auto openSheet = [&] { testsupport::openPendingRecord(w, 1); };
    auto opinion = [] { return rowsOf(QStringLiteral("SELECT 审批意见 FROM 零星工程审批表 WHERE ID = 1")); };

    openSheet();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("先看现场"));
    clickLabel(w, Label::Back);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(sheet->isVisible());

    openSheet();
    box->setPlainText(QStringLiteral("已看'现场;可以"));
    messages.expect(question, MsgAnswer::No);
    clickLabel(w, Label::Back);
    EXPECT_EQ(opinion(), QStringList({"先看现场"}));

    openSheet();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("先看现场"));
    box->setPlainText(QStringLiteral("已看'现场;可以"));
    messages.expect(question, MsgAnswer::Yes);
    clickLabel(w, Label::Back);
    EXPECT_EQ(opinion(), QStringList({"已看'现场;可以"}));
    EXPECT_EQ(w->PendingApprovals[0].审批意见, QStringLiteral("已看'现场;可以"));
    // Opened again, the sheet shows the opinion saved.
    openSheet();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("已看'现场;可以"));

    // An empty opinion is stored as Null.
    box->clear();
    messages.expect(question, MsgAnswer::Yes);
    clickLabel(w, Label::Back);
    EXPECT_EQ(opinion(), QStringList({"<null>"}));

    // The read-only sheet asks nothing.
    clickLabel(w, Label::DecidedNav);
    testsupport::click(w, "MSFlexGrid3", 1, 9);
    ASSERT_TRUE(sheet->isVisible());
    box->setPlainText(QStringLiteral("随便"));
    clickLabel(w, Label::Back);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().size(), 3);
}

// The demo's engineering manager approves for his own post and, by a
// delegation in force, for the general manager, whose decided records he
// sees too; the ended delegation adds nothing.
class ApprovalDemo : public testsupport::WindowTest {
protected:
    ApprovalDemo() : WindowTest(QString(), /*withDemo=*/true) {}
    void SetUp() override {
        login({"1002", "李明华", "0102", "工程部", "010201", "工程部经理"});
        WindowTest::SetUp();
    }
};

TEST_F(ApprovalDemo, TheEngineeringManagerHasOwnAndDelegatedRecordsPending) {
    frm工程立项审批* w = open<frm工程立项审批>();
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 2),
              QStringList({"1|翠湖花园|XF-01(2026)-00000003", "2|翠湖花园|TJ-01(2026)-00000021"}));
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid3"), 2),
              QStringList({"1|翠湖花园|XF-01(2026)-00000003", "2|翠湖花园|TJ-01(2026)-00000004",
                           "3|翠湖花园|LX-01(2026)-00000005"}));
    // The first waits for the general manager's post: the sheet names its holder.
    testsupport::click(w, "MSFlexGrid1", 1, 9);
    EXPECT_EQ(label(w, Label::Identity)->text(), QStringLiteral("你现在的审批身份：总经理办公室 总经理 周建国"));
    // The second is the manager's own.
    testsupport::clickLabel(w, Label::Back);
    testsupport::click(w, "MSFlexGrid1", 2, 9);
    EXPECT_EQ(label(w, Label::Identity)->text(), QString());
}

}  // namespace

namespace {

// With other windows open, saving the opinion on 返回 leaves the approval window in front.
TEST_F(ApprovalLists, SavingTheOpinionOnReturnLeavesTheWindowInFront) {
    frm工程立项审批* w = open<frm工程立项审批>();
    openOtherWindows(w);
    testsupport::openPendingRecord(w, 1);
    testsupport::click(w, "Text2");
    testsupport::type(w, "Text2", QStringLiteral("可以"));
    messages.expect(QStringLiteral("审批意见已修改，是否保存？"), MsgAnswer::Yes);
    clickLabel(w, Label::Back);
    ASSERT_TRUE(messages.done());
    ASSERT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    expectInFront(w);
}

}  // namespace
