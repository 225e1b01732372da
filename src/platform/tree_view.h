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
#include <QString>
#include <QStringList>
#include <QTreeWidget>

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
    // earlier in the list), refusing the same bad keys; the view hears of them
    // once per parent already in the tree, so that a big tree fills at once.
    // The number of nodes added.
    int addNodes(const QList<NewNode>& nodes);

    bool contains(const QString& key) const { return items_.contains(key); }
    int nodeCount() const { return int(items_.size()); }
    // Every key, in the order the nodes were added.
    QStringList keys() const { return order_; }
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
    // A new item, its key taken, not yet placed; null (and a warning) for a
    // bad key or parent. `parent` is set to the parent's item.
    QTreeWidgetItem* newItem(const QString& key, const QString& parentKey, const QString& text, const QIcon& icon,
                             QTreeWidgetItem*& parent);
    QString keyOf(const QTreeWidgetItem* item) const;
    void forgetItems(const QModelIndex& parent, int first, int last);

    QHash<QString, QTreeWidgetItem*> items_;
    QStringList order_;
    bool checkBoxes_ = false;
    bool settingCheck_ = false;
    bool moving_ = false;
};

}  // namespace platform
