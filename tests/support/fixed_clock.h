#pragma once
// Stops the program's clock at a given moment for the length of a test.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/clock.h"

namespace testsupport {

class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment) { set(moment); }
    // "yyyy-MM-dd HH:mm:ss", local time.
    explicit FixedClock(const QString& moment) { set(moment); }
    ~FixedClock() { platform::Clock::reset(); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& moment) {
        if (!moment.isValid())
            ADD_FAILURE() << "FixedClock: invalid moment";
        platform::Clock::setFixed(moment);
    }
    void set(const QString& moment) {
        const QDateTime parsed = QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!parsed.isValid())
            ADD_FAILURE() << "FixedClock: not yyyy-MM-dd HH:mm:ss: " << moment.toStdString();
        platform::Clock::setFixed(parsed);
    }
    // Moves the stopped clock on (or back, for a negative count).
    void advanceSeconds(qint64 seconds) { platform::Clock::setFixed(platform::Clock::now().addSecs(seconds)); }
};

}  // namespace testsupport
