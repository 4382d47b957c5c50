// A probe played from a script for the protocol tests. It records every
// driver call and pause in one event list, in order, and every byte written,
// so tests can compare the traffic with the exact bytes the probe expects.
#pragma once

#include "Clock.h"
#include "Transport.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace vexlor2::testing {

// Line ends spelled out, so event lists read like the bytes they stand for.
inline std::string visible(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else {
            text += c;
        }
    }
    return text;
}

class ScriptedTransport final : public Transport {
public:
    explicit ScriptedTransport(std::vector<std::string>& events) : events_(events) {}

    // The script.
    bool opens = true;
    bool answersWakeUp = true;
    std::string wakeUpAnswer = "\r\n";
    // The answer to each command line in turn; a command without one gets silence.
    std::deque<std::string> replies;
    // Most bytes one read hands over, to have an answer arrive in pieces.
    std::size_t readChunk = 1024;
    bool writeFails = false;
    bool readFails = false;
    bool statusFails = false;

    // The record.
    std::string wire;
    std::vector<std::string> commandLines;

    bool open(std::string_view description) override {
        events_.push_back("open " + std::string(description));
        return opens;
    }
    void close() override { events_.push_back("close"); }
    bool setBaudRate(int baudRate) override {
        events_.push_back("baud " + std::to_string(baudRate));
        return true;
    }
    bool setTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write) override {
        events_.push_back("timeouts " + std::to_string(read.count()) + " " + std::to_string(write.count()));
        return true;
    }
    bool write(std::string_view bytes) override {
        events_.push_back("write " + visible(bytes));
        if (writeFails) {
            return false;
        }
        wire.append(bytes);
        if (bytes == "\n\r") {
            if (answersWakeUp) {
                received_ += wakeUpAnswer;
            }
        } else {
            commandLines.emplace_back(bytes);
            if (!replies.empty()) {
                received_ += replies.front();
                replies.pop_front();
            }
        }
        return true;
    }
    std::optional<std::size_t> read(std::span<char> buffer) override {
        events_.push_back("read " + std::to_string(buffer.size()));
        if (readFails) {
            return std::nullopt;
        }
        const std::size_t count = std::min({buffer.size(), readChunk, received_.size()});
        std::copy_n(received_.begin(), count, buffer.begin());
        received_.erase(0, count);
        return count;
    }
    bool purge(PurgeQueues queues) override {
        events_.push_back(queues == PurgeQueues::Receive ? "purge rx" : "purge rx+tx");
        received_.clear();
        return true;
    }
    std::optional<std::size_t> receiveQueueLength() override {
        events_.push_back("status");
        if (statusFails) {
            return std::nullopt;
        }
        return received_.size();
    }

private:
    std::vector<std::string>& events_;
    std::string received_;
};

// A virtual clock that notes its pauses in the same event list; the short
// polling pauses are left out so the lists stay readable.
class RecordingClock final : public Clock {
public:
    explicit RecordingClock(std::vector<std::string>& events) : events_(events) {}

    TimePoint now() override { return current_; }
    void pause(std::chrono::milliseconds duration) override {
        current_ += duration;
        if (duration >= std::chrono::milliseconds(100)) {
            events_.push_back("pause " + std::to_string(duration.count()));
        }
    }
    std::chrono::milliseconds elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(current_ - TimePoint{});
    }

private:
    std::vector<std::string>& events_;
    TimePoint current_{};
};

} // namespace vexlor2::testing
