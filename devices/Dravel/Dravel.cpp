// The exported device interface of the older probe. It has no frequency
// generator and no parameters, so SETFQ, SETPARAM, GETPARAM and
// SHOWSETUPDIALOG are deliberately absent: the main program treats a missing
// entry as a function the probe does not have.
#include "DeviceInterface.h"
#include "DevicePacketProtocol.h"
#include "PortEnumeration.h"
#include "SerialPort.h"

#include <cstring>
#include <type_traits>

#define DRAVEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr char ModelName[] = "Trellisonde Mini USB v3.0";
static_assert(sizeof(ModelName) == 26 && sizeof(ModelName) <= DeviceInfoNameSize);
constexpr std::uint8_t Version[3] = {1, 1, 0};

// Destroyed when the library is unloaded, which releases the port: a process
// that drops the library must not keep the probe locked away from others.
dravel::PacketProbe Probe{std::make_unique<dravel::SerialPort>()};

std::uint8_t result(bool done) {
    return done ? DeviceDone : DeviceFailed;
}

} // namespace

DRAVEL_EXPORT std::uint8_t OPEN() {
    return result(Probe.open(dravel::probeCandidates(dravel::listPorts())));
}

DRAVEL_EXPORT void CLOSE() {
    Probe.close();
}

DRAVEL_EXPORT std::uint8_t GETDATA(std::uint8_t* record) {
    if (!record)
        return DeviceFailed;
    return result(Probe.getData(std::span<std::uint8_t, DeviceRecordSize>(record, DeviceRecordSize)));
}

DRAVEL_EXPORT std::uint8_t SETBEEP(std::uint8_t a, std::uint8_t b, std::uint8_t count) {
    return result(Probe.setBeep(a, b, count));
}

// The probe's lamp has no pulse setting; the pulse is not sent.
DRAVEL_EXPORT std::uint8_t SETCOLOR(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t /*pulse*/) {
    return result(Probe.setColour(r, g, b));
}

DRAVEL_EXPORT void GETDLLINFO(char* name, std::uint8_t* version) {
    if (name)
        std::memcpy(name, ModelName, sizeof(ModelName));
    if (version)
        std::memcpy(version, Version, sizeof(Version));
}

static_assert(std::is_same_v<decltype(&OPEN), DeviceOpenFn>);
static_assert(std::is_same_v<decltype(&CLOSE), DeviceCloseFn>);
static_assert(std::is_same_v<decltype(&GETDATA), DeviceGetDataFn>);
static_assert(std::is_same_v<decltype(&SETBEEP), DeviceSetBeepFn>);
static_assert(std::is_same_v<decltype(&SETCOLOR), DeviceSetColorFn>);
static_assert(std::is_same_v<decltype(&GETDLLINFO), DeviceGetDllInfoFn>);
