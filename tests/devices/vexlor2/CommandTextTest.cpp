/*
 * Checks the exact text each command builder produces, line ending included, and checks that the
 * generator line ignores the global locale's decimal point.
 */
#include "CommandText.h"

#include <gtest/gtest.h>

#include <locale>

namespace command = vexlor2::command;

namespace {

TEST(CommandText, EveryCommandWithItsLineEnd) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Fields have fixed widths: beep takes three digits then two, so beep(5, 3) gives beep 00503,
    // and rgb takes four three-digit fields. setparam prints the index as two upper-case hex
    // digits and the value with at least four, so 65536 gives 10000 and -2 gives its 32-bit form
    // FFFFFFFE. readValue alone ends in CR LF; the others end in LF CR. generatorOff's text
    // differs from generator(0, 0).
    const Case cases[] = {
        {std::string(command::WakeUp), "\n\r"},
        {command::about(), "about\n\r"},
        {command::beep(800, 20), "beep 80020\n\r"},
        {command::beep(400, 40), "beep 40040\n\r"},
        {command::beep(100, 20), "beep 10020\n\r"},
        {command::beep(5, 3), "beep 00503\n\r"},
        {command::color(255, 0, 128, 10), "rgb 255000128010\n\r"},
        {command::color(0, 0, 0, 0), "rgb 000000000000\n\r"},
        {command::readValue(), "rval\r\n"},
        {command::generator(50, 10.5f), "setv 50 10.50\n\r"},
        {command::generator(0, 0.0f), "setv 0 0.00\n\r"},
        {command::generator(80, 0.1f), "setv 80 0.10\n\r"},
        {command::generator(1, 33333.332f), "setv 1 33333.33\n\r"},
        {command::generatorOff(), "setv 000.000000\n\r"},
        {command::setParameter(3, 1), "setparam 03 0001\n\r"},
        {command::setParameter(3, 65536), "setparam 03 10000\n\r"},
        {command::setParameter(0xAB, 0xBEEF), "setparam AB BEEF\n\r"},
        {command::setParameter(0, -2), "setparam 00 FFFFFFFE\n\r"},
        {command::getParameter(3), "getparam 03\n\r"},
        {command::getParameter(200), "getparam C8\n\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(CommandText, GeneratorLineIgnoresTheUserLocale) {
    // The locale takes ownership of the facet. The previous global locale is restored before
    // checking, so later tests run under the locale they had before.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string line = command::generator(50, 10.5f);
    std::locale::global(saved);
    EXPECT_EQ(line, "setv 50 10.50\n\r");
}

} // namespace
