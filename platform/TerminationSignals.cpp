#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

// The signal descriptor, read on the GUI thread; the signals it took.
int descriptor = -1;
std::atomic<int> taken = 0;

// What the start-up's watch waits for; the watch itself.
std::atomic<bool> startUpOver = true;
std::thread watch;

// How long the GUI thread has to take a signal before the start-up ends
// without it: far more than any step between two turns of its event loop
// takes on a busy machine, far less than a session's end waits.
constexpr auto Grace = std::chrono::seconds(5);
constexpr auto Step = std::chrono::milliseconds(50);

void watchStartUp() {
    while (!startUpOver) {
        pollfd pending{descriptor, POLLIN, 0};
        if (::poll(&pending, 1, int(Step.count())) <= 0)
            continue;
        const int before = taken;
        const auto until = std::chrono::steady_clock::now() + Grace;
        while (!startUpOver && taken == before && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(Step);
        if (startUpOver || taken != before)
            continue;
        signalfd_siginfo info{};
        if (::read(descriptor, &info, sizeof info) == sizeof info)
            ::_exit(128 + int(info.ssi_signo));
    }
}

} // namespace

void BlockTerminationSignals() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void CloseOnTerminationSignals(std::function<void()> onSignal) {
    static QSocketNotifier* notifier = nullptr;
    if (descriptor < 0) {
        const sigset_t set = terminationSignals();
        descriptor = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
        if (descriptor < 0)
            return;
    }
    delete notifier;
    notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal = std::move(onSignal)] {
        signalfd_siginfo info;
        while (::read(descriptor, &info, sizeof info) == sizeof info) {
            ++taken;
            onSignal();
        }
    });
}

void EndStartUpOnTerminationSignals() {
    StartUpEnded();
    if (descriptor < 0)
        return;
    startUpOver = false;
    watch = std::thread(watchStartUp);
}

void StartUpEnded() {
    startUpOver = true;
    if (watch.joinable())
        watch.join();
}
