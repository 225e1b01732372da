#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <functional>

#include "documents/routing/routing_fixture.h"
#include "platform/twips.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

namespace {

const QColor kRed(255, 0, 0);

// A step card as drawn for the test: a green band for a step, a blue one for
// the step shown as recipient, an arrow when a further step follows.
QImage Card(const char* name) {
    const QImage card(QStringLiteral(ESTATE_SOURCE_DIR "/tests/documents/routing/cards/") + QString::fromLatin1(name) +
                      QStringLiteral(".png"));
    EXPECT_FALSE(card.isNull()) << name;
    return card.convertToFormat(QImage::Format_ARGB32);
}

// The card the grid shows in a cell.
QImage CardIn(platform::FlexGrid* g, int row, int col) {
    return g->cellPicture(row, col).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// A name that begins with the head's approval: the head of the drafting
// department, then the default steps numbered on; the head step follows the
// department, and a department without head leaves it unresolved.
TEST_F(RoutingTest, DefaultPathBeginsWithTheDepartmentHead) {
    frmXZ文件草稿箱New* w = openRouting();
    click(w, "Picture8(1)");
    clickItem(w, "Combo3", QStringLiteral("D1 工程部"));
    clickNode(w, "TreeView2", QStringLiteral("13 CK"));
    // A default step whose post is gone is not taken.
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 会计", "3 夜班 值守"}));
    click(w, "Label1(37)");
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("    [ 1 ]\n    工程部\n    工程 主管\n    张伟\n    需回复"));
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("    [ 2 ]\n    财务部\n    会计\n    \n    需回复"));
    EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("    [ 3 ]\n    维修 班\n    夜班 值守\n    \n    不需回复"));
    EXPECT_EQ(CardIn(g, 0, 0), Card("step_then_more"));
    EXPECT_EQ(CardIn(g, 0, 1), Card("step_then_more"));
    EXPECT_EQ(CardIn(g, 0, 2), Card("last_step"));
    EXPECT_EQ(text(w, "Label1(46)"), QStringLiteral("全部需回复"));
    EXPECT_EQ(text(w, "Label1(47)"), QStringLiteral("全部可不回复"));
    // The head step is stored as the head's approval, to be answered.
    EXPECT_EQ(savedPath(w), (QStringList{"D1|P1|1|1|0|1", "D3|P4|2|1|0|0", "D4|P6|3|0|0|0"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();

    messages.expect(QStringLiteral("未能确定D2 物业 服务部 的部门主管"));
    click(w, "Picture8(1)");
    clickItem(w, "Combo3", QStringLiteral("D2 物业 服务部"));
    EXPECT_EQ(steps(w), (QStringList{"1 请确定主管岗位", "2 会计", "3 夜班 值守"}));
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("    [ 1 ]\n    物业 服务部\n    请确定主管岗位\n    \n    需回复"));
    openStep(w, 0);
    EXPECT_EQ(text(w, "Text1(0)"), QStringLiteral("D2 物业 服务部"));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("Z 请确定主管岗位 []"));
}

// No drafting department to choose: the head step stays unresolved, without
// a department and without a message.
TEST_F(RoutingTest, HeadStepWithoutDepartmentStaysUnresolved) {
    login({"1009", "王五", "D1", "工程部", "P1", "工程 主管"});
    frmXZ文件草稿箱New* w = openDrafts();
    ASSERT_EQ(child<QListWidget>(w, "Combo3")->count(), 0);
    clickNode(w, "TreeView2", QStringLiteral("13 CK"));
    EXPECT_EQ(steps(w), (QStringList{"1 请确定主管岗位", "2 会计", "3 夜班 值守"}));
    click(w, "Label1(37)");
    EXPECT_EQ(grid(w, "MSFlexGrid2")->textMatrix(0, 0),
              QStringLiteral("    [ 1 ]\n    \n    请确定主管岗位\n    \n    需回复"));
    openStep(w, 0);
    EXPECT_EQ(text(w, "Text1(0)"), QStringLiteral(" "));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("Z 请确定主管岗位 []"));
}

