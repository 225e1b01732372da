#include "repair/auto_refresh.h"

#include "app/conversions.h"

namespace repair {

AutoRefresh::Tick AutoRefresh::tick(bool on, const QString& minutes, bool entryPanelShown) {
    Tick t;
    if (!on) {
        counter_ = 0;
        t.hideSeconds = true;
        return t;
    }
    const double period = app::LeadingNumber(minutes).value_or(0) * 60;
    if (period == 0) {
        t.hideBoth = true;
        return t;
    }
    ++counter_;
    t.secondsLeft = QString::number(period - counter_);
    if (period != counter_)
        return t;
    t.reload = !entryPanelShown;
    // The reloading tick is already the first second of the next period.
    counter_ = 1;
    t.secondsLeft = QString::number(period - counter_);
    return t;
}

}  // namespace repair
