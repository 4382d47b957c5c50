#include "FtdiTransport.h"

#include <ftdi.h>

#include <algorithm>
#include <array>
#include <climits>

namespace vexlor2 {

namespace {

constexpr int FtdiVendor = 0x0403;
// The product ids FTDI's own chips enumerate with: FT232R/FT245R, FT2232,
// FT4232, FT232H and the FT-X series.
constexpr std::array<int, 5> FtdiProducts = {0x6001, 0x6010, 0x6011, 0x6014, 0x6015};
// The chip sends what it holds after this many milliseconds; short, so that
// an answer reaches us as soon as the probe has written it.
constexpr unsigned char LatencyMs = 2;
constexpr std::size_t PendingLimit = 4096;

int clampToInt(std::chrono::milliseconds duration) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(duration.count(), 1, INT_MAX));
}

} // namespace

FtdiTransport::~FtdiTransport() {
    close();
    if (context_ != nullptr) {
        ftdi_free(context_);
    }
}

// The context, and the USB library's with it, is made once and kept: made
// anew at every look for the probe (every few seconds while none is
// plugged in) it walks the whole bus each time.
bool FtdiTransport::open(std::string_view description) {
    close();
    if (context_ == nullptr) {
        context_ = ftdi_new();
        if (context_ == nullptr) {
            return false;
        }
    }
    const std::string wanted(description);
    opened_ = std::any_of(FtdiProducts.begin(), FtdiProducts.end(), [&](int product) {
        return ftdi_usb_open_desc(context_, FtdiVendor, product, wanted.c_str(), nullptr) == 0;
    });
    if (!opened_) {
        return false;
    }
    ftdi_set_latency_timer(context_, LatencyMs);
    ftdi_set_line_property(context_, BITS_8, STOP_BIT_1, NONE);
    ftdi_setflowctrl(context_, SIO_DISABLE_FLOW_CTRL);
    return true;
}

void FtdiTransport::close() {
    if (!opened_) {
        return;
    }
    ftdi_usb_close(context_);
    opened_ = false;
    pending_.clear();
}

bool FtdiTransport::setBaudRate(int baudRate) {
    return opened_ && ftdi_set_baudrate(context_, baudRate) == 0;
}

bool FtdiTransport::setTimeouts(std::chrono::milliseconds read, std::chrono::milliseconds write) {
    if (!opened_) {
        return false;
    }
    context_->usb_read_timeout = clampToInt(read);
    context_->usb_write_timeout = clampToInt(write);
    return true;
}

bool FtdiTransport::write(std::string_view bytes) {
    if (!opened_ || bytes.size() > INT_MAX) {
        return false;
    }
    const int size = static_cast<int>(bytes.size());
    return ftdi_write_data(context_, reinterpret_cast<const unsigned char*>(bytes.data()), size) == size;
}

std::optional<std::size_t> FtdiTransport::read(std::span<char> buffer) {
    if (!opened_) {
        return std::nullopt;
    }
    std::size_t count = std::min(buffer.size(), pending_.size());
    std::copy_n(pending_.begin(), count, buffer.begin());
    pending_.erase(0, count);
    if (count < buffer.size()) {
        const int wanted = static_cast<int>(std::min<std::size_t>(buffer.size() - count, INT_MAX));
        const int received =
            ftdi_read_data(context_, reinterpret_cast<unsigned char*>(buffer.data() + count), wanted);
        if (received < 0) {
            return std::nullopt;
        }
        count += static_cast<std::size_t>(received);
    }
    return count;
}

bool FtdiTransport::purge(PurgeQueues queues) {
    if (!opened_) {
        return false;
    }
    pending_.clear();
    const int result = queues == PurgeQueues::Receive ? ftdi_tciflush(context_) : ftdi_tcioflush(context_);
    return result == 0;
}

std::optional<std::size_t> FtdiTransport::receiveQueueLength() {
    if (!opened_ || !fetchPending()) {
        return std::nullopt;
    }
    return pending_.size();
}

bool FtdiTransport::fetchPending() {
    if (pending_.size() >= PendingLimit) {
        return true;
    }
    std::array<unsigned char, 256> chunk{};
    const int wanted = static_cast<int>(std::min(chunk.size(), PendingLimit - pending_.size()));
    const int received = ftdi_read_data(context_, chunk.data(), wanted);
    if (received < 0) {
        return false;
    }
    pending_.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(received));
    return true;
}

} // namespace vexlor2
