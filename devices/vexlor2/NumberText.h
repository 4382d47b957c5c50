// Locale-independent number formatting for the probe's text protocol.
#pragma once

#include <cstdint>
#include <string>

namespace vexlor2 {

// Appends value in decimal, zero-padded to at least minDigits digits.
void appendDecimal(std::string& out, std::uint32_t value, int minDigits = 1);
// Appends value in upper-case hexadecimal, zero-padded to at least minDigits digits.
void appendHex(std::string& out, std::uint32_t value, int minDigits = 1);
// Appends value as a decimal fraction with exactly `places` places, always with ".".
void appendFixed(std::string& out, double value, int places);

} // namespace vexlor2
