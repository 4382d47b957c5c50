// The main window under a real window manager on a netbook's screen: its
// frame, title bar and buttons included, opens inside the screen and stays
// there when maximised. The display (Xvfb) and the window manager (openbox)
// are this test's own; the frame is read from the X server, where the window
// manager put it, not from what the program believes.
#include <QDir>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

// An X display of the given size with openbox managing its windows.
class ManagedDisplay {
public:
    explicit ManagedDisplay(QSize size) {
        for (const char* tool : {"Xvfb", "openbox"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                failure = QStringLiteral("%1 is not installed (tools/install-deps.sh installs it)").arg(tool);
                return;
            }
        // Xvfb picks a free display and writes its number to standard output.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        if (!server_.waitForReadyRead(30000)) {
            failure = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_.readAllStandardError());
            return;
        }
        name = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
        x_ = xcb_connect(name.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(x_)) {
            failure = QStringLiteral("no connection to ") + name;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        manager_.setProcessEnvironment(env);
        manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // The manager is at work once it names itself on the root window.
        for (int i = 0; i < 600 && !managed(); ++i)
            QThread::msleep(50);
        if (!managed())
            failure = QStringLiteral("openbox did not take the display: ") +
                      QString::fromLocal8Bit(manager_.readAllStandardError());
    }
    ~ManagedDisplay() {
        if (x_)
            xcb_disconnect(x_);
        for (QProcess* p : {&manager_, &server_}) {
            p->terminate();
            if (!p->waitForFinished(10000))
                p->kill();
            p->waitForFinished(10000);
        }
    }
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // The outermost window the manager put round `window` (its frame), in
    // root coordinates; empty while the window is not framed.
    QRect FrameOf(quint32 window) const {
        xcb_window_t w = window;
        for (int depth = 0; depth < 16; ++depth) {
            auto* tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr);
            if (!tree)
                return {};
            const xcb_window_t parent = tree->parent;
            free(tree);
            if (parent == root_)
                break;
            w = parent;
        }
        if (w == window)
            return {};
        auto* g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr);
        if (!g)
            return {};
        const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
        free(g);
        return frame;
    }

    // Whether the window manager has maximised `window`.
    bool Maximised(quint32 window) const {
        const xcb_atom_t state = atom("_NET_WM_STATE");
        const xcb_atom_t vertical = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        auto* p = xcb_get_property_reply(x_, xcb_get_property(x_, 0, window, state, XCB_ATOM_ATOM, 0, 32), nullptr);
        bool found = false;
        if (p) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
            for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i)
                found = found || atoms[i] == vertical;
            free(p);
        }
        return found;
    }

    QString name;
    QString failure;

private:
    xcb_atom_t atom(const char* name) const {
        auto* a = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, qstrlen(name), name), nullptr);
        const xcb_atom_t found = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(a);
        return found;
    }

    bool managed() const {
        auto* p = xcb_get_property_reply(
            x_, xcb_get_property(x_, 0, root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool set = p && xcb_get_property_value_length(p) > 0;
        free(p);
        return set;
    }

    QProcess server_;
    QProcess manager_;
    xcb_connection_t* x_ = nullptr;
    xcb_window_t root_ = 0;
};

// The program on that display, asked through its standard input.
class FramedProgram {
public:
    FramedProgram(const ManagedDisplay& display, const QString& language) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(FRAMED_PROGRAM), {language});
    }
    ~FramedProgram() {
        process_.write("quit\n");
        if (!process_.waitForFinished(30000))
            process_.kill();
        process_.waitForFinished(10000);
    }
    FramedProgram(const FramedProgram&) = delete;
    FramedProgram& operator=(const FramedProgram&) = delete;

    QByteArray Ask(const QByteArray& command) {
        process_.write(command + '\n');
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(120000))
                return "no answer to " + command;
        return process_.readLine().trimmed();
    }

private:
    QProcess process_;
};

struct Placement {
    QRect program; // the frame as the program has it
    QRect actual;  // the frame as the window manager put it
    QByteArray said;
    // The program and the manager agreed before the wait ran out. A maximised
    // window loses its border on the manager's side only, so they never do.
    bool settled = false;
};

// Smaller than any frame the main window settles in.
constexpr int MinimalFrame = 100;

