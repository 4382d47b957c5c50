/*
 * Checks the command lines MixedCaseDevice sends through DeviceTextProtocol to a
 * ScriptedTransport, and the values it returns, for the generator, beep, frequency, ADC channel,
 * open, close and unsupported entries. The fixture wires the transport and a RecordingClock to one
 * shared event list, so a test can show that nothing at all reached the probe or the clock. Most
 * tests first call openProbe, which opens the device against a scripted greeting and then clears
 * the recorded lines and replies, so each case compares only the lines its own call produced.
 */
#include "MixedCaseDevice.h"
#include "ScriptedTransport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using vexlor2::DeviceTextProtocol;
using vexlor2::MixedCaseDevice;
using vexlor2::testing::RecordingClock;
using vexlor2::testing::ScriptedTransport;

namespace {

class MixedCaseTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so events must stay above probe and clock, which
    // keep a reference to it, and notices above device, whose callback fills it.
    std::vector<std::string> events;
    ScriptedTransport probe{events};
    RecordingClock clock{events};
    DeviceTextProtocol protocol{probe, clock};
    std::vector<std::string> notices;
    MixedCaseDevice device{protocol, [this](const std::string& text) { notices.push_back(text); }};

    // Leaves the device open with empty commandLines and replies; a failing ASSERT_EQ returns only
    // from this helper, so the calling test carries on.
    void openProbe() {
        probe.replies = {"*Vexlor 2#"};
        ASSERT_EQ(device.openDevice(), 1);
        probe.commandLines.clear();
        probe.replies.clear();
    }
};

TEST_F(MixedCaseTest, SendsTheCommandsOfTheUpperCaseFamily) {
    struct Case {
        const char* label;
        std::function<void(MixedCaseDevice&)> run;
        std::vector<std::string> lines;
    };
    const std::array<std::uint8_t, 4> word{0x00, 0x00, 0x00, 0x00};
    // The three start cases show the level pinned to 1..80 (120 sends 80, while 0 and -5 send 1),
    // and stopping sends 0 whatever the level; beepDevice takes its repeat count from the byte
    // 0x02 in 0x00020A0A, hence two identical lines.
    const std::vector<Case> cases = {
        {"generator on, level above the limit",
         [](auto& d) { d.startStopGenerator(1, 120); },
         {"beep 10020\n\r", "setv 80 0.00\n\r"}},
        {"generator on, level below the limit",
         [](auto& d) { d.startStopGenerator(1, 0); },
         {"beep 10020\n\r", "setv 1 0.00\n\r"}},
        {"generator on, negative level",
         [](auto& d) { d.startStopGenerator(1, -5); },
         {"beep 10020\n\r", "setv 1 0.00\n\r"}},
        {"generator off", [](auto& d) { d.startStopGenerator(0, 50); }, {"setv 0 0.00\n\r"}},
        {"beep count from byte 2",
         [](auto& d) { d.beepDevice(0x00020A0A); },
         {"beep 40040\n\r", "beep 40040\n\r"}},
        {"frequency is kept, not sent", [word](auto& d) { d.writeGeneratorFrequency(word.data()); }, {}},
        {"read device",
         [](auto& d) {
             // readDevice fills out without sending any line to the probe.
             std::array<std::uint8_t, 4> out{};
             d.readDevice(out.data());
         },
         {}},
        {"close",
         [](auto& d) { d.closeDevice(); },
         {"setv 000.000000\n\r", "rgb 000000000000\n\r", "beep 80030\n\r", "beep 80025\n\r",
          "beep 80020\n\r"}},
    };
    // The device itself is not rebuilt between cases, so its state, such as the stored frequency,
    // carries from one case to the next; openProbe resets only the transport's record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        openProbe();
        c.run(device);
        EXPECT_EQ(probe.commandLines, c.lines);
    }
}

