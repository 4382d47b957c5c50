/*
 * Builds each probe command line as a string: a keyword, then fields written through the
 * locale-independent number helpers, then the line end the probe expects for that command.
 */
#include "CommandText.h"

#include "NumberText.h"

namespace vexlor2::command {

namespace {

// Most commands end in this order; only the sample request uses the reverse one below.
constexpr std::string_view LfCr = "\n\r";
constexpr std::string_view CrLf = "\r\n";

} // namespace

std::string about() {
    return std::string("about").append(LfCr);
}

std::string beep(unsigned first, unsigned second) {
    std::string text = "beep ";
    // The fields run together with no separator, so beep(800, 20) gives "beep 80020" and only the
    // padded widths keep them apart.
    appendDecimal(text, first, 3);
    appendDecimal(text, second, 2);
    return text.append(LfCr);
}

std::string color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t pulse) {
    std::string text = "rgb ";
    for (const std::uint8_t field : {red, green, blue, pulse}) {
        appendDecimal(text, field, 3);
    }
    return text.append(LfCr);
}

std::string readValue() {
    return std::string("rval").append(CrLf);
}

std::string generator(std::uint8_t level, float frequency) {
    std::string text = "setv ";
    appendDecimal(text, level);
    text += ' ';
    // generator(50, 10.5f) gives "setv 50 10.50": the level is unpadded, and a space separates it
    // from the frequency.
    appendFixed(text, static_cast<double>(frequency), 2);
    return text.append(LfCr);
}

std::string generatorOff() {
    std::string text = "setv ";
    // The two zero digits run straight into the six-place zero, giving "setv 000.000000" with no
    // space.
    appendDecimal(text, 0, 2);
    appendFixed(text, 0.0, 6);
    return text.append(LfCr);
}

std::string setParameter(std::uint8_t index, std::int32_t value) {
    std::string text = "setparam ";
    appendHex(text, index, 2);
    text += ' ';
    // A negative value goes out as its 32-bit two's complement.
    appendHex(text, static_cast<std::uint32_t>(value), 4);
    return text.append(LfCr);
}

std::string getParameter(std::uint8_t index) {
    std::string text = "getparam ";
    appendHex(text, index, 2);
    return text.append(LfCr);
}

} // namespace vexlor2::command
