// A window that shows how far a long synchronisation of the shared client
// base has come while the start-up waits for it: a new seat's first pull or
// fill of a large register takes seconds.
#pragma once

#include "UniformSync.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

class StartUpProgress {
public:
    // Listens to the synchronisation until destroyed. `shown` runs when the
    // window appears (the start-up hides its other waiting window then).
    explicit StartUpProgress(std::function<void()> shown = {});
    ~StartUpProgress();
    StartUpProgress(const StartUpProgress&) = delete;
    StartUpProgress& operator=(const StartUpProgress&) = delete;

    // Work of this many clients shows the window at once; smaller work shows
    // it only once it has lasted a while.
    static constexpr qint64 LongWork = 2000;

private:
    void report(SyncStage stage, qint64 done, qint64 total);

    std::function<void()> shown_;
    std::unique_ptr<QWidget> window_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QElapsedTimer stageClock_, drawClock_;
    SyncStage stage_ = SyncStage::Pushing;
    QString stageText_;
    bool started_ = false;
};
