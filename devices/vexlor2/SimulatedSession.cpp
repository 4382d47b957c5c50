/*
 * Derives every reading from a position counter alone. Each point spans a lifted phase of zeros, a
 * linear ramp up to its settled value, and a held phase with a repeating wobble. Positions past
 * the last point fall in the rest and read 0. nextSample reads the current position, then advances
 * it, wrapping after one whole session.
 */
#include "SimulatedSession.h"

namespace vexlor2 {

namespace {

// Small steady wobble of a hand-held contact.
constexpr std::array<int, 8> Wobble = {0, 1, -1, 2, 0, -2, 1, -1};

std::uint16_t sampleAt(int position) {
    if (position >= SimulatedSession::PointCount * SimulatedSession::SamplesPerPoint) {
        return 0;
    }
    const int point = position / SimulatedSession::SamplesPerPoint;
    const int phase = position % SimulatedSession::SamplesPerPoint - SimulatedSession::LiftedSamples;
    if (phase < 0) {
        return 0;
    }
    const int settled = SimulatedSession::SettledRaw[static_cast<std::size_t>(point)];
    if (phase < SimulatedSession::RampSamples) {
        // With 4 ramp samples the ramp gives 1/5 to 4/5 of the settled value. A settled 62 gives
        // 12, 24, 37 and 49, then the held values 62, 63, 61 and so on.
        return static_cast<std::uint16_t>(settled * (phase + 1) / (SimulatedSession::RampSamples + 1));
    }
    const auto held = static_cast<std::size_t>(phase - SimulatedSession::RampSamples);
    return static_cast<std::uint16_t>(settled + Wobble[held % Wobble.size()]);
}

} // namespace

std::uint16_t SimulatedSession::nextSample() {
    const std::uint16_t sample = sampleAt(position_);
    position_ = (position_ + 1) % SamplesPerSession;
    return sample;
}

} // namespace vexlor2