// "单级": every step numbered 0, cards without numbers or arrows; an approval
// document names its steps and its all-steps labels by approval.
TEST_F(RoutingTest, ParallelNameNumbersEveryStepZero) {
    frmXZ文件草稿箱New* w = openRouting();
    click(w, "Picture8(1)");
    clickItem(w, "Combo3", QStringLiteral("D1 工程部"));
    clickNode(w, "TreeView2", QStringLiteral("14 CK"));
    EXPECT_EQ(steps(w), (QStringList{"工程 主管", "会计", "夜班 值守"}));
    EXPECT_TRUE(child<QRadioButton>(w, "Option3(1)")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, "Check5")->isChecked());
    click(w, "Label1(37)");
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("    工程部\n    工程 主管\n    张伟\n    审批环节"));
    EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("    维修 班\n    夜班 值守\n    \n    非审批环节"));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(CardIn(g, 0, c), Card("last_step")) << c;
    EXPECT_EQ(text(w, "Label1(46)"), QStringLiteral("全部为审批环节"));
    EXPECT_EQ(text(w, "Label1(47)"), QStringLiteral("全部为非审批环节"));
}

// A fixed path: the note shows, adding and the delivery options are gone; a
// chosen step only turns red, but the unresolved head step can be opened.
TEST_F(RoutingTest, FixedPathShowsOnlyTheHeadStepButton) {
    frmXZ文件草稿箱New* w = openDrafts();
    messages.expect(QStringLiteral("未能确定D2 物业 服务部 的部门主管"));
    clickNode(w, "TreeView2", QStringLiteral("11 CK"));
    EXPECT_EQ(steps(w), (QStringList{"请确定主管岗位", "班长"}));
    click(w, "Label1(37)");
    EXPECT_TRUE(Shown(w, "Label9(1)"));
    EXPECT_FALSE(Shown(w, "Label1(21)"));
    EXPECT_FALSE(child<QRadioButton>(w, "Option3(0)")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(w, "Option3(1)")->isEnabled());
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    clickStep(w, 1);
    EXPECT_EQ(g->cellForeColor(0, 1), kRed);
    EXPECT_FALSE(Shown(w, "Picture17(0)"));
    EXPECT_FALSE(Shown(w, "Picture17(1)"));
    clickStep(w, 0);
    EXPECT_NE(g->cellForeColor(0, 1), kRed);
    EXPECT_TRUE(Shown(w, "Picture17(0)"));
    EXPECT_FALSE(Shown(w, "Picture17(1)"));
    click(w, "Picture17(0)");
    EXPECT_TRUE(Shown(w, "Picture2"));
    EXPECT_FALSE(Shown(w, "Label1(23)"));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("Z 请确定主管岗位 []"));
}

// A name without settings row: a changeable path without head step; the
// free document's default steps are none.
TEST_F(RoutingTest, NameWithoutSettingsGivesAChangeablePath) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
    EXPECT_EQ(grid(w, "MSFlexGrid2")->rows(), 0);
    EXPECT_TRUE(child<QCheckBox>(w, "Check5")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(w, "Check5")->isChecked());
    click(w, "Label1(37)");
    EXPECT_FALSE(Shown(w, "Label9(1)"));
    EXPECT_TRUE(Shown(w, "Label1(21)"));
    messages.expect(kNoPath, MsgAnswer::Yes);
    EXPECT_EQ(savedPath(w), QStringList());
    EXPECT_TRUE(messages.done());
}

// Three columns give eight steps four rows, the last empty; one column a row
// per step.
TEST_F(RoutingTest, GridRowsFollowItsColumns) {
    frmXZ文件草稿箱New* w = openRouting();
    clickNode(w, "TreeView2", QStringLiteral("15 CK"));
    click(w, "Label1(37)");
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    auto* panel = child<QWidget>(w, "Picture3");
    panel->resize(platform::Twips::toPixelsX(8000), panel->height());
    ASSERT_EQ(g->cols(), 3);
    EXPECT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(2, 1), QStringLiteral("    [ 8 ]\n    维修 班\n    班长\n    李强\n    需回复"));
    click(w, "MSFlexGrid2", 2, 0);
    EXPECT_TRUE(Shown(w, "Picture17(0)"));
    click(w, "MSFlexGrid2", 3, 1);
    EXPECT_FALSE(Shown(w, "Picture17(0)"));
    EXPECT_FALSE(Shown(w, "Picture17(1)"));
    EXPECT_NE(g->cellForeColor(2, 0), kRed);

    panel->resize(platform::Twips::toPixelsX(2500), panel->height());
    ASSERT_EQ(g->cols(), 1);
    EXPECT_EQ(g->rows(), 8);
    EXPECT_EQ(g->textMatrix(7, 0), QStringLiteral("    [ 8 ]\n    维修 班\n    班长\n    李强\n    需回复"));
    EXPECT_EQ(CardIn(g, 6, 0), Card("step_then_more"));
    EXPECT_EQ(CardIn(g, 7, 0), Card("last_step"));
}

