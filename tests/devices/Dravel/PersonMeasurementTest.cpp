/*
 * Checks that the simulated person's records alternate between contact runs and lifted runs. Each
 * contact must last long enough for the main program to take a point, and this is checked for
 * three tick periods.
 */
#include "PersonMeasurement.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The main program polls every 100 ms and needs 16 readings in one
// uninterrupted contact to take a point.
constexpr auto PollInterval = 100ms;
constexpr int ReadingsPerPoint = 16;

struct Contact {
    bool contact;
    std::uint64_t length;
};

TEST(PersonMeasurement, TouchesEachOfTheTwentyFourPointsLongEnoughToTakeIt) {
    // 7 ms is included as a period that does not divide the cycle evenly.
    for (const auto period : {10ms, 20ms, 7ms}) {
        SCOPED_TRACE(period.count());
        const dravel::PersonMeasurement stream(period);
        // The number of ticks in one contact-plus-lift cycle; the loop walks 24 such cycles.
        const auto cycle =
            (dravel::PersonMeasurement::ContactTime + dravel::PersonMeasurement::LiftedTime) / period;

        std::vector<Contact> runs;
        for (std::uint64_t tick = 0; tick < static_cast<std::uint64_t>(cycle) * 24; ++tick) {
            const auto record = stream.record(tick);
            ASSERT_EQ(record.size(), 4u);
            ASSERT_EQ(record[0], 6);
            ASSERT_EQ(record[3], 0);
            // Bytes 1 and 2 form a big-endian value; for example, {6, 1, 44, 0} gives 300.
            const int raw = record[1] * 256 + record[2];
            // Between no contact and the top of the main program's scale (993).
            ASSERT_LT(raw, 993);
            const bool contact = raw > 0;
            if (runs.empty() || runs.back().contact != contact)
                runs.push_back({contact, 0});
            ++runs.back().length;
        }

        // 24 contact runs and 24 lifted runs, so no contact splits or merges across cycles.
        ASSERT_EQ(runs.size(), 48u);
        for (const auto& run : runs) {
            if (run.contact) {
                // At 100 ms per poll, each contact must last at least 18 polls (1800 ms), two more
                // readings than a point needs.
                EXPECT_GE(run.length * period, PollInterval * (ReadingsPerPoint + 2));
            }
        }
        // The same tick gives the same record, so the stream depends only on the tick.
        EXPECT_EQ(stream.record(12345), stream.record(12345));
    }
}

} // namespace
