#include "platform/list_view.h"

#include <QHeaderView>

#include "platform/twips.h"

namespace platform {

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    // A column made almost zero-wide (a hidden key) stays so.
    header()->setMinimumSectionSize(0);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (onItemClick)
            onItemClick(indexOfTopLevelItem(item));
    });
}

void ListView::setColumns(const QStringList& headers, const QList<int>& widthsTwips) {
    setColumnCount(int(headers.size()));
    setHeaderLabels(headers);
    for (int c = 0; c < widthsTwips.size(); ++c)
        setColumnWidth(c, Twips::toPixelsX(widthsTwips[c]));
}

void ListView::setRows(const QList<QStringList>& rows) {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& texts : rows)
        items << new QTreeWidgetItem(texts);
    addTopLevelItems(items);
}

int ListView::addRow(const QStringList& texts) {
    auto* item = new QTreeWidgetItem(texts);
    addTopLevelItem(item);
    return topLevelItemCount() - 1;
}

void ListView::removeRow(int row) { delete takeTopLevelItem(row); }

QString ListView::text(int row, int col) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(col) : QString();
}

void ListView::setText(int row, int col, const QString& text) {
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(col, text);
}

QStringList ListView::rowTexts(int row) const {
    QStringList texts;
    if (const QTreeWidgetItem* item = topLevelItem(row))
        for (int c = 0; c < columnCount(); ++c)
            texts << item->text(c);
    return texts;
}

int ListView::selectedRow() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void ListView::selectRow(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
    } else {
        clearSelection();
    }
}

}  // namespace platform
