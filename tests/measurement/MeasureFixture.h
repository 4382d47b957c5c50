// The main window on the measurement panel, its data module on a real
// database with one client, and a simulated probe: the older probe on a
// pseudo-terminal whose reading the test sets, or the FTDI probe's
// simulated person. The sampling loop is driven tick by tick.
#pragma once

#include "DeviceFunctions.h"
#include "DeviceUnit.h"
#include "DiagnosticPanel.h"
#include "DiagnosticUnit.h"
#include "DotsTable.h"
#include "Paths.h"
#include "ProbeSimulator.h"
#include "SettingsPanel.h"
#include "test_ClientProgram.h"

#include <QCheckBox>
#include <QFile>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <mutex>

class MeasureProgram : public ClientProgram {
protected:
    void SetUp() override {
        ClientProgram::SetUp();
        QDir().mkpath(home.File(QStringLiteral("no-sysfs")));
        qputenv("TAVIK_DRAVEL_SYSFS", QFile::encodeName(home.File(QStringLiteral("no-sysfs"))));
        qunsetenv("TAVIK_DRAVEL_PORTS");
        qunsetenv("TAVIK_PROBE_SIMULATOR");
        addClient(basePath(), "CLIENTS", QStringLiteral("Z67"), QStringLiteral("Mari"));
        openProgramDatabase();
        module->ClientsTable->First();
        // What the window's creation sets up for the measurement.
        LoadPoints(ResolvePath(ProgramFolder(), QStringLiteral("Dots.INI")));
        panel = form->Panel<TDiagnosticPanel>();
        panel->AutoNextOn = true;
        cells = panel->DotsGrid1;
    }

    void TearDown() override {
        DeviceFunctions.CLOSE();
        DeviceFunctions.Unbind();
        DeviceLibraryHandle.Unload();
        DeviceConnected = false;
        probe.reset();
        qunsetenv("TAVIK_DRAVEL_PORTS");
        qunsetenv("TAVIK_DRAVEL_SYSFS");
        qunsetenv("TAVIK_PROBE_SIMULATOR");
        ClientProgram::TearDown();
    }

    // The older probe's library in the place of the default one.
    void installSerialLibrary() {
        const QString library = maker + QStringLiteral("/Data/device1.so");
        QFile::remove(library);
        ASSERT_TRUE(QFile::copy(QStringLiteral(DRAVEL_LIBRARY), library));
    }

    // The older probe, held in the air until touch() says otherwise.
    void plugSerialProbe() {
        installSerialLibrary();
        dravel::ProbeSimulator::Options options;
        options.records = [this](std::uint64_t) {
            const int generation = hand.generation.load();
            const int raw = hand.raw.load();
            hand.seen.store(generation);
            return std::vector<std::uint8_t>{6, static_cast<std::uint8_t>(raw >> 8),
                                             static_cast<std::uint8_t>(raw & 0xff), 0};
        };
        options.onPacket = [this](const dravel::Packet& packet) {
            const std::lock_guard lock(packetsMutex);
            packets.push_back(packet);
        };
        probe = std::make_unique<dravel::ProbeSimulator>(options);
        ASSERT_TRUE(probe->start());
        qputenv("TAVIK_DRAVEL_PORTS", QByteArray::fromStdString(probe->portPath()));
        connectProbe();
    }

    // The FTDI probe's simulated person, measured point after point.
    void plugSimulatedPerson() {
        qputenv("TAVIK_PROBE_SIMULATOR", "vexlor2");
        connectProbe();
    }

    void connectProbe() {
        BindDeviceLibrary(form.get());
        DetectDevice(form.get());
        ASSERT_TRUE(DeviceConnected);
    }

    // The probe reads `raw` from now on: a record made before is never read.
    void touch(int raw) {
        hand.raw.store(raw);
        const int generation = hand.generation.fetch_add(1) + 1;
        for (int i = 0; i < 2000 && hand.seen.load() < generation; ++i)
            QThread::msleep(1);
    }

    // Enters the panel as its button does: a new test at point 1.
    void enterPanel() {
        ShowMeasurePanel(form.get());
        InitMeasureGrid();
        form->TestTimer->start();
    }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            form->Panel<TDiagnosticPanel>()->TestTimerTimer(form->TestTimer);
    }

    // One point measured: `samples` readings at `raw`, then the probe lifted.
    void measurePoint(int raw, int samples = 16) {
        touch(raw);
        tick(samples);
        touch(0);
        tick();
    }

    // The beep packets the probe received, waiting until `count` have come.
    std::vector<dravel::Packet> beeps(std::size_t count) {
        for (int i = 0; i < 2000; ++i) {
            {
                const std::lock_guard lock(packetsMutex);
                std::vector<dravel::Packet> found;
                for (const dravel::Packet& p : packets)
                    if (p[0] == dravel::BeepCommand)
                        found.push_back(p);
                if (found.size() >= count)
                    return found;
            }
            QThread::msleep(1);
        }
        return {};
    }

    QString cell(int column, int row) const { return cells->item(row, column)->text(); }
    void setCell(int column, int row, const QString& text) { cells->item(row, column)->setText(text); }
    QPoint selected() const { return {cells->currentColumn(), cells->currentRow()}; }

    // Fills every cell but the one given with a valid value.
    void fillAllBut(QPoint empty = {-1, -1}) {
        for (int column : {1, 2, 4, 5})
            for (int row = 1; row <= 6; ++row)
                if (QPoint(column, row) != empty)
                    setCell(column, row, QString::number(40 + column * 10 + row));
    }

    // Every TESTS row, committed, as "CODE_CLIENT|LLU|...".
    QStringList storedTests() const {
        return exec(basePath(),
                    QStringLiteral("SELECT TRIM(CODE_CLIENT), LLU, LPC, LHT, LLV, LSP, LKI, RLU, RPC, "
                                   "RHT, RLV, RSP, RKI, LLI, LTH, LSI, LST, LGB, LBL, RLI, RTH, RSI, "
                                   "RST, RGB, RBL FROM TESTS ORDER BY CODE_TEST"));
    }

    struct Hand {
        std::atomic<int> raw{0};
        std::atomic<int> generation{0};
        std::atomic<int> seen{-1};
    } hand;
    std::unique_ptr<dravel::ProbeSimulator> probe;
    std::mutex packetsMutex;
    std::vector<dravel::Packet> packets;
    TDiagnosticPanel* panel = nullptr;
    QTableWidget* cells = nullptr;
};
