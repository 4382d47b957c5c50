// The older probe's end of the link, on a pseudo-terminal: the library opens
// portPath() as it would the probe's serial port. The probe stays quiet
// until it is identified, answers the identify packet, then sends a record
// every recordPeriod until the port is closed on the host's side.
#pragma once

#include "DevicePacketProtocol.h"
#include "ProbeIdentity.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dravel {

class ProbeSimulator {
public:
    // The bytes to send for the tick'th record since identification; an
    // empty result sends nothing that time.
    using RecordSource = std::function<std::vector<std::uint8_t>(std::uint64_t tick)>;
    // Called on the simulator's thread for every packet but the identify packet.
    using PacketHandler = std::function<void(const Packet&)>;

    struct Options {
        std::vector<std::uint8_t> identityAnswer{ProbeIdentityAnswer.begin(), ProbeIdentityAnswer.end()};
        RecordSource records; // none: silent after identification
        std::chrono::milliseconds recordPeriod{10};
        PacketHandler onPacket;
    };

    explicit ProbeSimulator(Options options);
    ~ProbeSimulator();
    ProbeSimulator(const ProbeSimulator&) = delete;
    ProbeSimulator& operator=(const ProbeSimulator&) = delete;

    // Creates the pseudo-terminal and starts answering.
    bool start();
    // Closes the probe's end as unplugging it would: the host's reads and
    // writes fail from then on.
    void unplug();
    const std::string& portPath() const { return portPath_; }

    // Every byte the host has sent, identify packets included.
    std::vector<std::uint8_t> received() const;
    bool waitForReceived(std::size_t count, std::chrono::milliseconds timeout) const;
    // How many times the host has closed the port after opening it.
    std::size_t hostCloses() const;
    bool waitForHostCloses(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void run();
    void takeBytes(const std::uint8_t* bytes, std::size_t count, Packet& frame, std::size_t& framed,
                   bool& identified);
    void sendBytes(const std::vector<std::uint8_t>& bytes);
    void noteHostOpen(bool open);

    Options options_;
    int master_ = -1;
    std::string portPath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::uint8_t> received_;
    bool hostOpen_ = false;
    std::size_t hostCloses_ = 0;
};

} // namespace dravel
