// The FTDI probe's answers: whatever bytes the driver hands over, in pieces
// of any size and with driver errors between them, go through the library's
// whole read path (wake-up, reply assembly, payload and number parsing) for
// each operation the program and outside tools call.
#include "Clock.h"
#include "DeviceTextProtocol.h"
#include "MixedCaseDevice.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

using namespace vexlor2;

class FuzzedTransport final : public Transport {
public:
    explicit FuzzedTransport(FuzzedDataProvider& input) : input_(input) {}

    // Only a drawn 0 out of 0..15 makes open fail, so about one open in sixteen is refused and the
    // protocol's failure path gets exercised too.
    bool open(std::string_view) override { return input_.ConsumeIntegralInRange<int>(0, 15) != 0; }
    void close() override {}
    bool setBaudRate(int) override { return true; }
    bool setTimeouts(std::chrono::milliseconds, std::chrono::milliseconds) override { return true; }
    // A send fails only when 0 is drawn out of 0..31, so the reply path is also reached after some
    // failed writes.
    bool write(std::string_view) override { return input_.ConsumeIntegralInRange<int>(0, 31) != 0; }
    std::optional<std::size_t> read(std::span<char> buffer) override {
        // A 0 out of 0..63 stands for a driver error, which returns no byte count at all.
        if (input_.ConsumeIntegralInRange<int>(0, 63) == 0)
            return std::nullopt;
        // The length is capped at buffer.size(), so the copy cannot run past the buffer.
        // ConsumeBytesAsString gives fewer bytes once the input runs short, and the count returned
        // is what was actually copied: wanted 10 with 4 bytes left returns 4.
        const std::size_t wanted = input_.ConsumeIntegralInRange<std::size_t>(0, buffer.size());
        const std::string bytes = input_.ConsumeBytesAsString(wanted);
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        return bytes.size();
    }
    bool purge(PurgeQueues) override { return true; }
    std::optional<std::size_t> receiveQueueLength() override {
        if (input_.ConsumeIntegralInRange<int>(0, 63) == 0)
            return std::nullopt;
        // Whatever the protocol expects, the reported queue length stays within 0..256.
        return input_.ConsumeIntegralInRange<std::size_t>(0, 256);
    }

private:
    // All methods draw from this one provider, so each call consumes input in the order the
    // protocol makes its calls. The provider must outlive the transport; here both live in the
    // same fuzz call.
    FuzzedDataProvider& input_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    FuzzedTransport transport(input);
    VirtualClock clock;
    DeviceTextProtocol protocol(transport, clock);
    // The callback ignores every string the device passes to it.
    MixedCaseDevice mixed(protocol, [](const std::string&) {});
    // At most 64 operations are run, and the loop ends early once the input is used up, so every
    // run stays bounded.
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        // These are fresh, zeroed buffers on each step, so one operation's result never carries
        // into the next.
        std::uint8_t record[8] = {};
        std::uint32_t value = 0;
        // The choice interleaves open, close and every operation in any order. Case 8 falls to
        // default and closes.
        switch (input.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
            protocol.open();
            break;
        case 1:
            protocol.getData(record);
            break;
        case 2:
            protocol.getParameter(input.ConsumeIntegral<std::uint8_t>(), &value);
            break;
        case 3:
            protocol.setBeep(input.ConsumeIntegral<std::uint8_t>());
            break;
        case 4:
            protocol.setFrequency(input.ConsumeIntegral<std::uint8_t>(), input.ConsumeFloatingPoint<float>());
            break;
        case 5:
            protocol.setParameter(input.ConsumeIntegral<std::uint8_t>(),
                                  input.ConsumeIntegral<std::int32_t>());
            break;
        case 6:
            mixed.readAdc(record);
            break;
        case 7: {
            // A braced initializer is evaluated left to right, so the four bytes are drawn in the
            // order listed.
            const std::uint8_t word[4] = {
                input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>(),
                input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>()};
            mixed.writeGeneratorFrequency(word);
            break;
        }
        default:
            protocol.close();
            break;
        }
    }
    return 0;
}
