/*
 * Checks the three reply helpers on one answer at a time: payloadOf takes the text between the
 * first '*' and the next '#', or nothing when either mark is missing, and the two number readers
 * then work on that payload, with a missing payload read as empty.
 */
#include "ReplyText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_view_literals;
namespace reply = vexlor2::reply;

namespace {

TEST(ReplyText, ParsesAnswers) {
    struct Case {
        std::string_view received;
        std::optional<std::string_view> payload;
        std::uint16_t decimal;
        std::optional<std::uint16_t> hex;
    };
    // decimalLow16 skips leading whitespace and a sign and keeps the low 16 bits (70000 gives
    // 4464, 65536 gives 0, -1 gives 0xFFFF, the 20-digit value 65535); leadingHex4 reads at most
    // four leading hex digits in either case, 70000 giving 0x7000, and gives nullopt when the
    // first character is not a hex digit.
    const Case cases[] = {
        {"*1234#", "1234", 1234, 0x1234},
        {"*70000#", "70000", 4464, 0x7000},
        {"*12*3#", "12*3", 12, 0x12},
        {"rval\r\n*OK#\r\n>", "OK", 0, std::nullopt},
        {"*FAILED#", "FAILED", 0, 0xFA},
        {"*00A5#", "00A5", 0, 0x00A5},
        {"*a5z#", "a5z", 0, 0xA5},
        {"*#", "", 0, std::nullopt},
        {"#*5#", "5", 5, 0x5},
        {"*1234", std::nullopt, 0, std::nullopt},
        {"1234#", std::nullopt, 0, std::nullopt},
        {"", std::nullopt, 0, std::nullopt},
        {"*  42x#", "  42x", 42, std::nullopt},
        {"*\t+7#", "\t+7", 7, std::nullopt},
        {"*-1#", "-1", 0xFFFF, std::nullopt},
        {"*-#", "-", 0, std::nullopt},
        {"*65536#", "65536", 0, 0x6553},
        {"*99999999999999999999#", "99999999999999999999", 65535, 0x9999},
        {"*12\0"
         "34#"sv,
         "12\0"
         "34"sv,
         12, 0x12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.received));
        // A string_view keeps the embedded NUL in the last case, and both number readers stop at
        // it.
        const auto payload = reply::payloadOf(c.received);
        EXPECT_EQ(payload, c.payload);
        const std::string_view text = payload.value_or("");
        EXPECT_EQ(reply::decimalLow16(text), c.decimal);
        EXPECT_EQ(reply::leadingHex4(text), c.hex);
    }
}

} // namespace
