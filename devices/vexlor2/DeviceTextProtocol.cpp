/*
 * Carries out the probe operations over whatever Transport it is given. Each operation builds a
 * command line and, through exchange, sends it and reads the reply. send purges the receive queue,
 * writes the wake-up line end, waits until any byte answers it, purges again and only then writes
 * the command. readReply then gathers bytes until a "*...#" payload appears, the capacity is
 * filled or the reply time-out passes. open_ is set by open only once the about command is
 * answered and cleared by close; all waits go through the Clock.
 */
#include "DeviceTextProtocol.h"

#include "CommandText.h"
#include "ReplyText.h"

#include <algorithm>
#include <array>
#include <span>

namespace vexlor2 {

DeviceTextProtocol::DeviceTextProtocol(Transport& transport, Clock& clock, ProtocolTiming timing)
    : transport_(transport), clock_(clock), timing_(timing) {}

DeviceResult DeviceTextProtocol::open() {
    if (open_) {
        // A second open talks to the probe no more and just reports success.
        return DeviceDone;
    }
    if (!transport_.open(ProbeDescription)) {
        return DeviceFailed;
    }
    open_ = true;
    transport_.setBaudRate(BaudRate);
    transport_.setTimeouts(timing_.driverTimeout, timing_.driverTimeout);
    // Only a probe that answers counts as connected; a silent one is released
    // again so that detection keeps looking.
    if (exchange(command::about(), AboutCapacity).status != ReplyStatus::Answered) {
        transport_.close();
        open_ = false;
        return DeviceFailed;
    }
    // Rising beep lengths mark the connection; their failure is ignored and open still succeeds.
    sendWithPauses({command::beep(800, 20), command::beep(800, 25), command::beep(800, 30)});
    return DeviceDone;
}

void DeviceTextProtocol::close() {
    if (!open_) {
        return;
    }
    // If one of these lines cannot be sent, the rest are skipped, but the transport is still
    // closed and open_ cleared.
    sendWithPauses({command::generatorOff(), command::color(0, 0, 0, 0), command::beep(800, 30),
                    command::beep(800, 25), command::beep(800, 20)});
    transport_.close();
    open_ = false;
}

DeviceResult DeviceTextProtocol::getData(std::uint8_t* record) {
    if (!open_) {
        return DeviceNotOpen;
    }
    if (record == nullptr) {
        return DeviceFailed;
    }
    const Reply reply = exchange(command::readValue());
    // Anything short of an answer means the probe is gone; the caller then
    // restarts detection instead of plotting a false "no contact".
    if (reply.status != ReplyStatus::Answered) {
        return DeviceFailed;
    }
    // A missing payload becomes "" and so a sample of 0. Example: "*1234#" gives raw 1234 =
    // 0x04D2, stored as 0x04 then 0xD2.
    const std::uint16_t raw = reply::decimalLow16(reply::payloadOf(reply.received).value_or(""));
    record[0] = DeviceSampleKind;
    record[1] = static_cast<std::uint8_t>(raw >> 8);
    record[2] = static_cast<std::uint8_t>(raw & 0xFF);
    record[3] = 0;
    return DeviceDone;
}

DeviceResult DeviceTextProtocol::setBeep(std::uint8_t count) {
    if (!open_) {
        // Unlike the other operations, a closed probe here still reports success.
        return DeviceDone;
    }
    // A count of 0 sends nothing; the first beep that cannot be sent ends the loop.
    for (unsigned i = 0; i < count; ++i) {
        if (!beep(400, 40)) {
            break;
        }
        clock_.pause(timing_.commandPause);
    }
    return DeviceDone;
}

DeviceResult DeviceTextProtocol::setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                          std::uint8_t pulse) {
    if (!open_) {
        return DeviceNotOpen;
    }
    const Reply reply = exchange(command::color(red, green, blue, pulse));
    // The reply status is not consulted: no payload compares unequal to "OK" and gives
    // DeviceUnexpected.
    return reply::payloadOf(reply.received) == reply::Ok ? DeviceDone : DeviceUnexpected;
}

DeviceResult DeviceTextProtocol::setFrequency(std::uint8_t level, float frequency) {
    if (!open_) {
        return DeviceNotOpen;
    }
    const Reply reply = exchange(command::generator(level, frequency));
    return reply::payloadOf(reply.received) == reply::Ok ? DeviceDone : DeviceUnexpected;
}

