#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include "documents/routing/routing_fixture.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;

// The recipient tree shows a post and its holder whole, however deep the
// department and long the name: the texts are never cut, and the tree
// scrolls sideways to their ends.
TEST_F(RoutingTest, RecipientTreeShowsPostsWhole) {
    database.run(
        QStringLiteral("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES"
                       " ('020101', '管理处主任兼工程维修服务中心主管', 'D4', '01');"
                       "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1001', '020101', NULL);"));
    frmXZ文件草稿箱New* w = openDrafts();
    click(w, "Label1(48)");
    click(w, "Picture8(9)");
    auto* tree = child<platform::KeyedTree>(w, "TreeView6");
    for (const char* department : {"$D1", "$D2", "$D4"})
        clickNode(tree, QString::fromUtf8(department));
    ASSERT_EQ(tree->text(QStringLiteral("G020101")), QStringLiteral("020101 管理处主任兼工程维修服务中心主管 [张伟]"));
    QApplication::processEvents();
    int widest = 0;
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        const QRect shown = tree->visualItemRect(*it);
        if (shown.isEmpty())
            continue;
        // What the node needs to be drawn without an ellipsis.
        const int needed = tree->sizeHintForIndex(tree->indexFromItem(*it)).width();
        EXPECT_GE(shown.width(), needed) << (*it)->text(0).toStdString();
        widest = std::max(widest, shown.right() + 1);
    }
    EXPECT_LE(widest - tree->horizontalScrollBar()->maximum(), tree->viewport()->width());
}

// Every tree holds the departments in force by display position, none under
// an ended one; posts come in on a department's first click, once per tree,
// with empty brackets for a post without holder.
TEST_F(RoutingTest, PickersHoldTheDepartmentsInForce) {
    frmXZ文件草稿箱New* w = openDrafts();
    clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
    type(w, "Text2(0)", QStringLiteral("收件人"));
    // The recipient post a save stores with the draft.
    const auto savedRecipient = [&] {
        messages.expect(kNoPath, platform::MsgAnswer::Yes);
        click(w, "Label4(1)");
        return rowsOf(QStringLiteral("SELECT 收件岗位 FROM XZ文件记录"));
    };
    for (const char* name : {"TreeView1", "TreeView4", "TreeView5", "TreeView6"}) {
        auto* tree = child<platform::KeyedTree>(w, name);
        EXPECT_EQ(tree->keys(), (QStringList{"$D3", "$D1", "$D2", "$D4"})) << name;
        EXPECT_EQ(tree->childKeys(QString()), (QStringList{"$D3", "$D1"})) << name;
        EXPECT_EQ(tree->text(QStringLiteral("$D4")), QStringLiteral("D4 维修 班")) << name;
    }
    click(w, "Label1(48)");
    // The recipient panel stands on the strip, its right edge under the label's.
    auto* panel = child<QWidget>(w, "Picture21");
    auto* label = child<QWidget>(w, "Label1(48)");
    EXPECT_EQ(panel->mapTo(w, QPoint(panel->width(), panel->height())),
              label->mapTo(w, QPoint(label->width(), 0)) - QPoint(0, label->y()));
    click(w, "Picture8(9)");
    auto* recipients = child<platform::KeyedTree>(w, "TreeView6");
    clickNode(recipients, QStringLiteral("$D4"));
    EXPECT_EQ(recipients->childKeys(QStringLiteral("$D4")), (QStringList{"GP5", "GP6"}));
    EXPECT_EQ(recipients->text(QStringLiteral("GP6")), QStringLiteral("P6 夜班 值守 []"));
    // A post whose holder has left shows empty brackets.
    clickNode(recipients, QStringLiteral("$D3"));
    EXPECT_EQ(recipients->childKeys(QStringLiteral("$D3")), QStringList{"GP4"});
    EXPECT_EQ(recipients->text(QStringLiteral("GP4")), QStringLiteral("P4 会计 []"));

    // The recipient takes whole names; a post without holder hands on none.
    clickNode(recipients, QStringLiteral("GP6"));
    EXPECT_FALSE(recipients->isVisible());
    EXPECT_EQ(text(w, "Text1(3)"), QStringLiteral("维修 班"));
    EXPECT_EQ(text(w, "Text1(4)"), QStringLiteral("夜班 值守"));
    EXPECT_EQ(text(w, "Text1(5)"), QString());
    EXPECT_EQ(savedRecipient(), QStringList{"P6"});
    click(w, "Picture8(9)");
    clickNode(recipients, QStringLiteral("GP5"));
    EXPECT_EQ(text(w, "Text1(5)"), QStringLiteral("李强"));
    EXPECT_EQ(savedRecipient(), QStringList{"P5"});

    // A post added meanwhile shows only in a tree that reads the department now.
    database.run(QStringLiteral(
        "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('P9', '新岗', 'D4', '01');"));
    click(w, "Picture8(9)");
    clickNode(recipients, QStringLiteral("$D4"));
    EXPECT_EQ(recipients->childKeys(QStringLiteral("$D4")), (QStringList{"GP5", "GP6"}));
    click(w, "Label1(37)");
    click(w, "Label1(21)");
    auto* posts = child<platform::KeyedTree>(w, "TreeView4");
    clickNode(posts, QStringLiteral("$D4"));
    EXPECT_EQ(posts->childKeys(QStringLiteral("$D4")), (QStringList{"GP5", "GP6", "GP9"}));

    click(w, "Label1(48)");
    click(w, "Label1(54)");
    for (const char* box : {"Text1(3)", "Text1(4)", "Text1(5)"})
        EXPECT_EQ(text(w, box), QString()) << box;
    EXPECT_EQ(savedRecipient(), QStringList{"<null>"});
}

