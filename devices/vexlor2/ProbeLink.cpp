#include "ProbeLink.h"

#include "FtdiTransport.h"
#include "SimulatedProbe.h"

#include <cstdlib>

namespace vexlor2 {

bool simulatorRequested(const char* variableValue) {
    return variableValue != nullptr && std::string_view(variableValue) == SimulatorName;
}

ProbeLink makeProbeLink(bool simulated) {
    if (simulated) {
        return {std::make_unique<VirtualClock>(), std::make_unique<SimulatedProbe>()};
    }
    return {std::make_unique<SystemClock>(), std::make_unique<FtdiTransport>()};
}

ProbeLink makeProbeLinkFromEnvironment() {
    return makeProbeLink(simulatorRequested(std::getenv(SimulatorVariable)));
}

} // namespace vexlor2
