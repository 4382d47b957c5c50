/*
 * Parses probe answers without copying: payloadOf slices the text between the first "*" and the
 * next "#", and the two number readers interpret a payload as a wrapped decimal or a short
 * hexadecimal number.
 */
#include "ReplyText.h"

namespace vexlor2::reply {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::optional<unsigned> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> payloadOf(std::string_view received) {
    const auto start = received.find('*');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    // The "#" is searched only after the "*", so "#x*12#" gives "12"; "*#" gives an empty payload,
    // not nullopt.
    const auto end = received.find('#', start + 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return received.substr(start + 1, end - start - 1);
}

std::uint16_t decimalLow16(std::string_view payload) {
    std::size_t pos = 0;
    while (pos < payload.size() && isBlank(payload[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < payload.size() && (payload[pos] == '+' || payload[pos] == '-')) {
        negative = payload[pos] == '-';
        ++pos;
    }
    // Unsigned arithmetic wraps modulo 2^16 on every step, so an over-long
    // number yields its true low 16 bits instead of overflowing.
    std::uint16_t value = 0;
    for (; pos < payload.size() && payload[pos] >= '0' && payload[pos] <= '9'; ++pos) {
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(payload[pos] - '0'));
    }
    // Negation also wraps modulo 2^16: "-1" gives 65535, and "70000" gives 70000 - 65536 = 4464.
    return negative ? static_cast<std::uint16_t>(0u - value) : value;
}

std::optional<std::uint16_t> leadingHex4(std::string_view payload) {
    std::optional<std::uint16_t> value;
    // The value stays nullopt only when the first character is not a hex digit, so "0" still
    // yields 0; after four digits reading stops.
    for (std::size_t pos = 0; pos < payload.size() && pos < 4; ++pos) {
        const auto digit = hexDigitValue(payload[pos]);
        if (!digit) {
            break;
        }
        value = static_cast<std::uint16_t>(value.value_or(0) * 16u + *digit);
    }
    return value;
}

} // namespace vexlor2::reply
