/*
 * Builds the clock and transport pair: the simulated probe with a virtual clock, or the FTDI
 * transport with the system clock, chosen by an environment variable.
 */
#include "ProbeLink.h"

#include "FtdiTransport.h"
#include "SimulatedProbe.h"

#include <cstdlib>

namespace vexlor2 {

bool simulatorRequested(const char* variableValue) {
    // Only an exact match selects the simulator, so "Vexlor2" or a trailing space does not.
    return variableValue != nullptr && std::string_view(variableValue) == SimulatorName;
}

ProbeLink makeProbeLink(bool simulated, const char* logPath) {
    if (simulated) {
        // An unset log path is passed on as an empty string.
        return {std::make_unique<VirtualClock>(),
                std::make_unique<SimulatedProbe>(logPath != nullptr ? logPath : "")};
    }
    return {std::make_unique<SystemClock>(), std::make_unique<FtdiTransport>()};
}

ProbeLink makeProbeLinkFromEnvironment() {
    return makeProbeLink(simulatorRequested(std::getenv(SimulatorVariable)),
                         std::getenv(SimulatorLogVariable));
}

} // namespace vexlor2
