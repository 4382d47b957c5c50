/*
 * Simulates the probe end of the link in memory. Written bytes build up a line, and each carriage
 * return or line feed runs that line as a command. The command's framed answer is appended to an
 * output buffer, which read drains from the front. A bare line end answers only CR LF. Other lines
 * are split at the first blank into command and arguments, optionally logged, and answered by
 * answer, which hands parameter commands to their helpers and sample requests to the session.
 * Every driver call first checks that the probe is open and still plugged, so after unplug each
 * one fails. Lamp, generator, beep count, parameters and session position survive close; only the
 * pending line and output are dropped.
 */
#include "SimulatedProbe.h"

#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace vexlor2 {

namespace {

constexpr std::string_view Ok = "OK";
constexpr std::string_view Failed = "FAILED";
constexpr std::string_view Error = "ERROR";

// Frames an answer as the probe sends it, so "OK" goes out as "*OK#" followed by CR LF.
std::string framed(std::string_view payload) {
    return std::string("*").append(payload).append("#\r\n");
}

// Gives true for empty text too, so callers that need a length check it themselves.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts only text that is wholly one unsigned number in the given base. Empty text, trailing
// characters, a sign or a value too big for unsigned give nullopt. For example, "1A" in base 16
// gives 26, but "1A " gives nullopt.
std::optional<unsigned> parseNumber(std::string_view text, int base) {
    unsigned value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Expects four three-digit decimal fields with no separators, each at most 255. "255000128001"
// passes, while "256000000000" fails on its first field.
bool validColor(std::string_view fields) {
    if (fields.size() != 12 || !allDigits(fields)) {
        return false;
    }
    for (std::size_t i = 0; i < fields.size(); i += 3) {
        if (parseNumber(fields.substr(i, 3), 10).value_or(256) > 255) {
            return false;
        }
    }
    return true;
}

} // namespace

bool SimulatedProbe::open(std::string_view description) {
    // Needs the cable still in and the exact description. A failed open also clears any earlier
    // open state.
    open_ = plugged_ && description == Description;
    return open_;
}

void SimulatedProbe::close() {
    open_ = false;
    line_.clear();
    output_.clear();
}

// The rate is ignored; only the open and plugged state decides the result.
bool SimulatedProbe::setBaudRate(int) {
    return open_ && plugged_;
}

bool SimulatedProbe::setTimeouts(std::chrono::milliseconds, std::chrono::milliseconds) {
    return open_ && plugged_;
}

// A line without a line end waits in line_ for a later write. "rval\r\n" runs "rval" and then an
// empty line, so the output gets the framed sample followed by a bare CR LF.
bool SimulatedProbe::write(std::string_view bytes) {
    if (!open_ || !plugged_) {
        return false;
    }
    for (const char c : bytes) {
        if (c == '\n' || c == '\r') {
            runLine(line_);
            line_.clear();
        } else {
            line_ += c;
        }
    }
    return true;
}

std::optional<std::size_t> SimulatedProbe::read(std::span<char> buffer) {
    if (!open_ || !plugged_) {
        return std::nullopt;
    }
    // Hands out at most buffer.size() bytes, oldest first, and keeps the rest for the next read.
    // An empty queue gives 0 at once.
    const std::size_t count = std::min(buffer.size(), output_.size());
    std::copy_n(output_.begin(), count, buffer.begin());
    output_.erase(0, count);
    return count;
}

// Both kinds drop queued answers; only ReceiveAndTransmit also drops a half-written command line.
bool SimulatedProbe::purge(PurgeQueues queues) {
    if (!open_ || !plugged_) {
        return false;
    }
    output_.clear();
    if (queues == PurgeQueues::ReceiveAndTransmit) {
        line_.clear();
    }
    return true;
}

std::optional<std::size_t> SimulatedProbe::receiveQueueLength() {
    if (!open_ || !plugged_) {
        return std::nullopt;
    }
    return output_.size();
}

void SimulatedProbe::runLine(std::string_view line) {
    if (line.empty()) {
        // A bare line end is how the host checks that the probe listens.
        output_ += "\r\n";
        return;
    }
    // The file is opened in append mode for each line and closed at once. Bare line ends return
    // before this point and are never logged.
    if (!logPath_.empty()) {
        std::ofstream(logPath_, std::ios::app) << line << '\n';
    }
    // Splits at the first blank only: "setparam 3 FF" gives command "setparam" and arguments "3
    // FF". With no blank, the arguments are empty.
    const auto blank = line.find(' ');
    const std::string_view command = line.substr(0, blank);
    const std::string_view arguments =
        blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    output_ += framed(answer(command, arguments));
}

// Unknown commands and malformed arguments answer ERROR. FAILED comes only from the parameter
// commands, for well-formed but out-of-range numbers.
std::string SimulatedProbe::answer(std::string_view command, std::string_view arguments) {
    if (command == "about") {
        return "Vexlor 2 simulated probe";
    }
    if (command == "rval") {
        std::string sample;
        // Each rval advances the session by one sample, so the readings depend on how often the
        // host polls.
        appendDecimal(sample, session_.nextSample());
        return sample;
    }
    if (command == "beep") {
        // Takes exactly five decimal digits, such as "00300". Only the count of accepted beeps is
        // kept.
        if (arguments.size() != 5 || !allDigits(arguments)) {
            return std::string(Error);
        }
        ++beepCount_;
        return std::string(Ok);
    }
    if (command == "rgb") {
        if (!validColor(arguments)) {
            return std::string(Error);
        }
        lastColor_ = arguments;
        return std::string(Ok);
    }
    if (command == "setv") {
        if (arguments.empty()) {
            return std::string(Error);
        }
        // Any non-empty argument text is accepted and kept as sent.
        lastGenerator_ = arguments;
        return std::string(Ok);
    }
    if (command == "setparam") {
        return setParameter(arguments);
    }
    if (command == "getparam") {
        return getParameter(arguments);
    }
    return std::string(Error);
}

// Index and value are both hex: "setparam A 1F4" sets parameter 10 to 500. "setparam 10 1" gives
// FAILED, since index 16 is not below ParameterCount.
std::string SimulatedProbe::setParameter(std::string_view arguments) {
    const auto blank = arguments.find(' ');
    if (blank == std::string_view::npos) {
        return std::string(Error);
    }
    const auto index = parseNumber(arguments.substr(0, blank), 16);
    const auto value = parseNumber(arguments.substr(blank + 1), 16);
    if (!index || !value) {
        return std::string(Error);
    }
    // The probe's parameters are 16-bit registers; a wider value is refused.
    if (*index >= ParameterCount || *value > 0xFFFF) {
        return std::string(Failed);
    }
    parameters_[*index] = static_cast<std::uint16_t>(*value);
    return std::string(Ok);
}

// Answers the parameter as four hex digits, so a parameter holding 500 reads back as the digits of
// 0x01F4.
std::string SimulatedProbe::getParameter(std::string_view arguments) {
    const auto index = parseNumber(arguments, 16);
    if (!index) {
        return std::string(Error);
    }
    if (*index >= ParameterCount) {
        return std::string(Failed);
    }
    std::string value;
    appendHex(value, parameters_[*index], 4);
    return value;
}

} // namespace vexlor2
