/*
 * Keeps a tree widget whose nodes are addressed by unique keys, and puts off making items until
 * they are needed. A made node is in items_; one under a closed parent can be just a record in
 * waiting_, found through waitingAt_ and linked by index to its siblings and children. Expanding
 * an item, or changing a node by key, leads to openWaiting(), which turns one level of records
 * into items. addNodesLater() puts off even the list of nodes, which settle() then fetches. The
 * model's removal signal leads to forgetItems(), which keeps the key tables in step.
 */
#include "platform/tree_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>

namespace platform {

namespace {
// The tick state last seen, to tell a tick from other item changes.
constexpr int kCheckedRole = Qt::UserRole + 1;
}  // namespace

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view takes one row's height for all, so rows must not differ in height.
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit nodeClicked(keyOf(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit nodeDoubleClicked(keyOf(item)); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // setChecked() raises settingCheck_, so ticks set through it are not reported.
        if (settingCheck_ || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable))
            return;
        // itemChanged also follows text and icon changes; only a new tick state counts.
        const bool checked = item->checkState(0) == Qt::Checked;
        if (item->data(0, kCheckedRole).toBool() == checked)
            return;
        // Storing the state raises itemChanged again; that nested call finds both states equal and
        // returns, so the tick is reported once.
        item->setData(0, kCheckedRole, checked);
        emit nodeChecked(keyOf(item), checked);
    });
    // Items can also go through QTreeWidget's own calls; keep the keys in step.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, &KeyedTree::forgetAll);
    // Opening a node makes the items waiting under it.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // settle() runs first, so that nodes it leaves waiting under this item are made just
        // after.
        if (later_ && laterParents_.contains(keyOf(item)))
            settle();
        openWaiting(item);
    });
    // This signal comes while the rows are still there, so forgetItems() can walk the items.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &KeyedTree::forgetItems);
}

KeyedTree::~KeyedTree() {
    // The base class deletes the items after our members are gone.
    model()->disconnect(this);
}

// Adds one node at once, as the last child of its parent or at the top level. An empty or taken
// key or an unknown parent is refused with a warning. A parent that is itself waiting becomes an
// item first, through itemOf().
bool KeyedTree::addNode(const QString& key, const QString& parentKey, const QString& text, const QIcon& icon) {
    settle();
    if (!keyIsFree(key, text) || !parentIsKnown(key, parentKey))
        return false;
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : itemOf(parentKey);
    // Nodes waiting under the parent come first.
    if (parent)
        openWaiting(parent);
    QTreeWidgetItem* item = makeItem(key, text, icon, QColor(), checkBoxes_);
    order_.append(key);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return true;
}

