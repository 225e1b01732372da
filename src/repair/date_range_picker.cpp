/*
 * Turns two date boxes and one shared calendar into a range of days. The box texts are the only
 * store of the range: clicks write them, and days() parses them anew at each call. The calendar
 * itself knows which box it was dropped under, so no index is kept here.
 */
#include "repair/date_range_picker.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "app/conversions.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/month_drop_down.h"

namespace repair {

std::optional<db::DateRange> BoxedDays(const QString& start, const QString& end) {
    const std::optional<QDate> first = app::DateOfText(start);
    const std::optional<QDate> last = app::DateOfText(end);
    if (!first || !last)
        return std::nullopt;
    return db::daysRange(*first, *last);
}

// The calendar is the QObject parent, so the picker can't outlive it.
DateRangePicker::DateRangePicker(std::array<QLineEdit*, 2> boxes, std::array<QAbstractButton*, 2> buttons,
                                 platform::MonthDropDown* calendar)
    : QObject(calendar), boxes_(boxes), calendar_(calendar) {
    wire(buttons);
}

void DateRangePicker::wire(std::array<QAbstractButton*, 2> buttons) {
    for (int i = 0; i < 2; ++i)
        connect(buttons[i], &QAbstractButton::clicked, this, [this, i] { Command3_Click(i); });
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView1_DateClick(day); });
}

void DateRangePicker::startWithLastMonth() {
    // Read once, so both boxes start from the same day even when midnight passes between the two
    // writes.
    const QDate today = platform::Clock::today();
    // addMonths keeps the day, or takes the shorter month's last one.
    boxes_[0]->setText(app::DayText(today.addMonths(-1)));
    boxes_[1]->setText(app::DayText(today));
}

int DateRangePicker::servedBox() const {
    const QWidget* served = calendar_->servedBox();
    if (!served)
        return -1;
    return served == boxes_[1] ? 1 : 0;
}

void DateRangePicker::Command3_Click(int index) {
    calendar_->toggleUnder(boxes_[index], app::DateOfText(boxes_[index]->text()).value_or(platform::Clock::today()));
}

void DateRangePicker::MonthView1_DateClick(const QDate& day) {
    // Without a served box (-1) the day goes to the start box.
    boxes_[servedBox() > 0 ? 1 : 0]->setText(app::DayText(day));
    // The boxes compare as "yyyy-mm-dd" texts, as they are written.
    if (boxes_[0]->text() > boxes_[1]->text()) {
        // The day is already written at this point; the calendar stays open so that another can be
        // clicked.
        app::Inform(kStartAfterEnd);
        return;
    }
    calendar_->hide();
}

std::optional<db::DateRange> DateRangePicker::days() const { return BoxedDays(boxes_[0]->text(), boxes_[1]->text()); }

}  // namespace repair
