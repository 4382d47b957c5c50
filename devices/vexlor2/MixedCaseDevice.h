// The older, mixed-case entry points of the probe library. Nothing in the
// program calls them; they stay for outside tools written against them. The
// ones the probe never supported only report their name.
#pragma once

#include "DeviceTextProtocol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexlor2 {

// Export names of the mixed-case family.
inline constexpr const char* MixedCaseExportNames[] = {
    "OpenDevice",    "CloseDevice",   "BeepDevice",   "ClearLCD",     "StartStopGen",    "WriteGenFreq",
    "SetChannelADC", "ReadADC",       "ReadDevice",   "ReelOnOff",    "SwitchOffDevice", "WriteUserSignal",
    "ReadGenItems",  "WriteGenItems", "StartStopADC", "GetTestCount", "GetGenInform",
};

// The generator frequency that a 4-byte tuning word (most significant byte
// first) selects.
float frequencyFromTuningWord(const std::uint8_t bytes[4]);

class MixedCaseDevice {
public:
    // Receives the notice of an unsupported entry point, at most 127 characters.
    using NoticeSink = std::function<void(const std::string& text)>;

    static constexpr std::uint8_t AdcChannelParameter = 3;
    static constexpr int MinimumLevel = 1;
    static constexpr int MaximumLevel = 80;

    MixedCaseDevice(DeviceTextProtocol& protocol, NoticeSink notice);

    std::int32_t openDevice();
    std::uint8_t closeDevice();
    // The packed value holds the two beep fields and the count in bytes 0 to 2.
    std::uint8_t beepDevice(std::uint32_t packed);
    std::int32_t startStopGenerator(std::uint8_t on, std::int8_t level);
    std::uint8_t writeGeneratorFrequency(const std::uint8_t* bytes);
    std::uint8_t setAdcChannel(std::uint8_t channel);
    std::uint8_t readAdc(std::uint8_t* out);
    std::uint8_t readDevice(std::uint8_t* out);
    std::uint8_t notSupported(std::string_view name);
    std::uint8_t notSupported(std::string_view name, std::int32_t firstArgument);

    float generatorFrequency() const { return generatorFrequency_; }

private:
    DeviceTextProtocol& protocol_;
    NoticeSink notice_;
    float generatorFrequency_ = 0.0f;
};

} // namespace vexlor2
