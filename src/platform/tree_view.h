#pragma once
// A tree view whose nodes are addressed by key, as the windows use it: nodes
// are added under a parent key (or as roots), found again by key, selected,
// expanded and clicked.
//
// Like the old control, a duplicate key or a parent key that is not in the
// tree is refused: addNode() returns false and logs a warning starting with
// "KeyedTree", so a window that builds a wrong tree shows up in the log and in
// tests. A caller that has a fallback (another parent, the root) checks
// contains() first or retries after the refusal.
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

namespace platform {

class KeyedTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit KeyedTree(QWidget* parent = nullptr);
    ~KeyedTree() override;

    // Adds a node as the last child of `parentKey`, or as the last root node
    // when `parentKey` is empty. False (and a warning) for an empty key, a key
    // already in the tree, or a parent key that is not.
    bool addNode(const QString& key, const QString& parentKey, const QString& text, const QIcon& icon = QIcon());

    // A node for addNodes().
    struct NewNode {
        QString key;
        QString parentKey;  // empty: a root node
        QString text;
        QIcon icon = {};
        QColor textColor = {};  // invalid: the view's own
    };
    // Adds the nodes as addNode() would, one after another (a parent may come
    // earlier in the list), refusing the same bad keys. A node whose parent is
    // not open waits, unseen by the view, until the parent is opened or a call
    // needs it: every call by key answers for a waiting node as for any other,
    // so that a big tree fills at once and pays only for what is opened. The
    // number of nodes added.
    int addNodes(QList<NewNode> nodes);

    // Nodes that `make` gives (as for addNodes()) when first needed: when a
    // call by key, a count or a new node needs them, or one of `parents` is
    // opened. Until then those parents show that they can be opened. A big
    // tree is shown at once and pays for its nodes when they are looked at.
    void addNodesLater(const QStringList& parents, std::function<QList<NewNode>()> make);

    bool contains(const QString& key) const {
        settle();
        return items_.contains(key) || waitingAt_.contains(key);
    }
    int nodeCount() const {
        settle();
        return int(items_.size() + waitingAt_.size());
    }
    // Every key, in the order the nodes were added.
    QStringList keys() const {
        settle();
        return order_;
    }
    // Keys of the root nodes, or of the children of `key`, in their order in the tree.
    QStringList childKeys(const QString& key = QString()) const;
    QString parentKey(const QString& key) const;  // empty for a root or an unknown key
    QString text(const QString& key) const;
    // The first node, in the order the nodes were added, whose text is `text`; empty when none.
    QString findText(const QString& text) const;

    // The selected node's key; empty when none is selected.
    QString selectedKey() const;
    // Selects the node without a nodeClicked(); an empty key clears the
    // selection. False for an unknown key.
    bool selectNode(const QString& key);
    bool isExpanded(const QString& key) const;
    void setExpanded(const QString& key, bool expanded);
    // Expands every ancestor of the node and scrolls it into view.
    void ensureNodeVisible(const QString& key);
    // Where the node's text is drawn, in viewport coordinates; empty when it is not shown.
    QRect nodeRect(const QString& key) const;

    // Removes every node and key.
    void clear();
    // Removes the node with every node under it; false for an unknown key.
    bool removeNode(const QString& key);

    bool setText(const QString& key, const QString& text);
    // The node's picture; a null icon for an unknown key or a node without one.
    QIcon nodeIcon(const QString& key) const;
    bool setNodeIcon(const QString& key, const QIcon& icon);
    // The colour of the node's text; invalid while the view's own colour shows.
    QColor textColor(const QString& key) const;
    bool setTextColor(const QString& key, const QColor& color);

    // Moves the node, with everything under it, to the end of the children of
    // `parentKey` (of the top level when empty). Refused (false, tree as it
    // was) for an unknown key or parent, and for a parent that is the node
    // itself or lies under it. The keys keep their order of adding.
    bool moveNode(const QString& key, const QString& parentKey);

    // Nodes added from now on carry a check box, unticked.
    void setCheckBoxes(bool on) { checkBoxes_ = on; }
    bool checkBoxes() const { return checkBoxes_; }
    bool isChecked(const QString& key) const;
    // Ticks or unticks a node without a nodeChecked(); false for an unknown key.
    bool setChecked(const QString& key, bool checked);

signals:
    // A node clicked with the mouse, or made the current one with the keyboard.
    void nodeClicked(const QString& key);
    void nodeDoubleClicked(const QString& key);
    // The user ticked or unticked the node's box.
    void nodeChecked(const QString& key, bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A node added by addNodes() under a parent that was not open.
    struct Waiting {
        NewNode node;
        bool checkable = false;
        // Its own waiting children, as a chain of indexes into waiting_.
        qsizetype first = -1, last = -1;
        qsizetype next = -1;
    };
    struct Chain {
        qsizetype first = -1, last = -1;
    };

    // Adds the nodes held by addNodesLater().
    void settle() const;
    // False (and a warning) for an empty key or one already in the tree.
    bool keyIsFree(const QString& key, const QString& text) const;
    // False (and a warning) for a parent key that is not in the tree.
    bool parentIsKnown(const QString& key, const QString& parentKey) const;
    // A new item under the key, not yet placed.
    QTreeWidgetItem* makeItem(const QString& key, const QString& text, const QIcon& icon, const QColor& color,
                              bool checkable);
    // The node's item, made (with its waiting ancestors) if it was waiting;
    // null for an unknown key.
    QTreeWidgetItem* itemOf(const QString& key);
    // Makes the items of the nodes waiting under `parent`, in their order.
    void openWaiting(QTreeWidgetItem* parent);
    void appendTo(Chain& chain, qsizetype index);
    const Waiting* waitingNode(const QString& key) const;
    // Forgets the waiting nodes of a chain with everything under them, their keys added to `gone`.
    void forgetWaiting(Chain chain, QSet<QString>& gone);
    QString keyOf(const QTreeWidgetItem* item) const;
    void forgetItems(const QModelIndex& parent, int first, int last);
    void forgetAll();

    QHash<QString, QTreeWidgetItem*> items_;
    std::vector<Waiting> waiting_;
    QHash<QString, qsizetype> waitingAt_;
    QHash<const QTreeWidgetItem*, Chain> waitingUnder_;
    std::function<QList<NewNode>()> later_;
    QSet<QString> laterParents_;
    QStringList order_;
    bool checkBoxes_ = false;
    bool settingCheck_ = false;
    bool moving_ = false;
};

}  // namespace platform
