/*
 * Gives the time from a fixed moment when one is set, otherwise from the system clock. Both are
 * cut to whole seconds by the same helper. One mutex guards the fixed moment, and the date and the
 * hour are read through now().
 */
#include "platform/clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace platform {

namespace {
struct State {
    QMutex mutex;
    QDateTime fixed;  // invalid: the system clock
};
State& state() {
    static State s;
    return s;
}

QDateTime wholeSeconds(const QDateTime& moment) {
    const qint64 ms = moment.toMSecsSinceEpoch();
    // For -1500 the inner sum makes the remainder 500, giving -2000; a plain % would give -1000.
    const qint64 floored = ms - ((ms % 1000) + 1000) % 1000;  // down, also before 1970
    return QDateTime::fromMSecsSinceEpoch(floored, Qt::LocalTime);
}
}  // namespace

QDateTime Clock::now() {
    {
        QMutexLocker lock(&state().mutex);
        if (state().fixed.isValid())
            return state().fixed;
    }
    return wholeSeconds(QDateTime::currentDateTime());
}

QDate Clock::today() { return now().date(); }

int Clock::currentHour() { return now().time().hour(); }

void Clock::setFixed(const QDateTime& moment) {
    QMutexLocker lock(&state().mutex);
    state().fixed = moment.isValid() ? wholeSeconds(moment) : QDateTime();
}

void Clock::reset() { setFixed(QDateTime()); }

bool Clock::isFixed() {
    QMutexLocker lock(&state().mutex);
    return state().fixed.isValid();
}

}  // namespace platform
