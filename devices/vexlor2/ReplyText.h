// Reading the probe's answers: the payload stands between the first "*" and
// the next "#"; everything around it (echo, line ends, prompts) is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexlor2::reply {

inline constexpr std::string_view Ok = "OK";
inline constexpr std::string_view Failed = "FAILED";

// The payload of a received answer; nullopt when no "*" is followed by a "#".
std::optional<std::string_view> payloadOf(std::string_view received);

// The payload as a decimal integer the way the probe writes its samples:
// leading blanks skipped, an optional sign, the digits up to the first
// non-digit (none gives 0); only the low 16 bits are kept, however long the
// number is.
std::uint16_t decimalLow16(std::string_view payload);

// Up to four hexadecimal digits from the start of the payload; nullopt when
// it does not start with one.
std::optional<std::uint16_t> leadingHex4(std::string_view payload);

} // namespace vexlor2::reply