// Takes the nodes in list order and returns how many were accepted; a refused one is skipped with
// a warning. A parent must already be known or stand earlier in the list. With nothing waiting
// yet, take A at the top, B under A and C under B: A becomes an item, B gets record 0 in A's
// waitingUnder_ chain, and C gets record 1, linked from record 0.
int KeyedTree::addNodes(QList<NewNode> nodes) {
    settle();
    // A node under an open item is made now; the view hears once of the new
    // items under each. A node under a closed item or a waiting node waits.
    QList<QTreeWidgetItem*> tops;
    QHash<QTreeWidgetItem*, QList<QTreeWidgetItem*>> underOpen;
    QList<QTreeWidgetItem*> openParents;
    order_.reserve(order_.size() + nodes.size());
    waiting_.reserve(waiting_.size() + size_t(nodes.size()));
    waitingAt_.reserve(waitingAt_.size() + nodes.size());
    int added = 0;
    for (NewNode& n : nodes) {
        if (n.parentKey.isEmpty() || items_.contains(n.parentKey)) {
            QTreeWidgetItem* parent = items_.value(n.parentKey);
            // An open parent that still has waiting nodes makes new ones wait too, so that they
            // stay behind the earlier ones.
            const bool wait = parent && (!parent->isExpanded() || waitingUnder_.contains(parent));
            if (!wait) {
                if (!keyIsFree(n.key, n.text))
                    continue;
                ++added;
                order_.append(n.key);
                QTreeWidgetItem* item = makeItem(n.key, n.text, n.icon, n.textColor, checkBoxes_);
                if (!parent) {
                    tops.append(item);
                    continue;
                }
                QList<QTreeWidgetItem*>& list = underOpen[parent];
                if (list.isEmpty())
                    openParents.append(parent);
                list.append(item);
                continue;
            }
        } else if (!waitingAt_.contains(n.parentKey)) {
            parentIsKnown(n.key, n.parentKey);  // warns
            continue;
        }
        // The node waits. Its key goes in with one look-up: a key already
        // waiting leaves the count as it was.
        if (n.key.isEmpty() || items_.contains(n.key)) {
            keyIsFree(n.key, n.text);  // warns
            continue;
        }
        const qsizetype before = waitingAt_.size();
        qsizetype& slot = waitingAt_[n.key];
        if (waitingAt_.size() == before) {
            keyIsFree(n.key, n.text);  // warns
            continue;
        }
        const qsizetype index = qsizetype(waiting_.size());
        slot = index;
        if (QTreeWidgetItem* parent = items_.value(n.parentKey)) {
            appendTo(waitingUnder_[parent], index);
            parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        } else {
            // The parent is a waiting record itself, so the child is linked from that record.
            Waiting& above = waiting_[size_t(waitingAt_.value(n.parentKey))];
            Chain chain{above.first, above.last};
            appendTo(chain, index);
            above.first = chain.first;
            above.last = chain.last;
        }
        ++added;
        order_.append(n.key);
        // This lands at `index`, which the links above already name. The node is moved only now
        // because its keys are read until here. The check box setting is stored with it, so a
        // later change of checkBoxes_ does not affect this node.
        waiting_.push_back({std::move(n), checkBoxes_});
    }
    for (QTreeWidgetItem* parent : openParents)
        parent->addChildren(underOpen.value(parent));
    addTopLevelItems(tops);
    return added;
}

// Puts off calling `make` until settle() runs; until then the named parents show an expand sign
// even without children. A function still pending from an earlier call is run first.
void KeyedTree::addNodesLater(const QStringList& parents, std::function<QList<NewNode>()> make) {
    settle();
    later_ = std::move(make);
    laterParents_ = QSet<QString>(parents.cbegin(), parents.cend());
    // A parent without an item yet gets its sign from makeItem().
    for (const QString& key : parents)
        if (QTreeWidgetItem* item = items_.value(key))
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Runs the pending function once and adds its nodes; does nothing when none is pending. It is
// const so that const look-ups can call it, though it changes the tree.
void KeyedTree::settle() const {
    if (!later_)
        return;
    // Answering a question by key can add the nodes: the tree is only whole after that.
    auto* self = const_cast<KeyedTree*>(this);
    // The pending state is emptied before make() and addNodes() run: addNodes() calls settle()
    // itself and would otherwise start over without end.
    const std::function<QList<NewNode>()> make = std::move(self->later_);
    self->later_ = nullptr;
    const QSet<QString> parents = std::move(self->laterParents_);
    self->laterParents_.clear();
    self->addNodes(make());
    // A parent that got nothing shows so.
    for (const QString& key : parents)
        if (QTreeWidgetItem* item = items_.value(key); item && item->childCount() == 0 && !waitingUnder_.contains(item))
            item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Links a record to the end of a chain; a negative `last` means an empty one. Appending 4 to an
// empty chain sets both ends to 4; appending 7 then sets record 4's `next` to 7 and `last` to 7.
void KeyedTree::appendTo(Chain& chain, qsizetype index) {
    if (chain.last < 0)
        chain.first = index;
    else
        waiting_[size_t(chain.last)].next = index;
    chain.last = index;
}

// addNodes() also calls this just for the warning, after its own look-up has found the key empty
// or taken.
bool KeyedTree::keyIsFree(const QString& key, const QString& text) const {
    if (key.isEmpty()) {
        qWarning("KeyedTree %s addNode: empty key (text \"%s\")", qPrintable(objectName()), qPrintable(text));
        return false;
    }
    if (contains(key)) {
        qWarning("KeyedTree %s addNode: key \"%s\" is not unique", qPrintable(objectName()), qPrintable(key));
        return false;
    }
    return true;
}

bool KeyedTree::parentIsKnown(const QString& key, const QString& parentKey) const {
    if (parentKey.isEmpty() || contains(parentKey))
        return true;
    qWarning("KeyedTree %s addNode: parent \"%s\" of \"%s\" not found", qPrintable(objectName()), qPrintable(parentKey),
             qPrintable(key));
    return false;
}

// Makes the item and files it under its key; the caller puts it into the tree. Until then it
// belongs to no view, so the data and tick state set here raise no itemChanged.
QTreeWidgetItem* KeyedTree::makeItem(const QString& key, const QString& text, const QIcon& icon, const QColor& color,
                                     bool checkable) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, key);
    if (!icon.isNull())
        item->setIcon(0, icon);
    if (color.isValid())
        item->setForeground(0, QBrush(color));
    if (later_ && laterParents_.contains(key))
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kCheckedRole, false);
    }
    items_.insert(key, item);
    return item;
}

