#include "StartUpStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

// How long the window system may take to map the window before the
// start-up goes on without it.
constexpr int MostMappingMilliseconds = 1000;
// The window's width, and what it keeps free at the screen's sides.
constexpr int Widest = 520;
constexpr int ScreenMargin = 20;

} // namespace

StartUpStatus::StartUpStatus(const QString& text) : window_(std::make_unique<QLabel>(text)) {
    window_->setObjectName(QStringLiteral("StartUpStatus"));
    window_->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    window_->setAlignment(Qt::AlignCenter);
    window_->setMargin(24);
    window_->setFrameStyle(QFrame::Box);
    window_->setWordWrap(true);
    // Measured in the font the style gives it, which it takes when shown.
    window_->ensurePolished();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 2 * ScreenMargin : Widest;
    window_->setFixedWidth(qMin(Widest, room));
    window_->setFixedHeight(window_->heightForWidth(window_->width()));
    if (screen)
        window_->move(screen->availableGeometry().center() - window_->rect().center());
    window_->show();
    // The engine blocks this thread next: the window must be on the screen
    // with its text before that. The window system maps it some time after
    // show(); what is drawn before it is mapped is lost.
    QElapsedTimer mapping;
    mapping.start();
    while (window_->windowHandle() && !window_->windowHandle()->isExposed() &&
           mapping.elapsed() < MostMappingMilliseconds) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QGuiApplication::sync();
    }
    window_->repaint();
    QGuiApplication::sync();
}

StartUpStatus::~StartUpStatus() = default;
