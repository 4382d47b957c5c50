// The exported entry points of the probe library: both families are thin
// wrappers over one DeviceTextProtocol that lives as long as the library.
#include "DeviceInterface.h"
#include "DeviceTextProtocol.h"
#include "MixedCaseDevice.h"
#include "ProbeLink.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

// Gives each entry point C linkage and default visibility, so it is exported under its plain name.
#define VEXLOR2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace vexlor2;

// Its 23 characters plus the terminating zero are the 24 bytes GETDLLINFO copies.
constexpr char ModelText[] = "Vexlor 2 USB Diagnostic";
// Copied as three bytes, in this order, into the caller's version buffer.
constexpr std::uint8_t Version[3] = {1, 3, 1};

// The library has no window of its own; the notice of an unsupported entry
// point goes to the error stream.
void printNotice(const std::string& text) {
    std::fprintf(stderr, "Message: %s\n", text.c_str());
}

// Members are built in declaration order: the link exists before the protocol that refers to its
// transport and clock, and the protocol exists before the wrapper that uses it. Destruction runs
// in reverse, after the destructor has closed the protocol.
struct Module {
    ProbeLink link = makeProbeLinkFromEnvironment();
    DeviceTextProtocol protocol{*link.transport, *link.clock};
    // The wrapper is given printNotice as its notice sink.
    MixedCaseDevice mixedCase{protocol, printNotice};

    // Unloading the library or ending the process switches the probe's
    // generator and lamp off and releases it.
    ~Module() { protocol.close(); }
};

// A function-local static, built on the first entry-point call. Its initialisation is thread-safe,
// and it is destroyed at unload or exit, which runs the closing destructor.
Module& module() {
    static Module instance;
    return instance;
}

} // namespace

// Every entry point of both families goes through the same protocol object, so state set through
// one family is seen by the other.
VEXLOR2_EXPORT std::uint8_t OPEN() {
    return module().protocol.open();
}

VEXLOR2_EXPORT void CLOSE() {
    module().protocol.close();
}

VEXLOR2_EXPORT std::uint8_t GETDATA(std::uint8_t* record) {
    return module().protocol.getData(record);
}

// The first two arguments are ignored; only the count reaches the protocol.
VEXLOR2_EXPORT std::uint8_t SETBEEP(std::uint8_t, std::uint8_t, std::uint8_t count) {
    return module().protocol.setBeep(count);
}

VEXLOR2_EXPORT std::uint8_t SETCOLOR(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t pulse) {
    return module().protocol.setColor(r, g, b, pulse);
}

VEXLOR2_EXPORT std::uint8_t SETFQ(std::uint8_t level, float frequency) {
    return module().protocol.setFrequency(level, frequency);
}

VEXLOR2_EXPORT std::uint8_t SETPARAM(std::uint8_t index, std::int32_t value) {
    return module().protocol.setParameter(index, value);
}

VEXLOR2_EXPORT std::uint8_t GETPARAM(std::uint8_t index, std::uint32_t* value) {
    return module().protocol.getParameter(index, value);
}

// Callers pass a name buffer of at least 24 bytes (the model text and its
// terminating zero); it never touches the probe.
VEXLOR2_EXPORT void GETDLLINFO(char* name, std::uint8_t* version) {
    // Each buffer is optional; a null pointer skips that part.
    if (name != nullptr) {
        std::memcpy(name, ModelText, sizeof ModelText);
    }
    if (version != nullptr) {
        std::memcpy(version, Version, sizeof Version);
    }
}

// Has an empty body: the call returns and changes nothing.
VEXLOR2_EXPORT void SHOWSETUPDIALOG() {}