// Steps added one by one, at the end or before a step; the step panel moves,
// marks and changes them; deleting renumbers and the last deletion empties
// the grid; the find panel chooses the first match.
TEST_F(RoutingTest, StepsAreAddedChangedFoundAndDeleted) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
    click(w, "Label1(37)");
    click(w, "Label1(21)");
    EXPECT_EQ(text(w, "Text12(2)"), QStringLiteral("1"));
    messages.expect(QStringLiteral("请确定流转环节的信息"));
    click(w, "Label1(30)");

    auto* tree = child<platform::KeyedTree>(w, "TreeView4");
    clickNode(tree, QStringLiteral("$D1"));
    clickNode(tree, QStringLiteral("GP1"));
    EXPECT_EQ(text(w, "Text12(0)"), QStringLiteral("D1 工程部"));
    EXPECT_EQ(text(w, "Text12(1)"), QStringLiteral("P1 工程 主管 "));
    retype(w, "Text12(2)", QStringLiteral("5"));
    click(w, "Label1(30)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管"}));
    EXPECT_EQ(text(w, "Text12(0)"), QString());
    EXPECT_EQ(text(w, "Text12(2)"), QStringLiteral("2"));
    clickNode(tree, QStringLiteral("$D4"));
    for (const char* post : {"GP5", "GP6"}) {
        clickNode(tree, QString::fromUtf8(post));
        click(w, "Label1(30)");
    }
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 班长", "3 夜班 值守"}));
    EXPECT_EQ(grid(w, "MSFlexGrid2")->textMatrix(0, 1),
              QStringLiteral("    [ 2 ]\n    维修 班\n    班长\n    李强\n    不需回复"));

    clickNode(tree, QStringLiteral("$D2"));
    clickNode(tree, QStringLiteral("GP3"));
    for (const char* bad : {"0", "1.5"}) {
        retype(w, "Text12(2)", QString::fromUtf8(bad));
        messages.expect(QStringLiteral("流转环节号必须是大于0的整数"));
        click(w, "Label1(30)");
    }
    retype(w, "Text12(2)", QStringLiteral("2"));
    messages.expect(QStringLiteral("确定指定的流转环节其流转顺序是 2"), MsgAnswer::No);
    click(w, "Label1(30)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 班长", "3 夜班 值守"}));
    messages.expect(QStringLiteral("确定指定的流转环节其流转顺序是 2"), MsgAnswer::Yes);
    click(w, "Label1(30)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 客服", "3 班长", "4 夜班 值守"}));
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("    [ 2 ]\n    物业 服务部\n    客服\n    张伟\n    不需回复"));
    click(w, "Label1(26)");

    // The step panel: the range message names the last number.
    openStep(w, 3);
    EXPECT_EQ(text(w, "Text1(0)"), QStringLiteral("D4 维修 班"));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("P6 夜班 值守 []"));
    EXPECT_EQ(text(w, "Text1(2)"), QStringLiteral("4"));
    for (const char* bad : {"0", "-1", "5", "2.5"}) {
        retype(w, "Text1(2)", QString::fromUtf8(bad));
        messages.expect(QStringLiteral("流转环节号只能在1 到 4范围内，请核对流转环节号"));
        click(w, "Label1(24)");
    }
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 客服", "3 班长", "4 夜班 值守"}));
    retype(w, "Text1(2)", QStringLiteral("1"));
    click(w, "Check9");
    click(w, "Check1");
    click(w, "Label1(24)");
    EXPECT_FALSE(Shown(w, "Picture2"));
    EXPECT_EQ(steps(w), (QStringList{"1 夜班 值守", "2 工程 主管", "3 客服", "4 班长"}));
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("    [ 1 ]\n    维修 班\n    夜班 值守\n    \n    需回复"));
    EXPECT_EQ(CardIn(g, 0, 0), Card("recipient_then_more"));
    EXPECT_EQ(CardIn(g, 0, 1), Card("step_then_more"));
    // Shown as recipient on a second step: the first loses it.
    openStep(w, 1);
    EXPECT_FALSE(child<QCheckBox>(w, "Check9")->isChecked());
    click(w, "Check9");
    click(w, "Label1(24)");
    EXPECT_EQ(CardIn(g, 0, 0), Card("step_then_more"));
    EXPECT_EQ(CardIn(g, 0, 1), Card("recipient_then_more"));

    // Deleting asks with the whole names.
    clickStep(w, 2);
    messages.expect(QStringLiteral("确定要删除物业 服务部 客服 这个流转环节？"), MsgAnswer::No);
    click(w, "Picture17(1)");
    EXPECT_EQ(steps(w), (QStringList{"1 夜班 值守", "2 工程 主管", "3 客服", "4 班长"}));
    messages.expect(QStringLiteral("确定要删除物业 服务部 客服 这个流转环节？"), MsgAnswer::Yes);
    click(w, "Picture17(1)");
    EXPECT_EQ(steps(w), (QStringList{"1 夜班 值守", "2 工程 主管", "3 班长"}));

    click(w, "Label1(10)");
    messages.expect(QStringLiteral("请输入查询条件"));
    click(w, "Label1(44)");
    retype(w, "Text7(2)", QStringLiteral("李"));
    click(w, "Label1(44)");
    EXPECT_EQ(g->cellForeColor(2 / g->cols(), 2 % g->cols()), kRed);
    EXPECT_TRUE(Shown(w, "Picture17(0)"));
    retype(w, "Text7(0)", QStringLiteral("工程"));
    messages.expect(QStringLiteral("匹配环节未找到"));
    click(w, "Label1(10)");
    click(w, "Label1(44)");

    click(w, "Label1(47)");
    EXPECT_TRUE(g->textMatrix(0, 0).endsWith(QStringLiteral("    不需回复")));
    click(w, "Label1(46)");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(g->textMatrix(i / g->cols(), i % g->cols()).endsWith(QStringLiteral("    需回复"))) << i;
    // Stored as shown: every step to be answered, the second as recipient.
    EXPECT_EQ(savedPath(w), (QStringList{"D4|P6|1|1|0|0", "D1|P1|2|1|1|0", "D4|P5|3|1|0|0"}));

    for (const char* question :
         {"确定要删除维修 班 夜班 值守 这个流转环节？", "确定要删除工程部 工程 主管 这个流转环节？",
          "确定要删除维修 班 班长 这个流转环节？"}) {
        clickStep(w, 0);
        messages.expect(QString::fromUtf8(question), MsgAnswer::Yes);
        click(w, "Picture17(1)");
    }
    EXPECT_EQ(g->rows(), 0);
    messages.expect(kNoPath, MsgAnswer::Yes);
    EXPECT_EQ(savedPath(w), QStringList());
    // The all-steps labels on an empty path do nothing.
    click(w, "Label1(46)");
    EXPECT_EQ(g->rows(), 0);
}

