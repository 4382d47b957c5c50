/*
 * Loads the device library from the maker folder, looks up its exports by name into the one shared
 * TDeviceFunctions, and calls through it. LoadDeviceLibrary must run before the wrappers can do
 * anything: it unbinds, clears DeviceConnected, loads into DeviceLibraryHandle and binds. Each
 * wrapper checks its own entry, so an export the library lacks yields a failure code, false or
 * nothing rather than a call through null. MissingNames reports those exports by asking IsBound
 * for each name in DeviceExportNames.
 */
#include "DeviceFunctions.h"

#include "Paths.h"

#include <QStringList>

SharedLibrary DeviceLibraryHandle;
TDeviceFunctions DeviceFunctions;
bool DeviceConnected = false;

namespace {

// Casts the looked-up address to the entry's own pointer type; whatever Symbol gives for an absent
// name is stored as is, and a null slot counts as unbound everywhere below.
template <typename Fn> void bindOne(SharedLibrary& library, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(library.Symbol(name));
}

} // namespace

void TDeviceFunctions::Bind(SharedLibrary& library) {
    // The order of the look-ups is the one the probe libraries were written against.
    bindOne(library, "OPEN", entries_.open);
    bindOne(library, "SETBEEP", entries_.setBeep);
    bindOne(library, "SETCOLOR", entries_.setColor);
    bindOne(library, "GETDATA", entries_.getData);
    bindOne(library, "CLOSE", entries_.close);
    bindOne(library, "GETDLLINFO", entries_.getDllInfo);
    bindOne(library, "SHOWSETUPDIALOG", entries_.showSetupDialog);
    bindOne(library, "SETPARAM", entries_.setParam);
    bindOne(library, "GETPARAM", entries_.getParam);
    bindOne(library, "SETFQ", entries_.setFq);
}

bool TDeviceFunctions::IsBound(const char* name) const {
    // Indexed in step with DeviceExportNames: slot i answers for its i-th name, so this order must
    // match that list and may differ from the order Bind looks the names up in.
    const void* slots[] = {
        reinterpret_cast<const void*>(entries_.open),
        reinterpret_cast<const void*>(entries_.close),
        reinterpret_cast<const void*>(entries_.getData),
        reinterpret_cast<const void*>(entries_.setBeep),
        reinterpret_cast<const void*>(entries_.setColor),
        reinterpret_cast<const void*>(entries_.setFq),
        reinterpret_cast<const void*>(entries_.setParam),
        reinterpret_cast<const void*>(entries_.getParam),
        reinterpret_cast<const void*>(entries_.getDllInfo),
        reinterpret_cast<const void*>(entries_.showSetupDialog),
    };
    for (std::size_t i = 0; i < std::size(DeviceExportNames); ++i)
        if (qstrcmp(DeviceExportNames[i], name) == 0)
            return slots[i] != nullptr;
    // A name outside DeviceExportNames is reported as not bound.
    return false;
}

QStringList TDeviceFunctions::MissingNames() const {
    QStringList missing;
    for (const char* name : DeviceExportNames)
        if (!IsBound(name))
            missing << QLatin1String(name);
    return missing;
}

std::uint8_t TDeviceFunctions::OPEN() const {
    // Without an OPEN entry the open reads as failed, while the setters below answer DeviceNotOpen
    // instead.
    return entries_.open ? entries_.open() : std::uint8_t(DeviceFailed);
}

void TDeviceFunctions::CLOSE() const {
    if (entries_.close)
        entries_.close();
}

std::uint8_t TDeviceFunctions::GETDATA(std::uint8_t* record) const {
    return entries_.getData ? entries_.getData(record) : std::uint8_t(DeviceFailed);
}

std::uint8_t TDeviceFunctions::SETBEEP(std::uint8_t a, std::uint8_t b, std::uint8_t count) const {
    return entries_.setBeep ? entries_.setBeep(a, b, count) : std::uint8_t(DeviceNotOpen);
}

std::uint8_t TDeviceFunctions::SETCOLOR(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t pulse) const {
    return entries_.setColor ? entries_.setColor(r, g, b, pulse) : std::uint8_t(DeviceNotOpen);
}

std::uint8_t TDeviceFunctions::SETFQ(std::uint8_t level, float frequency) const {
    return entries_.setFq ? entries_.setFq(level, frequency) : std::uint8_t(DeviceNotOpen);
}

std::uint8_t TDeviceFunctions::SETPARAM(std::uint8_t index, std::int32_t value) const {
    return entries_.setParam ? entries_.setParam(index, value) : std::uint8_t(DeviceNotOpen);
}

std::uint8_t TDeviceFunctions::GETPARAM(std::uint8_t index, std::uint32_t* value) const {
    return entries_.getParam ? entries_.getParam(index, value) : std::uint8_t(DeviceNotOpen);
}

// True means only that the entry was there and was called, filling name and version as the library
// does.
bool TDeviceFunctions::GETDLLINFO(char* name, std::uint8_t* version) const {
    if (!entries_.getDllInfo)
        return false;
    entries_.getDllInfo(name, version);
    return true;
}

void TDeviceFunctions::SHOWSETUPDIALOG() const {
    if (entries_.showSetupDialog)
        entries_.showSetupDialog();
}

QString DeviceLibraryPath(const QString& makerFolder) {
    return ResolvePath(makerFolder, QStringLiteral("Data/") + LibraryFileName(QStringLiteral("device1.dll")));
}

bool LoadDeviceLibrary(const QString& makerFolder, QString* reason) {
    // Unbinding and clearing DeviceConnected come before the load, so both hold also when it
    // fails; reason is written only on failure and only when given.
    DeviceFunctions.Unbind();
    DeviceConnected = false;
    if (!DeviceLibraryHandle.Load(DeviceLibraryPath(makerFolder))) {
        if (reason)
            *reason = DeviceLibraryHandle.ErrorString();
        return false;
    }
    DeviceFunctions.Bind(DeviceLibraryHandle);
    return true;
}