// Each check stops the build if an exported signature differs from the function-pointer type
// declared for it, so loaders that call through those types match these definitions.
static_assert(std::is_same_v<decltype(&OPEN), DeviceOpenFn>);
static_assert(std::is_same_v<decltype(&CLOSE), DeviceCloseFn>);
static_assert(std::is_same_v<decltype(&GETDATA), DeviceGetDataFn>);
static_assert(std::is_same_v<decltype(&SETBEEP), DeviceSetBeepFn>);
static_assert(std::is_same_v<decltype(&SETCOLOR), DeviceSetColorFn>);
static_assert(std::is_same_v<decltype(&SETFQ), DeviceSetFqFn>);
static_assert(std::is_same_v<decltype(&SETPARAM), DeviceSetParamFn>);
static_assert(std::is_same_v<decltype(&GETPARAM), DeviceGetParamFn>);
static_assert(std::is_same_v<decltype(&GETDLLINFO), DeviceGetDllInfoFn>);
static_assert(std::is_same_v<decltype(&SHOWSETUPDIALOG), DeviceShowSetupDialogFn>);

// The argument is ignored; the result is the wrapper's openDevice result.
VEXLOR2_EXPORT std::int32_t OpenDevice(std::int32_t) {
    return module().mixedCase.openDevice();
}

VEXLOR2_EXPORT std::uint8_t CloseDevice() {
    return module().mixedCase.closeDevice();
}

VEXLOR2_EXPORT std::uint8_t BeepDevice(std::uint32_t packed) {
    return module().mixedCase.beepDevice(packed);
}

// Answers DeviceDone without touching the protocol or the probe.
VEXLOR2_EXPORT std::uint8_t ClearLCD() {
    return DeviceDone;
}

VEXLOR2_EXPORT std::int32_t StartStopGen(std::uint8_t on, std::int8_t level) {
    return module().mixedCase.startStopGenerator(on, level);
}

VEXLOR2_EXPORT std::uint8_t WriteGenFreq(const std::uint8_t* bytes) {
    return module().mixedCase.writeGeneratorFrequency(bytes);
}

VEXLOR2_EXPORT std::uint8_t SetChannelADC(std::uint8_t channel) {
    return module().mixedCase.setAdcChannel(channel);
}

// The first argument is ignored.
VEXLOR2_EXPORT std::uint8_t ReadADC(std::int32_t, std::uint8_t* out) {
    return module().mixedCase.readAdc(out);
}

VEXLOR2_EXPORT std::uint8_t ReadDevice(std::uint8_t* out) {
    return module().mixedCase.readDevice(out);
}

// These entry points only pass their own name to the wrapper's notSupported and return its result;
// their arguments are dropped.
VEXLOR2_EXPORT std::uint8_t ReelOnOff(std::int32_t) {
    return module().mixedCase.notSupported("ReelOnOff");
}

VEXLOR2_EXPORT std::uint8_t SwitchOffDevice() {
    return module().mixedCase.notSupported("SwitchOffDevice");
}

VEXLOR2_EXPORT std::uint8_t WriteUserSignal(std::int32_t, std::int32_t) {
    return module().mixedCase.notSupported("WriteUserSignal");
}

VEXLOR2_EXPORT std::uint8_t ReadGenItems(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t) {
    return module().mixedCase.notSupported("ReadGenItems");
}

VEXLOR2_EXPORT std::uint8_t WriteGenItems(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                          std::int32_t, std::int32_t) {
    return module().mixedCase.notSupported("WriteGenItems");
}

// These three also pass their first argument along with the name; their other arguments are
// dropped.
VEXLOR2_EXPORT std::uint8_t StartStopADC(std::int32_t first) {
    return module().mixedCase.notSupported("StartStopADC", first);
}

VEXLOR2_EXPORT std::uint8_t GetTestCount(std::int32_t first, std::int32_t) {
    return module().mixedCase.notSupported("GetTestCount", first);
}

VEXLOR2_EXPORT std::uint8_t GetGenInform(std::int32_t first, std::int32_t, std::int32_t) {
    return module().mixedCase.notSupported("GetGenInform", first);
}
