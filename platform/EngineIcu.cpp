#include "EngineIcu.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>

namespace {

constexpr const char* IcuNames[] = {"libicuuc.so.", "libicui18n.so."};

std::atomic<int> refused{0};

// The part of `name` after an ICU library prefix, or nullptr.
const char* icuVersionPart(const char* name) {
    for (const char* prefix : IcuNames)
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return name + std::strlen(prefix);
    return nullptr;
}

using DlopenFunction = void* (*)(const char*, int);

DlopenFunction systemDlopen() {
    static const auto real = reinterpret_cast<DlopenFunction>(dlsym(RTLD_NEXT, "dlopen"));
    return real;
}

} // namespace

bool IsOtherIcuVersion(const char* name, const QByteArray& loadedVersion) {
    if (!name || loadedVersion.isEmpty() || std::strchr(name, '/'))
        return false;
    const char* version = icuVersionPart(name);
    if (!version)
        return false;
    const QByteArray asked(version);
    return asked != loadedVersion && !asked.startsWith(loadedVersion + '.');
}

QByteArray LoadedIcuVersion() {
    QByteArray found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* slash = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
            const char* base = slash ? slash + 1 : info->dlpi_name;
            if (!base || std::strncmp(base, IcuNames[0], std::strlen(IcuNames[0])) != 0)
                return 0;
            QByteArray version(base + std::strlen(IcuNames[0]));
            // libicuuc.so.72.1 is the same library as libicuuc.so.72.
            version.truncate(version.indexOf('.') < 0 ? version.size() : version.indexOf('.'));
            *static_cast<QByteArray*>(data) = version;
            return 1;
        },
        &found);
    return found;
}

int RefusedIcuNames() {
    return refused.load();
}

// Replaces the system's dlopen for the whole process (the executable's
// definition comes first); the refused names still fail through the system's
// dlopen, on a path that cannot exist, so that dlerror says why as usual.
extern "C" void* dlopen(const char* file, int mode) {
    if (file && icuVersionPart(file)) {
        static const QByteArray loaded = LoadedIcuVersion();
        if (IsOtherIcuVersion(file, loaded)) {
            ++refused;
            return systemDlopen()((std::string("/dev/null/") + file).c_str(), mode);
        }
    }
    return systemDlopen()(file, mode);
}
