// Dravel.so as the main program sees it: loaded by path, bound by name.
#include "DeviceInterface.h"
#include "PortEnumeration.h"
#include "ProbeSimulator.h"
#include "TestSupport.h"

#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr auto Patience = 2s;

// Owns one dlopen handle to the built library. RTLD_NOW makes the load fail at once if any of the
// library's symbols cannot be resolved, and RTLD_LOCAL keeps its symbols out of lookups made for
// other libraries. Copying is deleted, so the handle is closed only once.
class LoadedDravel {
public:
    LoadedDravel() : handle_(dlopen(DRAVEL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedDravel() { unload(); }
    LoadedDravel(const LoadedDravel&) = delete;
    LoadedDravel& operator=(const LoadedDravel&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    void* symbol(const char* name) const { return dlsym(handle_, name); }
    // Casts the raw symbol to the typed entry point. A name that is not exported yields a null
    // function pointer, so tests that call the result directly need that name to exist.
    template <typename Fn> Fn entry(const char* name) const { return reinterpret_cast<Fn>(symbol(name)); }
    // Clearing the handle lets a test unload early; the destructor then skips a second dlclose.
    void unload() {
        if (handle_)
            dlclose(handle_);
        handle_ = nullptr;
    }

private:
    void* handle_;
};

class DravelExports : public ::testing::Test {
protected:
    // dlerror gives the reason dlopen failed, so the reason is printed with the failed assertion.
    void SetUp() override { ASSERT_TRUE(dll.loaded()) << dlerror(); }

    // No test may find a real probe: the tty listing looks at an empty folder.
    TempDir noSysfs;
    // Members are built in declaration order, so the variable already points at the empty folder
    // when dlopen runs. Members are destroyed in reverse order, so the library is unloaded before
    // the variable is restored.
    ScopedEnv sysfsOff{dravel::SysfsRootEnvVar, noSysfs.path().string()};
    LoadedDravel dll;
};

TEST_F(DravelExports, ExportsExactlyTheFunctionsTheProbeHas) {
    const std::vector<std::string> present{"OPEN", "CLOSE", "GETDATA", "SETBEEP", "SETCOLOR", "GETDLLINFO"};
    // Each name the device interface knows is checked both ways: names in present must resolve,
    // and every other name must be absent.
    for (const char* name : DeviceExportNames) {
        SCOPED_TRACE(name);
        const bool expected = std::find(present.begin(), present.end(), name) != present.end();
        EXPECT_EQ(dll.symbol(name) != nullptr, expected);
    }
}

TEST_F(DravelExports, DllInfoWritesTheTwentySixByteModelFieldAndVersion) {
    const auto getDllInfo = dll.entry<DeviceGetDllInfoFn>("GETDLLINFO");
    ASSERT_NE(getDllInfo, nullptr);
    char name[DeviceInfoNameSize];
    // Sentinel bytes, 0x5A in the name and 0xEE in the version, show exactly which bytes
    // GETDLLINFO wrote.
    std::memset(name, 0x5A, sizeof name);
    std::uint8_t version[4] = {0xEE, 0xEE, 0xEE, 0xEE};

    getDllInfo(name, version);

    constexpr char Model[] = "Trellisonde Mini USB v3.0";
    // The 26 bytes include the terminating NUL. Every byte after them must keep its sentinel, and
    // only the first three version bytes may change.
    static_assert(sizeof Model == 26);
    EXPECT_EQ(std::memcmp(name, Model, sizeof Model), 0);
    for (std::size_t i = sizeof Model; i < sizeof name; ++i)
        EXPECT_EQ(name[i], 0x5A) << "byte " << i << " written";
    EXPECT_EQ(Bytes(version, version + 4), (Bytes{1, 1, 0, 0xEE}));
}

TEST_F(DravelExports, CommandsFailBeforeOpen) {
    std::uint8_t record[DeviceRecordSize] = {};
    EXPECT_EQ(dll.entry<DeviceGetDataFn>("GETDATA")(record), DeviceFailed);
    EXPECT_EQ(dll.entry<DeviceSetBeepFn>("SETBEEP")(10, 10, 1), DeviceFailed);
    EXPECT_EQ(dll.entry<DeviceSetColorFn>("SETCOLOR")(255, 0, 0, 10), DeviceFailed);
}

TEST_F(DravelExports, OpenFindsNothingWhereNoPortQualifies) {
    TempDir dir;
    const auto file = (dir.path() / "not-a-port").string();
    std::ofstream(file) << "x";
    // An empty list, a regular file, and /dev/null (a character device with no probe behind it)
    // must each leave OPEN without a port.
    for (const std::string& ports : {std::string{}, file, std::string("/dev/null")}) {
        SCOPED_TRACE(ports);
        const ScopedEnv env(dravel::PortsEnvVar, ports);
        EXPECT_EQ(dll.entry<DeviceOpenFn>("OPEN")(), DeviceFailed);
    }
}

TEST_F(DravelExports, DrivesTheProbeFoundThroughTheEnvironmentAndReleasesItOnUnload) {
    dravel::ProbeSimulator::Options probe;
    // Every tick yields the same four-byte record, so GETDATA's result does not depend on when it
    // reads.
    probe.records = [](std::uint64_t) { return Bytes{0x06, 0x01, 0x2C, 0x00}; };
    dravel::ProbeSimulator sim(probe);
    ASSERT_TRUE(sim.start());
    // /dev/null comes first in the list, so OPEN must pass over it to reach the simulated probe.
    const ScopedEnv env(dravel::PortsEnvVar, "/dev/null:" + sim.portPath());

    ASSERT_EQ(dll.entry<DeviceOpenFn>("OPEN")(), DeviceDone);
    std::uint8_t record[DeviceRecordSize] = {};
    EXPECT_EQ(dll.entry<DeviceGetDataFn>("GETDATA")(record), DeviceDone);
    EXPECT_EQ(Bytes(record, record + DeviceRecordSize), (Bytes{0x06, 0x01, 0x2C, 0x00}));
    EXPECT_EQ(dll.entry<DeviceSetColorFn>("SETCOLOR")(255, 0, 0, 10), DeviceDone);
    EXPECT_EQ(dll.entry<DeviceSetBeepFn>("SETBEEP")(10, 10, 2), DeviceDone);
    // Waits up to Patience for all 12 bytes written by OPEN, SETCOLOR and SETBEEP before comparing
    // them.
    ASSERT_TRUE(sim.waitForReceived(12, Patience));
    EXPECT_EQ(sim.received(),
              (Bytes{0xFF, 0xFF, 0xFF, 0x01, 0x08, 0xFF, 0x00, 0x00, 0x01, 0x0A, 0x0A, 0x02}));
    // The port is still held while the library stays loaded.
    EXPECT_EQ(sim.hostCloses(), 0u);

    dll.unload();
    // With RTLD_NOLOAD, dlopen returns null only if the library is no longer resident, so this
    // proves dlclose really unloaded it. The port must then be released by the unload alone,
    // without CLOSE being called.
    EXPECT_EQ(dlopen(DRAVEL_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_TRUE(sim.waitForHostCloses(1, Patience));
}

TEST_F(DravelExports, CloseReleasesThePortAndOpenSearchesAgain) {
    dravel::ProbeSimulator sim({});
    ASSERT_TRUE(sim.start());
    const ScopedEnv env(dravel::PortsEnvVar, sim.portPath());

    ASSERT_EQ(dll.entry<DeviceOpenFn>("OPEN")(), DeviceDone);
    dll.entry<DeviceCloseFn>("CLOSE")();
    EXPECT_TRUE(sim.waitForHostCloses(1, Patience));
    // After CLOSE, commands fail just as they do before any OPEN.
    EXPECT_EQ(dll.entry<DeviceSetBeepFn>("SETBEEP")(10, 10, 1), DeviceFailed);

    ASSERT_EQ(dll.entry<DeviceOpenFn>("OPEN")(), DeviceDone);
    // The same four bytes appear once for each OPEN, with nothing between them, so CLOSE itself
    // writes nothing to the probe.
    EXPECT_EQ(sim.received(), (Bytes{0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x01}));
}

} // namespace
