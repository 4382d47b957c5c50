#include "PersonMeasurement.h"

#include "DeviceInterface.h"

#include <algorithm>
#include <array>

namespace dravel {
namespace {

// Raw readings of a healthy adult, hand points first, left and right side
// by side; the main program turns them into values of about 38 to 70.
constexpr std::array<int, PersonMeasurement::PointCount> PointLevels{
    53, 48, 45, 47, 37, 39, 51, 55, 41, 38, 59, 64, 33, 36, 40, 37, 27, 30, 47, 44, 39, 42, 34, 31};

// Contact settles over the first readings as the skin under the probe wets.
constexpr std::chrono::milliseconds SettleTime{300};

// A cheap, stateless hash so that noise depends on the tick alone.
std::uint32_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x);
}

} // namespace

PersonMeasurement::PersonMeasurement(std::chrono::milliseconds recordPeriod) {
    const auto period = std::max<std::chrono::milliseconds::rep>(recordPeriod.count(), 1);
    contactTicks_ = static_cast<std::uint64_t>(ContactTime.count() / period);
    cycleTicks_ = contactTicks_ + static_cast<std::uint64_t>(LiftedTime.count() / period);
    settleTicks_ = std::max<std::uint64_t>(static_cast<std::uint64_t>(SettleTime.count() / period), 1);
}

std::vector<std::uint8_t> PersonMeasurement::record(std::uint64_t tick) const {
    const std::uint64_t phase = tick % cycleTicks_;
    int raw = 0;
    if (phase < contactTicks_) {
        const int level = PointLevels[(tick / cycleTicks_) % PointLevels.size()];
        const double settled = std::min(1.0, 0.6 + 0.4 * static_cast<double>(phase) / settleTicks_);
        const int noise = static_cast<int>(mix(tick) % 5) - 2;
        raw = std::max(1, static_cast<int>(level * settled) + noise);
    }
    return {DeviceSampleKind, static_cast<std::uint8_t>(raw >> 8), static_cast<std::uint8_t>(raw & 0xFF), 0};
}

} // namespace dravel
