#include "platform/month_drop_down.h"

#include "platform/desktop.h"
#include "platform/popup_place.h"

namespace platform {

MonthDropDown::MonthDropDown(QWidget* parent) : QCalendarWidget(parent) {
    UseChineseCalendar(this);
    resize(sizeHint());
    hide();
    KeepInsideHolder(this);
}

void MonthDropDown::dropUnder(QWidget* box, std::optional<QDate> day, Qt::Alignment side) {
    served_ = box;
    if (day && day->isValid()) {
        setSelectedDate(*day);
        setCurrentPage(day->year(), day->month());
    }
    // A size designed on another platform's fonts can cut off the weekend
    // or the last week: the view grows to what a whole month needs.
    const QSize whole = sizeHint();
    if (width() < whole.width() || height() < whole.height()) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(size().expandedTo(whole));
        resize(minimumSize());
    }
    if (box)
        PlaceBelowOrAbove(this, box, side);
    show();
    raise();
}

bool MonthDropDown::toggleUnder(QWidget* box, std::optional<QDate> day, Qt::Alignment side) {
    if (isVisible() && served_ == box) {
        hide();
        return false;
    }
    dropUnder(box, day, side);
    return true;
}

}  // namespace platform
