#include "MixedCaseDevice.h"

#include "NumberText.h"

#include <algorithm>
#include <utility>

namespace vexlor2 {

namespace {

constexpr std::size_t NoticeLimit = 127;

} // namespace

float frequencyFromTuningWord(const std::uint8_t bytes[4]) {
    const std::uint32_t word = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                               (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    // The word + 1 wraps and is read as a signed 32-bit number, as the probe's
    // firmware and the tools that prepare these bytes do: FF FF FF FF gives 0
    // and the words from 7F FF FF FF up give negative frequencies.
    const auto steps = static_cast<std::int32_t>(word + 1u);
    return static_cast<float>(static_cast<double>(steps) * 122880.0 / 4294967295.0);
}

MixedCaseDevice::MixedCaseDevice(DeviceTextProtocol& protocol, NoticeSink notice)
    : protocol_(protocol), notice_(std::move(notice)) {}

std::int32_t MixedCaseDevice::openDevice() {
    return protocol_.open() == DeviceDone ? 1 : 0;
}

std::uint8_t MixedCaseDevice::closeDevice() {
    protocol_.close();
    return DeviceDone;
}

std::uint8_t MixedCaseDevice::beepDevice(std::uint32_t packed) {
    // The two tone fields (bytes 0 and 1) mean nothing to this probe.
    return protocol_.setBeep(static_cast<std::uint8_t>(packed >> 16));
}

std::int32_t MixedCaseDevice::startStopGenerator(std::uint8_t on, std::int8_t level) {
    if (on == 0) {
        return protocol_.setFrequency(0, 0.0f) == DeviceDone ? 1 : 0;
    }
    const int limited = std::clamp<int>(level, MinimumLevel, MaximumLevel);
    protocol_.beep(100, 20);
    return protocol_.setFrequency(static_cast<std::uint8_t>(limited), generatorFrequency_) == DeviceDone ? 1
                                                                                                         : 0;
}

std::uint8_t MixedCaseDevice::writeGeneratorFrequency(const std::uint8_t* bytes) {
    if (bytes == nullptr) {
        return DeviceFailed;
    }
    generatorFrequency_ = frequencyFromTuningWord(bytes);
    return DeviceDone;
}

std::uint8_t MixedCaseDevice::setAdcChannel(std::uint8_t channel) {
    std::uint32_t current = 0;
    // When the current channel cannot be read we write it anyway, so the
    // probe ends up on the channel asked for.
    if (protocol_.getParameter(AdcChannelParameter, &current) != DeviceDone || (current & 0xFF) != channel) {
        protocol_.setParameter(AdcChannelParameter, channel);
    }
    return DeviceDone;
}

std::uint8_t MixedCaseDevice::readAdc(std::uint8_t* out) {
    if (out == nullptr) {
        return DeviceFailed;
    }
    // Stays 0 when the probe gives no number.
    std::uint32_t channel = 0;
    protocol_.getParameter(AdcChannelParameter, &channel);
    out[0] = static_cast<std::uint8_t>(channel & 0xFF);
    std::fill(out + 1, out + 4, std::uint8_t{0});
    return DeviceDone;
}

std::uint8_t MixedCaseDevice::readDevice(std::uint8_t* out) {
    if (out == nullptr) {
        return DeviceFailed;
    }
    std::fill(out, out + 4, std::uint8_t{0});
    return DeviceDone;
}

std::uint8_t MixedCaseDevice::notSupported(std::string_view name) {
    if (notice_) {
        notice_(std::string(name.substr(0, NoticeLimit)));
    }
    return DeviceDone;
}

std::uint8_t MixedCaseDevice::notSupported(std::string_view name, std::int32_t firstArgument) {
    std::string text(name);
    text += ' ';
    appendDecimal(text, static_cast<std::uint32_t>(firstArgument) & 0xFF);
    return notSupported(text);
}

} // namespace vexlor2
