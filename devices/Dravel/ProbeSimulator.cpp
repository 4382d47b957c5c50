/*
 * Plays the probe's end of a pseudo-terminal. run, on its own thread, polls the master, joins
 * incoming bytes into 4-byte packets, answers the identify packet, hands other packets to onPacket
 * and streams records once identified. When the host hangs up, the session is reset. mutex_ guards
 * received_, hostOpen_ and hostCloses_, which other threads read and wait on through changed_.
 * unplug joins the thread before closing the master, so run never polls a closed descriptor.
 */
#include "ProbeSimulator.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace dravel {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds how long stop() waits for the thread and how often a closed port is
// looked at again.
constexpr int IdlePollMs = 5;

} // namespace

ProbeSimulator::ProbeSimulator(Options options) : options_(std::move(options)) {}

ProbeSimulator::~ProbeSimulator() {
    unplug();
}

bool ProbeSimulator::start() {
    // A second start keeps the running session and does not start another thread.
    if (master_ >= 0)
        return true;
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    char name[128];
    // Non-blocking, so the read in run and the write in sendBytes never hold up the loop;
    // ptsname_r gives the slave path the host opens.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0 ||
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(master);
        return false;
    }
    master_ = master;
    portPath_ = name;
    // Cleared before the thread starts, so start works again after unplug; thread_ was joined
    // there, so assigning a new thread is allowed.
    stop_ = false;
    thread_ = std::thread(&ProbeSimulator::run, this);
    return true;
}

void ProbeSimulator::unplug() {
    // Set before join; poll waits at most IdlePollMs, so run sees the flag and the join returns
    // within about one pass.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

std::vector<std::uint8_t> ProbeSimulator::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool ProbeSimulator::waitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

std::size_t ProbeSimulator::hostCloses() const {
    std::lock_guard lock(mutex_);
    return hostCloses_;
}

bool ProbeSimulator::waitForHostCloses(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return hostCloses_ >= count; });
}

void ProbeSimulator::noteHostOpen(bool open) {
    std::lock_guard lock(mutex_);
    // Only an open-to-closed change counts, so repeated hang-up reports while the port stays
    // closed count once.
    if (hostOpen_ && !open)
        ++hostCloses_;
    hostOpen_ = open;
    changed_.notify_all();
}

void ProbeSimulator::sendBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty())
        return;
    // A host that stops reading lets the terminal fill up; a real probe's
    // records are then lost the same way, so a failed write is not retried.
    [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
}

void ProbeSimulator::takeBytes(const std::uint8_t* bytes, std::size_t count, Packet& frame,
                               std::size_t& framed, bool& identified) {
    {
        std::lock_guard lock(mutex_);
        // Kept before framing, so identify bytes and incomplete packets show up too.
        received_.insert(received_.end(), bytes, bytes + count);
        changed_.notify_all();
    }
    for (std::size_t i = 0; i < count; ++i) {
        frame[framed++] = bytes[i];
        if (framed < frame.size())
            continue;
        framed = 0;
        // A repeated identify is answered again; identified only ever goes from false to true
        // here.
        if (frame == IdentifyPacket) {
            sendBytes(options_.identityAnswer);
            identified = true;
        } else if (options_.onPacket) {
            options_.onPacket(frame);
        }
    }
}

void ProbeSimulator::run() {
    Packet frame{};
    std::size_t framed = 0;
    bool identified = false;
    std::uint64_t tick = 0;
    auto nextRecord = Clock::now();

    while (!stop_) {
        int waitMs = IdlePollMs;
        if (identified && options_.records) {
            // The poll is shortened to the time left until the next record, clamped to 0..5 ms:
            // with 3 ms left it waits 3 ms.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextRecord - Clock::now()).count();
            waitMs = static_cast<int>(std::clamp<long long>(left, 0, IdlePollMs));
        }
        pollfd p{master_, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno != EINTR)
            break;

        // POLLHUP without POLLIN means the slave side is closed and nothing is pending. With
        // POLLIN, the read below reports a closed slave as EIO instead.
        bool hungUp = ready > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN);
        if (ready > 0 && (p.revents & POLLIN)) {
            std::uint8_t bytes[256];
            const ssize_t n = ::read(master_, bytes, sizeof bytes);
            if (n > 0) {
                noteHostOpen(true);
                const bool wasIdentified = identified;
                takeBytes(bytes, static_cast<std::size_t>(n), frame, framed, identified);
                if (identified && !wasIdentified) {
                    // Ticks restart at 0, and the first record comes one period after the identify
                    // answer.
                    tick = 0;
                    nextRecord = Clock::now() + options_.recordPeriod;
                }
            } else if (n < 0 && errno == EIO) {
                hungUp = true;
            }
        }
        if (hungUp) {
            // Nobody has the port open: forget the session and wait for the
            // next host to identify the probe again.
            noteHostOpen(false);
            identified = false;
            framed = 0;
            // A hung-up master polls ready at once, so without this sleep the loop would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(IdlePollMs));
            continue;
        }
        // A poll that timed out, or returned without POLLHUP, is taken to mean the host holds the
        // port.
        if (ready == 0 || (ready > 0 && !(p.revents & POLLHUP)))
            noteHostOpen(true);

        if (identified && options_.records && Clock::now() >= nextRecord) {
            sendBytes(options_.records(tick++));
            // Measured from now, so that a late thread never sends a burst.
            nextRecord = Clock::now() + options_.recordPeriod;
        }
    }
}

} // namespace dravel
