#include "platform/tree_view.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platform {

namespace {
// The tick state last seen, to tell a tick from other item changes.
constexpr int kCheckedRole = Qt::UserRole + 1;
}  // namespace

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit nodeClicked(keyOf(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit nodeDoubleClicked(keyOf(item)); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (settingCheck_ || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable))
            return;
        // itemChanged also follows text and icon changes; only a new tick state counts.
        const bool checked = item->checkState(0) == Qt::Checked;
        if (item->data(0, kCheckedRole).toBool() == checked)
            return;
        item->setData(0, kCheckedRole, checked);
        emit nodeChecked(keyOf(item), checked);
    });
    // Items can also go through QTreeWidget's own calls; keep the keys in step.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        items_.clear();
        order_.clear();
    });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &KeyedTree::forgetItems);
}

KeyedTree::~KeyedTree() {
    // The base class deletes the items after our members are gone.
    model()->disconnect(this);
}

bool KeyedTree::addNode(const QString& key, const QString& parentKey, const QString& text, const QIcon& icon) {
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* item = newItem(key, parentKey, text, icon, parent);
    if (!item)
        return false;
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return true;
}

int KeyedTree::addNodes(const QList<NewNode>& nodes) {
    // Items under a new item are linked before the view sees them; the view
    // hears once of the new items under each item it already shows.
    QList<QTreeWidgetItem*> tops;
    QHash<QTreeWidgetItem*, QList<QTreeWidgetItem*>> underShown;
    QList<QTreeWidgetItem*> shownParents;
    items_.reserve(items_.size() + nodes.size());
    order_.reserve(order_.size() + nodes.size());
    int added = 0;
    for (const NewNode& n : nodes) {
        QTreeWidgetItem* parent = nullptr;
        QTreeWidgetItem* item = newItem(n.key, n.parentKey, n.text, n.icon, parent);
        if (!item)
            continue;
        if (n.textColor.isValid())
            item->setForeground(0, QBrush(n.textColor));
        ++added;
        if (!parent) {
            tops.append(item);
        } else if (parent->treeWidget()) {
            QList<QTreeWidgetItem*>& list = underShown[parent];
            if (list.isEmpty())
                shownParents.append(parent);
            list.append(item);
        } else {
            parent->addChild(item);
        }
    }
    for (QTreeWidgetItem* parent : shownParents)
        parent->addChildren(underShown.value(parent));
    addTopLevelItems(tops);
    return added;
}

QTreeWidgetItem* KeyedTree::newItem(const QString& key, const QString& parentKey, const QString& text,
                                    const QIcon& icon, QTreeWidgetItem*& parent) {
    if (key.isEmpty()) {
        qWarning("KeyedTree %s addNode: empty key (text \"%s\")", qPrintable(objectName()), qPrintable(text));
        return nullptr;
    }
    if (items_.contains(key)) {
        qWarning("KeyedTree %s addNode: key \"%s\" is not unique", qPrintable(objectName()), qPrintable(key));
        return nullptr;
    }
    parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = items_.value(parentKey);
        if (!parent) {
            qWarning("KeyedTree %s addNode: parent \"%s\" of \"%s\" not found", qPrintable(objectName()),
                     qPrintable(parentKey), qPrintable(key));
            return nullptr;
        }
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, key);
    if (!icon.isNull())
        item->setIcon(0, icon);
    if (checkBoxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kCheckedRole, false);
    }
    items_.insert(key, item);
    order_.append(key);
    return item;
}

bool KeyedTree::isChecked(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item && item->checkState(0) == Qt::Checked;
}

bool KeyedTree::setChecked(const QString& key, bool checked) {
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return false;
    settingCheck_ = true;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kCheckedRole, checked);
    settingCheck_ = false;
    return true;
}

QStringList KeyedTree::childKeys(const QString& key) const {
    QStringList out;
    if (key.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            out << keyOf(topLevelItem(i));
    } else if (const QTreeWidgetItem* item = items_.value(key)) {
        for (int i = 0; i < item->childCount(); ++i)
            out << keyOf(item->child(i));
    }
    return out;
}

QString KeyedTree::parentKey(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item && item->parent() ? keyOf(item->parent()) : QString();
}

QString KeyedTree::text(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item ? item->text(0) : QString();
}

QString KeyedTree::findText(const QString& text) const {
    for (const QString& key : order_)
        if (items_.value(key)->text(0) == text)
            return key;
    return {};
}

QString KeyedTree::selectedKey() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : keyOf(selected.first());
}

bool KeyedTree::selectNode(const QString& key) {
    if (key.isEmpty()) {
        clearSelection();
        setCurrentItem(nullptr);
        return true;
    }
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return false;
    setCurrentItem(item);
    item->setSelected(true);
    return true;
}

bool KeyedTree::isExpanded(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item && item->isExpanded();
}

void KeyedTree::setExpanded(const QString& key, bool expanded) {
    if (QTreeWidgetItem* item = items_.value(key))
        item->setExpanded(expanded);
}

void KeyedTree::ensureNodeVisible(const QString& key) {
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(item);
}

QRect KeyedTree::nodeRect(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item ? visualItemRect(item) : QRect();
}

void KeyedTree::clear() {
    QTreeWidget::clear();
    items_.clear();
    order_.clear();
}

bool KeyedTree::removeNode(const QString& key) {
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return false;
    delete item;  // the model's removal signal forgets the keys
    return true;
}

bool KeyedTree::setText(const QString& key, const QString& text) {
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return false;
    item->setText(0, text);
    return true;
}

QIcon KeyedTree::nodeIcon(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    return item ? item->icon(0) : QIcon();
}

bool KeyedTree::setNodeIcon(const QString& key, const QIcon& icon) {
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return false;
    item->setIcon(0, icon);
    return true;
}

QColor KeyedTree::textColor(const QString& key) const {
    const QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return {};
    const QVariant brush = item->data(0, Qt::ForegroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

bool KeyedTree::setTextColor(const QString& key, const QColor& color) {
    QTreeWidgetItem* item = items_.value(key);
    if (!item)
        return false;
    item->setForeground(0, QBrush(color));
    return true;
}

bool KeyedTree::moveNode(const QString& key, const QString& parentKey) {
    QTreeWidgetItem* item = items_.value(key);
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : items_.value(parentKey);
    if (!item || (!parentKey.isEmpty() && !parent))
        return false;
    for (const QTreeWidgetItem* up = parent; up; up = up->parent())
        if (up == item)
            return false;
    // Taking the item out signals a removal: the keys stay, as the nodes do.
    moving_ = true;
    const bool expanded = item->isExpanded();
    if (QTreeWidgetItem* old = item->parent())
        old->takeChild(old->indexOfChild(item));
    else
        takeTopLevelItem(indexOfTopLevelItem(item));
    moving_ = false;
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    item->setExpanded(expanded);
    return true;
}

void KeyedTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before && after->isSelected())
        emit nodeClicked(keyOf(after));
}

QString KeyedTree::keyOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void KeyedTree::forgetItems(const QModelIndex& parent, int first, int last) {
    if (moving_)
        return;
    QList<QTreeWidgetItem*> pending;
    for (int row = first; row <= last; ++row)
        if (QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent)))
            pending << item;
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        const QString key = keyOf(item);
        items_.remove(key);
        order_.removeOne(key);
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
    }
}

}  // namespace platform
