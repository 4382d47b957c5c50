// The conductance readings of a simulated person's 24-point test, one per
// sample request: the probe rests in the air, touches a point, the contact
// settles over a few samples, holds long enough for the point to be taken,
// and lifts again. After the last point the session rests and starts over.
#pragma once

#include <array>
#include <cstdint>

namespace vexlor2 {

class SimulatedSession {
public:
    static constexpr int PointCount = 24;
    // Samples per phase; at the program's 100 ms polling a lift lasts 2.5 s,
    // long enough for the measurement to move on to the next point.
    static constexpr int LiftedSamples = 25;
    static constexpr int RampSamples = 4;
    static constexpr int HeldSamples = 20;
    static constexpr int RestSamples = 50;
    static constexpr int SamplesPerPoint = LiftedSamples + RampSamples + HeldSamples;
    static constexpr int SamplesPerSession = PointCount * SamplesPerPoint + RestSamples;

    // The raw reading a firm contact settles at, point by point; left and
    // right points of a meridian lie close together as in a healthy person.
    static constexpr std::array<std::uint16_t, PointCount> SettledRaw = {
        62, 58, 75, 71, 48, 52, 90, 84, 66, 70, 40, 44, 55, 60, 81, 77, 35, 39, 68, 63, 100, 94, 57, 61,
    };

    std::uint16_t nextSample();

private:
    int position_ = 0;
};

} // namespace vexlor2
