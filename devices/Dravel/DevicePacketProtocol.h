// The older probe's protocol: fixed 4-byte packets in both directions. The
// host identifies the probe once per port, then sends beep and colour
// packets without waiting for an answer; the probe streams 4-byte records of
// its own accord, and a read takes the next whole record after a purge.
#pragma once

#include "Transport.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dravel {

using Packet = std::array<std::uint8_t, 4>;

inline constexpr Packet IdentifyPacket{0xFF, 0xFF, 0xFF, 0x01};
inline constexpr std::uint8_t BeepCommand = 0x01;
inline constexpr std::uint8_t ColourCommand = 0x08;

constexpr Packet beepPacket(std::uint8_t a, std::uint8_t b, std::uint8_t count) {
    return {BeepCommand, a, b, count};
}
constexpr Packet colourPacket(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {ColourCommand, r, g, b};
}

struct ProbeTiming {
    // Time the probe gets to answer the identify packet before the answer is read.
    std::chrono::milliseconds identifyPause{100};
    // Time the probe gets to act on a beep or colour packet before the next command.
    std::chrono::milliseconds commandPause{100};
};

class PacketProbe {
public:
    explicit PacketProbe(std::unique_ptr<Transport> port, ProbeTiming timing = {});
    ~PacketProbe();
    PacketProbe(const PacketProbe&) = delete;
    PacketProbe& operator=(const PacketProbe&) = delete;

    // Tries the candidates in order and keeps the first port whose device
    // gives the probe's identity answer. True at once when already open.
    bool open(const std::vector<std::string>& candidates);
    void close();
    // Open and not failed since: false after the link broke, until close()
    // and a new open().
    bool isOpen() const { return usable_; }
    const std::string& portPath() const { return portPath_; }

    // The probe's next record, unchanged; all zeros when a whole record did
    // not arrive in time. False when not open or when the link failed.
    bool getData(std::span<std::uint8_t, 4> record);
    // False when not open or when the packet could not be sent.
    bool setBeep(std::uint8_t a, std::uint8_t b, std::uint8_t count);
    bool setColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

private:
    bool identify();
    bool send(const Packet& packet);
    bool command(const Packet& packet);

    std::unique_ptr<Transport> port_;
    ProbeTiming timing_;
    bool usable_ = false;
    std::string portPath_;
};

} // namespace dravel
