// What the older probe sends back for the identify packet; the probe's
// firmware and this library must agree on it. No byte is 0 (a short answer
// padded with zeros can never pass) and it is not the identify packet itself,
// so a port that merely echoes what it is sent is not taken for the probe.
#pragma once

#include <array>
#include <cstdint>

namespace dravel {

inline constexpr std::array<std::uint8_t, 4> ProbeIdentityAnswer{0xD7, 0x5A, 0x3C, 0x91};

} // namespace dravel
