// The device interface shared by the main program and the probe libraries.
// Every library exports these functions with C linkage under the upper-case
// names below; the main program binds them by name at start-up. Only bytes,
// integers, 32-bit floats and caller-owned buffers cross the boundary.
#pragma once

#include <cstdint>

extern "C" {

// Result codes of the upper-case family.
enum DeviceResult : std::uint8_t {
    DeviceFailed = 0,    // OPEN: not opened; GETDATA: read failed; SET/GETPARAM: "FAILED"
    DeviceDone = 1,      // the probe answered "OK", or nothing particular was expected
    DeviceNotOpen = 2,   // the probe is not open; nothing was sent
    DeviceUnexpected = 7 // the probe answered something else (an empty answer included)
};

// Kind byte of a conductance sample in a GETDATA record.
constexpr std::uint8_t DeviceSampleKind = 6;
// Size of the record GETDATA fills: kind, raw high byte, raw low byte, 0.
constexpr int DeviceRecordSize = 4;
// Callers pass GETDLLINFO a name buffer of at least this many bytes.
constexpr int DeviceInfoNameSize = 32;

typedef std::uint8_t (*DeviceOpenFn)();
typedef void (*DeviceCloseFn)();
typedef std::uint8_t (*DeviceGetDataFn)(std::uint8_t* record);
typedef std::uint8_t (*DeviceSetBeepFn)(std::uint8_t a, std::uint8_t b, std::uint8_t count);
typedef std::uint8_t (*DeviceSetColorFn)(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t pulse);
typedef std::uint8_t (*DeviceSetFqFn)(std::uint8_t level, float frequency);
typedef std::uint8_t (*DeviceSetParamFn)(std::uint8_t index, std::int32_t value);
typedef std::uint8_t (*DeviceGetParamFn)(std::uint8_t index, std::uint32_t* value);
typedef void (*DeviceGetDllInfoFn)(char* name, std::uint8_t* version);
typedef void (*DeviceShowSetupDialogFn)();

} // extern "C"

// The entry points of the loaded library as the main program binds them; an
// entry the library does not export stays null.
struct DeviceEntryPoints {
    DeviceOpenFn open = nullptr;
    DeviceCloseFn close = nullptr;
    DeviceGetDataFn getData = nullptr;
    DeviceSetBeepFn setBeep = nullptr;
    DeviceSetColorFn setColor = nullptr;
    DeviceSetFqFn setFq = nullptr;
    DeviceSetParamFn setParam = nullptr;
    DeviceGetParamFn getParam = nullptr;
    DeviceGetDllInfoFn getDllInfo = nullptr;
    DeviceShowSetupDialogFn showSetupDialog = nullptr;
};

// Export names of the upper-case family, in the order of DeviceEntryPoints.
inline constexpr const char* DeviceExportNames[] = {
    "OPEN",  "CLOSE",    "GETDATA",  "SETBEEP",    "SETCOLOR",
    "SETFQ", "SETPARAM", "GETPARAM", "GETDLLINFO", "SHOWSETUPDIALOG",
};
