#include "platform/month_drop_down.h"

#include "platform/desktop.h"
#include "platform/popup_place.h"

namespace platform {

MonthDropDown::MonthDropDown(QWidget* parent) : QCalendarWidget(parent) {
    UseChineseCalendar(this);
    resize(sizeHint());
    hide();
}

void MonthDropDown::dropUnder(QWidget* box, std::optional<QDate> day, Qt::Alignment side) {
    served_ = box;
    if (day && day->isValid()) {
        setSelectedDate(*day);
        setCurrentPage(day->year(), day->month());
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
