/*
 * Tests PacketProbe against ProbeSimulator, a fake device that a test reaches through a port path.
 * Each test starts one or more simulators, builds a probe with fixed serial timeouts through
 * makeProbe, and opens it over a list of paths. Open writes the identify packet to each path in
 * turn until a device gives the identity answer. The tests then read back what each simulator
 * received and how often the host closed it. The command bytes are whatever follows the identify
 * packet. Table-driven tests run each case with fresh simulators and a fresh probe, under
 * SCOPED_TRACE.
 */
#include "DevicePacketProtocol.h"

#include "ProbeIdentity.h"
#include "ProbeSimulator.h"
#include "SerialPort.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using dravel::PacketProbe;
using dravel::ProbeSimulator;
using Bytes = std::vector<std::uint8_t>;
using Record = std::array<std::uint8_t, 4>;

namespace {

constexpr auto Patience = 2s; // bounds every wait on the simulator; never reached when all is well

// Copies of the library's arrays as vectors, so they compare directly with the simulator's
// received bytes and can be sliced.
const Bytes RightAnswer(dravel::ProbeIdentityAnswer.begin(), dravel::ProbeIdentityAnswer.end());
const Bytes IdentifyBytes(dravel::IdentifyPacket.begin(), dravel::IdentifyPacket.end());

// The whole-read bound is long enough for a simulator on a machine busy with
// other tests to answer in: only the silent cases wait it out.
std::unique_ptr<PacketProbe> makeProbe() {
    // A read ends on a 15 ms gap between bytes. By the per-byte-plus-constant names, a 4-byte read
    // is bounded near 1000 + 4 × 1 = 1004 ms.
    const dravel::SerialTimeouts timeouts{
        .readInterval = 15ms,
        .readTotalPerByte = 1ms,
        .readTotalConstant = 1000ms,
        .writeTotalPerByte = 1ms,
        .writeTotalConstant = 1000ms,
    };
    // The probe owns its port. It pauses 10 ms after identifying and 1 ms around commands.
    return std::make_unique<PacketProbe>(std::make_unique<dravel::SerialPort>(timeouts),
                                         dravel::ProbeTiming{.identifyPause = 10ms, .commandPause = 1ms});
}

// By default there is no record source, so the simulator sends nothing after the identity answer.
// onPacket is left empty.
ProbeSimulator::Options answering(Bytes answer, ProbeSimulator::RecordSource records = {},
                                  std::chrono::milliseconds period = 10ms) {
    return {.identityAnswer = std::move(answer),
            .records = std::move(records),
            .recordPeriod = period,
            .onPacket = {}};
}

ProbeSimulator::RecordSource repeating(Bytes chunk) {
    // The record index is ignored, so every record is the same chunk, whatever its place in the
    // stream.
    return [chunk](std::uint64_t) { return chunk; };
}

// The bytes the host sent after the identify packet.
Bytes commandsSent(const ProbeSimulator& sim) {
    const Bytes all = sim.received();
    // Empty when the host sent nothing past the identify packet, so a probe that only opened
    // compares equal to an empty Bytes.
    return all.size() > IdentifyBytes.size() ? Bytes(all.begin() + IdentifyBytes.size(), all.end()) : Bytes{};
}

struct IdentifyCase {
    const char* what;
    Bytes firstAnswer;
    Bytes secondAnswer;
    // Index into the list given to open.
    int expectedPort; // -1: none
};

TEST(PacketProbeOpen, KeepsTheFirstPortWhoseDeviceGivesTheIdentityAnswer) {
    const Bytes echo = IdentifyBytes;
    const Bytes shortAnswer(RightAnswer.begin(), RightAnswer.end() - 1);
    const IdentifyCase cases[] = {
        {"both right: the first wins, the second is not asked", RightAnswer, RightAnswer, 0},
        {"wrong answer, then right", {0x12, 0x34, 0x56, 0x78}, RightAnswer, 1},
        {"silent, then right", {}, RightAnswer, 1},
        {"answer cut short, then right", shortAnswer, RightAnswer, 1},
        {"an echo of the identify packet, then right", echo, RightAnswer, 1},
        {"both wrong", {0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeSimulator first(answering(c.firstAnswer));
        ProbeSimulator second(answering(c.secondAnswer));
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(second.start());
        auto probe = makeProbe();

        const bool opened = probe->open({first.portPath(), second.portPath()});

        EXPECT_EQ(opened, c.expectedPort >= 0);
        EXPECT_EQ(probe->isOpen(), opened);
        // In every case the first port is tried first and receives exactly the identify packet.
        EXPECT_TRUE(first.waitForReceived(IdentifyBytes.size(), Patience));
        EXPECT_EQ(first.received(), IdentifyBytes);
        if (c.expectedPort == 0) {
            EXPECT_EQ(probe->portPath(), first.portPath());
            // When the first port wins, the second is never written to, and the first stays open.
            EXPECT_TRUE(second.received().empty());
            EXPECT_EQ(first.hostCloses(), 0u);
        } else {
            // A port whose device is not the probe is let go before the next is tried.
            EXPECT_TRUE(first.waitForHostCloses(1, Patience));
            EXPECT_TRUE(second.waitForReceived(IdentifyBytes.size(), Patience));
            EXPECT_EQ(second.received(), IdentifyBytes);
        }
        if (c.expectedPort == 1) {
            EXPECT_EQ(probe->portPath(), second.portPath());
        }
        if (c.expectedPort < 0) {
            // When neither device answers, the second port is let go as well.
            EXPECT_TRUE(second.waitForHostCloses(1, Patience));
        }
    }
}

TEST(PacketProbeOpen, SkipsPortsThatDoNotOpen) {
    ProbeSimulator sim(answering(RightAnswer));
    ASSERT_TRUE(sim.start());
    auto probe = makeProbe();
    // The missing path and /dev/null are passed over, and the third path is kept. An empty list
    // makes open return false.
    EXPECT_TRUE(probe->open({"/nonexistent/ttyUSB0", "/dev/null", sim.portPath()}));
    EXPECT_EQ(probe->portPath(), sim.portPath());
    EXPECT_FALSE(makeProbe()->open({}));
}

TEST(PacketProbeOpen, OpenWhenOpenSendsNothing) {
    ProbeSimulator sim(answering(RightAnswer));
    ASSERT_TRUE(sim.start());
    auto probe = makeProbe();
    ASSERT_TRUE(probe->open({sim.portPath()}));
    // A second open on an open probe returns true and writes nothing.
    EXPECT_TRUE(probe->open({sim.portPath()}));

    // The next bytes on the wire are the beep, not a second identify packet.
    ASSERT_TRUE(probe->setBeep(10, 10, 1));
    // Eight bytes in all are awaited. commandsSent must then be only the beep packet, which shows
    // the second open added nothing.
    ASSERT_TRUE(sim.waitForReceived(8, Patience));
    EXPECT_EQ(commandsSent(sim), (Bytes{0x01, 0x0A, 0x0A, 0x01}));
}

struct CommandCase {
    const char* what;
    std::function<bool(PacketProbe&)> run;
    Bytes wire;
};

TEST(PacketProbeCommands, SendTheirPacketsByteForByte) {
    const CommandCase cases[] = {
        {"beep", [](PacketProbe& p) { return p.setBeep(10, 10, 2); }, {0x01, 0x0A, 0x0A, 0x02}},
        {"beep without count", [](PacketProbe& p) { return p.setBeep(10, 10, 0); }, {0x01, 0x0A, 0x0A, 0x00}},
        {"colour red", [](PacketProbe& p) { return p.setColour(255, 0, 0); }, {0x08, 0xFF, 0x00, 0x00}},
        {"colour off", [](PacketProbe& p) { return p.setColour(0, 0, 0); }, {0x08, 0x00, 0x00, 0x00}},
        // Bytes a terminal in its default mode would eat or translate.
        {"colour of control bytes",
         [](PacketProbe& p) { return p.setColour(0x03, 0x0D, 0x11); },
         {0x08, 0x03, 0x0D, 0x11}},
        {"beep of control bytes",
         [](PacketProbe& p) { return p.setBeep(0xFF, 0x0A, 0x13); },
         {0x01, 0xFF, 0x0A, 0x13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeSimulator sim(answering(RightAnswer));
        ASSERT_TRUE(sim.start());
        auto probe = makeProbe();
        ASSERT_TRUE(probe->open({sim.portPath()}));

        EXPECT_TRUE(c.run(*probe));
        // The wait covers the identify packet plus this packet's length. The exact comparison then
        // also rules out extra bytes.
        ASSERT_TRUE(sim.waitForReceived(IdentifyBytes.size() + c.wire.size(), Patience));
        EXPECT_EQ(commandsSent(sim), c.wire);
    }
}

TEST(PacketProbeCommands, FailWithoutAnOpenPort) {
    ProbeSimulator sim(answering(RightAnswer));
    ASSERT_TRUE(sim.start());
    auto probe = makeProbe();
    Record record{};
    EXPECT_FALSE(probe->getData(record));
    EXPECT_FALSE(probe->setBeep(10, 10, 1));
    EXPECT_FALSE(probe->setColour(1, 2, 3));

    ASSERT_TRUE(probe->open({sim.portPath()}));
    probe->close();
    // Waiting for the close to reach the simulator makes the checks below run on a port that is
    // really closed.
    EXPECT_TRUE(sim.waitForHostCloses(1, Patience));
    EXPECT_FALSE(probe->isOpen());
    EXPECT_FALSE(probe->getData(record));
    EXPECT_FALSE(probe->setBeep(10, 10, 1));
    EXPECT_FALSE(probe->setColour(1, 2, 3));
    // Only the identify packet arrived, so the refused commands wrote nothing.
    EXPECT_EQ(sim.received(), IdentifyBytes);
}

struct RecordCase {
    const char* what;
    ProbeSimulator::RecordSource stream;
    std::chrono::milliseconds period;
    Record expected;
};

// In every case getData returns true and the port stays open. A missing or cut-short record yields
// all zeros, never stale or partial bytes.
TEST(PacketProbeGetData, HandsOverWholeRecordsAndNeverAPartOfOne) {
    const RecordCase cases[] = {
        {"a sample", repeating({0x06, 0x01, 0x2C, 0x00}), 10ms, {0x06, 0x01, 0x2C, 0x00}},
        {"a record of another kind", repeating({0x02, 0x00, 0x00, 0x00}), 10ms, {0x02, 0x00, 0x00, 0x00}},
        {"control bytes pass unchanged", repeating({0x03, 0x0D, 0x11, 0xFF}), 10ms, {0x03, 0x0D, 0x11, 0xFF}},
        {"more control bytes", repeating({0x0A, 0x13, 0x04, 0x7F}), 10ms, {0x0A, 0x13, 0x04, 0x7F}},
        {"no record in time", {}, 10ms, {0, 0, 0, 0}},
        // Three bytes and a pause much longer than the gap that ends a read.
        {"a record cut short", repeating({0x06, 0x12, 0x34}), 50ms, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeSimulator sim(answering(RightAnswer, c.stream, c.period));
        ASSERT_TRUE(sim.start());
        auto probe = makeProbe();
        ASSERT_TRUE(probe->open({sim.portPath()}));

        // Left over from an earlier sample: none of it may survive.
        Record record{0x06, 0xAA, 0xBB, 0x00};
        EXPECT_TRUE(probe->getData(record));
        EXPECT_EQ(record, c.expected);
        EXPECT_TRUE(probe->isOpen());
    }
}

std::size_t openDescriptors() {
    // Counts the entries in /proc/self/fd, so this works only where that directory exists. The
    // iterator's own descriptor is counted on every call alike, so differences between counts
    // still hold.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                  std::filesystem::directory_iterator{}));
}

TEST(PacketProbeFailure, FarEndGoneFailsEveryCommandUntilClosedAndOpenedAgain) {
    ProbeSimulator unplugged(answering(RightAnswer, repeating({0x06, 0x00, 0x30, 0x00})));
    ProbeSimulator replugged(answering(RightAnswer, repeating({0x06, 0x00, 0x40, 0x00})));
    ASSERT_TRUE(unplugged.start());
    ASSERT_TRUE(replugged.start());
    auto probe = makeProbe();
    ASSERT_TRUE(probe->open({unplugged.portPath()}));
    Record record{};
    ASSERT_TRUE(probe->getData(record));

    unplugged.unplug();
    record = {0x06, 0xAA, 0xBB, 0x00};
    EXPECT_FALSE(probe->getData(record));
    // A failed read clears the record as well as returning false.
    EXPECT_EQ(record, (Record{0, 0, 0, 0}));
    EXPECT_FALSE(probe->isOpen());
    EXPECT_FALSE(probe->setBeep(10, 10, 1));
    EXPECT_FALSE(probe->setColour(1, 2, 3));
    // The probe stays failed, and even getData does not retry the port.
    EXPECT_FALSE(probe->getData(record));

    probe->close();
    // After close, open walks the list again. The gone device does not answer, so the replugged
    // one is taken and its records are read.
    ASSERT_TRUE(probe->open({unplugged.portPath(), replugged.portPath()}));
    EXPECT_EQ(probe->portPath(), replugged.portPath());
    EXPECT_TRUE(probe->getData(record));
    EXPECT_EQ(record, (Record{0x06, 0x00, 0x40, 0x00}));
}

TEST(PacketProbeFailure, AFailedWriteIsReportedByTheCommandThatMadeIt) {
    ProbeSimulator sim(answering(RightAnswer));
    ASSERT_TRUE(sim.start());
    auto probe = makeProbe();
    ASSERT_TRUE(probe->open({sim.portPath()}));
    sim.unplug();
    EXPECT_FALSE(probe->setColour(255, 0, 0));
    EXPECT_FALSE(probe->isOpen());
}

TEST(PacketProbeFailure, OpenAfterAFailureLetsGoOfTheBrokenPort) {
    ProbeSimulator replugged(answering(RightAnswer));
    ASSERT_TRUE(replugged.start());
    auto probe = makeProbe();
    // Taken after the replugged simulator started and the probe was built, so only what the probe
    // opens afterwards adds to the count.
    const std::size_t before = openDescriptors();
    {
        ProbeSimulator unplugged(answering(RightAnswer));
        ASSERT_TRUE(unplugged.start());
        ASSERT_TRUE(probe->open({unplugged.portPath()}));
        unplugged.unplug();
        Record record{};
        EXPECT_FALSE(probe->getData(record));
    }
    // No CLOSE in between, as when the main program's detection runs OPEN first.
    ASSERT_TRUE(probe->open({replugged.portPath()}));
    // Exactly one more descriptor: the new port's. A descriptor still held for the broken port
    // would make it two.
    EXPECT_EQ(openDescriptors(), before + 1);
}

} // namespace
