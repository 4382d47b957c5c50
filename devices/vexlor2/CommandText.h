// The command lines the probe understands, byte for byte. Each text carries
// its own line end; most commands end in LF CR, the sample request in CR LF.
// Numbers are written independently of the user's locale: the probe only
// understands "10.50", never "10,50".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlor2::command {

// Sent before every command; the probe answers it, which tells us it is awake.
inline constexpr std::string_view WakeUp = "\n\r";

std::string about();
// "beep" with a three-digit and a two-digit field (tone and length).
std::string beep(unsigned first, unsigned second);
std::string color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t pulse);
std::string readValue();
std::string generator(std::uint8_t level, float frequency);
// The generator-off line sent while closing; it has its own, older layout.
std::string generatorOff();
std::string setParameter(std::uint8_t index, std::int32_t value);
std::string getParameter(std::uint8_t index);

} // namespace vexlor2::command
