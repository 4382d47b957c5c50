#include "UniformPush.h"

#include "DataUniformDB.h"
#include "SinhronizeUnit.h"

#include <QCoreApplication>
#include <QList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

struct Request {
    QString databasePath, tableName, key;
};

struct Finished {
    std::shared_ptr<UniformSyncOutcome> outcome;
    QList<std::function<void(bool)>> delivered;
};

std::mutex lock;
std::condition_variable idle;
bool busy = false;                        // the push thread runs
QList<Request> asked;                     // waiting for the push thread
QList<std::function<void(bool)>> askedBy; // told when those are done
QList<Finished> finished;                 // done, not said yet

// The thread ends on its own once nothing is asked; a program that ends
// without waiting still lets it finish what it stores.
struct PushThread {
    std::thread thread;
    ~PushThread() {
        if (thread.joinable())
            thread.join();
    }
} pushThread;

void deliver();

void postDelivery() {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &deliver, Qt::QueuedConnection);
}

void runPushes() {
    for (;;) {
        Request request;
        QList<std::function<void(bool)>> delivered;
        {
            std::lock_guard guard(lock);
            if (asked.isEmpty()) {
                busy = false;
                idle.notify_all();
                return;
            }
            // Each push sends every waiting client: the last one asked
            // stands for all asked meanwhile.
            request = asked.last();
            asked.clear();
            delivered = std::exchange(askedBy, {});
        }
        std::shared_ptr<UniformSyncOutcome> outcome;
        {
            // Made, used and closed on this thread: the connections are
            // detached before the push counts as done.
            TData data;
            outcome = RunUniformSync(&data, request.databasePath, request.tableName, request.key, false);
        }
        {
            std::lock_guard guard(lock);
            finished.append({outcome, delivered});
        }
        postDelivery();
    }
}

void deliver() {
    QList<Finished> said;
    {
        std::lock_guard guard(lock);
        said = std::exchange(finished, {});
    }
    for (const Finished& push : said) {
        const bool reread = TellUniformSyncOutcome(*push.outcome);
        for (const auto& delivered : push.delivered)
            if (delivered)
                delivered(reread);
    }
}

} // namespace

void PushToUniformBase(const QString& databasePath, const QString& tableName, const QString& key,
                       std::function<void(bool)> delivered) {
    if (PushStartFault)
        PushStartFault();
    std::unique_lock guard(lock);
    asked.append({databasePath, tableName, key});
    askedBy.append(std::move(delivered));
    if (busy)
        return;
    busy = true;
    // An ended thread is joined before the next starts.
    if (pushThread.thread.joinable())
        pushThread.thread.join();
    pushThread.thread = std::thread(runPushes);
}

void WaitForUniformPush() {
    {
        std::unique_lock guard(lock);
        idle.wait(guard, [] { return !busy; });
        if (pushThread.thread.joinable())
            pushThread.thread.join();
    }
    deliver();
}
