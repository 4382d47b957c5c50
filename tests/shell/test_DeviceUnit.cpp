/*
 * Drives the main window through binding the probe library, detecting a probe and watching it,
 * with simulated probes and with ScriptedDialogs recording every message. BindDeviceLibrary reads
 * the maker folder's Data/device1.so and, when that loads, starts the USB_FIND timer. Each
 * DetectDevice call stands for one tick of that timer, and a success sets DeviceConnected and
 * stops the timer. The library table, its handle and the connected flag are process-wide, so SetUp
 * and TearDown reset them and the environment variables around each test.
 */
#include "DeviceFunctions.h"
#include "DeviceUnit.h"
#include "MainUnit.h"
#include "ProbeSimulator.h"
#include "ProgrammePlayer.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

// The main window with a maker folder whose Data/device1.so is the given
// library (or none), the serial probe's port list under the test's control.
class DeviceUnitTest : public testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(home.File(QStringLiteral("Quorvane/Data")));
        // An empty folder stands for sysfs and no port list is set, so a serial probe is seen only
        // once plugProbe names its port.
        QDir().mkpath(home.File(QStringLiteral("no-sysfs")));
        qputenv("TAVIK_DRAVEL_SYSFS", QFile::encodeName(home.File(QStringLiteral("no-sysfs"))));
        qunsetenv("TAVIK_DRAVEL_PORTS");
        form.MakerFolder = home.File(QStringLiteral("Quorvane"));
    }
    void TearDown() override {
        // CLOSE comes before Unbind and Unload, while the entries still lead into the loaded
        // library.
        DeviceFunctions.CLOSE();
        DeviceFunctions.Unbind();
        DeviceLibraryHandle.Unload();
        DeviceConnected = false;
        for (const char* variable :
             {"TAVIK_DRAVEL_PORTS", "TAVIK_DRAVEL_SYSFS", "TAVIK_PROBE_SIMULATOR", "TAVIK_RECORDED_PROBE"})
            qunsetenv(variable);
    }

    void install(const char* library) {
        ASSERT_TRUE(
            QFile::copy(QLatin1String(library), home.File(QStringLiteral("Quorvane/Data/device1.so"))));
    }

    // A simulated serial probe, found through the port list.
    std::unique_ptr<dravel::ProbeSimulator> plugProbe(dravel::ProbeSimulator::Options options = {}) {
        auto probe = std::make_unique<dravel::ProbeSimulator>(std::move(options));
        // The port path is published only after the simulator has started, so detection finds a
        // live port.
        EXPECT_TRUE(probe->start());
        qputenv("TAVIK_DRAVEL_PORTS", QByteArray::fromStdString(probe->portPath()));
        return probe;
    }

    TempHome home;
    ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(DeviceUnitTest, WithoutALibraryOneMessageAndNoDetection) {
    BindDeviceLibrary(&form);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              LocalizedText(QStringLiteral("NotFoundFile")) + QStringLiteral(" device1.so"));
    EXPECT_TRUE(dialogs.shown[0].caption.isEmpty());
    // Without a library the detection timer is never started.
    EXPECT_FALSE(form.USB_FIND->isActive());
    // Closing with a measurement running releases nothing and does not crash.
    form.TestTimer->start();
    form.Panel<TTreatmentPanel>()->FreqTaskTimer->start();
    form.FormClose();
    // Still the single message from binding: closing shows nothing more.
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(DeviceUnitTest, ALibraryThatIsThereButDoesNotLoadSaysWhy) {
    WriteFile(home.File(QStringLiteral("Quorvane/Data/device1.so")), "not a library");
    BindDeviceLibrary(&form);
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The message is two lines: the localized NotFoundFile text with the file name, then the
    // loader's reason.
    const QStringList lines = dialogs.shown[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(lines[0], LocalizedText(QStringLiteral("NotFoundFile")) + QStringLiteral(" device1.so"));
    // The loader's own words, which name the file.
    SharedLibrary probe;
    // Loading the same path again yields the loader's text to compare with.
    ASSERT_FALSE(probe.Load(DeviceLibraryPath(form.MakerFolder)));
    EXPECT_EQ(lines[1], probe.ErrorString());
    EXPECT_TRUE(lines[1].contains(QStringLiteral("device1.so")));
    EXPECT_FALSE(form.USB_FIND->isActive());
}

TEST_F(DeviceUnitTest, ALibraryWithoutTheGeneratorStillBindsTheRest) {
    install(DRAVEL_LIBRARY);
    BindDeviceLibrary(&form);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(form.USB_FIND->isActive());
    // Detection is retried every 5000 ms.
    EXPECT_EQ(form.USB_FIND->interval(), 5000);
    EXPECT_EQ(DeviceFunctions.SETFQ(10, 50.0f), DeviceNotOpen);

    auto probe = plugProbe();
    DetectDevice(&form);
    ASSERT_TRUE(DeviceConnected);
    // Both programmes playing at close: the lamp is switched off, and the
    // generator the library lacks is passed over without a call.
    form.Panel<TTreatmentPanel>()->SendColorTimer->start();
    form.Panel<TTreatmentPanel>()->FreqTaskTimer->start();
    SwitchOffProgrammes(&form);
    // The probe got the identify packet from detection, then the colour packet with all zeros; no
    // generator packet follows.
    const dravel::Packet off = dravel::colourPacket(0, 0, 0);
    std::vector<std::uint8_t> expected(dravel::IdentifyPacket.begin(), dravel::IdentifyPacket.end());
    expected.insert(expected.end(), off.begin(), off.end());
    ASSERT_TRUE(probe->waitForReceived(expected.size(), std::chrono::seconds(5)));
    EXPECT_EQ(probe->received(), expected);
}

TEST_F(DeviceUnitTest, DetectionTriesUntilAProbeAnswers) {
    install(DRAVEL_LIBRARY);
    BindDeviceLibrary(&form);
    DetectDevice(&form);
    EXPECT_FALSE(DeviceConnected);
    // With no probe answering, the timer keeps running for the next try.
    EXPECT_TRUE(form.USB_FIND->isActive());

    auto probe = plugProbe();
    DetectDevice(&form);
    EXPECT_TRUE(DeviceConnected);
    // A probe that answers stops the retries.
    EXPECT_FALSE(form.USB_FIND->isActive());
}

TEST_F(DeviceUnitTest, AFailedReadClosesOnTheNextTickAndOpensOnTheOneAfter) {
    install(DRAVEL_LIBRARY);
    BindDeviceLibrary(&form);
    auto probe = plugProbe();
    DetectDevice(&form);
    ASSERT_TRUE(DeviceConnected);

    // Unplugging makes the next read fail, returning 0 rather than DeviceDone.
    probe->unplug();
    std::uint8_t record[4] = {};
    EXPECT_EQ(DeviceFunctions.GETDATA(record), 0);
    // What the measuring loop does on a failed read.
    form.USB_FIND->start();

    // The first tick after the failed read closes the probe and says so in the status bar;
    // detection stays armed.
    DetectDevice(&form);
    EXPECT_FALSE(DeviceConnected);
    EXPECT_TRUE(form.USB_FIND->isActive());
    EXPECT_EQ(form.MashineLabel->text(), QStringLiteral("no probe"));

    auto replugged = plugProbe();
    // The tick after that opens the replugged probe and stops the timer.
    DetectDevice(&form);
    EXPECT_TRUE(DeviceConnected);
    EXPECT_FALSE(form.USB_FIND->isActive());
}

TEST_F(DeviceUnitTest, TheSimulatedFtdiProbeIsFoundAndSwitchedOffAtClose) {
    // The FTDI probe's library on its simulated probe, behind a library that
    // notes every call that reaches it and the probe's answer.
    install(RECORDING_PROBE_LIBRARY);
    // The recording library loads the library this variable names and passes each call on to it.
    qputenv("TAVIK_RECORDED_PROBE", VEXLOR2_LIBRARY);
    qputenv("TAVIK_PROBE_SIMULATOR", "vexlor2");
    BindDeviceLibrary(&form);
    DetectDevice(&form);
    EXPECT_TRUE(DeviceConnected);
    EXPECT_EQ(form.MashineLabel->text(), QStringLiteral("Vexlor 2 USB Diagnostic"));

    // A measurement and both programmes running when the window closes.
    form.TestTimer->start();
    form.Panel<TTreatmentPanel>()->SendColorTimer->start();
    form.Panel<TTreatmentPanel>()->FreqTaskTimer->start();
    form.FormClose();
    EXPECT_FALSE(form.TestTimer->isActive());
    // The recorder's log shows close switching off the lamp and the generator, each answered 1,
    // before CLOSE; unlike the serial library, this one has SETFQ.
    const auto recorded =
        reinterpret_cast<const char* (*)()>(DeviceLibraryHandle.Symbol("RecordedProbeCalls"));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(QString::fromLatin1(recorded()),
              QStringLiteral("OPEN = 1\nSETCOLOR 0 0 0 0 = 1\nSETFQ 0 0 = 1\nCLOSE\n"));
}

TEST_F(DeviceUnitTest, TheStatusBarSaysNoProbeAndALostProbeIsClearedAtTheNextCheck) {
    install(DRAVEL_LIBRARY);
    BindDeviceLibrary(&form);
    DetectDevice(&form);
    EXPECT_EQ(form.MashineLabel->text(), QStringLiteral("no probe"));

    auto probe = plugProbe();
    DetectDevice(&form);
    ASSERT_TRUE(DeviceConnected);
    const QString name = form.MashineLabel->text();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("no probe"));
    // The watch timer is found by its object name and runs at the same interval as detection.
    auto* watch = form.findChild<QTimer*>(QStringLiteral("ProbeWatch"));
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isActive());
    EXPECT_EQ(watch->interval(), form.USB_FIND->interval());
    WatchDevice(&form);
    EXPECT_EQ(form.MashineLabel->text(), name);

    probe->unplug();
    // A running measurement reads the probe itself; the watch leaves it alone.
    form.TestTimer->start();
    WatchDevice(&form);
    EXPECT_EQ(form.MashineLabel->text(), name);
    form.TestTimer->stop();

    // With no measurement running the watch notices the loss: the label says no probe, detection
    // restarts and the watch itself stops.
    WatchDevice(&form);
    EXPECT_EQ(form.MashineLabel->text(), QStringLiteral("no probe"));
    EXPECT_TRUE(form.USB_FIND->isActive());
    EXPECT_FALSE(watch->isActive());
    DetectDevice(&form); // closes the lost probe
    EXPECT_FALSE(DeviceConnected);

    auto replugged = plugProbe();
    DetectDevice(&form);
    EXPECT_TRUE(DeviceConnected);
    // The replugged probe brings back the name it showed before.
    EXPECT_EQ(form.MashineLabel->text(), name);
}

TEST_F(DeviceUnitTest, WithoutALibraryTheStatusBarSaysNoProbe) {
    // With no library the label is set all the same.
    BindDeviceLibrary(&form);
    EXPECT_EQ(form.MashineLabel->text(), QStringLiteral("no probe"));
}
