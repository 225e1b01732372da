#include "platform/drop_down_list.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace platform {

DropDownList::DropDownList(QWidget* parent) : QListWidget(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &DropDownList::fitItems);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &DropDownList::fitItems);
    connect(items, &QAbstractItemModel::modelReset, this, &DropDownList::fitItems);
    connect(items, &QAbstractItemModel::dataChanged, this, &DropDownList::fitItems);
    fitItems();
}

void DropDownList::fitItems() {
    const int count = this->count();
    const int rows = std::clamp(count, 1, kRowsShown);
    const int rowHeight = count > 0 ? std::max(sizeHintForRow(0), 1) : fontMetrics().height() + 2;
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, sizeHintForIndex(model()->index(i, 0)).width());
    const int frame = 2 * frameWidth();
    const int bar = count > rows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    int width = std::max(widest + frame + bar + 2, fontMetrics().averageCharWidth() * 8);
    // Never wider than what holds it, where it would be cut at its edge.
    if (const QWidget* holder = parentWidget(); holder && holder->width() > 0)
        width = std::min(width, holder->width());
    resize(width, rows * rowHeight + frame);
}

void DropDownList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitItems();
}

}  // namespace platform
