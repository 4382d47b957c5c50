/*
 * Real-time clock: readings come from the steady clock, and a pause blocks the calling thread.
 */
#include "Clock.h"

#include <thread>

namespace vexlor2 {

Clock::TimePoint SystemClock::now() {
    return std::chrono::steady_clock::now();
}

void SystemClock::pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace vexlor2
