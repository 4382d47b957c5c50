/*
 * Runs SerialPort against the slave side of a pseudo-terminal, while the test reads and writes the
 * master side through PtyPair. The tests check the terminal settings applied on open, exclusive
 * access, refusal of non-terminals, and byte transparency in both directions. They also cover read
 * timeouts, input purging, and failure once the master is gone. An Observer opened on the same
 * slave before the port shows the settings and the exclusive flag from outside.
 */
#include "SerialPort.h"

#include "PtyPair.h"
#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Kept short so that reads which find nothing return quickly.
constexpr dravel::SerialTimeouts ShortTimeouts{
    .readInterval = 15ms,
    .readTotalPerByte = 1ms,
    .readTotalConstant = 60ms,
    .writeTotalPerByte = 1ms,
    .writeTotalConstant = 60ms,
};

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    PtyPair pty;
    dravel::SerialPort port{ShortTimeouts};
};

// A second descriptor opened before the port: it sees the terminal's
// settings and exclusivity flag without being locked out by them.
class Observer {
public:
    // O_NONBLOCK keeps the open from blocking, and O_NOCTTY keeps the pty from becoming the test's
    // controlling terminal.
    explicit Observer(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~Observer() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    int fd() const { return fd_; }
    bool exclusive() const {
        int flag = 0;
        // TIOCGEXCL reads the terminal's exclusive-mode flag; if the ioctl fails, the result is
        // read as not exclusive.
        return ioctl(fd_, TIOCGEXCL, &flag) == 0 && flag != 0;
    }
    bool inputPending() const {
        pollfd p{fd_, POLLIN, 0};
        // Waits up to one second for input to reach the slave.
        return ::poll(&p, 1, 1000) == 1;
    }

private:
    int fd_;
};

TEST_F(SerialPortTest, OpensRawAt921600EightNoneOneWithoutFlowControl) {
    Observer observer(pty.slavePath());
    ASSERT_GE(observer.fd(), 0);
    ASSERT_TRUE(port.open(pty.slavePath()));

    termios tio{};
    ASSERT_EQ(tcgetattr(observer.fd(), &tio), 0);
    EXPECT_EQ(cfgetispeed(&tio), B921600);
    EXPECT_EQ(cfgetospeed(&tio), B921600);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // Raw mode: no software flow control, no CR/LF translation, no stripping of the eighth bit, no
    // output processing, and no echo, line editing or signals.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
}

TEST_F(SerialPortTest, HoldsThePortExclusivelyUntilClosed) {
    Observer observer(pty.slavePath());
    ASSERT_TRUE(port.open(pty.slavePath()));
    EXPECT_TRUE(observer.exclusive());
    // Root may open a terminal despite exclusive mode, so the EBUSY check runs only for other
    // users.
    if (geteuid() != 0) {
        const int intruder = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_LT(intruder, 0);
        EXPECT_EQ(errno, EBUSY);
        if (intruder >= 0)
            ::close(intruder);
    }
    port.close();
    EXPECT_FALSE(port.isOpen());
    // Closing clears the exclusive flag, as seen through the observer, which is still open.
    EXPECT_FALSE(observer.exclusive());
}

TEST_F(SerialPortTest, RefusesWhatIsNotATerminal) {
    TempDir dir;
    const auto file = dir.path() / "not-a-port";
    std::ofstream(file) << "x";
    // A regular file, a missing path and a folder must each fail to open and leave the port
    // closed.
    for (const auto& path : {file.string(), (dir.path() / "missing").string(), dir.path().string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(port.open(path));
        EXPECT_FALSE(port.isOpen());
    }
}

// Bytes a terminal in its default mode would eat or change: interrupt,
// end of file, CR, LF, XON, XOFF, suspend, delete, NUL and 0xFF.
const Bytes ControlBytes{0x03, 0x04, 0x0D, 0x0A, 0x11, 0x13, 0x1A, 0x7F, 0x00, 0xFF, 0x0D, 0x0A};

TEST_F(SerialPortTest, PassesEveryByteUnchangedBothWays) {
    ASSERT_TRUE(port.open(pty.slavePath()));

    ASSERT_TRUE(pty.send(ControlBytes));
    Bytes received(ControlBytes.size());
    const auto read = port.read(received);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.count, ControlBytes.size());
    EXPECT_EQ(received, ControlBytes);

    const auto written = port.write(ControlBytes);
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(written.count, ControlBytes.size());
    // Asking for one byte more than was sent exposes any extra byte, such as an LF expanded to CR
    // LF; without one, the call ends at the 200 ms limit.
    EXPECT_EQ(pty.receive(ControlBytes.size() + 1, 200ms), ControlBytes);
}

TEST_F(SerialPortTest, ReadReturnsWhatArrivedWithinTheTimeouts) {
    ASSERT_TRUE(port.open(pty.slavePath()));
    Bytes buffer(4);

    // With nothing sent, the read times out yet still reports ok with zero bytes.
    auto read = port.read(buffer);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.count, 0u);

    ASSERT_TRUE(pty.send({0x06, 0x01}));
    read = port.read(buffer);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.count, 2u);
    EXPECT_EQ(buffer[0], 0x06);
    EXPECT_EQ(buffer[1], 0x01);
}

TEST_F(SerialPortTest, PurgeDropsWhatWasReceived) {
    Observer observer(pty.slavePath());
    ASSERT_TRUE(port.open(pty.slavePath()));
    ASSERT_TRUE(pty.send({0x06, 0x00, 0x2C, 0x00}));
    // Waiting until the bytes reach the slave means the zero count below proves the purge dropped
    // them, rather than that they had not arrived yet.
    ASSERT_TRUE(observer.inputPending());

    port.purgeInput();
    Bytes buffer(4);
    const auto read = port.read(buffer);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.count, 0u);
}

TEST_F(SerialPortTest, FarEndGoneFailsReadsAndWrites) {
    ASSERT_TRUE(port.open(pty.slavePath()));
    // With the master closed, the slave is hung up, and both calls must report failure.
    pty.closeMaster();
    Bytes buffer(4);
    EXPECT_FALSE(port.read(buffer).ok);
    EXPECT_FALSE(port.write(Bytes{0x01, 0x0A, 0x0A, 0x01}).ok);
}

} // namespace