// 保存草稿 and 发送 write the path: a post picked to add and not added, or a
// step changed in its panel and not confirmed, is named and nothing is
// written until it is added or confirmed, or its panel closed.
TEST_F(RoutingTest, SavingOrSendingRefusesAStepLeftUnconfirmed) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
    type(w, "Text2(0)", QStringLiteral("路径"));
    click(w, "Label1(37)");
    click(w, "Label1(21)");
    auto* tree = child<platform::KeyedTree>(w, "TreeView4");
    clickNode(tree, QStringLiteral("$D4"));
    for (const char* post : {"GP5", "GP6"}) {
        clickNode(tree, QString::fromUtf8(post));
        click(w, "Label1(30)");
    }
    const auto refused = [&](const QString& message) {
        for (const char* action : {"Label4(1)", "Label4(2)"}) {
            messages.expect(message);
            click(w, action);
            EXPECT_TRUE(messages.done()) << action;
        }
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM XZ文件流转路径")), QStringList({"0"}));
    };
    clickNode(tree, QStringLiteral("GP5"));
    refused(QStringLiteral("指定流转环节尚未添加，请先确定"));
    messages.expect(QStringLiteral("指定流转环节已修改，是否保存？"), MsgAnswer::No);
    click(w, "Label1(26)");  // 关闭: the pick is dropped

    openStep(w, 1);
    click(w, "Check1");
    refused(QStringLiteral("流转环节信息已修改，请先确定"));
    click(w, "Label1(22)");  // the routing panel put away keeps its step panel
    refused(QStringLiteral("流转环节信息已修改，请先确定"));
    click(w, "Label1(37)");
    click(w, "Label1(24)");
    EXPECT_EQ(savedPath(w), (QStringList{"D4|P5|1|0|0|0", "D4|P6|2|1|0|0"}));
}