// The step panel's post tree replaces the post of a step with its holder.
TEST_F(RoutingTest, StepPanelTakesAnotherPost) {
    frmXZ文件草稿箱New* w = openDrafts();
    click(w, "Picture8(1)");
    clickItem(w, "Combo3", QStringLiteral("D1 工程部"));
    clickNode(w, "TreeView2", QStringLiteral("13 CK"));
    click(w, "Label1(37)");
    openStep(w, 1);
    click(w, "Picture8(8)");
    auto* tree = child<platform::KeyedTree>(w, "TreeView5");
    clickNode(tree, QStringLiteral("$D4"));
    clickNode(tree, QStringLiteral("GP5"));
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(text(w, "Text1(0)"), QStringLiteral("D4 维修 班"));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("P5 班长 [李强]"));
    click(w, "Label1(24)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 班长", "3 夜班 值守"}));
    EXPECT_EQ(grid(w, "MSFlexGrid2")->textMatrix(0, 1),
              QStringLiteral("    [ 2 ]\n    维修 班\n    班长\n    李强\n    需回复"));
    // Opened again, the step shows the post taken.
    openStep(w, 1);
    EXPECT_EQ(text(w, "Text1(0)"), QStringLiteral("D4 维修 班"));
    EXPECT_EQ(text(w, "Text1(1)"), QStringLiteral("P5 班长 [李强]"));
}

// A stored document shows its path in 顺序 order without steps of removed
// posts, each step with its flags, and its recipient post in the recipient
// boxes; a save stores them as shown. A path whose posts are all gone shows
// as none, and a recipient post no longer found leaves the boxes empty: the
// save stores no path and no recipient.
TEST_F(RoutingTest, StoredPathAndRecipientLoad) {
    database.run(QStringLiteral(
        "INSERT INTO XZ文件记录 (UniqueID, 编号, 文头, 文件类型, 文件标题, 模板类型, 部门, 岗位, 审批文件, 流转类型,"
        " 紧急程度, 收件岗位, 是否发送) VALUES"
        " (7, 'NR-7', 'NR', 'NR', '有路径', 'RTF', 'D1', 'P1', 0, '多级', '一般', 'P5', 0),"
        " (8, 'NR-8', 'NR', 'NR', '无路径', 'RTF', 'D1', 'P1', 0, '多级', '一般', 'PX', 0);"
        "INSERT INTO XZ文件流转路径 (文件ID, 部门, 岗位, 顺序, 是否主送, 显示收件人, 部门主管审批) VALUES"
        " (7, 'D4', 'P6', 2, 1, 1, 0), (7, 'D1', 'P1', 1, 0, NULL, 1), (7, 'D1', 'PX', 3, 1, 0, 0),"
        " (8, 'D1', 'PX', 1, 1, 0, 0);"));
    const QString storedPath = QStringLiteral(
        "SELECT 部门, 岗位, 顺序, 是否主送, 显示收件人, 部门主管审批 FROM XZ文件流转路径 WHERE 文件ID = ? ORDER BY 顺序");
    const QString storedRecipient = QStringLiteral("SELECT 收件岗位 FROM XZ文件记录 WHERE UniqueID = ?");

    frmXZ文件草稿箱New* w = openDrafts(QStringLiteral("异常处理|NR-7"));
    click(w, "Label1(37)");
    EXPECT_EQ(steps(w), (QStringList{"1 工程 主管", "2 夜班 值守"}));
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("    [ 1 ]\n    工程部\n    工程 主管\n    张伟\n    不需回复"));
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("    [ 2 ]\n    维修 班\n    夜班 值守\n    \n    需回复"));
    for (const auto& [step, recipient] : {std::pair{0, false}, std::pair{1, true}}) {
        openStep(w, step);
        EXPECT_EQ(child<QCheckBox>(w, "Check9")->isChecked(), recipient) << step;
        click(w, "Label1(25)");
    }
    click(w, "Label1(48)");
    EXPECT_EQ(text(w, "Text1(3)"), QStringLiteral("维修 班"));
    EXPECT_EQ(text(w, "Text1(4)"), QStringLiteral("班长"));
    EXPECT_EQ(text(w, "Text1(5)"), QStringLiteral("李强"));
    click(w, "Label4(1)");
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(storedPath, {7}), (QStringList{"D1|P1|1|0|0|1", "D4|P6|2|1|1|0"}));
    EXPECT_EQ(rowsOf(storedRecipient, {7}), QStringList{"P5"});
    app::CloseWindow(w);
    settle();

    w = openDrafts(QStringLiteral("异常处理|NR-8"));
    EXPECT_EQ(grid(w, "MSFlexGrid2")->rows(), 0);
    click(w, "Label1(48)");
    for (const char* box : {"Text1(3)", "Text1(4)", "Text1(5)"})
        EXPECT_EQ(text(w, box), QString()) << box;
    messages.expect(kNoPath, platform::MsgAnswer::Yes);
    click(w, "Label4(1)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(storedPath, {8}), QStringList());
    EXPECT_EQ(rowsOf(storedRecipient, {8}), QStringList{"<null>"});
}

}  // namespace testsupport
