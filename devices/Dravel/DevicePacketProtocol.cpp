#include "DevicePacketProtocol.h"

#include "ProbeIdentity.h"

#include <algorithm>
#include <thread>

namespace dravel {

PacketProbe::PacketProbe(std::unique_ptr<Transport> port, ProbeTiming timing)
    : port_(std::move(port)), timing_(timing) {}

PacketProbe::~PacketProbe() {
    close();
}

bool PacketProbe::open(const std::vector<std::string>& candidates) {
    if (usable_)
        return true;
    // After a failure the port is still held; let it go so that the search
    // can find the probe again, on the same path when it comes back there.
    close();
    for (const auto& path : candidates) {
        if (!port_->open(path))
            continue;
        usable_ = true;
        portPath_ = path;
        if (identify())
            return true;
        close();
    }
    return false;
}

void PacketProbe::close() {
    port_->close();
    usable_ = false;
    portPath_.clear();
}

bool PacketProbe::identify() {
    port_->purgeInput();
    if (!send(IdentifyPacket))
        return false;
    std::this_thread::sleep_for(timing_.identifyPause);
    Packet answer{};
    const IoResult result = port_->read(answer);
    if (!result.ok)
        usable_ = false;
    return result.ok && result.count == answer.size() && answer == ProbeIdentityAnswer;
}

bool PacketProbe::send(const Packet& packet) {
    const IoResult result = port_->write(packet);
    if (!result.ok)
        usable_ = false;
    return result.ok && result.count == packet.size();
}

bool PacketProbe::command(const Packet& packet) {
    if (!usable_)
        return false;
    port_->purgeInput();
    if (!send(packet))
        return false;
    std::this_thread::sleep_for(timing_.commandPause);
    return true;
}

bool PacketProbe::getData(std::span<std::uint8_t, 4> record) {
    if (!usable_)
        return false;
    port_->purgeInput();
    std::array<std::uint8_t, 4> received{};
    const IoResult result = port_->read(received);
    // A record cut short must not reach the caller: its kind byte could be
    // left over from an earlier record and pass for a sample.
    if (!result.ok || result.count < received.size())
        received.fill(0);
    std::copy(received.begin(), received.end(), record.begin());
    if (!result.ok)
        usable_ = false;
    return result.ok;
}

bool PacketProbe::setBeep(std::uint8_t a, std::uint8_t b, std::uint8_t count) {
    return command(beepPacket(a, b, count));
}

bool PacketProbe::setColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return command(colourPacket(r, g, b));
}

} // namespace dravel
