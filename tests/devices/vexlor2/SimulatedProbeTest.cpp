/*
 * Exercises SimulatedProbe directly and through DeviceTextProtocol on a VirtualClock. The tests
 * cover the answer line it gives to each command, its refusal of another description and of writes
 * before opening, and the state it keeps from commands (beep count, last color and last generator
 * line). They also cover how an unplugged probe fails, a whole measuring session decoded the way
 * the measuring loop does, and the log of command lines it writes to a file.
 */
#include "SimulatedProbe.h"
#include "DeviceTextProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using vexlor2::DeviceTextProtocol;
using vexlor2::SimulatedProbe;
using vexlor2::SimulatedSession;
using vexlor2::VirtualClock;

namespace {

class SimulatedProbeTest : public ::testing::Test {
protected:
    SimulatedProbe probe;
    VirtualClock clock;
    DeviceTextProtocol protocol{probe, clock};

    // The whole text the probe sends back for the bytes written.
    std::string answerTo(std::string_view bytes) {
        // Both queues are purged before each write, so no leftover answer runs into the next one.
        probe.purge(vexlor2::PurgeQueues::ReceiveAndTransmit);
        probe.write(bytes);
        std::array<char, 256> buffer{};
        const auto count = probe.read(buffer);
        // A failed read counts as an empty answer, and one read of up to 256 bytes is taken as the
        // whole answer.
        return std::string(buffer.data(), count.value_or(0));
    }
};

TEST_F(SimulatedProbeTest, AnswersEachLine) {
    ASSERT_TRUE(probe.open("vexlor"));
    struct Case {
        std::string_view line;
        std::string_view answer;
    };
    // Every answer ends in two CRLF pairs, and a bare wake-up gets only those; malformed or
    // unknown lines get *ERROR#, while well-formed parameter lines with a value or parameter out
    // of range get *FAILED#. The getparam case reads back the value set in the case before it, so
    // the order of cases matters.
    const Case cases[] = {
        {"\n\r", "\r\n\r\n"},
        {"about\n\r", "*Vexlor 2 simulated probe#\r\n\r\n"},
        {"rval\r\n", "*0#\r\n\r\n"},
        {"beep 40040\n\r", "*OK#\r\n\r\n"},
        {"beep 4004\n\r", "*ERROR#\r\n\r\n"},
        {"rgb 255000128010\n\r", "*OK#\r\n\r\n"},
        {"rgb 256000000000\n\r", "*ERROR#\r\n\r\n"},
        {"setv 50 10.50\n\r", "*OK#\r\n\r\n"},
        {"setv\n\r", "*ERROR#\r\n\r\n"},
        {"setparam 03 0001\n\r", "*OK#\r\n\r\n"},
        {"getparam 03\n\r", "*0001#\r\n\r\n"},
        {"setparam 03 10000\n\r", "*FAILED#\r\n\r\n"},
        {"setparam 20 0001\n\r", "*FAILED#\r\n\r\n"},
        {"getparam 20\n\r", "*FAILED#\r\n\r\n"},
        {"getparam zz\n\r", "*ERROR#\r\n\r\n"},
        {"dance\n\r", "*ERROR#\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerTo(c.line), c.answer) << c.line;
    }
}

TEST_F(SimulatedProbeTest, OpensOnlyUnderItsDescription) {
    EXPECT_FALSE(probe.open("other probe"));
    EXPECT_FALSE(probe.write("about\n\r"));
    EXPECT_TRUE(probe.open("vexlor"));
}

TEST_F(SimulatedProbeTest, ServesEveryUpperCaseCommand) {
    ASSERT_EQ(protocol.open(), DeviceDone);
    // Opening alone beeps three times, setBeep(2) adds two, and close adds three more, giving 3, 5
    // and 8.
    EXPECT_EQ(probe.beepCount(), 3);
    EXPECT_EQ(protocol.setColor(255, 0, 128, 10), DeviceDone);
    EXPECT_EQ(probe.lastColor(), "255000128010");
    EXPECT_EQ(protocol.setFrequency(50, 10.5f), DeviceDone);
    EXPECT_EQ(probe.lastGenerator(), "50 10.50");
    EXPECT_EQ(protocol.setParameter(3, 0x00A5), DeviceDone);
    std::uint32_t value = 0;
    EXPECT_EQ(protocol.getParameter(3, &value), DeviceDone);
    EXPECT_EQ(value, 0xA5u);
    // An out-of-range value and a refused parameter both come back from the protocol as
    // DeviceFailed.
    EXPECT_EQ(protocol.setParameter(3, 65536), DeviceFailed);
    EXPECT_EQ(protocol.getParameter(0x40, &value), DeviceFailed);
    EXPECT_EQ(protocol.setBeep(2), DeviceDone);
    EXPECT_EQ(probe.beepCount(), 5);
    protocol.close();
    // Closing zeroes the color and the generator line as well as beeping.
    EXPECT_EQ(probe.lastColor(), "000000000000");
    EXPECT_EQ(probe.lastGenerator(), "000.000000");
    EXPECT_EQ(probe.beepCount(), 8);
}

TEST_F(SimulatedProbeTest, UnpluggedProbeFailsTheReadAndIsReleased) {
    ASSERT_EQ(protocol.open(), DeviceDone);
    // After unplugging, reading a sample fails, close still releases the protocol, and a new open
    // fails.
    probe.unplug();
    std::array<std::uint8_t, 4> record{};
    EXPECT_EQ(protocol.getData(record.data()), DeviceFailed);
    protocol.close();
    EXPECT_FALSE(protocol.isOpen());
    EXPECT_EQ(protocol.open(), DeviceFailed);
}

// The measuring loop's reading of a raw sample, 0 to 200; 0 means no contact.
int conductance(std::uint16_t raw) {
    // The result is truncated toward zero and then clamped, so any negative value becomes 0 (no
    // contact) and anything above 200 becomes 200.
    const double r = raw;
    const double v =
        (2.0384019 * r - 1.0301419 + 0.030242527 * r * r) / (0.032656913 * r + 1.0 + 0.00012756338 * r * r);
    return std::clamp(static_cast<int>(std::trunc(v)), 0, 200);
}

TEST_F(SimulatedProbeTest, PlaysAFullTwentyFourPointTest) {
    ASSERT_EQ(protocol.open(), DeviceDone);
    // A point is taken from one uninterrupted contact of sixteen readings;
    // its value is the fifteenth. The probe must be lifted before the next.
    std::vector<int> taken;
    // contact counts the readings of the current touch, lifted counts those since the last touch,
    // and lastValue holds the latest reading up to the fifteenth.
    int contact = 0;
    int lastValue = 0;
    int lifted = 0;
    std::vector<int> liftGaps;
    for (int sample = 0; sample < SimulatedSession::SamplesPerSession; ++sample) {
        std::array<std::uint8_t, 4> record{};
        ASSERT_EQ(protocol.getData(record.data()), DeviceDone);
        ASSERT_EQ(record[0], DeviceSampleKind);
        const int value = conductance(static_cast<std::uint16_t>(record[1] * 256 + record[2]));
        if (value > 0) {
            // A gap is noted only when a new touch starts after a point has been taken, so the
            // time before the first point is never checked.
            if (contact == 0 && !taken.empty()) {
                liftGaps.push_back(lifted);
            }
            lifted = 0;
            ++contact;
            // Readings past the sixteenth in the same touch add nothing, so however long a touch
            // lasts it yields one point.
            if (contact <= 15) {
                lastValue = value;
            } else if (contact == 16) {
                taken.push_back(lastValue);
            }
        } else {
            ++lifted;
            contact = 0;
        }
    }
    // The session must yield exactly 24 points, each from 20 to 150, and not all of them equal.
    ASSERT_EQ(taken.size(), 24u);
    for (const int value : taken) {
        EXPECT_GE(value, 20);
        EXPECT_LE(value, 150);
    }
    EXPECT_NE(*std::min_element(taken.begin(), taken.end()), *std::max_element(taken.begin(), taken.end()));
    for (const int gap : liftGaps) {
        EXPECT_GE(gap, 20); // two seconds and more at the program's polling
    }
    protocol.close();
}

} // namespace

TEST(SimulatedProbeLog, EveryCommandLineIsAppendedToTheLog) {
    const std::string path = ::testing::TempDir() + "vexlor2-simulator.log";
    std::remove(path.c_str());
    // Built with a path, the probe appends its log there; the file is removed first so that only
    // this run's lines are read back.
    SimulatedProbe probe(path);
    ASSERT_TRUE(probe.open("vexlor"));
    // A single write carrying several lines shows that the probe splits them at each \n\r, and the
    // unknown dance line is logged as well.
    probe.write("\n\rrgb 255000128010\n\r\n\rsetv 50 10.50\n\rdance\n\r");
    std::ifstream log(path);
    std::stringstream text;
    text << log.rdbuf();
    // Wake-up line ends are not commands and are left out.
    EXPECT_EQ(text.str(), "rgb 255000128010\nsetv 50 10.50\ndance\n");
    std::remove(path.c_str());
}
