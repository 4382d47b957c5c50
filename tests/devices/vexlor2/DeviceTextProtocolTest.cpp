/*
 * Drives DeviceTextProtocol against a ScriptedTransport and a RecordingClock, which log every
 * driver call and pause into one shared event list. Tests can therefore compare the exact sequence
 * of calls as well as the text sent on the wire. openProbe runs a successful greeting, then
 * forgetTraffic clears the events and the scripted state, so each test sees only its own traffic.
 * The tests cover command text, the opening greeting and closing farewell, reply parsing, result
 * codes, behaviour when closed, and time limits when the probe stays silent or the driver fails.
 */
#include "DeviceTextProtocol.h"
#include "ScriptedTransport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace std::chrono_literals;
using vexlor2::DeviceTextProtocol;
using vexlor2::testing::RecordingClock;
using vexlor2::testing::ScriptedTransport;
using Events = std::vector<std::string>;

namespace {

// The bound every call must keep when the probe does not answer.
constexpr auto SilentBound = 500ms;

// The driver calls that wrap one command line: wake the probe, drop its
// answer, clear both queues, send.
Events commandEvents(const std::string& line) {
    // The line is passed with its control characters spelled out, for example rval\\r\\n, because
    // the event log records them as backslash escapes.
    return {"purge rx", "write \\n\\r", "status", "purge rx", "purge rx+tx", "write " + line};
}

void append(Events& events, const Events& more) {
    events.insert(events.end(), more.begin(), more.end());
}

class ProtocolTest : public ::testing::Test {
protected:
    Events events;
    ScriptedTransport probe{events};
    RecordingClock clock{events};
    // Declared last, so the transport and clock it refers to are built before it.
    DeviceTextProtocol protocol{probe, clock};

