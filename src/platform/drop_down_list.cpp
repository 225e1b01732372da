/*
 * Keeps a list sized to its items by listening to its own model. Added rows are measured alone and
 * can only raise the widest width; other changes measure the whole list again. Both ways end in
 * refit(), which stores the size that sizeHint() reports.
 */
#include "platform/drop_down_list.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>

#include "platform/popup_place.h"

namespace platform {

DropDownList::DropDownList(QWidget* parent) : QListWidget(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { itemsAdded(first, last); });
    // A removed or changed item may have been the widest, and itemsAdded() cannot lower that
    // width.
    connect(items, &QAbstractItemModel::rowsRemoved, this, &DropDownList::fitItems);
    connect(items, &QAbstractItemModel::modelReset, this, &DropDownList::fitItems);
    connect(items, &QAbstractItemModel::dataChanged, this, &DropDownList::fitItems);
    fitItems();
    KeepInsideHolder(this);
}

// The items go with the list, after this part of it: they are not measured then.
DropDownList::~DropDownList() { model()->disconnect(this); }

void DropDownList::fitItems() {
    // Measured in the font and style the list shows in.
    ensurePolished();
    widest_ = 0;
    // In an empty list the last row is -1: nothing is measured, but the list is still refitted.
    itemsAdded(0, count() - 1);
}

void DropDownList::itemsAdded(int first, int last) {
    ensurePolished();
    for (int i = first; i <= last; ++i)
        widest_ = std::max(widest_, sizeHintForIndex(model()->index(i, 0)).width());
    refit();
}

void DropDownList::refit() {
    const int count = this->count();
    const int rows = std::clamp(count, 1, kRowsShown);
    // The first row's height stands for all rows. With 20 items of 20 pixels and a frame width of
    // 1, 8 rows make 162 pixels.
    const int rowHeight = count > 0 ? std::max(sizeHintForRow(0), 1) : fontMetrics().height() + 2;
    const int frame = 2 * frameWidth();
    const int bar = count > rows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    fitted_ = QSize(std::max(widest_ + frame + bar + 2, fontMetrics().averageCharWidth() * 8), rows * rowHeight + frame);
    updateGeometry();
    // updateGeometry() tells a layout of the new hint; resize() serves a list that no layout
    // manages.
    resize(sizeHint());
}

QSize DropDownList::sizeHint() const { return fitted_.expandedTo(QSize(minimumWidth(), 0)); }

QSize DropDownList::minimumSizeHint() const { return sizeHint(); }

void DropDownList::showEvent(QShowEvent* event) {
    // Inside what holds it, where its edge would cut it: moved left, and no
    // wider than the holder.
    if (const QWidget* holder = parentWidget()) {
        const int width = std::min(this->width(), holder->width());
        // In a holder 200 wide, a list 120 wide at x 150 moves to 80; one 250 wide is cut to 200
        // and starts at 0.
        const int left = std::clamp(x(), 0, std::max(0, holder->width() - width));
        setGeometry(left, y(), width, height());
    }
    QListWidget::showEvent(event);
}

void DropDownList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    // The measured widths belong to the old font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitItems();
}

}  // namespace platform
