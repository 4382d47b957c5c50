// dravel-sim: an older probe on a pseudo-terminal, for trying the program
// without the hardware. Prints the port to put in TAVIK_DRAVEL_PORTS, then
// streams a 24-point measurement until interrupted.
#include "PersonMeasurement.h"
#include "PortEnumeration.h"
#include "ProbeSimulator.h"

#include <csignal>
#include <cstdio>

namespace {

constexpr std::chrono::milliseconds RecordPeriod{10};

void printPacket(const dravel::Packet& packet) {
    switch (packet[0]) {
    case dravel::BeepCommand:
        std::printf("beep %u %u count %u\n", packet[1], packet[2], packet[3]);
        break;
    case dravel::ColourCommand:
        std::printf("colour %u %u %u\n", packet[1], packet[2], packet[3]);
        break;
    default:
        std::printf("packet %02X %02X %02X %02X\n", packet[0], packet[1], packet[2], packet[3]);
        break;
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** /*argv*/) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: dravel-sim\n");
        return 2;
    }
    // Blocked before the simulator's thread starts, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const dravel::PersonMeasurement measurement(RecordPeriod);
    dravel::ProbeSimulator simulator({
        .records = [&](std::uint64_t tick) { return measurement.record(tick); },
        .recordPeriod = RecordPeriod,
        .onPacket = printPacket,
    });
    if (!simulator.start()) {
        std::perror("dravel-sim: no pseudo-terminal");
        return 1;
    }
    std::printf("%s\n", simulator.portPath().c_str());
    std::printf("Start the program with %s=%s; Ctrl+C ends the simulator.\n", dravel::PortsEnvVar,
                simulator.portPath().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    simulator.unplug();
    return 0;
}
