#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(TerminationSignals, EachSignalBecomesOneCallOnTheEventLoop) {
    BlockTerminationSignals();
    int calls = 0;
    CloseOnTerminationSignals([&calls] { ++calls; });
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int before = calls;
        std::raise(signal);
        EXPECT_EQ(calls, before) << "the call waits for the event loop";
        QElapsedTimer timer;
        timer.start();
        while (calls == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_EQ(calls, before + 1);
    }
}

// A start-up that waits in a system call (an open that never returns) does
// not hold SIGTERM off: the process ends with the signal's status while the
// call still waits. The start-up runs in a child, whose one thread is the
// one that blocks.
TEST(TerminationSignals, ASignalEndsAStartUpThatWaitsOutsideTheEventLoop) {
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BlockTerminationSignals();
        CloseOnTerminationSignals([] {});
        EndStartUpOnTerminationSignals();
        (void)!::write(ready[1], "r", 1);
        ::open(fifo.constData(), O_RDONLY); // waits for a writer that never comes
        ::_exit(0);
    }
    ::close(ready[1]);
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1) << "the child did not come to its wait";
    ::close(ready[0]);
    ::kill(child, SIGTERM);
    // A bounded wait: a child still waiting after it is released and ended.
    int status = 0;
    pid_t ended = 0;
    for (int step = 0; step < 1200 && ended == 0; ++step) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the signal did not end the waiting start-up";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}