// Gives the item of a key, making it first if the node is still waiting. This is why calls that
// change a node go through here, while plain questions read the record.
QTreeWidgetItem* KeyedTree::itemOf(const QString& key) {
    if (QTreeWidgetItem* item = items_.value(key))
        return item;
    settle();
    if (!waitingAt_.contains(key))
        return nullptr;
    // Open the waiting ancestors from the nearest made item down.
    QStringList above{key};
    // The climb ends because the ancestors of a waiting node lead up to a made item.
    while (!items_.contains(above.last()))
        above.append(waiting_[size_t(waitingAt_.value(above.last()))].node.parentKey);
    // For C under B under the made item A, `above` is C, B, A. Opening A makes B and opening B
    // makes C; C itself, at index 0, is not opened.
    for (qsizetype i = above.size() - 1; i > 0; --i)
        openWaiting(items_.value(above[i]));
    return items_.value(key);
}

// Makes items of the nodes waiting directly under `parent`. Their own waiting children stay
// records, now filed under the new items.
void KeyedTree::openWaiting(QTreeWidgetItem* parent) {
    const auto found = waitingUnder_.constFind(parent);
    if (found == waitingUnder_.cend())
        return;
    // Copied, as the entry is erased next and the loop inserts others into the same hash.
    const Chain chain = *found;
    waitingUnder_.erase(found);
    QList<QTreeWidgetItem*> children;
    for (qsizetype i = chain.first; i >= 0; i = waiting_[size_t(i)].next) {
        Waiting& w = waiting_[size_t(i)];
        QTreeWidgetItem* item = makeItem(w.node.key, w.node.text, w.node.icon, w.node.textColor, w.checkable);
        waitingAt_.remove(w.node.key);
        if (w.first >= 0) {
            waitingUnder_.insert(item, {w.first, w.last});
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        // Frees the node's data only; `next` stays, and the loop still reads it.
        w.node = {};
        children.append(item);
    }
    // From here on the real children decide whether the expand sign shows.
    parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    parent->addChildren(children);
    // Records refer to each other by index, so they are not taken out one by one; the vector is
    // emptied once no key waits.
    if (waitingAt_.isEmpty()) {
        waiting_.clear();
        waiting_.shrink_to_fit();
    }
}

// The pointer holds only until waiting_ grows or is emptied.
const KeyedTree::Waiting* KeyedTree::waitingNode(const QString& key) const {
    const auto found = waitingAt_.constFind(key);
    return found == waitingAt_.cend() ? nullptr : &waiting_[size_t(*found)];
}

// Forgets the nodes of a chain and everything waiting below them, adding their keys to `gone` for
// the caller to take out of order_. The emptied records keep their places, so the other indexes
// stay valid.
void KeyedTree::forgetWaiting(Chain chain, QSet<QString>& gone) {
    QList<qsizetype> pending;
    for (qsizetype i = chain.first; i >= 0; i = waiting_[size_t(i)].next)
        pending << i;
    while (!pending.isEmpty()) {
        Waiting& w = waiting_[size_t(pending.takeLast())];
        for (qsizetype i = w.first; i >= 0; i = waiting_[size_t(i)].next)
            pending << i;
        waitingAt_.remove(w.node.key);
        gone.insert(w.node.key);
        w.node = {};
    }
}

bool KeyedTree::isChecked(const QString& key) const {
    settle();
    // A waiting node is never ticked: a tick opens it.
    const QTreeWidgetItem* item = items_.value(key);
    return item && item->checkState(0) == Qt::Checked;
}

// Box and stored state change together under settingCheck_: nodeChecked is not emitted, and the
// user's next tick is compared with the right state.
bool KeyedTree::setChecked(const QString& key, bool checked) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return false;
    settingCheck_ = true;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kCheckedRole, checked);
    settingCheck_ = false;
    return true;
}

