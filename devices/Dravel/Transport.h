// The byte link to the probe. The packet protocol only needs these few
// operations, so the serial port (or a pseudo-terminal standing in for one)
// stays a detail of the transport.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace dravel {

struct IoResult {
    // False when the link itself failed (unplugged, hung up); a time-out that
    // leaves count short is not a failure.
    bool ok = false;
    std::size_t count = 0;
};

class Transport {
public:
    virtual ~Transport() = default;

    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops what has been received and not read yet.
    virtual void purgeInput() = 0;
    virtual IoResult write(std::span<const std::uint8_t> bytes) = 0;
    virtual IoResult read(std::span<std::uint8_t> buffer) = 0;
};

} // namespace dravel
