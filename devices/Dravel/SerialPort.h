// A serial port in raw mode at the probe's line speed, with the read and
// write time-outs of a serial driver emulated by poll().
#pragma once

#include "Transport.h"

#include <chrono>

namespace dravel {

// A read ends when the buffer is full, when the line stays quiet for
// readInterval after a byte, or when readTotalConstant plus readTotalPerByte
// for every byte asked for has passed. A write gets the same kind of bound.
struct SerialTimeouts {
    std::chrono::milliseconds readInterval{15};
    std::chrono::milliseconds readTotalPerByte{1};
    std::chrono::milliseconds readTotalConstant{250};
    std::chrono::milliseconds writeTotalPerByte{1};
    std::chrono::milliseconds writeTotalConstant{250};
};

class SerialPort final : public Transport {
public:
    explicit SerialPort(SerialTimeouts timeouts = {});
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port for this process alone: 921600 baud, 8N1, no flow
    // control, no echo, no translation of any byte.
    bool open(const std::string& path) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    void purgeInput() override;
    IoResult write(std::span<const std::uint8_t> bytes) override;
    IoResult read(std::span<std::uint8_t> buffer) override;

private:
    SerialTimeouts timeouts_;
    int fd_ = -1;
};

} // namespace dravel
