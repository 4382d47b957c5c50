// Chooses what the library talks to: the USB probe, or the simulated probe
// when the environment asks for it, e.g. TAVIK_PROBE_SIMULATOR=vexlor2.
#pragma once

#include "Clock.h"
#include "Transport.h"

#include <memory>
#include <string_view>

namespace vexlor2 {

inline constexpr const char* SimulatorVariable = "TAVIK_PROBE_SIMULATOR";
// The variable's value that selects this library's simulator; other values
// belong to other probe libraries and leave the USB probe in use.
inline constexpr std::string_view SimulatorName = "vexlor2";
// Names a file to which the simulated probe appends every command line it runs.
inline constexpr const char* SimulatorLogVariable = "TAVIK_PROBE_SIMULATOR_LOG";

struct ProbeLink {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Transport> transport;
};

// `variableValue` is the simulator variable's value, or null when it is unset.
bool simulatorRequested(const char* variableValue);

// The simulated probe answers at once, so it runs on a virtual clock and no
// call of the library sleeps; the USB probe runs on the system clock.
// `logPath`, when not null or empty, is the simulated probe's command log.
ProbeLink makeProbeLink(bool simulated, const char* logPath = nullptr);
ProbeLink makeProbeLinkFromEnvironment();

} // namespace vexlor2