// writeGeneratorFrequency only stores the value, and the next generator start sends it as the
// second setv field.
TEST_F(MixedCaseTest, GeneratorUsesTheStoredFrequency) {
    openProbe();
    const std::array<std::uint8_t, 4> word{0x00, 0x00, 0x85, 0x55}; // 34133 + 1 steps
    EXPECT_EQ(device.writeGeneratorFrequency(word.data()), 1);
    probe.replies = {"*OK#", "*OK#"}; // the beep's answer is dropped, the generator's read
    EXPECT_EQ(device.startStopGenerator(1, 40), 1);
    // 34134 x 122880 / 4294967295 is about 0.9766, which is written to hundredths as 0.98.
    EXPECT_EQ(probe.commandLines.back(), "setv 40 0.98\n\r");
    probe.replies = {"*NO#"};
    // Stopping sends only the setv line, so its single reply decides the result, and *NO# makes it
    // report 0.
    EXPECT_EQ(device.startStopGenerator(0, 40), 0);
}

TEST_F(MixedCaseTest, TuningWordGivesFrequency) {
    // The word + 1, wrapped and read as a signed 32-bit number n, gives
    // n x 122880 / 4294967295; the generator line carries it to hundredths.
    struct Case {
        std::array<std::uint8_t, 4> word;
        double expected;
        const char* line;
    };
    // 0x7FFFFFFE + 1 is the largest positive value, giving 61440.00, while 0x7FFFFFFF + 1 wraps to
    // -2147483648 and gives -61440.00; 0xFFFFFFFF + 1 wraps to 0, and 0xFFFFFFFE + 1 is -1,
    // written as -0.00.
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 122880.0 / 4294967295.0, "setv 40 0.00\n\r"},
        {{0x00, 0x00, 0x00, 0xFF}, 256 * 122880.0 / 4294967295.0, "setv 40 0.01\n\r"},
        {{0x01, 0x00, 0x00, 0x00}, 16777217 * 122880.0 / 4294967295.0, "setv 40 480.00\n\r"},
        {{0x7F, 0xFF, 0xFF, 0xFE}, 2147483647.0 * 122880.0 / 4294967295.0, "setv 40 61440.00\n\r"},
        {{0x7F, 0xFF, 0xFF, 0xFF}, -2147483648.0 * 122880.0 / 4294967295.0, "setv 40 -61440.00\n\r"},
        {{0xFF, 0xFF, 0xFF, 0xFE}, -122880.0 / 4294967295.0, "setv 40 -0.00\n\r"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0.0, "setv 40 0.00\n\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // frequencyFromTuningWord returns a float, so each expected double is narrowed before the
        // comparison.
        EXPECT_FLOAT_EQ(vexlor2::frequencyFromTuningWord(c.word.data()), static_cast<float>(c.expected));
        openProbe();
        EXPECT_EQ(device.writeGeneratorFrequency(c.word.data()), 1);
        probe.replies = {"*OK#", "*OK#"};
        EXPECT_EQ(device.startStopGenerator(1, 40), 1);
        EXPECT_EQ(probe.commandLines.back(), c.line);
    }
}