// The frame once the program and the window manager agree on it: what the
// program asked for has then been done, whatever it was. The manager places
// the window when it frames it; the program fits its frame to the screen
// only once it has seen the window exposed, which on a busy machine comes
// well after the manager's placement has stood still for a while. Until
// then the placement is not the one the user is left with.
Placement SettledFrame(ManagedDisplay& display, FramedProgram& program) {
    Placement p;
    for (int i = 0; i < 600; ++i) {
        p.said = program.Ask("window");
        const QList<QByteArray> f = p.said.split(' ');
        if (f.size() != 7 || f[0] != "window")
            return p;
        p.program = QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt());
        p.actual = display.FrameOf(f[1].toUInt());
        // Twice the same, so that a move asked for in between has been seen.
        // A window just mapped can stand framed at 1 by 1 pixels for a
        // moment, on both sides, before the manager has placed it.
        if (f[6] == "exposed" && p.actual.width() > MinimalFrame && p.actual.height() > MinimalFrame &&
            p.actual == p.program && program.Ask("window") == p.said && display.FrameOf(f[1].toUInt()) == p.actual) {
            p.settled = true;
            return p;
        }
        QThread::msleep(50);
    }
    return p;
}

std::string Describe(const Placement& p) {
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("window manager's frame %1, program's frame %2 (%3)%4")
        .arg(text(p.actual), text(p.program), QString::fromLatin1(p.said),
             p.settled ? QString() : QStringLiteral(", not settled"))
        .toStdString();
}

struct Screen {
    const char* name;
    QSize size;
    const char* language;
};

} // namespace

class WindowManagerFrame : public testing::TestWithParam<Screen> {};

TEST_P(WindowManagerFrame, TheWholeFrameOpensInsideTheScreenAndStaysThereMaximised) {
    const Screen s = GetParam();
    ManagedDisplay display(s.size);
    ASSERT_TRUE(display.failure.isEmpty()) << display.failure.toStdString();
    FramedProgram program(display, QLatin1String(s.language));
    const QRect screen(QPoint(0, 0), s.size);

    const Placement opened = SettledFrame(display, program);
    ASSERT_TRUE(opened.settled) << Describe(opened);
    ASSERT_FALSE(opened.actual.isEmpty()) << Describe(opened);
    EXPECT_EQ(opened.actual, opened.program) << Describe(opened);
    // The title bar with its buttons and the status bar are within reach.
    EXPECT_TRUE(screen.contains(opened.actual)) << Describe(opened);

    // A panel that scrolls on this screen opened and left again moves nothing.
    for (const QByteArray panel : {"Frequency", "Tables", "Clients"})
        ASSERT_EQ(program.Ask("panel " + panel), "ok");
    const Placement back = SettledFrame(display, program);
    EXPECT_TRUE(back.settled) << Describe(back);
    EXPECT_TRUE(screen.contains(back.actual)) << Describe(back);
    // The same frame, where the user saw it: the program centres it on the
    // screen once it is exposed, which on a busy machine may come after the
    // reading above and differ by the pixel or two of the manager's own
    // placement, but a panel moves it no further.
    EXPECT_EQ(back.actual.size(), opened.actual.size()) << Describe(back);
    EXPECT_LE((back.actual.topLeft() - opened.actual.topLeft()).manhattanLength(), 2) << Describe(back);

    ASSERT_EQ(program.Ask("maximise"), "ok");
    const quint32 window = opened.said.split(' ').value(1).toUInt();
    for (int i = 0; i < 600 && !display.Maximised(window); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(display.Maximised(window));
    // The state is set before the frame is moved: until the manager has moved
    // it, the frame of before still stands, and the program agrees with it.
    for (int i = 0; i < 600 && display.FrameOf(window) == back.actual; ++i)
        QThread::msleep(50);
    const Placement maximised = SettledFrame(display, program);
    EXPECT_TRUE(screen.contains(maximised.actual)) << Describe(maximised);
    EXPECT_EQ(maximised.actual.top(), 0) << Describe(maximised);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowManagerFrame,
                         testing::Values(Screen{"Netbook", {1024, 600}, "English"},
                                         Screen{"Laptop", {1280, 800}, "Russian"}),
                         [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });
