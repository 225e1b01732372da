#pragma once
// Two date boxes (start, end) that share one month drop-down: a button beside
// each box drops it under that box, a day click writes the day into the box it
// serves and closes it, unless the start then lies after the end. The lists of
// the repair windows filter their rows by these days.
#include <QDate>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "db/date_range.h"

class QAbstractButton;
class QLineEdit;

namespace platform {
class MonthDropDown;
}

namespace repair {

// Shown when a day click leaves the start after the end.
inline const QString kStartAfterEnd = QStringLiteral("开始日期不能大于截至日期,请重新设置日期!");

// The days from the start box through the end box; nothing when a box holds
// no date (such a range finds nothing).
std::optional<db::DateRange> BoxedDays(const QString& start, const QString& end);

class DateRangePicker : public QObject {
public:
    // The boxes Text1(0) and Text1(1), their buttons Command3(0) and
    // Command3(1), and the shared drop-down MonthView1.
    DateRangePicker(std::array<QLineEdit*, 2> boxes, std::array<QAbstractButton*, 2> buttons,
                    platform::MonthDropDown* calendar);

    // The start box a calendar month before today (the earlier month's last
    // day when it lacks today's), the end box today.
    void startWithLastMonth();
    // Drops the calendar under box `index` at its date (today when it holds
    // none), or closes it when it is open for that box.
    void Command3_Click(int index);
    void MonthView1_DateClick(const QDate& day);

    std::optional<db::DateRange> days() const;
    // The box the calendar serves, -1 before any button was pressed.
    int servedBox() const;

private:
    void wire(std::array<QAbstractButton*, 2> buttons);

    std::array<QLineEdit*, 2> boxes_;
    platform::MonthDropDown* calendar_;
};

}  // namespace repair
