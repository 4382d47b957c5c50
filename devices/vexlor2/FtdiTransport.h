// The link to a real probe through libftdi1, which talks to the FTDI chip
// over libusb directly. libftdi detaches the kernel's ftdi_sio driver from
// the chip when it opens it; the user needs access to the USB device node
// (see the udev rule shipped with the program).
#pragma once

#include "Transport.h"

#include <string>

struct ftdi_context;

namespace vexlor2 {

class FtdiTransport final : public Transport {
public:
    FtdiTransport() = default;
    ~FtdiTransport() override;
    FtdiTransport(const FtdiTransport&) = delete;
    FtdiTransport& operator=(const FtdiTransport&) = delete;

    bool open(std::string_view description) override;
    void close() override;
    bool setBaudRate(int baudRate) override;
    bool setTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write) override;
    bool write(std::string_view bytes) override;
    std::optional<std::size_t> read(std::span<char> buffer) override;
    bool purge(PurgeQueues queues) override;
    std::optional<std::size_t> receiveQueueLength() override;

private:
    // libftdi cannot tell how many bytes wait in the chip without reading
    // them; what a queue query fetched is kept here for the next read.
    bool fetchPending();

    ftdi_context* context_ = nullptr;
    bool opened_ = false;
    std::string pending_;
};

} // namespace vexlor2