// A step changed in its panel, a post picked to add and posts ticked to add
// in parallel go through the one gate before their panel is closed, left or
// drawn anew: 是 takes them as the panel's 确定 does and the action goes on,
// 否 drops them, 取消 stays with them (a flow form clicked is undone). The
// add panel's two 确定 draw the grid anew over an open step.
TEST_F(RoutingTest, StepPanelsAskBeforeTheirEntryIsLeft) {
    enum class Work { Step, Pick, Ticks };
    struct Row {
        const char* name;
        Work work;
        std::function<void(frmXZ文件草稿箱New*)> act;
        std::function<bool(frmXZ文件草稿箱New*)> wentOn;
        QStringList droppedSteps;  // the path after 否, or with nothing typed
        QStringList savedSteps;    // the path after 是
        // Done before the step is opened, in place of closing the add panel.
        std::function<void(frmXZ文件草稿箱New*)> first = nullptr;
    };
    const QStringList asWas = {"1 班长", "2 夜班 值守"};
    const QStringList moved = {"1 夜班 值守", "2 班长"};
    const QStringList added = {"1 班长", "2 夜班 值守", "3 工程 主管"};
    const QStringList parallel = {"班长", "夜班 值守"};
    const QStringList addedParallel = {"班长", "夜班 值守", "工程 主管"};
    const auto chosen = [](const char* option) {
        return [option](frmXZ文件草稿箱New* w) { return child<QRadioButton>(w, option)->isChecked(); };
    };
    const auto everyCardSays = [](frmXZ文件草稿箱New* w, const QString& word) {
        platform::FlexGrid* g = grid(w, "MSFlexGrid2");
        for (int i = 0; i < 2; ++i)
            if (!g->textMatrix(i / g->cols(), i % g->cols()).endsWith(QStringLiteral("    ") + word))
                return false;
        return true;
    };
    const Row rows[] = {
        {"step 返回", Work::Step, [](auto* w) { click(w, "Label1(25)"); },
         [](auto* w) { return !Shown(w, "Picture2"); }, asWas, moved},
        {"another card", Work::Step, [](auto* w) { clickStep(w, 0); },
         [](auto* w) { return !Shown(w, "Picture2") && grid(w, "MSFlexGrid2")->cellForeColor(0, 0) == kRed; }, asWas,
         moved},
        {"添加流转环节", Work::Step, [](auto* w) { click(w, "Label1(21)"); },
         [](auto* w) { return !Shown(w, "Picture2") && Shown(w, "Picture13"); }, asWas, moved},
        {"平行流转 over a step",
         Work::Step,
         [](auto* w) { click(w, "Option3(1)"); },
         [&](auto* w) { return !Shown(w, "Picture2") && chosen("Option3(1)")(w); },
         parallel,
         {"夜班 值守", "班长"}},
        {"全部需回复", Work::Step, [](auto* w) { click(w, "Label1(46)"); },
         [&](auto* w) { return !Shown(w, "Picture2") && everyCardSays(w, QStringLiteral("需回复")); }, asWas, moved},
        // Every step to be answered first, so that the label's change shows.
        {"全部可不回复", Work::Step, [](auto* w) { click(w, "Label1(47)"); },
         [&](auto* w) { return !Shown(w, "Picture2") && everyCardSays(w, QStringLiteral("不需回复")); }, asWas, moved,
         [](auto* w) { click(w, "Label1(46)"); }},
        {"指定 确定 over a step", Work::Step, [](auto* w) { click(w, "Label1(30)"); },
         [](auto* w) { return !Shown(w, "Picture2") && text(w, "Text12(0)").isEmpty(); }, added,
         QStringList{"1 夜班 值守", "2 班长", "3 工程 主管"},
         [](auto* w) {
             auto* tree = child<platform::KeyedTree>(w, "TreeView4");
             clickNode(tree, QStringLiteral("$D1"));
             clickNode(tree, QStringLiteral("GP1"));
         }},
        {"自定义 确定 over a step", Work::Step, [](auto* w) { click(w, "Label1(27)"); },
         [](auto* w) { return !Shown(w, "Picture2") && !Shown(w, "Picture13"); },
         QStringList{"1 班长", "2 夜班 值守", "3 班长", "4 会计", "5 工程 主管"},
         QStringList{"1 夜班 值守", "2 班长", "3 班长", "4 会计", "5 工程 主管"},
         [](auto* w) {
             click(w, "Label1(28)");
             choosePath(w, 0);
         }},
        {"关闭", Work::Pick, [](auto* w) { click(w, "Label1(26)"); }, [](auto* w) { return !Shown(w, "Picture13"); },
         asWas, added},
        {"自定义 tab", Work::Pick, [](auto* w) { click(w, "Label1(28)"); },
         [](auto* w) { return Shown(w, "Picture18(0)"); }, asWas, added},
        {"指定 tab", Work::Pick, [](auto* w) { click(w, "Label1(29)"); },
         [](auto* w) { return Shown(w, "Picture18(1)") && text(w, "Text12(0)").isEmpty(); }, asWas, added},
        {"routing 返回", Work::Pick, [](auto* w) { click(w, "Label1(22)"); },
         [](auto* w) { return !Shown(w, "Picture3"); }, asWas, added},
        {"平行流转 over a pick", Work::Pick, [](auto* w) { click(w, "Option3(1)"); }, chosen("Option3(1)"), parallel,
         addedParallel},
        {"关闭 over ticks", Work::Ticks, [](auto* w) { click(w, "Label1(26)"); },
         [](auto* w) { return !Shown(w, "Picture13"); }, parallel, addedParallel},
        {"逐级流转 over ticks", Work::Ticks, [](auto* w) { click(w, "Option3(0)"); }, chosen("Option3(0)"), asWas,
         added},
    };
    const auto open = [this](const Row& row, bool change) {
        frmXZ文件草稿箱New* w = openDrafts();
        clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
        click(w, "Label1(37)");
        click(w, "Label1(21)");
        auto* tree = child<platform::KeyedTree>(w, "TreeView4");
        clickNode(tree, QStringLiteral("$D4"));
        for (const char* post : {"GP5", "GP6"}) {
            clickNode(tree, QString::fromUtf8(post));
            click(w, "Label1(30)");
        }
        switch (row.work) {
        case Work::Step:
            if (row.first)
                row.first(w);
            else
                click(w, "Label1(26)");
            openStep(w, 1);
            if (change)
                retype(w, "Text1(2)", QStringLiteral("1"));
            break;
        case Work::Pick:
            if (change) {
                clickNode(tree, QStringLiteral("$D1"));
                clickNode(tree, QStringLiteral("GP1"));
            }
            break;
        case Work::Ticks:
            click(w, "Option3(1)");
            clickNode(tree, QStringLiteral("$D1"));
            if (change)
                tickNode(tree, QStringLiteral("GP1"), true);
            break;
        }
        return w;
    };
    // Whether the work is still on screen.
    const auto kept = [](frmXZ文件草稿箱New* w, Work entry) {
        switch (entry) {
        case Work::Step: return Shown(w, "Picture2") && text(w, "Text1(2)") == QStringLiteral("1");
        case Work::Pick: return text(w, "Text12(0)") == QStringLiteral("D1 工程部");
        case Work::Ticks: return child<platform::KeyedTree>(w, "TreeView4")->isChecked(QStringLiteral("GP1"));
        }
        return false;
    };
    for (const Row& row : rows) {
        const QString question = row.work == Work::Step ? QStringLiteral("流转环节信息已修改，是否保存？")
                                                        : QStringLiteral("指定流转环节已修改，是否保存？");
        const QStringList before = row.work == Work::Ticks ? parallel : asWas;
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(row.name) + " answered " + std::to_string(int(answer)));
            QPointer<frmXZ文件草稿箱New> w = open(row, true);
            messages.expect(question, answer);
            row.act(w);
            EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(steps(w), answer == MsgAnswer::Yes  ? row.savedSteps
                                : answer == MsgAnswer::No ? row.droppedSteps
                                                          : before);
            EXPECT_EQ(row.wentOn(w), answer != MsgAnswer::Cancel);
            if (answer != MsgAnswer::Yes) {
                EXPECT_EQ(kept(w, row.work), answer == MsgAnswer::Cancel);
            }
            messages.expect(kUnsavedDraft, MsgAnswer::No);
            app::CloseWindow(w);
            settle();
        }
        // The panel as filled asks nothing.
        SCOPED_TRACE(std::string(row.name) + " unchanged");
        QPointer<frmXZ文件草稿箱New> w = open(row, false);
        row.act(w);
        EXPECT_TRUE(row.wentOn(w));
        EXPECT_EQ(steps(w), row.droppedSteps);
        messages.expect(kUnsavedDraft, MsgAnswer::No);
        app::CloseWindow(w);
        settle();
    }
}

