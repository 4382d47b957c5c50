/*
 * Gives the schedule its current time: the installed function's time when one is set, else the
 * system clock.
 */
#include "ScheduleClock.h"

namespace {

std::function<QDateTime()>& installedClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime ScheduleNow() {
    const auto& clock = installedClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

void SetScheduleClock(std::function<QDateTime()> clock) {
    installedClock() = std::move(clock);
}
