/*
 * Covers how candidate probe ports are found. It tests the name filter over port entries, the
 * listing built from a sysfs tree, the colon-separated list read from the environment, and how
 * listPorts merges the environment list with the sysfs listing. FakeSysfs builds a throwaway tty
 * tree under a TempDir, so the listing is tested without reading the real tree.
 */
#include "PortEnumeration.h"

#include "PtyPair.h"
#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using dravel::PortEntry;
using Strings = std::vector<std::string>;

namespace {

struct NameCase {
    const char* name;
    bool qualifies;
};

TEST(PortNameFilter, TakesOnlyNamesOfTheVirtualComPortDriver) {
    // The filter accepts the prefix \Device\VCP in any letter case, followed by any tail. Nothing
    // may come before the prefix, and forward slashes do not count as separators.
    const NameCase cases[] = {
        {"\\Device\\VCP0", true},
        {"\\DEVICE\\VCP12", true},
        {"\\device\\vcp3", true},
        {"\\dEvIcE\\vCp", true},
        {"\\Device\\VCPanything after", true},
        {"\\Device\\VC", false},
        {"\\Device\\Serial0", false},
        {"\\Device\\USBSER000", false},
        {"\\Device\\VSP0", false},
        {"Device\\VCP0", false},
        {" \\Device\\VCP0", false},
        {"/Device/VCP0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dravel::isProbePortName(c.name), c.qualifies);
    }
}

TEST(PortNameFilter, KeepsTheOrderOfTheQualifyingPorts) {
    const std::vector<PortEntry> entries{
        {"\\Device\\Serial0", "/dev/ttyS0"},
        {"\\Device\\VCP1", "/dev/ttyUSB1"},
        {"\\Device\\ttyACM0", "/dev/ttyACM0"},
        {"\\Device\\VCP0", "/dev/ttyUSB0"},
    };
    // Qualifying entries keep their input order, so VCP1 stays ahead of VCP0.
    EXPECT_EQ(dravel::probeCandidates(entries), (Strings{"/dev/ttyUSB1", "/dev/ttyUSB0"}));
}

// A sysfs tree as the kernel lays it out for a few kinds of tty.
class FakeSysfs {
public:
    FakeSysfs() { fs::create_directories(ttyDir()); }

    // A tty gets a device folder, and a relative driver link only when a driver name is given.
    void addTty(const std::string& name, const std::string& driver) {
        const auto device = ttyDir() / name / "device";
        fs::create_directories(device);
        if (!driver.empty())
            fs::create_directory_symlink("../../../bus/usb-serial/drivers/" + driver, device / "driver");
    }
    // Creates only the tty folder itself, with no device folder beneath it.
    void addVirtualTty(const std::string& name) { fs::create_directories(ttyDir() / name); }

    const fs::path& root() const { return dir_.path(); }

private:
    fs::path ttyDir() const { return dir_.path() / "class" / "tty"; }
    TempDir dir_;
};

// Only ttys with a driver link are listed: ttyUSB3 has no link, and tty0 and ptmx have no device
// folder. Names sort naturally, so ttyUSB2 precedes ttyUSB10, and those two get VCP0 and VCP1 in
// that order, while the other ttys keep their own names.
TEST(SysfsPortListing, ListsDriverOwnedTtysInNaturalOrder) {
    FakeSysfs sysfs;
    sysfs.addTty("ttyUSB10", "ftdi_sio");
    sysfs.addTty("ttyS0", "serial8250");
    sysfs.addTty("ttyUSB2", "ftdi_sio");
    sysfs.addTty("ttyACM0", "cdc_acm");
    sysfs.addTty("ttyUSB3", "");
    sysfs.addVirtualTty("tty0");
    sysfs.addVirtualTty("ptmx");

    const std::vector<PortEntry> expected{
        {"\\Device\\ttyACM0", "/dev/ttyACM0"},
        {"\\Device\\ttyS0", "/dev/ttyS0"},
        {"\\Device\\VCP0", "/dev/ttyUSB2"},
        {"\\Device\\VCP1", "/dev/ttyUSB10"},
    };
    const auto ports = dravel::listSysfsPorts(sysfs.root());
    EXPECT_EQ(ports, expected);
    EXPECT_EQ(dravel::probeCandidates(ports), (Strings{"/dev/ttyUSB2", "/dev/ttyUSB10"}));
}

TEST(SysfsPortListing, MissingTreeListsNothing) {
    TempDir empty;
    EXPECT_TRUE(dravel::listSysfsPorts(empty.path()).empty());
    // Both an empty root and a root that does not exist give an empty list rather than an error.
    EXPECT_TRUE(dravel::listSysfsPorts(empty.path() / "absent").empty());
}

TEST(PortListFromEnvironment, TakesOnlyAbsolutePathsOfCharacterDevices) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    TempDir dir;
    const auto file = (dir.path() / "regular").string();
    std::ofstream(file) << "x";

    // Empty fields, a regular file, a folder, a missing path and the relative dev/null are all
    // dropped. Only the pty slave and /dev/null, both absolute character devices, remain, numbered
    // VCPExtra0 and VCPExtra1 in list order.
    const std::string list = "::" + file + ":" + dir.path().string() + ":" +
                             (dir.path() / "missing").string() + ":dev/null:" + pty.slavePath() +
                             "::/dev/null";
    const std::vector<PortEntry> expected{
        {"\\Device\\VCPExtra0", pty.slavePath()},
        {"\\Device\\VCPExtra1", "/dev/null"},
    };
    EXPECT_EQ(dravel::parsePortList(list), expected);
    EXPECT_TRUE(dravel::parsePortList("").empty());
}

TEST(PortListFromEnvironment, ComesBeforeTheSysfsListingWithoutDuplicates) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    FakeSysfs sysfs;
    sysfs.addTty("ttyUSB0", "ftdi_sio");
    // The sysfs tty named null maps to /dev/null, which the environment list already holds, so it
    // must not appear twice.
    sysfs.addTty("null", "ftdi_sio");
    const ScopedEnv ports(dravel::PortsEnvVar, pty.slavePath() + ":/dev/null");
    const ScopedEnv root(dravel::SysfsRootEnvVar, sysfs.root().string());

    // Environment entries come first, in their own order, followed by the sysfs ones.
    EXPECT_EQ(dravel::probeCandidates(dravel::listPorts()),
              (Strings{pty.slavePath(), "/dev/null", "/dev/ttyUSB0"}));
}

} // namespace
