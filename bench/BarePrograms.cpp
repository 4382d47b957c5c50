// The references of screen_bench: minimal Qt programs, each an executable of
// its own, so that what they cost is Qt's and the display's alone. Built
// once per kind (BARE_WINDOW, BARE_PAGES, BARE_GL, BARE_WEB):
//  - bare_window: a QMainWindow of the main window's size, nothing else; it
//    says "shown" on standard output once its window is exposed;
//  - bare_pages: a window of that size whose page flips, at each click of
//    its button at the top left (FlipButton), between a 25 x 14 table and
//    120 labels;
//  - bare_gl: an OpenGL window of the 3D viewer's size that clears and draws
//    one triangle, and draws again at each "step" line;
//  - bare_web: a window of the main window's size whose first click of the
//    flip button makes a web view where bare_pages has its pages and loads
//    the page named on its command line into it, the engine started as the
//    program starts it for its pages; later clicks hide and show the view.
// "quit" on standard input ends them.
#include "BarePages.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

#if defined(BARE_GL)
#include <GL/gl.h>
#include <QOpenGLWidget>

namespace {

class Triangle : public QOpenGLWidget {
protected:
    void paintGL() override {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        glColor3f(0.9f, 0.1f, 0.1f);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.5f, -0.5f);
        glVertex2f(0, 0.5f);
        glEnd();
    }
};

} // namespace
#endif

#if defined(BARE_WEB)
#include <QQuickWindow>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#endif

namespace {

// Runs `step` for each "step" line on standard input; "quit" or its end quits.
void FollowInput(const std::function<void()>& step) {
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [step] {
        char line[64];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        line[n] = 0;
        for (char* l = line; *l; ++l)
            if (l == line || l[-1] == '\n') {
                if (std::strncmp(l, "quit", 4) == 0)
                    QApplication::quit();
                else if (std::strncmp(l, "step", 4) == 0)
                    step();
            }
    });
}

} // namespace

int main(int argc, char** argv) {
#if defined(BARE_WEB)
    // Chromium's sandbox refuses root, as it does for the program.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QApplication app(argc, argv);
#if defined(BARE_WINDOW)
    QMainWindow window;
    window.resize(1020, 600);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("shown\n");
    std::fflush(stdout);
    FollowInput([] {});
#elif defined(BARE_PAGES)
    QWidget window;
    auto* flip = new QPushButton(QStringLiteral("Flip"), &window);
    flip->setGeometry(FlipButton);
    auto* pages = new QStackedWidget(&window);
    AddBarePages(*pages);
    pages->setGeometry(BarePageArea);
    QObject::connect(flip, &QPushButton::clicked, pages,
                     [pages] { pages->setCurrentIndex(1 - pages->currentIndex()); });
    window.resize(1020, 600);
    window.show();
    FollowInput([] {});
#elif defined(BARE_GL)
    Triangle window;
    window.resize(709, 455);
    window.show();
    FollowInput([&window] { window.update(); });
#elif defined(BARE_WEB)
    if (argc < 2)
        return 2;
    const QUrl page = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QWidget window;
    auto* flip = new QPushButton(QStringLiteral("Flip"), &window);
    flip->setGeometry(FlipButton);
    QWebEngineView* view = nullptr;
    QObject::connect(flip, &QPushButton::clicked, &window, [&window, &view, page] {
        if (view) {
            view->setVisible(!view->isVisible());
            return;
        }
        view = new QWebEngineView(&window);
        view->setPage(new QWebEnginePage(new QWebEngineProfile(&window), view));
        view->setGeometry(BarePageArea);
        view->load(page);
        view->show();
    });
    window.resize(1020, 600);
    window.show();
    FollowInput([] {});
#endif
    return app.exec();
}
