/*
 * Shows a splash-style window with the progress of a synchronisation by making `report` the global
 * `SyncProgress` callback from construction until destruction. Each report starts the stage clock
 * again when the stage changes. The window is built only once the work is large or has lasted long
 * enough, then redrawn at most once per 40 ms, except that the final count is always drawn.
 * Drawing is forced with a narrowed event pass, because the start-up does not return to the event
 * loop while it waits.
 */
#include "StartUpProgress.h"

#include "ULocalization.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Smaller work shows the window once it has taken this long.
const qint64 ShowAfterMs = 400;
// The window is drawn anew at most this often.
const qint64 DrawEveryMs = 40;

// Gives a template with %1 for clients done and %2 for the total; Pushing, and any value the
// switch does not name, falls through to the text after it.
QString stageText(SyncStage stage) {
    switch (stage) {
    case SyncStage::Comparing:
        return ProgramText(QStringLiteral("SyncComparing"),
                           QStringLiteral("Comparing the clients with the shared client base: %1 of %2"));
    case SyncStage::Filling:
        return ProgramText(QStringLiteral("SyncFilling"),
                           QStringLiteral("Copying the clients into the shared client base: %1 of %2"));
    case SyncStage::Reading:
        return ProgramText(QStringLiteral("SyncReading"),
                           QStringLiteral("Reading the clients changed in the shared client base: %1 of %2"));
    case SyncStage::Pushing:
        break;
    }
    return ProgramText(
        QStringLiteral("SyncPushing"),
        QStringLiteral("Copying the clients changed here to the shared client base: %1 of %2"));
}

// Drawn now, without running the program's timers or the user's input:
// the start-up holds the engine until the synchronisation is done.
void drawNow() {
    // Pending paints are handled now, while clicks, keystrokes and socket activity stay queued
    // until the start-up's own loop runs.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                QEventLoop::X11ExcludeTimers);
}

} // namespace

StartUpProgress::StartUpProgress(std::function<void()> shown) : shown_(std::move(shown)) {
    // The lambda holds `this`; copying is deleted so that it cannot outlive its object, and a
    // second instance would replace this callback, with either destructor clearing it.
    SyncProgress = [this](SyncStage stage, qint64 done, qint64 total) { report(stage, done, total); };
}

StartUpProgress::~StartUpProgress() {
    SyncProgress = nullptr;
}

void StartUpProgress::report(SyncStage stage, qint64 done, qint64 total) {
    // `started_` is needed because `stage_` starts as Pushing: without it, a first Pushing report
    // would leave the text empty and the clock unstarted.
    if (!started_ || stage != stage_) {
        started_ = true;
        stage_ = stage;
        stageText_ = stageText(stage);
        stageClock_.start();
    }
    if (!window_) {
        // Example: total 500, done 10 after 100 ms returns; the same stage past 400 ms builds the
        // window; total 2000 builds it at once; small work that is already finished, or a total of
        // 0, never shows it.
        if (total <= 0 || (total < LongWork && (done >= total || stageClock_.elapsed() < ShowAfterMs)))
            return;
        window_ = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
        window_->setObjectName(QStringLiteral("StartUpProgress"));
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(24, 20, 24, 20);
        layout->setSpacing(12);
        auto* title = new QLabel(
            ProgramText(QStringLiteral("SyncTitle"), QStringLiteral("Synchronising the shared client base")));
        title->setObjectName(QStringLiteral("StartUpProgressTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        text_ = new QLabel;
        text_->setObjectName(QStringLiteral("StartUpProgressText"));
        bar_ = new QProgressBar;
        bar_->setObjectName(QStringLiteral("StartUpProgressBar"));
        bar_->setTextVisible(false);
        layout->addWidget(title);
        layout->addWidget(text_);
        layout->addWidget(bar_);
        window_->setMinimumWidth(460);
        if (shown_)
            shown_();
    } else if (done < total && drawClock_.isValid() && drawClock_.elapsed() < DrawEveryMs)
        return;
    text_->setText(stageText_.arg(done).arg(total));
    // The bar counts in thousandths, so any number of clients fits its range.
    bar_->setRange(0, 1000);
    // Example: 750 of 3000 gives 250; `min` keeps a `done` above `total` at a full bar.
    bar_->setValue(total > 0 ? int(std::min(done, total) * 1000 / total) : 0);
    // Wide enough for the count at its end, so the text is never cut as it grows.
    const int widest = text_->fontMetrics().horizontalAdvance(stageText_.arg(total).arg(total));
    // Resizes and centres only on the first show or when a new stage needs more room, so the
    // window does not jump on every report.
    if (widest > text_->minimumWidth() || !window_->isVisible()) {
        text_->setMinimumWidth(std::max(widest, text_->minimumWidth()));
        window_->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window_->move(screen->availableGeometry().center() - window_->rect().center());
        window_->show();
    }
    drawNow();
    drawClock_.start();
}
