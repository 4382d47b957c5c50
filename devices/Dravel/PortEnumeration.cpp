/*
 * Builds the list of ports that OPEN tries and picks the probe candidates from it. listPorts puts
 * the absolute character-device paths from TAVIK_DRAVEL_PORTS first, then adds every tty under
 * sysfs class/tty that has a driver link, skipping any device already listed. The sysfs ttys are
 * sorted by a natural key before they are named, so FTDI ttys get VCP numbers in that order.
 * probeCandidates keeps only the entries whose names start with \Device\VCP in any case, which
 * covers both the environment's VCPExtra ports and FTDI ports.
 */
#include "PortEnumeration.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sys/stat.h>
#include <tuple>

namespace dravel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view VcpPrefix = "\\DEVICE\\VCP";
constexpr std::string_view FtdiDriver = "ftdi_sio";

// "ttyUSB10" -> ("ttyUSB", 10), so that ports sort as people number them.
std::tuple<std::string, unsigned long, std::string> naturalKey(const std::string& name) {
    // Walks back over trailing digits; a name with none keeps the number 0, and the full name as
    // the third element breaks ties such as "tty01" against "tty1".
    auto digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    const std::string stem = name.substr(0, digits);
    const std::string number = name.substr(digits);
    return {stem, number.empty() ? 0 : std::strtoul(number.c_str(), nullptr, 10), name};
}

bool isCharacterDevice(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

bool isProbePortName(std::string_view name) {
    // Checked first because std::equal reads as many characters of name as the prefix has.
    if (name.size() < VcpPrefix.size())
        return false;
    return std::equal(VcpPrefix.begin(), VcpPrefix.end(), name.begin(), [](char want, char have) {
        // Only the input is upper-cased, which works because the prefix is already upper case; the
        // backslashes are unchanged by toupper.
        return want == std::toupper(static_cast<unsigned char>(have));
    });
}

std::vector<std::string> probeCandidates(const std::vector<PortEntry>& entries) {
    std::vector<std::string> devices;
    for (const auto& entry : entries)
        if (isProbePortName(entry.name))
            devices.push_back(entry.device);
    return devices;
}

std::vector<PortEntry> listSysfsPorts(const fs::path& sysfsRoot, const fs::path& devRoot) {
    struct Tty {
        std::string name;
        std::string driver;
    };
    std::vector<Tty> ttys;
    std::error_code ec;
    // With the error_code overloads, a missing class/tty folder leaves ec set, so the loop never
    // runs and the listing is empty rather than throwing.
    for (fs::directory_iterator it(sysfsRoot / "class" / "tty", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code linkError;
        const fs::path driver = fs::read_symlink(it->path() / "device" / "driver", linkError);
        // Ttys without a device/driver link are left out.
        if (!linkError && !driver.filename().empty())
            ttys.push_back({it->path().filename().string(), driver.filename().string()});
    }
    std::sort(ttys.begin(), ttys.end(),
              [](const Tty& a, const Tty& b) { return naturalKey(a.name) < naturalKey(b.name); });

    std::vector<PortEntry> ports;
    // Counts only FTDI ttys, after sorting: ttyUSB2 becomes VCP0 and ttyUSB10 becomes VCP1, even
    // if a tty with another driver sorts between them.
    int vcpIndex = 0;
    for (const auto& tty : ttys) {
        const std::string name =
            tty.driver == FtdiDriver ? "\\Device\\VCP" + std::to_string(vcpIndex++) : "\\Device\\" + tty.name;
        ports.push_back({name, (devRoot / tty.name).string()});
    }
    return ports;
}

std::vector<PortEntry> parsePortList(std::string_view list) {
    std::vector<PortEntry> ports;
    while (!list.empty()) {
        const auto colon = list.find(':');
        const std::string path(list.substr(0, colon));
        // No colon means this was the last path. An empty segment, as in "a::b", gives an empty
        // path, which the check below drops.
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        if (!path.empty() && path.front() == '/' && isCharacterDevice(path))
            ports.push_back({"\\Device\\VCPExtra" + std::to_string(ports.size()), path});
    }
    return ports;
}

std::vector<PortEntry> listPorts() {
    const char* extra = std::getenv(PortsEnvVar);
    const char* sysfsRoot = std::getenv(SysfsRootEnvVar);
    std::vector<PortEntry> ports = parsePortList(extra ? extra : "");
    for (auto& entry : listSysfsPorts(sysfsRoot ? sysfsRoot : "/sys")) {
        // A port that appears in both lists keeps its environment entry, its first place and its
        // VCPExtra name.
        const bool listed = std::any_of(ports.begin(), ports.end(),
                                        [&](const PortEntry& known) { return known.device == entry.device; });
        if (!listed)
            ports.push_back(std::move(entry));
    }
    return ports;
}

} // namespace dravel
