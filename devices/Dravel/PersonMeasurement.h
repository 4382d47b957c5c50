// A record stream that looks like one person's 24-point measurement, for
// trying the program without a probe: the probe rests on each point in turn
// long enough for the point to be taken, then is lifted for a while.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace dravel {

class PersonMeasurement {
public:
    static constexpr int PointCount = 24;
    static constexpr std::chrono::milliseconds ContactTime{2500};
    static constexpr std::chrono::milliseconds LiftedTime{2000};

    explicit PersonMeasurement(std::chrono::milliseconds recordPeriod);

    // The tick'th record: kind 6, the raw value high byte first, 0. The same
    // tick always gives the same record.
    std::vector<std::uint8_t> record(std::uint64_t tick) const;

private:
    std::uint64_t contactTicks_;
    std::uint64_t cycleTicks_;
    std::uint64_t settleTicks_;
};

} // namespace dravel