// Lists the direct children, made items first and waiting ones after them. An empty key gives the
// top level, an unknown one an empty list.
QStringList KeyedTree::childKeys(const QString& key) const {
    settle();
    QStringList out;
    if (key.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            out << keyOf(topLevelItem(i));
    } else if (const QTreeWidgetItem* item = items_.value(key)) {
        for (int i = 0; i < item->childCount(); ++i)
            out << keyOf(item->child(i));
        // An item with nothing waiting yields a default Chain, whose `first` has to be negative
        // for this loop to be skipped.
        for (qsizetype i = waitingUnder_.value(item).first; i >= 0; i = waiting_[size_t(i)].next)
            out << waiting_[size_t(i)].node.key;
    } else if (const Waiting* w = waitingNode(key)) {
        for (qsizetype i = w->first; i >= 0; i = waiting_[size_t(i)].next)
            out << waiting_[size_t(i)].node.key;
    }
    return out;
}

// Empty for a top-level node as well as for an unknown key.
QString KeyedTree::parentKey(const QString& key) const {
    settle();
    if (const Waiting* w = waitingNode(key))
        return w->node.parentKey;
    const QTreeWidgetItem* item = items_.value(key);
    return item && item->parent() ? keyOf(item->parent()) : QString();
}

QString KeyedTree::text(const QString& key) const {
    settle();
    if (const Waiting* w = waitingNode(key))
        return w->node.text;
    const QTreeWidgetItem* item = items_.value(key);
    return item ? item->text(0) : QString();
}

// Searches in the order the nodes were added, which moveNode() does not change, and returns the
// first exact match or an empty key. Waiting nodes are found too.
QString KeyedTree::findText(const QString& text) const {
    settle();
    for (const QString& key : order_)
        if (this->text(key) == text)
            return key;
    return {};
}

// A waiting node has no item and cannot be selected, so there is no need to settle() here.
QString KeyedTree::selectedKey() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : keyOf(selected.first());
}

// An empty key clears the selection and succeeds; an unknown one leaves the selection alone and
// fails.
bool KeyedTree::selectNode(const QString& key) {
    if (key.isEmpty()) {
        clearSelection();
        setCurrentItem(nullptr);
        return true;
    }
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return false;
    setCurrentItem(item);
    item->setSelected(true);
    return true;
}

// A waiting node counts as closed.
bool KeyedTree::isExpanded(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item && item->isExpanded();
}

// Closing does not make an item for a waiting node, which is closed already.
void KeyedTree::setExpanded(const QString& key, bool expanded) {
    if (QTreeWidgetItem* item = expanded ? itemOf(key) : items_.value(key))
        item->setExpanded(expanded);
}

// Opens the ancestors up to the top before scrolling, as a row under a closed node has no place in
// the view.
void KeyedTree::ensureNodeVisible(const QString& key) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(item);
}

// Empty when the node is unknown or still waiting.
QRect KeyedTree::nodeRect(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item ? visualItemRect(item) : QRect();
}

void KeyedTree::clear() {
    QTreeWidget::clear();
    forgetAll();
}