// A resize that changes the grid's columns draws it anew: a step open in its
// panel stays open with its typing over its own card, asks nothing, and its
// 确定 changes that step.
TEST_F(RoutingTest, AResizeKeepsAnOpenStepPanel) {
    frmXZ文件草稿箱New* w = openRouting();
    clickNode(w, "TreeView2", QStringLiteral("15 CK"));
    click(w, "Label1(37)");
    auto* panel = child<QWidget>(w, "Picture3");
    panel->resize(platform::Twips::toPixelsX(8000), panel->height());
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    ASSERT_EQ(g->cols(), 3);
    openStep(w, 4);
    retype(w, "Text1(2)", QStringLiteral("1"));
    click(w, "Check1");
    panel->resize(platform::Twips::toPixelsX(2500), panel->height());
    ASSERT_EQ(g->cols(), 1);
    EXPECT_TRUE(Shown(w, "Picture2"));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("P2 工程员 [张伟]"));
    EXPECT_EQ(text(w, "Text1(2)"), QStringLiteral("1"));
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_EQ(g->cellForeColor(4, 0), kRed);
    const QRect card = g->cellRect(4, 0).translated(g->mapTo(panel, QPoint()));
    const QRect step = child<QWidget>(w, "Picture2")->geometry();
    EXPECT_TRUE(step.top() == card.top() + child<QWidget>(w, "Picture17(0)")->height() ||
                step.bottom() + 1 == card.top())
        << step.top() << " " << card.top();
    click(w, "Label1(24)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程员", "2 会计", "3 班长", "4 夜班 值守", "5 工程 主管", "6 客服", "7 会计",
                                     "8 班长"}));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// The head step follows the drafting department: a step typed open in its