    void openProbe() {
        // The reply to about. A probe that gives no reply here fails to open.
        probe.replies = {"*Vexlor 2#"};
        ASSERT_EQ(protocol.open(), DeviceDone);
        forgetTraffic();
    }
    // Clears the scripted replies along with the logs, so the next script starts from nothing.
    void forgetTraffic() {
        events.clear();
        probe.wire.clear();
        probe.commandLines.clear();
        probe.replies.clear();
    }
};

// startsOpen runs a greeting before the operation; lines are the command lines the operation must
// send, in order.
struct WireCase {
    const char* operation;
    bool startsOpen;
    std::function<void(DeviceTextProtocol&)> run;
    std::vector<std::string> lines;
};

TEST_F(ProtocolTest, SendsEachCommandByteForByte) {
    // OPEN sends about, then three rising beeps. CLOSE turns the generator and light off, then
    // plays the beeps falling. SETBEEP sends its tone once per count and nothing for zero.
    // setFrequency rounds to two decimals, so 1234.567 becomes 1234.57.
    const std::vector<WireCase> cases = {
        {"OPEN",
         false,
         [](auto& p) { p.open(); },
         {"about\n\r", "beep 80020\n\r", "beep 80025\n\r", "beep 80030\n\r"}},
        {"CLOSE",
         true,
         [](auto& p) { p.close(); },
         {"setv 000.000000\n\r", "rgb 000000000000\n\r", "beep 80030\n\r", "beep 80025\n\r",
          "beep 80020\n\r"}},
        {"GETDATA",
         true,
         [](auto& p) {
             std::array<std::uint8_t, 4> r{};
             p.getData(r.data());
         },
         {"rval\r\n"}},
        {"SETBEEP x2", true, [](auto& p) { p.setBeep(2); }, {"beep 40040\n\r", "beep 40040\n\r"}},
        {"SETBEEP x0", true, [](auto& p) { p.setBeep(0); }, {}},
        {"SETCOLOR", true, [](auto& p) { p.setColor(255, 0, 128, 10); }, {"rgb 255000128010\n\r"}},
        {"SETCOLOR off", true, [](auto& p) { p.setColor(0, 0, 0, 0); }, {"rgb 000000000000\n\r"}},
        {"SETFQ", true, [](auto& p) { p.setFrequency(50, 10.5f); }, {"setv 50 10.50\n\r"}},
        {"SETFQ off", true, [](auto& p) { p.setFrequency(0, 0.0f); }, {"setv 0 0.00\n\r"}},
        {"SETFQ float widened",
         true,
         [](auto& p) { p.setFrequency(255, 1234.567f); },
         {"setv 255 1234.57\n\r"}},
        {"SETPARAM", true, [](auto& p) { p.setParameter(3, 1); }, {"setparam 03 0001\n\r"}},
        {"SETPARAM five digits", true, [](auto& p) { p.setParameter(3, 65536); }, {"setparam 03 10000\n\r"}},
        {"SETPARAM negative", true, [](auto& p) { p.setParameter(255, -1); }, {"setparam FF FFFFFFFF\n\r"}},
        {"GETPARAM",
         true,
         [](auto& p) {
             std::uint32_t v = 0;
             p.getParameter(10, &v);
         },
         {"getparam 0A\n\r"}},
        {"beep fields", true, [](auto& p) { p.beep(800, 20); }, {"beep 80020\n\r"}},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new protocol for each case keeps one case's open state out of the next. A reply is
        // scripted whether or not the operation reads one.
        DeviceTextProtocol fresh{probe, clock};
        if (c.startsOpen) {
            probe.replies = {"*Vexlor 2#"};
            ASSERT_EQ(fresh.open(), DeviceDone);
        }
        forgetTraffic();
        probe.replies = {"*Vexlor 2#"};
        c.run(fresh);
        EXPECT_EQ(probe.commandLines, c.lines);
        std::string wire;
        for (const std::string& line : c.lines) {
            // Each command line follows its own wake-up, so the wire holds LF CR before every line
            // and nothing else.
            wire += "\n\r" + line;
        }
        EXPECT_EQ(probe.wire, wire);
    }
}

TEST_F(ProtocolTest, WakesPurgesThenSendsAndReadsOnce) {
    openProbe();
    probe.replies = {"*1234#"};
    std::array<std::uint8_t, 4> record{};
    protocol.getData(record.data());
    Events expected = commandEvents("rval\\r\\n");
    // The answer is read with a single request of 128 bytes.
    expected.push_back("read 128");
    EXPECT_EQ(events, expected);
}

TEST_F(ProtocolTest, OpenRunsTheWholeGreeting) {
    probe.replies = {"*Vexlor 2#"};
    EXPECT_EQ(protocol.open(), DeviceDone);
    // Opening sets the baud rate and timeouts before the first command. about is read with a
    // 50-byte request, and each of the three beeps is followed by a 200 ms pause.
    Events expected = {"open vexlor", "baud 115200", "timeouts 100 100"};
    append(expected, commandEvents("about\\n\\r"));
    expected.push_back("read 50");
    for (const char* tone : {"20", "25", "30"}) {
        append(expected, commandEvents(std::string("beep 800") + tone + "\\n\\r"));
        expected.push_back("pause 200");
    }
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(protocol.isOpen());
}

TEST_F(ProtocolTest, CloseRunsTheWholeFarewell) {
    openProbe();
    protocol.close();
    Events expected;
    // Every farewell line gets the same wake-up and purge sequence plus a 200 ms pause, and the
    // port is closed last.
    for (const char* line : {"setv 000.000000\\n\\r", "rgb 000000000000\\n\\r", "beep 80030\\n\\r",
                             "beep 80025\\n\\r", "beep 80020\\n\\r"}) {
        append(expected, commandEvents(line));
        expected.push_back("pause 200");
    }
    expected.push_back("close");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(protocol.isOpen());
}

TEST_F(ProtocolTest, SecondOpenAnswersAtOnce) {
    openProbe();
    // Opening an already open probe causes no traffic at all.
    EXPECT_EQ(protocol.open(), DeviceDone);
    EXPECT_TRUE(events.empty());
}

TEST_F(ProtocolTest, OpenFailsWhenTheDriverCannotOpen) {
    // When the driver refuses to open, nothing follows the open attempt.
    probe.opens = false;
    EXPECT_EQ(protocol.open(), DeviceFailed);
    EXPECT_EQ(events, Events{"open vexlor"});
    EXPECT_FALSE(protocol.isOpen());
}

TEST_F(ProtocolTest, OpenReleasesAProbeThatIgnoresAbout) {
    // No reply scripted: the probe wakes up but says nothing to "about".
    EXPECT_EQ(protocol.open(), DeviceFailed);
    EXPECT_FALSE(protocol.isOpen());
    EXPECT_EQ(events.back(), "close");
    // about was sent once and the port was closed again, so the later open starts over with the
    // driver open.
    EXPECT_EQ(probe.commandLines, std::vector<std::string>{"about\n\r"});

    forgetTraffic();
    probe.replies = {"*Vexlor 2#"};
    EXPECT_EQ(protocol.open(), DeviceDone);
    EXPECT_EQ(events.front(), "open vexlor");
}

TEST_F(ProtocolTest, GetDataTurnsTheAnswerIntoASampleRecord) {
    struct Case {
        const char* answer;
        std::array<std::uint8_t, 4> record;
    };
    // The digits after the first * form the value, stored big-endian in bytes 1 and 2 after a
    // leading 6: 1234 is 4*256+210. Larger values keep their low 16 bits, so 70000 gives 4464 =
    // 17*256+112. Text before the *, blanks and a plus sign are skipped, and parsing stops at the
    // next non-digit. A missing *, # or digits gives 0, yet every case still returns DeviceDone.
    const std::vector<Case> cases = {
        {"*1234#", {6, 4, 210, 0}},
        {"*70000#", {6, 17, 112, 0}},
        {"*12*3#", {6, 0, 12, 0}},
        {"echo rval\r\n*  +65#\r\n", {6, 0, 65, 0}},
        {"*#", {6, 0, 0, 0}},
        {"*123", {6, 0, 0, 0}},
        {"no payload\r\n", {6, 0, 0, 0}},
    };
    openProbe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        probe.replies = {c.answer};
        std::array<std::uint8_t, 4> record{0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(protocol.getData(record.data()), DeviceDone);
        EXPECT_EQ(record, c.record);
    }
}

TEST_F(ProtocolTest, CommandResultsFollowTheAnswer) {
    struct Case {
        const char* label;
        std::optional<std::string> answer;
        std::function<DeviceResult(DeviceTextProtocol&, std::uint32_t&)> run;
        DeviceResult result;
        std::uint32_t value;
    };
    // Sentinel showing the output was left untouched.
    constexpr std::uint32_t Untouched = 0xDEADBEEF;
    auto color = [](DeviceTextProtocol& p, std::uint32_t&) { return p.setColor(1, 2, 3, 4); };
    auto frequency = [](DeviceTextProtocol& p, std::uint32_t&) { return p.setFrequency(5, 6.0f); };
    auto setParam = [](DeviceTextProtocol& p, std::uint32_t&) { return p.setParameter(3, 1); };
    auto getParam = [](DeviceTextProtocol& p, std::uint32_t& v) { return p.getParameter(3, &v); };
    // Only an exact *OK# succeeds; letter case and padding matter. *FAILED# gives DeviceFailed for
    // the parameter commands but DeviceUnexpected for SETCOLOR, and no answer gives
    // DeviceUnexpected in every case here. GETPARAM reads at most four hex digits in either case
    // and stops at the first non-hex character, so *12345# gives 0x1234 and *a5z# gives 0xA5. The
    // value is written only on DeviceDone.
    const std::vector<Case> cases = {
        {"SETCOLOR OK", "*OK#", color, DeviceDone, Untouched},
        {"SETCOLOR lower-case ok", "*ok#", color, DeviceUnexpected, Untouched},
        {"SETCOLOR FAILED", "*FAILED#", color, DeviceUnexpected, Untouched},
        {"SETCOLOR no answer", std::nullopt, color, DeviceUnexpected, Untouched},
        {"SETFQ OK", "*OK#", frequency, DeviceDone, Untouched},
        {"SETFQ OK with padding", "*OK #", frequency, DeviceUnexpected, Untouched},
        {"SETPARAM OK", "*OK#", setParam, DeviceDone, Untouched},
        {"SETPARAM FAILED", "*FAILED#", setParam, DeviceFailed, Untouched},
        {"SETPARAM other", "*BUSY#", setParam, DeviceUnexpected, Untouched},
        {"SETPARAM no answer", std::nullopt, setParam, DeviceUnexpected, Untouched},
        {"GETPARAM hex", "*00A5#", getParam, DeviceDone, 165},
        {"GETPARAM lower-case hex", "*a5z#", getParam, DeviceDone, 0xA5},
        {"GETPARAM four digits at most", "*12345#", getParam, DeviceDone, 0x1234},
        {"GETPARAM FAILED", "*FAILED#", getParam, DeviceFailed, Untouched},
        {"GETPARAM no digits", "*xyz#", getParam, DeviceUnexpected, Untouched},
        {"GETPARAM no answer", std::nullopt, getParam, DeviceUnexpected, Untouched},
    };
    openProbe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        probe.replies.clear();
        // nullopt leaves no reply scripted, so the probe stays silent after the command.
        if (c.answer) {
            probe.replies.push_back(*c.answer);
        }
        std::uint32_t value = Untouched;
        EXPECT_EQ(c.run(protocol, value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

struct CallCase {
    const char* operation;
    std::function<DeviceResult(DeviceTextProtocol&)> run;
    // Expected results for each call, one when closed and one when the probe is silent.
    DeviceResult closed; // result on a closed probe
    DeviceResult silent; // result when the probe does not answer
};

std::vector<CallCase> everyCall() {
    // Static storage lets the capture-free lambdas below use these buffers.
    static std::array<std::uint8_t, 4> record{};
    static std::uint32_t value = 0;
    // SETBEEP reports DeviceDone even when closed or silent. CLOSE's lambda always reports
    // DeviceDone.
    return {
        {"GETDATA", [](auto& p) { return p.getData(record.data()); }, DeviceNotOpen, DeviceFailed},
        {"SETBEEP", [](auto& p) { return p.setBeep(255); }, DeviceDone, DeviceDone},
        {"SETCOLOR", [](auto& p) { return p.setColor(1, 2, 3, 4); }, DeviceNotOpen, DeviceUnexpected},
        {"SETFQ", [](auto& p) { return p.setFrequency(10, 2.5f); }, DeviceNotOpen, DeviceUnexpected},
        {"SETPARAM", [](auto& p) { return p.setParameter(1, 2); }, DeviceNotOpen, DeviceUnexpected},
        {"GETPARAM", [](auto& p) { return p.getParameter(1, &value); }, DeviceNotOpen, DeviceUnexpected},
        {"CLOSE",
         [](auto& p) {
             p.close();
             return DeviceDone;
         },
         DeviceDone, DeviceDone},
    };
}

TEST_F(ProtocolTest, ClosedProbeSendsNothing) {
    for (const CallCase& c : everyCall()) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.run(protocol), c.closed);
        EXPECT_TRUE(events.empty());
    }
    // A closed GETDATA leaves the caller's record as it was.
    std::array<std::uint8_t, 4> record{0xEE, 0xEE, 0xEE, 0xEE};
    protocol.getData(record.data());
    EXPECT_EQ(record, (std::array<std::uint8_t, 4>{0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST_F(ProtocolTest, AfterCloseEveryCallSeesAClosedProbe) {
    openProbe();
    protocol.close();
    forgetTraffic();
    for (const CallCase& c : everyCall()) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.run(protocol), c.closed);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(ProtocolTest, SilentProbeReturnsWithinTheBound) {
    for (const CallCase& c : everyCall()) {
        SCOPED_TRACE(c.operation);
        DeviceTextProtocol fresh{probe, clock};
        // The probe answers the wake-up only while opening, then goes silent.
        probe.answersWakeUp = true;
        probe.replies = {"*Vexlor 2#"};
        ASSERT_EQ(fresh.open(), DeviceDone);
        forgetTraffic();
        probe.answersWakeUp = false;
        const auto before = clock.elapsed();
        EXPECT_EQ(c.run(fresh), c.silent);
        // Silence may cost at most SilentBound on the clock, and without a wake-up answer no
        // command line is sent.
        EXPECT_LE(clock.elapsed() - before, SilentBound);
        EXPECT_TRUE(probe.commandLines.empty());
    }
}

TEST_F(ProtocolTest, OpenOnASilentProbeReturnsWithinTheBoundAndReleasesIt) {
    probe.answersWakeUp = false;
    EXPECT_EQ(protocol.open(), DeviceFailed);
    EXPECT_LE(clock.elapsed(), SilentBound);
    EXPECT_FALSE(protocol.isOpen());
    // A failed greeting still releases the port.
    EXPECT_EQ(events.back(), "close");
}

TEST_F(ProtocolTest, UnansweredCommandEndsAtTheReplyTimeout) {
    openProbe();
    const auto before = clock.elapsed();
    std::array<std::uint8_t, 4> record{};
    EXPECT_EQ(protocol.getData(record.data()), DeviceFailed);
    // The command goes out but nothing answers. The call waits at least the 100 ms reply timeout
    // but stays within the bound.
    EXPECT_GE(clock.elapsed() - before, 100ms);
    EXPECT_LE(clock.elapsed() - before, SilentBound);
}

TEST_F(ProtocolTest, DriverErrorsFailTheReadAtOnce) {
    struct Case {
        const char* label;
        void (*breakLink)(ScriptedTransport&);
    };
    const std::vector<Case> cases = {
        {"write fails", [](ScriptedTransport& t) { t.writeFails = true; }},
        {"read fails", [](ScriptedTransport& t) { t.readFails = true; }},
        {"status fails", [](ScriptedTransport& t) { t.statusFails = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own transport, so the failure flags set below do not touch the
        // fixture's transport.
        ScriptedTransport link{events};
        DeviceTextProtocol fresh{link, clock};
        link.replies = {"*Vexlor 2#"};
        ASSERT_EQ(fresh.open(), DeviceDone);
        c.breakLink(link);
        link.replies = {"*1234#"};
        const auto before = clock.elapsed();
        std::array<std::uint8_t, 4> record{};
        EXPECT_EQ(fresh.getData(record.data()), DeviceFailed);
        // A driver error ends the call without any wait on the clock.
        EXPECT_EQ(clock.elapsed(), before);
    }
}

TEST_F(ProtocolTest, CloseOfAnUnpluggedProbeStopsAtTheFirstFailureAndStillReleasesIt) {
    openProbe();
    probe.writeFails = true;
    protocol.close();
    // The first failed write ends the farewell, yet the port is still closed.
    EXPECT_EQ(events, (Events{"purge rx", "write \\n\\r", "close"}));
    EXPECT_FALSE(protocol.isOpen());
}

TEST_F(ProtocolTest, ReadEndsWhenTheClosingHashArrives) {
    openProbe();
    // Replies arrive three bytes per read.
    probe.readChunk = 3;
    probe.replies = {"*1234#\r\n>"};
    std::array<std::uint8_t, 4> record{};
    EXPECT_EQ(protocol.getData(record.data()), DeviceDone);
    EXPECT_EQ(record, (std::array<std::uint8_t, 4>{6, 4, 210, 0}));
    // With 3-byte chunks, the first read yields *12 and the second asks for 125 = 128 - 3 and
    // yields 34#. The # ends the reading after those two reads.
    EXPECT_EQ(std::count(events.begin(), events.end(), "read 128") +
                  std::count(events.begin(), events.end(), "read 125"),
              2);
    EXPECT_EQ(clock.elapsed().count(), 600); // only the greeting's three pauses

    // What followed the "#" is dropped before the next command's wake-up.
    forgetTraffic();
    probe.replies = {"*7#"};
    EXPECT_EQ(protocol.getData(record.data()), DeviceDone);
    EXPECT_EQ(record[2], 7);
    EXPECT_EQ(events.front(), "purge rx");
}

TEST_F(ProtocolTest, ReplyWithoutHashWaitsOutTheTimeoutOnly) {
    openProbe();
    // With no closing #, reading runs until the timeout, and the value parses as 0.
    probe.replies = {"*12"};
    const auto before = clock.elapsed();
    std::array<std::uint8_t, 4> record{};
    EXPECT_EQ(protocol.getData(record.data()), DeviceDone);
    EXPECT_EQ(record, (std::array<std::uint8_t, 4>{6, 0, 0, 0}));
    EXPECT_GE(clock.elapsed() - before, 100ms);
    EXPECT_LE(clock.elapsed() - before, SilentBound);
}

TEST_F(ProtocolTest, NullOutputsAreRefusedWithoutTraffic) {
    openProbe();
    // Null output pointers fail before any traffic, even on an open probe.
    EXPECT_EQ(protocol.getData(nullptr), DeviceFailed);
    EXPECT_EQ(protocol.getParameter(3, nullptr), DeviceFailed);
    EXPECT_TRUE(events.empty());
}

} // namespace
