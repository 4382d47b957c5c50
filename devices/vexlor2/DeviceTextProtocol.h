// The probe's text protocol and the upper-case device operations built on it.
// Every command is one ASCII line; the probe's answer carries its payload
// between "*" and "#". The class owns no hardware: it drives whatever
// Transport it is given and waits only through its Clock.
#pragma once

#include "Clock.h"
#include "DeviceInterface.h"
#include "Transport.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vexlor2 {

struct ProtocolTiming {
    // Read and write time-outs handed to the driver when the probe is opened.
    std::chrono::milliseconds driverTimeout{100};
    // How long an answer may take before we give up on it. A reply that is
    // complete (its "#" has arrived) ends the wait at once.
    std::chrono::milliseconds replyTimeout{100};
    // How long the probe may take to answer the wake-up line end; with the
    // reply time-out this bounds every command at half a second.
    std::chrono::milliseconds wakeUpLimit{400};
    // Gap between two looks at the receive queue while nothing arrives.
    std::chrono::milliseconds pollInterval{2};
    // The probe needs this long after a beep, colour or generator command
    // before the next one is heard.
    std::chrono::milliseconds commandPause{200};
};

enum class ReplyStatus {
    Answered,    // bytes arrived after the command (a payload may still be missing)
    NoAnswer,    // the probe woke up but said nothing to the command
    ProbeSilent, // the probe did not answer the wake-up; the command was not sent
    DriverError, // the driver failed: the probe is unplugged or the link is broken
};

struct Reply {
    ReplyStatus status = ReplyStatus::NoAnswer;
    std::string received;
};

class DeviceTextProtocol {
public:
    static constexpr std::string_view ProbeDescription = "vexlor";
    static constexpr int BaudRate = 115200;
    static constexpr std::size_t ReplyCapacity = 128;
    static constexpr std::size_t AboutCapacity = 50;

    DeviceTextProtocol(Transport& transport, Clock& clock, ProtocolTiming timing = {});

    bool isOpen() const { return open_; }

    DeviceResult open();
    void close();
    // Fills record with kind 6 and the raw sample, high byte first.
    DeviceResult getData(std::uint8_t* record);
    DeviceResult setBeep(std::uint8_t count);
    DeviceResult setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t pulse);
    DeviceResult setFrequency(std::uint8_t level, float frequency);
    DeviceResult setParameter(std::uint8_t index, std::int32_t value);
    DeviceResult getParameter(std::uint8_t index, std::uint32_t* value);

    // One beep with a tone and a length field; no answer is read. False when
    // the probe is closed or could not be reached.
    bool beep(unsigned tone, unsigned length);

private:
    // Sends one command line and reads the answer into at most `capacity` bytes.
    Reply exchange(std::string_view commandLine, std::size_t capacity = ReplyCapacity);
    // Wakes the probe and sends the line; nullopt once it is sent, else why not.
    std::optional<ReplyStatus> send(std::string_view commandLine);
    std::optional<ReplyStatus> waitForWakeUpAnswer();
    Reply readReply(std::size_t capacity);
    // Sends each line with a pause after it, stopping at the first that fails.
    void sendWithPauses(std::initializer_list<std::string> lines);

    Transport& transport_;
    Clock& clock_;
    ProtocolTiming timing_;
    bool open_ = false;
};

} // namespace vexlor2
