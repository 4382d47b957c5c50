// A probe that lives in memory and speaks the same text protocol as the real
// one, so the program can be tried without hardware. It answers every line
// end, runs each command line as it completes and queues the answer, which
// the protocol then reads like bytes from USB.
#pragma once

#include "SimulatedSession.h"
#include "Transport.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace vexlor2 {

class SimulatedProbe final : public Transport {
public:
    static constexpr std::string_view Description = "vexlor";
    static constexpr std::size_t ParameterCount = 16;

    // With a log path, every command line the probe runs is appended to that
    // file, one line each, so a tester can follow what the program sent.
    explicit SimulatedProbe(std::string logPath = {}) : logPath_(std::move(logPath)) {}

    bool open(std::string_view description) override;
    void close() override;
    bool setBaudRate(int baudRate) override;
    bool setTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write) override;
    bool write(std::string_view bytes) override;
    std::optional<std::size_t> read(std::span<char> buffer) override;
    bool purge(PurgeQueues queues) override;
    std::optional<std::size_t> receiveQueueLength() override;

    // Pulls the cable: every later driver call fails, as with a real probe.
    void unplug() { plugged_ = false; }

    // What the probe's lamp and generator were last set to, as sent.
    const std::string& lastColor() const { return lastColor_; }
    const std::string& lastGenerator() const { return lastGenerator_; }
    int beepCount() const { return beepCount_; }

private:
    void runLine(std::string_view line);
    std::string answer(std::string_view command, std::string_view arguments);
    std::string setParameter(std::string_view arguments);
    std::string getParameter(std::string_view arguments);

    std::string logPath_;
    bool plugged_ = true;
    bool open_ = false;
    std::string line_;
    std::string output_;
    std::string lastColor_;
    std::string lastGenerator_;
    int beepCount_ = 0;
    std::array<std::uint16_t, ParameterCount> parameters_{};
    SimulatedSession session_;
};

} // namespace vexlor2
