// Where OPEN looks for the probe. The probe's FTDI chip shows up as a USB
// serial port; the ports are listed the way a serial device map lists them,
// as (name, device) pairs, and only names of the FTDI virtual COM port
// driver's kind are tried.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dravel {

// Extra ports to try first, absolute device paths separated by ':' (a
// simulator's pseudo-terminal, a port the FTDI driver does not own).
inline constexpr const char* PortsEnvVar = "TAVIK_DRAVEL_PORTS";
// Replaces /sys as the root of the tty listing; a folder without class/tty
// turns the listing off.
inline constexpr const char* SysfsRootEnvVar = "TAVIK_DRAVEL_SYSFS";

struct PortEntry {
    // "\Device\VCP0" for an FTDI port, "\Device\<tty>" for others,
    // "\Device\VCPExtra0" for a port from the environment
    std::string name;
    std::string device; // path to open
    bool operator==(const PortEntry&) const = default;
};

// True when the first 11 characters, in any case, are "\Device\VCP".
bool isProbePortName(std::string_view name);

// The devices of the entries whose names qualify, in the order listed.
std::vector<std::string> probeCandidates(const std::vector<PortEntry>& entries);

// The ttys below <sysfsRoot>/class/tty that a driver owns, sorted by tty
// name (ttyUSB2 before ttyUSB10), with devices under devRoot.
std::vector<PortEntry> listSysfsPorts(const std::filesystem::path& sysfsRoot,
                                      const std::filesystem::path& devRoot = "/dev");

// The paths of a ':'-separated list that are absolute and name character
// devices; everything else is dropped.
std::vector<PortEntry> parsePortList(std::string_view list);

// The ports from the environment first, then the sysfs listing.
std::vector<PortEntry> listPorts();

} // namespace dravel
