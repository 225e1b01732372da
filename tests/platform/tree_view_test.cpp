/*
 * These tests check KeyedTree, a QTreeWidget whose nodes are added, found, moved and removed by a
 * key that is unique in the whole tree. Most start from the five nodes that fill() adds, act
 * through the keyed calls, the inherited widget calls or simulated input, and compare dumpTree(),
 * where two blanks of indent mark a level. CapturedWarnings counts the refusals that are reported.
 * The last tests cover nodes that wait under a closed parent and nodes made later by a callback.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "platform/tree_view.h"
#include "support/captured_warnings.h"
#include "support/tree_dump.h"

using platform::KeyedTree;

namespace {

// The KeyedTree's refusals for the length of a test.
class TreeWarnings : public testsupport::CapturedWarnings {
public:
    // The name passed on picks out the warnings to collect, so messages that have nothing to do
    // with KeyedTree don't upset the counts.
    TreeWarnings() : CapturedWarnings(QStringLiteral("KeyedTree")) {}
};

using testsupport::dumpTree;

// Roots A and B; B has B1 and B2, B1 has B11.
void fill(KeyedTree& t) {
    // Parents come before their children because addNode() refuses a parent it doesn't know. An
    // ASSERT in a helper leaves just the helper, so a failure here doesn't stop the calling test
    // by itself.
    ASSERT_TRUE(t.addNode("A", "", "a"));
    ASSERT_TRUE(t.addNode("B", "", "b"));
    ASSERT_TRUE(t.addNode("B1", "B", "b1"));
    ASSERT_TRUE(t.addNode("B11", "B1", "b11"));
    ASSERT_TRUE(t.addNode("B2", "B", "b2"));
}

// Clicks the middle of the node's row. The ancestors are opened first, since a node under a closed
// parent has an empty rectangle and nowhere to click.
void clickNode(KeyedTree& t, const QString& key, bool dbl = false) {
    t.ensureNodeVisible(key);
    const QPoint at = t.nodeRect(key).center();
    ASSERT_FALSE(t.nodeRect(key).isEmpty()) << key.toStdString();
    // Events go to the viewport because item views take mouse input there and nodeRect() is used
    // as a position within it.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, at);
    if (dbl)
        QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, at);
}

TEST(KeyedTree, NodesGoUnderTheirParentsAndAreFoundByKey) {
    TreeWarnings warnings;
    KeyedTree t;
    fill(t);
    EXPECT_EQ(dumpTree(t), QStringList({"a", "b", "  b1", "    b11", "  b2"}));
    EXPECT_EQ(t.nodeCount(), 5);
    // keys() lists nodes in the order they were added, which happens to match the order on screen
    // for this tree.
    EXPECT_EQ(t.keys(), QStringList({"A", "B", "B1", "B11", "B2"}));
    EXPECT_EQ(t.parentKey("B11"), "B1");
    EXPECT_EQ(t.parentKey("A"), "");
    EXPECT_EQ(t.text("nope"), "");
    EXPECT_TRUE(warnings.texts().isEmpty());
}

TEST(KeyedTree, RefusesBadKeysLoudlyAndLeavesTheTreeAsItWas) {
    // B11 already sits under B1, so refusing it under A shows that keys are unique across the tree
    // and not per parent.
    struct Case {
        const char* what;
        QString key;
        QString parent;
        bool retryAtRoot;
    } cases[] = {
        {"duplicate root key", "A", "", false},
        {"duplicate child key", "B11", "A", false},
        {"missing parent", "C1", "C", true},
        {"empty key", "", "A", false},
    };
    for (const Case& c : cases) {
        TreeWarnings warnings;
        KeyedTree t;
        fill(t);
        EXPECT_FALSE(t.addNode(c.key, c.parent, "x")) << c.what;
        // Exactly one warning per refusal: silence would hide the caller's mistake, and more would
        // mean that it is reported twice.
        EXPECT_EQ(warnings.texts().size(), 1) << c.what;
        EXPECT_EQ(dumpTree(t), QStringList({"a", "b", "  b1", "    b11", "  b2"})) << c.what;
        // A caller's fallback after the refusal: the root.
        if (c.retryAtRoot) {
            // The refused key must not have been registered, or this second attempt would fail as
            // a duplicate.
            EXPECT_TRUE(t.addNode(c.key, "", "x"));
            EXPECT_EQ(t.childKeys(), QStringList({"A", "B", "C1"}));
        }
    }
}

TEST(KeyedTree, FindTextTakesTheNodeAddedFirstNotTheFirstInTreeOrder) {
    KeyedTree t;
    fill(t);
    // The tree now shows two nodes with the text "b2": A1 higher up and B2 below it. findText()
    // must give B2, which was added earlier.
    ASSERT_TRUE(t.addNode("A1", "A", "b2"));  // shown before B2, added after it
    EXPECT_EQ(t.findText("b2"), "B2");
    EXPECT_EQ(t.findText("none"), "");
}

TEST(KeyedTree, ClicksAndKeysReportTheNodeProgrammaticSelectionDoesNot) {
    KeyedTree t;
    fill(t);
    t.resize(300, 300);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QSignalSpy clicked(&t, &KeyedTree::nodeClicked);
    QSignalSpy doubled(&t, &KeyedTree::nodeDoubleClicked);

    // Selecting from code moves the selection without nodeClicked, so a handler that selects a
    // node doesn't set itself off.
    EXPECT_TRUE(t.selectNode("B1"));
    EXPECT_EQ(t.selectedKey(), "B1");
    EXPECT_FALSE(t.selectNode("nope"));
    EXPECT_EQ(clicked.count(), 0);

    clickNode(t, "B11");
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "B11");
    EXPECT_EQ(t.selectedKey(), "B11");

    // B1 and B were opened for the click on B11, so the next visible row below it is B2. Moving
    // there with the keyboard is reported like a click.
    QTest::keyClick(t.viewport(), Qt::Key_Down);
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(1).at(0).toString(), "B2");

    clickNode(t, "A", true);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toString(), "A");

    // The empty key means no node and is accepted as a way to clear the selection, unlike "nope"
    // above, which returns false.
    EXPECT_TRUE(t.selectNode(""));
    EXPECT_EQ(t.selectedKey(), "");
}

TEST(KeyedTree, EnsureVisibleExpandsEveryAncestor) {
    KeyedTree t;
    fill(t);
    t.show();
    EXPECT_FALSE(t.isExpanded("B"));
    EXPECT_TRUE(t.nodeRect("B11").isEmpty());
    // B11 is two levels down, so both B and B1 have to open. Opening just its direct parent would
    // leave it hidden under B.
    t.ensureNodeVisible("B11");
    EXPECT_TRUE(t.isExpanded("B"));
    EXPECT_TRUE(t.isExpanded("B1"));
    EXPECT_FALSE(t.nodeRect("B11").isEmpty());
    t.setExpanded("B", false);
    EXPECT_FALSE(t.isExpanded("B"));
}

TEST(KeyedTree, KeysFollowNodesRemovedByAnyRoute) {
    TreeWarnings warnings;
    KeyedTree t;
    fill(t);
    // takeTopLevelItem() is the widget's own call and hands the item over to the caller, who must
    // delete it. The keys of B and its three descendants have to go although no KeyedTree method
    // was asked.
    delete t.takeTopLevelItem(1);  // B with its subtree
    EXPECT_EQ(t.keys(), QStringList({"A"}));
    EXPECT_TRUE(t.addNode("B1", "A", "again"));  // the key is free again

    // QTreeWidget::clear() is not virtual, so the cast reaches the base version and goes around
    // KeyedTree's own clear(). The keys must be dropped on this route too.
    static_cast<QTreeWidget&>(t).clear();
    EXPECT_EQ(t.nodeCount(), 0);
    EXPECT_TRUE(t.addNode("A", "", "a"));
    t.clear();
    EXPECT_EQ(t.nodeCount(), 0);
    EXPECT_EQ(t.topLevelItemCount(), 0);
    EXPECT_TRUE(warnings.texts().isEmpty());
}

}  // namespace

namespace {

// Finds the widget item behind a key, which is stored under Qt::UserRole in column 0, and returns
// null when there is none. The tests need the item itself to imitate changes that bypass the keyed
// calls.
QTreeWidgetItem* ItemOf(KeyedTree& t, const QString& key) {
    QTreeWidgetItemIterator it(&t);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

}  // namespace

TEST(KeyedTree, OnlyTheUsersTickReportsNodeChecked) {
    KeyedTree t;
    ASSERT_TRUE(t.addNode("P", "", "plain"));
    // Check boxes apply to nodes added from here on, so P, added before, has no check state while
    // the nodes from fill() do.
    t.setCheckBoxes(true);
    fill(t);
    EXPECT_FALSE(ItemOf(t, "P")->data(0, Qt::CheckStateRole).isValid());  // no box
    EXPECT_FALSE(t.isChecked("B1"));
    QSignalSpy spy(&t, &KeyedTree::nodeChecked);

    // Changing the item directly takes the same path as a click and must be reported, while
    // setChecked() below changes the state without a signal.
    ItemOf(t, "B1")->setCheckState(0, Qt::Checked);  // as a click on the box does
    ItemOf(t, "B1")->setText(0, "renamed");          // not a tick
    EXPECT_TRUE(t.setChecked("B2", true));           // the program's own tick
    EXPECT_FALSE(t.setChecked("nope", true));
    ItemOf(t, "B2")->setCheckState(0, Qt::Unchecked);

    // Two of the changes count: B1 ticked on its item and B2 unticked on its item. The renaming
    // and both setChecked() calls add nothing.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0], QVariantList({QStringLiteral("B1"), true}));
    EXPECT_EQ(spy[1], QVariantList({QStringLiteral("B2"), false}));
    EXPECT_TRUE(t.isChecked("B1"));
    EXPECT_FALSE(t.isChecked("B2"));
}

namespace {

TEST(KeyedTree, MovesANodeWithItsChildrenButNeverUnderItself) {
    // `tree` is the expected dump after the call. The refused moves repeat the starting tree,
    // since a refusal must leave it untouched.
    struct Case {
        const char* what;
        QString key;
        QString parent;
        bool moved;
        QStringList tree;
    } cases[] = {
        {"under another root", "B1", "A", true, {"a", "  b1", "    b11", "b", "  b2"}},
        {"to the top level", "B11", "", true, {"a", "b", "  b1", "  b2", "b11"}},
        {"to the end of its own parent", "B1", "B", true, {"a", "b", "  b2", "  b1", "    b11"}},
        {"under itself", "B1", "B1", false, {"a", "b", "  b1", "    b11", "  b2"}},
        {"under its own child", "B", "B11", false, {"a", "b", "  b1", "    b11", "  b2"}},
        {"under a missing parent", "A", "X", false, {"a", "b", "  b1", "    b11", "  b2"}},
        {"a missing node", "X", "A", false, {"a", "b", "  b1", "    b11", "  b2"}},
    };
    for (const Case& c : cases) {
        TreeWarnings warnings;
        KeyedTree t;
        fill(t);
        // Moving a node under itself or one of its descendants would cut that branch off from the
        // root. Such a move returns false and, unlike a refused addNode(), gives no warning.
        EXPECT_EQ(t.moveNode(c.key, c.parent), c.moved) << c.what;
        EXPECT_EQ(dumpTree(t), c.tree) << c.what;
        // The moved nodes are still found by key, in the order they were added.
        EXPECT_EQ(t.keys(), QStringList({"A", "B", "B1", "B11", "B2"})) << c.what;
        EXPECT_EQ(t.text("B11"), "b11") << c.what;
        EXPECT_TRUE(warnings.texts().isEmpty()) << c.what;
    }
}

TEST(KeyedTree, NodesKeepTheirPictureColourAndTextUntilChangedAndGoWithTheirChildren) {
    KeyedTree t;
    fill(t);
    const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    ASSERT_TRUE(t.addNode("C", "", "c", picture));
    // QIcon has no comparison operator, so the cache key stands in for it: copies of one icon
    // share the same key.
    EXPECT_EQ(t.nodeIcon("C").cacheKey(), picture.cacheKey());
    EXPECT_TRUE(t.nodeIcon("A").isNull());
    EXPECT_FALSE(t.textColor("A").isValid());

    ASSERT_TRUE(t.setTextColor("B1", QColor(255, 0, 0)));
    ASSERT_TRUE(t.setNodeIcon("A", picture));
    ASSERT_TRUE(t.setText("B2", "renamed"));
    // The move comes after the colour is set, so the check below shows that the colour travels
    // with the node.
    ASSERT_TRUE(t.moveNode("B1", "A"));
    EXPECT_EQ(t.textColor("B1"), QColor(255, 0, 0));
    EXPECT_EQ(t.nodeIcon("A").cacheKey(), picture.cacheKey());
    EXPECT_EQ(t.text("B2"), "renamed");
    EXPECT_FALSE(t.setTextColor("X", Qt::red));

    EXPECT_TRUE(t.removeNode("A"));
    EXPECT_FALSE(t.removeNode("A"));
    // B1 and B11 had been moved under A, so removing A takes them along and three of the six keys
    // remain.
    EXPECT_EQ(t.keys(), QStringList({"B", "B2", "C"}));
    EXPECT_EQ(dumpTree(t), QStringList({"b", "  renamed", "c"}));
}

}  // namespace

namespace {

TEST(KeyedTree, AddsNodesInOneGoAsOneByOneUnderNewAndShownParentsAlike) {
    TreeWarnings warnings;
    KeyedTree t;
    fill(t);
    t.setCheckBoxes(true);
    // The list mixes parents that exist already with parents that come earlier in the same list,
    // such as C before C1 before C11. Of the eight entries, the second A is a duplicate and X1
    // names an unknown parent, which leaves six and gives two warnings.
    const int added = t.addNodes({{"C", "", "c"},
                                  {"C1", "C", "c1", {}, QColor(255, 0, 0)},
                                  {"B3", "B", "b3"},
                                  {"C11", "C1", "c11"},
                                  {"B31", "B3", "b31"},
                                  {"A", "", "again"},
                                  {"X1", "X", "lost"},
                                  {"B4", "B", "b4"}});
    EXPECT_EQ(added, 6);
    EXPECT_EQ(warnings.texts().size(), 2);
    EXPECT_EQ(dumpTree(t),
              QStringList({"a", "b", "  b1", "    b11", "  b2", "  b3", "    b31", "  b4", "c", "  c1", "    c11"}));
    // The new keys follow the order of the list, not of the tree: B3 comes after C1 here although
    // it is shown above C.
    EXPECT_EQ(t.keys(), QStringList({"A", "B", "B1", "B11", "B2", "C", "C1", "B3", "C11", "B31", "B4"}));
    EXPECT_EQ(t.textColor("C1"), QColor(255, 0, 0));
    EXPECT_EQ(t.parentKey("C11"), "C1");
    // The new nodes are the view's like any other.
    clickNode(t, "C11");
    EXPECT_EQ(t.selectedKey(), "C11");
    t.setChecked("B31", true);
    EXPECT_TRUE(t.isChecked("B31"));
    EXPECT_TRUE(t.removeNode("C"));
    EXPECT_FALSE(t.contains("C11"));
}

}  // namespace

namespace {

// Opens the node with the keyboard, as the user does.
void openWithKey(KeyedTree& t, const QString& key) {
    // The Right key acts on the current node and opens it when it is closed, so the node must be
    // selected first.
    ASSERT_TRUE(t.selectNode(key));
    QTest::keyClick(t.viewport(), Qt::Key_Right);
}

// Asks the model whether the node has children, which is what makes the view offer to open it.
// This can be true before the child items exist. value(0) gives an invalid index when the key
// isn't found, and the answer is then false.
bool CanOpen(KeyedTree& t, const QString& key) {
    const QModelIndex at =
        t.model()->match(t.model()->index(0, 0), Qt::UserRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    return at.isValid() && t.model()->hasChildren(at);
}

TEST(KeyedTree, NodesUnderAClosedParentWaitUnseenYetAnswerEveryCallByKey) {
    TreeWarnings warnings;
    KeyedTree t;
    fill(t);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    // The second A1 is refused although the first is still waiting under the closed A, so waiting
    // nodes hold their keys already. Three of the four are added.
    EXPECT_EQ(t.addNodes({{"A1", "A", "a1"}, {"A11", "A1", "a11"}, {"B3", "B", "b3"}, {"A1", "B", "twice"}}), 3);
    EXPECT_EQ(warnings.texts().size(), 1);

    EXPECT_TRUE(CanOpen(t, "A"));
    EXPECT_TRUE(t.nodeRect("A1").isEmpty());
    // The five nodes from fill() and the three waiting ones are counted alike.
    EXPECT_EQ(t.nodeCount(), 8);
    EXPECT_EQ(t.text("A11"), "a11");
    EXPECT_EQ(t.parentKey("A11"), "A1");
    EXPECT_EQ(dumpTree(t), QStringList({"a", "  a1", "    a11", "b", "  b1", "    b11", "  b2", "  b3"}));

    openWithKey(t, "A");
    EXPECT_TRUE(t.isExpanded("A"));
    EXPECT_FALSE(t.nodeRect("A1").isEmpty());
    EXPECT_TRUE(CanOpen(t, "A1"));

    // A node added on its own goes after those waiting under the same parent.
    ASSERT_TRUE(t.addNode("B4", "B", "b4"));
    // B3 was added earlier and may still be waiting when B4 arrives, so it has to be placed before
    // B4 to keep the order of adding.
    EXPECT_EQ(t.childKeys("B"), QStringList({"B1", "B2", "B3", "B4"}));
    // What waits under a removed node goes with it.
    EXPECT_TRUE(t.removeNode("A1"));
    EXPECT_FALSE(t.contains("A11"));
    EXPECT_EQ(t.keys(), QStringList({"A", "B", "B1", "B11", "B2", "B3", "B4"}));
    EXPECT_EQ(warnings.texts().size(), 1);
}

TEST(KeyedTree, NodesForLaterAreMadeOnceWhenAParentOpensOrACallNeedsThem) {
    const QList<KeyedTree::NewNode> later = {{"A1", "A", "a1"}, {"A11", "A1", "a11"}};
    // Both triggers must give the same tree: the user opening a parent, and a call that asks for a
    // key which only the callback can supply.
    for (const bool byOpening : {true, false}) {
        SCOPED_TRACE(byOpening ? "opening" : "asking");
        KeyedTree t;
        fill(t);
        ASSERT_TRUE(t.addNode("C", "", "c"));
        t.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
        int made = 0;
        // The first argument names the parents that may receive nodes, and the callback supplies
        // the nodes when they are needed. The counter shows how often it runs.
        t.addNodesLater({"A", "C"}, [&] {
            ++made;
            return later;
        });
        EXPECT_EQ(made, 0);
        // Until the callback has run nobody knows which parent gets nodes, so both are shown as
        // ones that can be opened.
        EXPECT_TRUE(CanOpen(t, "A"));
        EXPECT_TRUE(CanOpen(t, "C"));
        // Opening C brings in the nodes of A as well, because one callback serves both parents.
        if (byOpening)
            openWithKey(t, "C");
        else
            EXPECT_EQ(t.text("A11"), "a11");
        EXPECT_EQ(made, 1);
        EXPECT_FALSE(CanOpen(t, "C"));  // it got nothing
        EXPECT_EQ(dumpTree(t), QStringList({"a", "  a1", "    a11", "b", "  b1", "    b11", "  b2", "c"}));
        // dumpTree() has just read the whole tree, and that must not have run the callback a
        // second time.
        EXPECT_EQ(made, 1);
    }
    KeyedTree t;
    // With no parent named, nothing can be opened to start the callback. clear() must drop the
    // request too, or counting the nodes afterwards could bring them in.
    t.addNodesLater({}, [&later] { return later; });
    t.clear();
    EXPECT_EQ(t.nodeCount(), 0);
}

}  // namespace