// Empties the key tables without touching the items, which belong to the base class. A pending
// addNodesLater() function is dropped without being run.
void KeyedTree::forgetAll() {
    later_ = nullptr;
    laterParents_.clear();
    items_.clear();
    order_.clear();
    waiting_.clear();
    waitingAt_.clear();
    waitingUnder_.clear();
}

// A waiting node is made first, so that there is an item to delete. Everything below it goes too,
// waiting nodes included.
bool KeyedTree::removeNode(const QString& key) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return false;
    delete item;  // the model's removal signal forgets the keys
    return true;
}

// Turns a waiting node into an item instead of editing its record, as setNodeIcon() and
// setTextColor() do.
bool KeyedTree::setText(const QString& key, const QString& text) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return false;
    item->setText(0, text);
    return true;
}

QIcon KeyedTree::nodeIcon(const QString& key) const {
    settle();
    if (const Waiting* w = waitingNode(key))
        return w->node.icon;
    const QTreeWidgetItem* item = items_.value(key);
    return item ? item->icon(0) : QIcon();
}

bool KeyedTree::setNodeIcon(const QString& key, const QIcon& icon) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return false;
    item->setIcon(0, icon);
    return true;
}

// An invalid colour means that none was set or that the key is unknown.
QColor KeyedTree::textColor(const QString& key) const {
    settle();
    if (const Waiting* w = waitingNode(key))
        return w->node.textColor;
    const QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return {};
    const QVariant brush = item->data(0, Qt::ForegroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

bool KeyedTree::setTextColor(const QString& key, const QColor& color) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item)
        return false;
    item->setForeground(0, QBrush(color));
    return true;
}

// Moves a node and all below it to the end of another parent's children, or to the top level for
// an empty parent key. Nodes waiting under it need no step of their own: they are filed by the
// item's address, which stays the same.
bool KeyedTree::moveNode(const QString& key, const QString& parentKey) {
    QTreeWidgetItem* item = itemOf(key);
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : itemOf(parentKey);
    if (!item || (!parentKey.isEmpty() && !parent))
        return false;
    // A node cannot go under itself or a descendant: with C under B under A, moving A below C
    // climbs C, B, A and is refused.
    for (const QTreeWidgetItem* up = parent; up; up = up->parent())
        if (up == item)
            return false;
    // Taking the item out signals a removal: the keys stay, as the nodes do.
    moving_ = true;
    // The view forgets the open state of an item taken out, so it is noted here and set again at
    // the end.
    const bool expanded = item->isExpanded();
    if (QTreeWidgetItem* old = item->parent())
        old->takeChild(old->indexOfChild(item));
    else
        takeTopLevelItem(indexOfTopLevelItem(item));
    moving_ = false;
    if (parent) {
        // The parent's waiting nodes are made first, so that the moved one comes after them.
        openWaiting(parent);
        parent->addChild(item);
    } else {
        addTopLevelItem(item);
    }
    item->setExpanded(expanded);
    return true;
}

// Reports a move to another node by keyboard like a click, provided the new node is also selected.
// A key that leaves the current node as it was reports nothing.
void KeyedTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before && after->isSelected())
        emit nodeClicked(keyOf(after));
}

// Reads the key makeItem() stored in the item; no item gives an empty key.
QString KeyedTree::keyOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Drops the keys of the rows about to go, of all items below them and of the nodes waiting under
// any of these.
void KeyedTree::forgetItems(const QModelIndex& parent, int first, int last) {
    if (moving_)
        return;
    QList<QTreeWidgetItem*> pending;
    for (int row = first; row <= last; ++row)
        if (QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent)))
            pending << item;
    QSet<QString> gone;
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        const QString key = keyOf(item);
        items_.remove(key);
        gone.insert(key);
        if (const auto chain = waitingUnder_.constFind(item); chain != waitingUnder_.cend()) {
            forgetWaiting(*chain, gone);
            waitingUnder_.erase(chain);
        }
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
    }
    // One pass with a set, where removing key by key would scan order_ once for each.
    order_.removeIf([&gone](const QString& key) { return gone.contains(key); });
}

}  // namespace platform