DeviceResult DeviceTextProtocol::setParameter(std::uint8_t index, std::int32_t value) {
    if (!open_) {
        return DeviceNotOpen;
    }
    const Reply reply = exchange(command::setParameter(index, value));
    const auto payload = reply::payloadOf(reply.received);
    if (payload == reply::Ok) {
        return DeviceDone;
    }
    // Only the exact payload "FAILED" is reported as a failure; any other text is unexpected.
    return payload == reply::Failed ? DeviceFailed : DeviceUnexpected;
}

DeviceResult DeviceTextProtocol::getParameter(std::uint8_t index, std::uint32_t* value) {
    if (!open_) {
        return DeviceNotOpen;
    }
    if (value == nullptr) {
        return DeviceFailed;
    }
    const Reply reply = exchange(command::getParameter(index));
    const auto payload = reply::payloadOf(reply.received);
    if (payload == reply::Failed) {
        return DeviceFailed;
    }
    // Without a number the caller's value stays as it was, and the result
    // says so instead of claiming a successful read.
    const auto number = reply::leadingHex4(payload.value_or(""));
    if (!number) {
        return DeviceUnexpected;
    }
    *value = *number;
    return DeviceDone;
}

bool DeviceTextProtocol::beep(unsigned tone, unsigned length) {
    // send yields nullopt once the line is written, so true means the beep went out.
    return open_ && !send(command::beep(tone, length));
}

Reply DeviceTextProtocol::exchange(std::string_view commandLine, std::size_t capacity) {
    // A line that was never sent has no reply to read, so received stays empty.
    if (const auto failure = send(commandLine)) {
        return {*failure, {}};
    }
    return readReply(capacity);
}

std::optional<ReplyStatus> DeviceTextProtocol::send(std::string_view commandLine) {
    // Bytes left over from an earlier reply (we stop reading at its "#")
    // must not pass for the probe's answer to the wake-up.
    transport_.purge(PurgeQueues::Receive);
    if (!transport_.write(command::WakeUp)) {
        return ReplyStatus::DriverError;
    }
    if (const auto failure = waitForWakeUpAnswer()) {
        return failure;
    }
    transport_.purge(PurgeQueues::Receive);
    // Drops the wake-up answer, so its bytes are not taken for the start of the command's reply.
    transport_.purge(PurgeQueues::ReceiveAndTransmit);
    if (!transport_.write(commandLine)) {
        return ReplyStatus::DriverError;
    }
    return std::nullopt;
}

std::optional<ReplyStatus> DeviceTextProtocol::waitForWakeUpAnswer() {
    // With the defaults this is 400 ms polled every 2 ms; on a VirtualClock each pause advances
    // time, so the loop still ends.
    const auto deadline = clock_.now() + timing_.wakeUpLimit;
    for (;;) {
        const auto waiting = transport_.receiveQueueLength();
        // nullopt from the queue query means the driver failed, not that the queue is empty.
        if (!waiting) {
            return ReplyStatus::DriverError;
        }
        if (*waiting > 0) {
            return std::nullopt;
        }
        if (clock_.now() >= deadline) {
            return ReplyStatus::ProbeSilent;
        }
        clock_.pause(timing_.pollInterval);
    }
}

Reply DeviceTextProtocol::readReply(std::size_t capacity) {
    Reply reply;
    std::array<char, ReplyCapacity> chunk{};
    // Clamping to the chunk size keeps the reads inside the buffer; the about reply is limited to
    // 50.
    capacity = std::min(capacity, chunk.size());
    const auto deadline = clock_.now() + timing_.replyTimeout;
    while (reply.received.size() < capacity) {
        // Reading only the room left keeps received within capacity.
        const auto count = transport_.read(std::span(chunk.data(), capacity - reply.received.size()));
        if (!count) {
            return {ReplyStatus::DriverError, std::move(reply.received)};
        }
        reply.received.append(chunk.data(), *count);
        // A complete payload ends the wait at once; unread bytes are left for the next send's
        // purge.
        if (reply::payloadOf(reply.received) || clock_.now() >= deadline) {
            break;
        }
        // The loop pauses only when nothing arrived, so a steady stream is read without delay.
        if (*count == 0) {
            clock_.pause(timing_.pollInterval);
        }
    }
    // Any byte counts as an answer even without a payload; a capacity of 0 reads nothing and gives
    // NoAnswer.
    reply.status = reply.received.empty() ? ReplyStatus::NoAnswer : ReplyStatus::Answered;
    return reply;
}

void DeviceTextProtocol::sendWithPauses(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
        // A returned status means the line was not sent, and later lines are dropped.
        if (send(line)) {
            return;
        }
        clock_.pause(timing_.commandPause);
    }
}

} // namespace vexlor2
