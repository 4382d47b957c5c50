#include "StartUpStatus.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

StartUpStatus::StartUpStatus(const QString& text) : window_(std::make_unique<QLabel>(text)) {
    window_->setObjectName(QStringLiteral("StartUpStatus"));
    window_->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    window_->setAlignment(Qt::AlignCenter);
    window_->setMargin(24);
    window_->setFrameStyle(QFrame::Box);
    window_->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_->move(screen->availableGeometry().center() - window_->rect().center());
    window_->show();
    // Painted before the start-up blocks in the engine.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

StartUpStatus::~StartUpStatus() = default;
