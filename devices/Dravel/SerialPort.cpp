/*
 * Opens a tty for this process only, non-blocking and raw at the probe's line speed, and checks
 * that the speed and 8 data bits actually took effect. read and write imitate a serial driver's
 * time-outs with poll loops bounded by deadlines. A time-out returns ok with a short count; only
 * errors, hang-ups and failed reads or writes return ok false. close clears the exclusive flag
 * before closing the descriptor.
 */
#include "SerialPort.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace dravel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr speed_t ProbeLineSpeed = B921600;

bool makeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // Turns off software and hardware flow control, sets 8N1, and sets CLOCAL so that modem lines
    // are ignored.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    // VMIN 1 makes a read of 0 bytes mean a hang-up rather than "nothing yet";
    // O_NONBLOCK keeps the read itself from waiting.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    // Both directions are set, and only the output speed is checked afterwards.
    if (cfsetispeed(&tio, ProbeLineSpeed) != 0 || cfsetospeed(&tio, ProbeLineSpeed) != 0)
        return false;
    if (tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    // tcsetattr succeeds when any one setting took; a driver that cannot do
    // the line speed or 8 data bits is no use to the probe.
    termios applied{};
    return tcgetattr(fd, &applied) == 0 && cfgetospeed(&applied) == ProbeLineSpeed &&
           (applied.c_cflag & CSIZE) == CS8;
}

Clock::time_point deadlineFor(std::chrono::milliseconds constant, std::chrono::milliseconds perByte,
                              std::size_t count) {
    // A 4-byte read with the defaults: 250 + 4 × 1 = 254 ms from now.
    return Clock::now() + constant + perByte * static_cast<std::chrono::milliseconds::rep>(count);
}

int millisecondsUntil(Clock::time_point limit) {
    // Rounded up, so a remainder below 1 ms polls 1 ms instead of 0, which would spin; a passed
    // limit gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

SerialPort::SerialPort(SerialTimeouts timeouts) : timeouts_(timeouts) {}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::open(const std::string& path) {
    // Opening an already open port first releases the old descriptor and its exclusive flag.
    close();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // TIOCEXCL makes further opens by other unprivileged processes fail. If makeRaw fails after
    // the flag is set, it is cleared before the close.
    if (ioctl(fd, TIOCEXCL) != 0 || !makeRaw(fd)) {
        ioctl(fd, TIOCNXCL);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SerialPort::close() {
    if (fd_ < 0)
        return;
    // A pseudo-terminal outlives our descriptor and would keep the flag,
    // locking everyone else out of the port after we let it go.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

void SerialPort::purgeInput() {
    if (fd_ >= 0)
        tcflush(fd_, TCIFLUSH);
}

IoResult SerialPort::write(std::span<const std::uint8_t> bytes) {
    // When not open, the result is {false, 0}.
    if (fd_ < 0)
        return {};
    const auto deadline =
        deadlineFor(timeouts_.writeTotalConstant, timeouts_.writeTotalPerByte, bytes.size());
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN, or a write of 0 bytes, means the output queue is full, so the loop waits for
        // POLLOUT until the deadline.
        if (n < 0 && errno != EAGAIN)
            return {false, sent};
        if (Clock::now() >= deadline)
            break;
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno != EINTR)
            return {false, sent};
        // An error or hang-up reported on the port ends the write as a failure.
        if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return {false, sent};
    }
    return {true, sent};
}

IoResult SerialPort::read(std::span<std::uint8_t> buffer) {
    if (fd_ < 0)
        return {};
    // limit starts as the total deadline. After each chunk it becomes the sooner of that deadline
    // and now plus readInterval: if 2 of 4 bytes arrive and the line goes quiet, the read ends 15
    // ms later with count 2.
    const auto deadline = deadlineFor(timeouts_.readTotalConstant, timeouts_.readTotalPerByte, buffer.size());
    auto limit = deadline;
    std::size_t got = 0;
    while (got < buffer.size()) {
        if (Clock::now() >= limit)
            break;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, millisecondsUntil(limit));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return {false, got};
        }
        // Loops back so that the check at the top ends the read once limit has passed.
        if (ready == 0)
            continue;
        // Ready without POLLIN means POLLHUP or POLLERR: a failed link.
        if (!(p.revents & POLLIN))
            return {false, got};
        const ssize_t n = ::read(fd_, buffer.data() + got, buffer.size() - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            limit = std::min(deadline, Clock::now() + timeouts_.readInterval);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // A read of 0 bytes comes here as well, so a hang-up counts as a failure.
        return {false, got};
    }
    return {true, got};
}

} // namespace dravel
