// The probe library's entry points, bound by name once at start-up. Callers
// go through this table only: an entry the library does not export (the
// serial probe has no generator) or a library that did not load answers
// "not open" instead of being called.
#pragma once

#include "DeviceInterface.h"
#include "SharedLibrary.h"

#include <QString>
#include <cstdint>

class TDeviceFunctions {
public:
    // Looks every upper-case name up in the loaded library; names it lacks stay unbound.
    void Bind(SharedLibrary& library);
    void Unbind() { entries_ = DeviceEntryPoints(); }
    bool IsBound(const char* name) const;
    // The names the library lacks, for the message that says so.
    QStringList MissingNames() const;

    std::uint8_t OPEN() const;
    void CLOSE() const;
    // 0 (a failed read) when unbound.
    std::uint8_t GETDATA(std::uint8_t* record) const;
    std::uint8_t SETBEEP(std::uint8_t a, std::uint8_t b, std::uint8_t count) const;
    std::uint8_t SETCOLOR(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t pulse) const;
    std::uint8_t SETFQ(std::uint8_t level, float frequency) const;
    std::uint8_t SETPARAM(std::uint8_t index, std::int32_t value) const;
    std::uint8_t GETPARAM(std::uint8_t index, std::uint32_t* value) const;
    // False when unbound; name then stays as it was.
    bool GETDLLINFO(char* name, std::uint8_t* version) const;
    void SHOWSETUPDIALOG() const;

private:
    DeviceEntryPoints entries_;
};

// The loaded probe library (never unloaded while the program runs), its
// entry points and whether a probe is open.
extern SharedLibrary DeviceLibraryHandle;
extern TDeviceFunctions DeviceFunctions;
extern bool DeviceConnected;

// <makerFolder>/Data/device1.so, however the user's file system spells it.
QString DeviceLibraryPath(const QString& makerFolder);
// Loads <makerFolder>/Data/device1.so and binds it. On failure returns false
// with the loader's reason in `reason`; nothing is bound then.
bool LoadDeviceLibrary(const QString& makerFolder, QString* reason);