// panel is asked about first; 取消 keeps the department, the step and its
// typing; 否 drops the typing; 是 takes it, then the head follows.
TEST_F(RoutingTest, ADepartmentChangeAsksAboutAnOpenStepTyped) {
    const QStringList asWas = {"1 工程 主管", "2 会计", "3 夜班 值守"};
    const QStringList headless = {"1 请确定主管岗位", "2 会计", "3 夜班 值守"};
    const QStringList moved = {"1 请确定主管岗位", "2 夜班 值守", "3 会计"};
    const QString noHead = QStringLiteral("未能确定D2 物业 服务部 的部门主管");
    const auto open = [this](bool change) {
        frmXZ文件草稿箱New* w = openRouting();
        click(w, "Picture8(1)");
        clickItem(w, "Combo3", QStringLiteral("D1 工程部"));
        clickNode(w, "TreeView2", QStringLiteral("13 CK"));
        click(w, "Label1(37)");
        openStep(w, 2);
        if (change)
            retype(w, "Text1(2)", QStringLiteral("2"));
        click(w, "Picture8(1)");
        return w;
    };
    for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(int(answer));
        QPointer<frmXZ文件草稿箱New> w = open(true);
        messages.expect(QStringLiteral("流转环节信息已修改，是否保存？"), answer);
        if (answer != MsgAnswer::Cancel)
            messages.expect(noHead);
        clickItem(w, "Combo3", QStringLiteral("D2 物业 服务部"));
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(steps(w), answer == MsgAnswer::Yes ? moved : answer == MsgAnswer::No ? headless : asWas);
        EXPECT_EQ(text(w, "Text2(3)"),
                  answer == MsgAnswer::Cancel ? QStringLiteral("工程部") : QStringLiteral("物业 服务部"));
        EXPECT_EQ(child<QListWidget>(w, "Combo3")->currentItem()->text(),
                  answer == MsgAnswer::Cancel ? QStringLiteral("D1 工程部") : QStringLiteral("D2 物业 服务部"));
        EXPECT_EQ(Shown(w, "Picture2") && text(w, "Text1(2)") == QStringLiteral("2"), answer == MsgAnswer::Cancel);
        messages.expect(kUnsavedDraft, MsgAnswer::No);
        app::CloseWindow(w);
        settle();
    }
    // The step as filled asks nothing.
    QPointer<frmXZ文件草稿箱New> w = open(false);
    messages.expect(noHead);
    clickItem(w, "Combo3", QStringLiteral("D2 物业 服务部"));
    EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(steps(w), headless);
    messages.expect(kUnsavedDraft, MsgAnswer::No);
    app::CloseWindow(w);
    settle();
}

