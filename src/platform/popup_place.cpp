#include "platform/popup_place.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// Keeps [start, start + length) inside [low, high); a span longer than the range keeps its start at low.
int clampInto(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

QPoint PlaceBelowOrAbove(QSize popup, const QRect& anchor, const QRect& area, Qt::Alignment side) {
    const int roomBelow = area.bottom() + 1 - (anchor.bottom() + 1);
    const int roomAbove = anchor.top() - area.top();
    int y = anchor.bottom() + 1;
    if (popup.height() > roomBelow && (popup.height() <= roomAbove || roomAbove > roomBelow))
        y = anchor.top() - popup.height();
    y = clampInto(y, popup.height(), area.top(), area.bottom() + 1);
    const int x = side.testFlag(Qt::AlignRight) ? anchor.right() + 1 - popup.width() : anchor.left();
    return {clampInto(x, popup.width(), area.left(), area.right() + 1), y};
}

void PlaceBelowOrAbove(QWidget* popup, const QWidget* anchor, Qt::Alignment side) {
    QWidget* parent = popup->parentWidget();
    if (!parent)
        return;
    const QRect box(anchor->mapTo(parent, QPoint(0, 0)), anchor->size());
    popup->move(PlaceBelowOrAbove(popup->size(), box, parent->rect(), side));
}

void MoveInside(QWidget* panel) {
    const QWidget* holder = panel->parentWidget();
    if (!holder)
        return;
    const QPoint at(clampInto(panel->x(), panel->width(), 0, holder->width()),
                    clampInto(panel->y(), panel->height(), 0, holder->height()));
    if (at != panel->pos())
        panel->move(at);
}

namespace {

// The watch KeepInsideHolder sets on a panel and on what holds it.
class InsideHolder final : public QObject {
public:
    explicit InsideHolder(QWidget* panel) : QObject(panel), panel_(panel), wanted_(panel->size()) {
        panel->installEventFilter(this);
        watch(panel->parentWidget());
    }

    // What the panel needs of its holder while it is shown.
    QSize need() const { return panel_->layout() ? least() : panel_->size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == panel_) {
            switch (event->type()) {
            case QEvent::ParentChange: watch(panel_->parentWidget()); break;
            case QEvent::Show:
                fit();
                tellHolder();
                break;
            case QEvent::Hide: tellHolder(); break;
            case QEvent::LayoutRequest:
                // Its controls may need more or less room now (a part of it shown or hidden).
                if (!panel_->isHidden())
                    tellHolder();
                break;
            case QEvent::Resize:
                if (!fitting_) {
                    wanted_ = panel_->size();
                    if (!panel_->isHidden())
                        tellHolder();
                }
                break;
            default: break;
            }
        } else if (watched == holder_ && event->type() == QEvent::Resize && !panel_->isHidden()) {
            fit();
        }
        return false;
    }

private:
    QSize least() const { return panel_->minimumSizeHint().expandedTo(panel_->minimumSize()); }

    void watch(QWidget* holder) {
        if (holder_)
            holder_->removeEventFilter(this);
        holder_ = holder;
        if (holder_)
            holder_->installEventFilter(this);
    }

    void fit() {
        if (!holder_)
            return;
        fitting_ = true;
        // A panel without a layout keeps its size: its controls sit where
        // they were put. One with a layout gets no smaller than its controls
        // need, and no larger than it was made (a panel folded to its title).
        if (panel_->layout()) {
            const QSize size = wanted_.boundedTo(holder_->size()).expandedTo(least().boundedTo(wanted_));
            if (size != panel_->size())
                panel_->resize(size);
        }
        MoveInside(panel_);
        fitting_ = false;
    }

    void tellHolder() {
        if (holder_)
            holder_->updateGeometry();
    }

    QWidget* panel_;
    QWidget* holder_ = nullptr;
    QSize wanted_;
    bool fitting_ = false;
};

const InsideHolder* WatchOf(const QWidget* panel) {
    for (const QObject* child : panel->children())
        if (const auto* watch = dynamic_cast<const InsideHolder*>(child))
            return watch;
    return nullptr;
}

}  // namespace

void KeepInsideHolder(QWidget* panel) {
    if (!WatchOf(panel))
        new InsideHolder(panel);
}

QSize ShownPanelsNeed(const QWidget* holder) {
    QSize need;
    for (const QObject* child : holder->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isHidden())
            if (const InsideHolder* watch = WatchOf(static_cast<const QWidget*>(child)))
                need = need.expandedTo(watch->need());
    return need;
}

}  // namespace platform
