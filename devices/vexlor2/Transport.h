// The byte link to the probe. The protocol only needs these few driver
// operations, so a real USB link and the simulated probe are interchangeable
// and tests can record every byte that would go over the wire.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vexlor2 {

enum class PurgeQueues { Receive, ReceiveAndTransmit };

class Transport {
public:
    virtual ~Transport() = default;

    // Opens the probe whose USB product description equals `description`.
    virtual bool open(std::string_view description) = 0;
    virtual void close() = 0;
    virtual bool setBaudRate(int baudRate) = 0;
    // The longest a single read or write may block inside the driver.
    virtual bool setTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write) = 0;
    // True when every byte was handed to the driver.
    virtual bool write(std::string_view bytes) = 0;
    // Copies what has arrived, up to buffer.size() bytes, into buffer and
    // returns the count (0 when nothing arrived within the read time-out);
    // nullopt when the driver reports an error, e.g. the probe was unplugged.
    virtual std::optional<std::size_t> read(std::span<char> buffer) = 0;
    virtual bool purge(PurgeQueues queues) = 0;
    // Bytes waiting in the receive queue; nullopt when the driver reports an error.
    virtual std::optional<std::size_t> receiveQueueLength() = 0;
};

} // namespace vexlor2
