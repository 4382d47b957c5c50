#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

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
