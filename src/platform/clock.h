#pragma once
// The one clock of the program. Windows ask it for the time instead of
// reading the system clock, so that tests can fix the time.
#include <QDate>
#include <QDateTime>

namespace platform {

class Clock {
public:
    // Local time in whole seconds (the database keeps no fractions).
    static QDateTime now();
    static QDate today();
    static int currentHour();

    // Tests: the clock stands at `moment` (taken as local time, fractions of a
    // second dropped) until reset(). An invalid moment resets.
    static void setFixed(const QDateTime& moment);
    static void reset();
    static bool isFixed();
};

}  // namespace platform
