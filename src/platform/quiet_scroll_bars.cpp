/*
 * The constructor turns updates off on the widget holding each bar and records the bar's shape;
 * the destructor turns them on again and repaints where the shape differs, so the object must live
 * around the layout it quiets.
 */
#include "platform/quiet_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace platform {

QuietScrollBars::QuietScrollBars(QAbstractScrollArea& area) {
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()}) {
        QWidget* holder = bar->parentWidget();
        // A holder whose updates are already off is not recorded, so the destructor does not turn
        // them on.
        if (!holder || holder == &area || !holder->updatesEnabled())
            continue;
        kept_.push_back({bar, holder, shape(*bar)});
        holder->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
}

QuietScrollBars::~QuietScrollBars() {
    for (const Kept& kept : kept_) {
        kept.holder->setAttribute(Qt::WA_UpdatesDisabled, false);
        if (shape(*kept.bar) != kept.before) {
            if (QWidget* area = kept.holder->parentWidget())
                area->update(kept.before.place | kept.holder->geometry());
            kept.holder->update();
        }
    }
}

QuietScrollBars::Shape QuietScrollBars::shape(const QScrollBar& bar) {
    return {bar.parentWidget()->geometry(),
            bar.parentWidget()->isVisible(),
            bar.minimum(),
            bar.maximum(),
            bar.pageStep(),
            bar.value()};
}

}  // namespace platform
