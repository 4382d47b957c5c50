/*
 * Checks the table of device entry points on its own and as loaded from a maker folder's
 * Data/device1.so. An unbound entry is never called: the two reading entries answer DeviceFailed,
 * the setters DeviceNotOpen, and GETDLLINFO false. Loading fills the process-wide DeviceFunctions,
 * and a library may bind only part of the table; MissingNames lists the unbound names.
 */
#include "DeviceFunctions.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A maker folder whose Data/device1.so is the given library (or nothing).
QString makerFolderWith(const TempHome& home, const QString& library) {
    const QString maker = home.File(QStringLiteral("Quorvane"));
    // The Data folder is made even with no library, so only the file itself is absent.
    QDir().mkpath(maker + QStringLiteral("/Data"));
    if (!library.isEmpty())
        QFile::copy(library, maker + QStringLiteral("/Data/device1.so"));
    return maker;
}

} // namespace

TEST(DeviceFunctions, UnboundEntriesAnswerNotOpenAndAreNeverCalled) {
    TDeviceFunctions none;
    std::uint8_t record[4] = {6, 1, 2, 3};
    std::uint32_t value = 7;
    char name[DeviceInfoNameSize] = "unchanged";
    std::uint8_t version[3] = {};
    EXPECT_EQ(none.OPEN(), DeviceFailed);
    EXPECT_EQ(none.GETDATA(record), DeviceFailed);
    EXPECT_EQ(none.SETBEEP(10, 10, 1), DeviceNotOpen);
    EXPECT_EQ(none.SETCOLOR(1, 2, 3, 4), DeviceNotOpen);
    EXPECT_EQ(none.SETFQ(5, 10.0f), DeviceNotOpen);
    EXPECT_EQ(none.SETPARAM(1, 2), DeviceNotOpen);
    EXPECT_EQ(none.GETPARAM(1, &value), DeviceNotOpen);
    EXPECT_FALSE(none.GETDLLINFO(name, version));
    none.CLOSE();
    none.SHOWSETUPDIALOG();
    // The name and value passed in keep what they held, so nothing was written through them.
    EXPECT_STREQ(name, "unchanged");
    EXPECT_EQ(value, 7u);
    // All ten entries called above are counted as missing.
    EXPECT_EQ(none.MissingNames().size(), 10);
}

TEST(DeviceFunctions, MissingLibraryGivesTheLoadersReason) {
    TempHome home;
    QString reason;
    EXPECT_FALSE(LoadDeviceLibrary(makerFolderWith(home, QString()), &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A failed load leaves the shared table unbound, so OPEN still fails.
    EXPECT_EQ(DeviceFunctions.OPEN(), DeviceFailed);
}

TEST(DeviceFunctions, TheSerialProbeLibraryLacksTheGenerator) {
    TempHome home;
    QString reason;
    ASSERT_TRUE(LoadDeviceLibrary(makerFolderWith(home, QStringLiteral(DRAVEL_LIBRARY)), &reason))
        << reason.toStdString();
    EXPECT_TRUE(DeviceFunctions.IsBound("OPEN"));
    EXPECT_FALSE(DeviceFunctions.IsBound("SETFQ"));
    // Only these four are absent; SETFQ then answers DeviceNotOpen without a call.
    EXPECT_EQ(DeviceFunctions.MissingNames(),
              QStringList({"SETFQ", "SETPARAM", "GETPARAM", "SHOWSETUPDIALOG"}));
    EXPECT_EQ(DeviceFunctions.SETFQ(10, 100.0f), DeviceNotOpen);
    char name[DeviceInfoNameSize] = {};
    std::uint8_t version[3] = {};
    EXPECT_TRUE(DeviceFunctions.GETDLLINFO(name, version));
    EXPECT_EQ(version[0], 1);
}

TEST(DeviceFunctions, TheSimulatedFtdiProbeOpensAndReads) {
    TempHome home;
    // The simulator variable is set before loading and cleared only after CLOSE.
    qputenv("TAVIK_PROBE_SIMULATOR", "vexlor2");
    QString reason;
    ASSERT_TRUE(LoadDeviceLibrary(makerFolderWith(home, QStringLiteral(VEXLOR2_LIBRARY)), &reason))
        << reason.toStdString();
    EXPECT_TRUE(DeviceFunctions.MissingNames().isEmpty());
    EXPECT_EQ(DeviceFunctions.OPEN(), DeviceDone);
    std::uint8_t record[4] = {};
    EXPECT_EQ(DeviceFunctions.GETDATA(record), DeviceDone);
    EXPECT_EQ(record[0], DeviceSampleKind);
    DeviceFunctions.CLOSE();
    qunsetenv("TAVIK_PROBE_SIMULATOR");
}
