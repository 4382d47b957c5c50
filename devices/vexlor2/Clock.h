// Time as the protocol sees it. Every wait of the protocol goes through this
// interface, so tests and the simulated probe run without real sleeping.
#pragma once

#include <chrono>

namespace vexlor2 {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() = 0;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint now() override;
    void pause(std::chrono::milliseconds duration) override;
};

// A clock that stands still until paused; a pause moves it on at once.
class VirtualClock final : public Clock {
public:
    TimePoint now() override { return current_; }
    void pause(std::chrono::milliseconds duration) override { current_ += duration; }

private:
    TimePoint current_{};
};

} // namespace vexlor2
