/*
 * Checks how makeProbeLink picks its parts: true gives a SimulatedProbe with a clock that moves
 * only when paused, and false gives an FtdiTransport with a SystemClock. simulatorRequested
 * accepts the exact library name only, so case and trailing spaces matter, and a null value counts
 * as no.
 */
#include "ProbeLink.h"
#include "FtdiTransport.h"
#include "SimulatedProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(ProbeLink, OnlyThisLibrarysNameSelectsTheSimulator) {
    EXPECT_TRUE(vexlor2::simulatorRequested("vexlor2"));
    for (const char* value : {"", "Dravel", "VEXLOR2", "vexlor2 ", "1"}) {
        EXPECT_FALSE(vexlor2::simulatorRequested(value)) << value;
    }
    EXPECT_FALSE(vexlor2::simulatorRequested(nullptr));
}

TEST(ProbeLink, SimulatorRunsOnAVirtualClock) {
    const vexlor2::ProbeLink link = vexlor2::makeProbeLink(true);
    EXPECT_NE(dynamic_cast<vexlor2::SimulatedProbe*>(link.transport.get()), nullptr);
    const auto before = link.clock->now();
    link.clock->pause(std::chrono::seconds(5));
    // pause moves now forward by exactly the duration asked for, without any real waiting.
    EXPECT_EQ(link.clock->now() - before, std::chrono::seconds(5));
}

TEST(ProbeLink, UsbProbeOtherwise) {
    // Only built, never opened: tests do not touch USB.
    const vexlor2::ProbeLink link = vexlor2::makeProbeLink(false);
    EXPECT_NE(dynamic_cast<vexlor2::FtdiTransport*>(link.transport.get()), nullptr);
    EXPECT_NE(dynamic_cast<vexlor2::SystemClock*>(link.clock.get()), nullptr);
}

} // namespace
