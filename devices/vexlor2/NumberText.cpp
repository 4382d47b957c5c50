/*
 * Formats integers and fixed-point decimals with std::to_chars, which ignores the locale, and
 * appends the text to a caller's string.
 */
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace vexlor2 {

namespace {

void appendInteger(std::string& out, std::uint32_t value, int minDigits, int base) {
    // Sixteen characters hold any 32-bit value: ten decimal or eight hexadecimal digits.
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value, base);
    const auto count = static_cast<int>(result.ptr - digits.data());
    // appendDecimal(out, 20, 3) appends "020"; a number longer than minDigits is never cut.
    if (count < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - count), '0');
    }
    // to_chars writes lower-case hex letters; upper-casing makes 255 appear as "FF".
    std::transform(digits.data(), result.ptr, std::back_inserter(out),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
}

} // namespace

void appendDecimal(std::string& out, std::uint32_t value, int minDigits) {
    appendInteger(out, value, minDigits, 10);
}

void appendHex(std::string& out, std::uint32_t value, int minDigits) {
    appendInteger(out, value, minDigits, 16);
}

void appendFixed(std::string& out, double value, int places) {
    // Room for the largest double written out in full plus its places.
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places);
    out.append(text.data(), result.ptr);
}

} // namespace vexlor2
