// A bare pseudo-terminal for the transport tests: the test plays the far end
// on the master side while the code under test opens slavePath().
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

class PtyPair {
public:
    // grantpt and unlockpt must succeed before the slave can be opened. If any step fails,
    // slavePath_ stays empty and ok() reports false.
    PtyPair() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 &&
            ptsname_r(master_, name, sizeof name) == 0)
            slavePath_ = name;
    }
    ~PtyPair() { closeMaster(); }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0 && !slavePath_.empty(); }
    const std::string& slavePath() const { return slavePath_; }

    bool send(const std::vector<std::uint8_t>& bytes) {
        // A short write counts as a failure.
        return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // Up to count bytes, waiting at most timeout for all of them.
    std::vector<std::uint8_t> receive(std::size_t count, std::chrono::milliseconds timeout) {
        std::vector<std::uint8_t> bytes;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // The remaining time is recomputed on each pass, so the whole call waits at most timeout
        // even when bytes arrive in pieces. It returns early with what it has on timeout, a poll
        // error, end of file or a read error.
        while (bytes.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{master_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                break;
            std::uint8_t chunk[64];
            // A read never asks for more than the bytes still wanted, so the result holds at most
            // count bytes.
            const ssize_t n = ::read(master_, chunk, std::min(sizeof chunk, count - bytes.size()));
            if (n <= 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    }

    // Closing the master hangs up the slave side, which the tests use as a far end that has
    // vanished. Resetting to -1 keeps the destructor from closing the descriptor again.
    void closeMaster() {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    std::string slavePath_;
};