// A path the user changed is the draft's work: 新草稿 and another name,
// which start from the name's own path, ask first. 取消 keeps the path, a
// refused save (no title yet) keeps it too, 否 lets the name's path come.
TEST_F(RoutingTest, ANewStartAsksAboutAChangedPath) {
    const std::pair<const char*, std::function<void(frmXZ文件草稿箱New*)>> actions[] = {
        {"新草稿", [](auto* w) { click(w, "Label4(0)"); }},
        {"another name", [](auto* w) { clickNode(w, "TreeView2", QStringLiteral("自定义文件")); }},
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        frmXZ文件草稿箱New* w = openDrafts();
        clickNode(w, "TreeView2", QStringLiteral("15 CK"));
        const QStringList named = steps(w);
        ASSERT_EQ(named.size(), 8);
        click(w, "Label1(37)");
        openStep(w, 7);
        messages.expect(QStringLiteral("确定要删除维修 班 班长 这个流转环节？"), MsgAnswer::Yes);
        click(w, "Label1(23)");
        const QStringList changed = steps(w);
        ASSERT_EQ(changed.size(), 7);
        messages.expect(kUnsavedDraft, MsgAnswer::Cancel);
        act(w);
        EXPECT_EQ(steps(w), changed);
        messages.expect(kUnsavedDraft, MsgAnswer::Yes).expect(QStringLiteral("请填写文件标题！"));
        act(w);
        EXPECT_EQ(steps(w), changed);
        messages.expect(kUnsavedDraft, MsgAnswer::No);
        act(w);
        EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
        EXPECT_NE(steps(w), changed);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT count(*) FROM XZ文件记录")), QStringList{"0"});
        app::CloseWindow(w);
        settle();
    }
}

// In parallel the post tree has tick boxes: a department ticks its posts and
// every department below it, reading their posts; the ticked posts are added
// in tree order, numbered 0.
TEST_F(RoutingTest, TickedPostsAreAddedInParallel) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
    click(w, "Label1(37)");
    click(w, "Option3(1)");
    click(w, "Label1(21)");
    EXPECT_EQ(text(w, "Text12(2)"), QStringLiteral("0"));
    auto* tree = child<platform::KeyedTree>(w, "TreeView4");
    tickNode(tree, QStringLiteral("$D1"), true);
    for (const char* key : {"$D2", "$D4", "GP1", "GP2", "GP3", "GP5", "GP6"})
        EXPECT_TRUE(tree->isChecked(QString::fromUtf8(key))) << key;
    click(w, "Label1(30)");
    EXPECT_EQ(steps(w), (QStringList{"工程 主管", "工程员", "客服", "班长", "夜班 值守"}));
    tickNode(tree, QStringLiteral("$D1"), false);
    for (const char* key : {"$D2", "$D4", "GP1", "GP6"})
        EXPECT_FALSE(tree->isChecked(QString::fromUtf8(key))) << key;
    // Nothing ticked: nothing added, nothing said.
    click(w, "Label1(30)");
    EXPECT_EQ(steps(w), (QStringList{"工程 主管", "工程员", "客服", "班长", "夜班 值守"}));
    // Switching to step by step keeps the numbers and draws the places.
    click(w, "Option3(0)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 工程员", "3 客服", "4 班长", "5 夜班 值守"}));
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("    [ 2 ]\n    工程部\n    工程员\n    张伟\n    不需回复"));
    EXPECT_EQ(CardIn(g, 0, 1), Card("step_then_more"));
    EXPECT_EQ(CardIn(g, 4 / g->cols(), 4 % g->cols()), Card("last_step"));
    EXPECT_FALSE(tree->checkBoxes());
    // The kept numbers are what a save stores.
    EXPECT_EQ(savedPath(w),
              (QStringList{"D1|P1|0|0|0|0", "D1|P2|0|0|0|0", "D2|P3|0|0|0|0", "D4|P5|0|0|0|0", "D4|P6|0|0|0|0"}));
    click(w, "Option3(1)");
    // A post ticked by itself changes only itself.
    tickNode(tree, QStringLiteral("GP5"), true);
    EXPECT_FALSE(tree->isChecked(QStringLiteral("GP6")));
    EXPECT_FALSE(tree->isChecked(QStringLiteral("$D4")));
}

}  // namespace testsupport