TEST_F(MixedCaseTest, AdcChannelIsWrittenOnlyWhenItDiffers) {
    struct Case {
        const char* label;
        std::optional<std::string> current; // answer to getparam
        std::uint8_t channel;
        std::vector<std::string> lines;
    };
    // setAdcChannel writes parameter 03 only when the low byte of the value read back differs; a
    // refused, unparseable or missing answer counts as different, so the channel is written
    // anyway, and the result is 1 in every case.
    const std::vector<Case> cases = {
        {"same channel", "*0002#", 2, {"getparam 03\n\r"}},
        {"other channel", "*0001#", 2, {"getparam 03\n\r", "setparam 03 0002\n\r"}},
        {"only the low byte counts", "*0102#", 2, {"getparam 03\n\r"}},
        {"read refused", "*FAILED#", 0, {"getparam 03\n\r", "setparam 03 0000\n\r"}},
        {"no number", "*??#", 0, {"getparam 03\n\r", "setparam 03 0000\n\r"}},
        {"no answer", std::nullopt, 4, {"getparam 03\n\r", "setparam 03 0004\n\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        openProbe();
        // With no answer scripted, replies stays empty and getparam meets silence.
        if (c.current) {
            probe.replies = {*c.current};
        }
        EXPECT_EQ(device.setAdcChannel(c.channel), 1);
        EXPECT_EQ(probe.commandLines, c.lines);
    }
}

TEST_F(MixedCaseTest, ReadAdcReportsTheChannelOrZero) {
    struct Case {
        const char* label;
        bool open;
        std::optional<std::string> answer;
        std::array<std::uint8_t, 4> out;
    };
    const std::vector<Case> cases = {
        {"channel", true, "*0105#", {5, 0, 0, 0}},
        {"refused", true, "*FAILED#", {0, 0, 0, 0}},
        {"no number", true, "*x#", {0, 0, 0, 0}},
        {"closed probe", false, std::nullopt, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Closing first puts every case in a known state; the closed-probe case never reopens, so
        // readAdc has no probe to ask.
        device.closeDevice();
        if (c.open) {
            openProbe();
        }
        if (c.answer) {
            probe.replies = {*c.answer};
        }
        // The 0xEE fill shows that readAdc overwrites all four bytes, even when it fails.
        std::array<std::uint8_t, 4> out{0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(device.readAdc(out.data()), 1);
        EXPECT_EQ(out, c.out);
    }
}

// Without openDevice the generator calls report 0, while beep, channel and close report 1, and the
// empty event list shows that none of them reached the transport or the clock.
TEST_F(MixedCaseTest, ClosedProbeResults) {
    EXPECT_EQ(device.startStopGenerator(1, 10), 0);
    EXPECT_EQ(device.startStopGenerator(0, 10), 0);
    EXPECT_EQ(device.beepDevice(0x00050000), 1);
    EXPECT_EQ(device.setAdcChannel(1), 1);
    EXPECT_EQ(device.closeDevice(), 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(MixedCaseTest, OpenDeviceReportsOneOrZero) {
    // With open failing in the transport, openDevice reports 0; a later open with the greeting
    // scripted succeeds on the same device.
    probe.opens = false;
    EXPECT_EQ(device.openDevice(), 0);
    probe.opens = true;
    probe.replies = {"*Vexlor 2#"};
    EXPECT_EQ(device.openDevice(), 1);
}

TEST_F(MixedCaseTest, UnsupportedEntriesOnlyReportTheirName) {
    EXPECT_EQ(device.notSupported("SwitchOffDevice"), 1);
    EXPECT_EQ(device.notSupported("StartStopADC", 0x1234), 1);
    EXPECT_EQ(device.notSupported("GetTestCount", -1), 1);
    EXPECT_EQ(device.notSupported(std::string(200, 'x')), 1);
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0], "SwitchOffDevice");
    // The number follows the name after a space as its low byte in decimal: 0x1234 gives 52 and -1
    // gives 255. Longer names are cut to 127 characters.
    EXPECT_EQ(notices[1], "StartStopADC 52");
    EXPECT_EQ(notices[2], "GetTestCount 255");
    EXPECT_EQ(notices[3].size(), 127u);
    EXPECT_TRUE(events.empty());
}

TEST_F(MixedCaseTest, NullBuffersAreRefused) {
    // Null buffers make these calls return 0, and the refused frequency write leaves the stored
    // frequency at 0.0.
    EXPECT_EQ(device.writeGeneratorFrequency(nullptr), 0);
    EXPECT_EQ(device.readAdc(nullptr), 0);
    EXPECT_EQ(device.readDevice(nullptr), 0);
    EXPECT_EQ(device.generatorFrequency(), 0.0f);
}

} // namespace
