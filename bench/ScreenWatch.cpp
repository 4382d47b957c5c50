/*
 * Measures the program from outside through one xcb connection and /proc: XWatch follows top-level
 * windows being mapped, hashes their pixels and sends XTest input, and Child starts a program,
 * waits for its window and its last repaint, and talks to it over standard input and output. The
 * timing helpers put these together: point or click with XWatch, then wait until the pixels have
 * stayed the same. XWatch follows one window's drawing at a time (watched_), so WatchDrawing must
 * come before WaitDrawn, and a region set with Mask is blanked only in whole-window hashes.
 * PracticeHome prepares a home holding a copied base and starts Tavik once to fill it.
 */
#include "ScreenWatch.h"

#include "BarePages.h"
#include "BenchDatabase.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <xcb/xtest.h>

// --- the X server's side ---------------------------------------------------

XWatch::XWatch() {
    int screen = 0;
    // xcb_connect writes the display's default screen number into `screen`.
    c_ = xcb_connect(nullptr, &screen);
    // On a failed connection nothing else is set up.
    if (xcb_connection_has_error(c_))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    // Steps the roots iterator forward to the screen xcb_connect named; for screen 1 it advances
    // once.
    for (; screen > 0; --screen)
        xcb_screen_next(&it);
    root_ = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure-notify on the root brings the MapNotify of every top-level window, which
    // WaitMapped reads.
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    // PidOf reads this property to tie a window to a process; if the reply fails, pidAtom_ keeps
    // its initial value.
    if (auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr)) {
        pidAtom_ = r->atom;
        free(r);
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (damage && damage->present) {
        // The server speaks the extension only to a client that said its version.
        free(xcb_damage_query_version_reply(
            c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
        // Extension event codes are offsets from first_event; WaitDrawn compares against
        // damageEvent_ + XCB_DAMAGE_NOTIFY, and without the extension it stays unset and drawing
        // waits become short sleeps.
        damageEvent_ = damage->first_event;
    }
    xcb_flush(c_);
}

void XWatch::WatchDrawing(xcb_window_t w) {
    // Asking again for the window already watched keeps its damage as it is; another window
    // replaces the one damage object.
    if (!damageEvent_ || w == watched_)
        return;
    // The damage of a window already gone is gone with it; the request then
    // fails harmlessly.
    if (damage_)
        xcb_damage_destroy(c_, damage_);
    damage_ = xcb_generate_id(c_);
    // At the NON_EMPTY level the server reports only the step from empty to non-empty damage, so
    // WaitDrawn must subtract it before another report can come.
    xcb_damage_create(c_, damage_, w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    watched_ = w;
    xcb_flush(c_);
}

void XWatch::WaitDrawn(int ms) {
    // With nothing to wait on it sleeps std::min(ms, 1) ms, so at most 1 ms, and callers fall back
    // to reading pixels again.
    if (!damageEvent_ || !watched_) {
        usleep(std::min(ms, 1) * 1000);
        return;
    }
    QElapsedTimer waited;
    waited.start();
    for (qint64 left = ms; left > 0; left = ms - waited.elapsed()) {
        // Every event read here is used up, including MapNotify, which a later WaitMapped then no
        // longer sees.
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            // Masking with 0x7f drops the bit that marks events sent by other clients.
            const bool drawn = (e->response_type & 0x7f) == damageEvent_ + XCB_DAMAGE_NOTIFY &&
                               reinterpret_cast<xcb_damage_notify_event_t*>(e)->damage == damage_;
            free(e);
            if (drawn) {
                // Emptied, the damage reports the next drawing again.
                xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
                xcb_flush(c_);
                return;
            }
        }
        // Blocks on xcb's socket until something arrives or the time left has passed.
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&fd, 1, int(left));
    }
}

XWatch::~XWatch() {
    xcb_disconnect(c_);
}

xcb_window_t XWatch::WaitMapped(qint64 pid, int minWidth, int minHeight, const QElapsedTimer& clock,
                                qint64& atNs, int timeoutMs) {
    // The deadline is in ns on the caller's clock, the same clock atNs is read from.
    const qint64 end = clock.nsecsElapsed() + qint64(timeoutMs) * 1000000;
    while (clock.nsecsElapsed() < end) {
        xcb_generic_event_t* e = xcb_poll_for_event(c_);
        if (!e) {
            // An empty queue costs a 200 µs sleep, which bounds how late a mapping can be stamped.
            usleep(200);
            continue;
        }
        // Stamped when read, not when the server mapped the window.
        const qint64 at = clock.nsecsElapsed();
        xcb_window_t w = 0;
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY)
            w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
        free(e);
        // Windows of other processes, windows without the pid property (PidOf gives -1) and
        // windows under the minimum size are passed over.
        if (w && PidOf(w) == pid && Large(w, minWidth, minHeight)) {
            atNs = at;
            return w;
        }
    }
    return 0;
}

void XWatch::Point(xcb_window_t w, int x, int y) {
    auto* at = xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, x, y), nullptr);
    if (!at)
        return;
    // XTest motion is in root coordinates, so the window-relative point is translated first.
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at->dst_x, at->dst_y, 0);
    free(at);
    xcb_flush(c_);
}

void XWatch::Click(xcb_window_t w, int x, int y) {
    Point(w, x, y);
    // Button 1 is pressed and released wherever the pointer is, which is why Point comes first.
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
}

void XWatch::Focus(xcb_window_t w) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    xcb_flush(c_);
}

uint8_t XWatch::KeyCode(uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    // The number of keycodes the server uses, e.g. 248 for the range 8 to 255.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* map = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    uint8_t code = 0;
    // The key whose unshifted symbol it is; upper-case letters are Shift on it.
    for (int k = 0; k < count && !code; ++k)
        if (syms[k * map->keysyms_per_keycode] == keysym)
            code = uint8_t(setup->min_keycode + k);
    free(map);
    return code;
}

void XWatch::Key(uint32_t keysym, bool shifted) {
    const uint8_t code = KeyCode(keysym);
    const uint8_t shift = shifted ? KeyCode(KeyShift) : 0;
    // A keysym on no key gives code 0, and then nothing is sent.
    if (!code)
        return;
    // Shift is held down around both the press and the release of the key.
    if (shift)
        xcb_test_fake_input(c_, XCB_KEY_PRESS, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (shift)
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
}

void XWatch::Type(const QByteArray& text) {
    for (char c : text)
        Key(uint8_t(c));
}

quint64 XWatch::Pixels(xcb_window_t w, const QRect& area) {
    auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    if (!g)
        return 0;
    // An empty area means the whole window; any other is clipped to it, so (900,0,200,50) on a
    // 1020-wide window becomes (900,0,120,50).
    const QRect part = area.isEmpty() ? QRect(0, 0, g->width, g->height)
                                      : area.intersected(QRect(0, 0, g->width, g->height));
    free(g);
    if (part.isEmpty())
        return 0;
    const uint16_t width = part.width(), height = part.height();
    auto* image = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, part.x(), part.y(), width, height, ~0u), nullptr);
    if (!image)
        return 0;
    uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    // Masks apply only to whole-window hashes of the one window in masked_; hashes of an area are
    // never masked.
    if (masked_.first == w && area.isEmpty()) {
        // Row length in bytes comes from the data length, bytes per pixel from the row; 1020
        // pixels at 4 bytes give a stride of 4080.
        const int stride = length / height;
        const int bytes = stride / width;
        for (const QRect& masked : masked_.second) {
            // Each masked rectangle is clipped to the image before its rows are zeroed.
            const QRect area = masked.intersected(QRect(0, 0, width, height));
            for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y)
                std::memset(data + y * stride + area.left() * bytes, 0, std::size_t(area.width()) * bytes);
        }
    }
    // An xor-then-multiply hash over whole 8-byte words; a tail shorter than 8 bytes is left out.
    quint64 h = 1469598103934665603ull;
    for (int i = 0; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    free(image);
    // Setting the low bit keeps the hash of a readable window nonzero, so callers can take 0 to
    // mean unmapped or unreadable.
    return h | 1;
}

qint64 XWatch::LastChange(xcb_window_t w, quint64 before, qint64 since, const QElapsedTimer& clock, int quietMs,
                          int timeoutMs) {
    // `before` is the hash taken before the input; passing 0 makes the first reading count as a
    // change.
    quint64 last = before;
    qint64 changed = -1;
    while (true) {
        const quint64 now = Pixels(w);
        const qint64 at = clock.nsecsElapsed();
        // Unmapped or destroyed: it shows nothing more.
        if (now == 0)
            return changed >= 0 ? changed : since;
        if (now != last) {
            last = now;
            changed = at;
        }
        // Done once no change has come for quietMs: with changes at 40 and 90 ms and quiet 300, it
        // returns 90 ms as soon as 390 ms have passed.
        if (changed >= 0 && at - changed > qint64(quietMs) * 1000000)
            return changed;
        // The timeout counts from `since`; a window that never changed gives `since` itself.
        if (at - since > qint64(timeoutMs) * 1000000)
            return changed >= 0 ? changed : since;
        // Between readings it waits up to 5 ms for this window's damage, so a repaint wakes it
        // early.
        WatchDrawing(w);
        WaitDrawn(5);
    }
}

qint64 XWatch::PidOf(xcb_window_t w) {
    auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    qint64 pid = -1;
    // The property is one 32-bit CARDINAL; anything else leaves -1, which matches no process.
    if (r && xcb_get_property_value_length(r) == 4)
        pid = *static_cast<const uint32_t*>(xcb_get_property_value(r));
    free(r);
    return pid;
}

bool XWatch::Large(xcb_window_t w, int minWidth, int minHeight) {
    auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    const bool large = g && g->width >= minWidth && g->height >= minHeight;
    free(g);
    return large;
}

// --- /proc -------------------------------------------------------------------

namespace {

// Processor time of process `pid`, all its threads, in clock ticks.
qint64 CpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis: utime and stime are 14 and 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime plus stime of the process itself; -1 when its stat cannot be read.
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

} // namespace

double ResidentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

double CpuPercent(qint64 pid, int ms) {
    const qint64 before = CpuTicks(pid);
    QElapsedTimer clock;
    clock.start();
    QThread::msleep(ms);
    const qint64 after = CpuTicks(pid);
    // Ticks over ticks per second are processor seconds, over wall seconds times 100: 250 ticks at
    // 100 Hz in 5 s is 50 %.
    return 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / (clock.nsecsElapsed() / 1e9);
}

// --- the programs ------------------------------------------------------------

bool Child::Start(XWatch& x, const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                  int minWidth, int minHeight, int timeoutMs) {
    process.setProcessEnvironment(env);
    // The child's errors go to this terminal; its standard output is kept for the replies Where
    // reads.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The clock starts before the launch, so mappedNs and paintedNs count from the start of the
    // process.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    window = x.WaitMapped(process.processId(), minWidth, minHeight, clock, mappedNs, timeoutMs);
    if (!window)
        return false;
    // A `before` of 0 makes the first reading of the new window count as a change.
    paintedNs = x.LastChange(window, 0, mappedNs, clock);
    return true;
}

QRect Child::Where(const QByteArray& name) {
    Send("where " + name);
    while (true) {
        // Waits up to 20 s for each line; an empty rectangle on timeout reads to callers as a
        // control not found.
        while (!process.canReadLine())
            if (!process.waitForReadyRead(20000))
                return QRect();
        // Other lines the program writes are passed over.
        const QList<QByteArray> words = process.readLine().trimmed().split(' ');
        if (words.size() == 5 && words[0] == "at")
            return QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
    }
}

qint64 Child::Send(const QByteArray& line) {
    // The time is taken before writing, so it stands for when the input was sent.
    const qint64 at = clock.nsecsElapsed();
    process.write(line + '\n');
    process.waitForBytesWritten();
    return at;
}

void Child::Stop() {
    // A program that does not read its standard input is sent SIGTERM; "quit" is written in both
    // cases.
    if (!takesQuit)
        ::kill(pid_t(process.processId()), SIGTERM);
    process.write("quit\n");
    process.waitForBytesWritten();
    // A program still running after 20 s is killed.
    if (!process.waitForFinished(20000))
        process.kill();
}

Child::~Child() {
    // A Child leaving scope ends a program that is still running.
    if (process.state() != QProcess::NotRunning)
        Stop();
}

double Ms(qint64 ns) {
    return double(ns) / 1e6;
}

double Median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper middle value, so {1,2,3,4} gives 3; an empty list
    // gives 0.
    return values[values.size() / 2];
}

QString Build(const char* file) {
    return BuildFolder() + QLatin1String(file);
}

QString BuildFolder() {
    // The trailing slash lets Build append a file name directly.
    return QStringLiteral(TAVIK_BUILD_DIR "/");
}

// Waits until the window has stayed the same for 300 ms (5 s at most), so
// that what the input timed next shows is its own.
void Settle(XWatch& x, Child& program) {
    QElapsedTimer still, all;
    still.start();
    all.start();
    // Reads every 2 ms and stops after 300 ms without a change, or after 5 s in all.
    for (quint64 last = x.Pixels(program.window); still.elapsed() < 300 && all.elapsed() < 5000;) {
        QThread::msleep(2);
        const quint64 now = x.Pixels(program.window);
        if (now != last) {
            last = now;
            still.restart();
        }
    }
}

void ClickAt(XWatch& x, Child& program, const QRect& place) {
    x.Click(program.window, place.center().x(), place.center().y());
    Settle(x, program);
}

// From `send` (keys or a click) to the window's last repaint, in ms. The
// repaints count once `outcome` (window coordinates), which only the input's
// outcome changes, has changed: a pressed button drawn at once must not stand
// for a program still busy. -1 when `outcome` did not change within ten minutes.
double TimeInput(XWatch& x, Child& program, const QRect& outcome, const std::function<void()>& send,
                 int quietMs) {
    // Watching starts before the hashes, so a repaint caused by `send` wakes the waits that
    // follow.
    x.WatchDrawing(program.window);
    const quint64 before = x.Pixels(program.window);
    const quint64 outcomeBefore = x.Pixels(program.window, outcome);
    const qint64 sent = program.clock.nsecsElapsed();
    send();
    // The limit is 600 s, the ten minutes named above.
    while (x.Pixels(program.window, outcome) == outcomeBefore) {
        if (program.clock.nsecsElapsed() - sent > qint64(600) * 1000000000)
            return -1;
        x.WaitDrawn(5);
    }
    // LastChange starts from the whole-window hash before the input, so its first reading counts
    // as a change and the result is the last repaint after the outcome appeared.
    return Ms(x.LastChange(program.window, before, program.clock.nsecsElapsed(), program.clock, quietMs) -
              sent);
}

// The click at `place`, the pointer already there, to the last repaint once
// `outcome` changed, in ms.
double TimeClickTo(XWatch& x, Child& program, const QRect& place, const QRect& outcome, int quietMs) {
    // The pointer is moved and the window settled first, so hover repaints are not timed with the
    // click.
    x.Point(program.window, place.center().x(), place.center().y());
    Settle(x, program);
    return TimeInput(
        x, program, outcome, [&] { x.Click(program.window, place.center().x(), place.center().y()); },
        quietMs);
}

double TimeFlip(XWatch& x, Child& bare) {
    return TimeClickTo(x, bare, FlipButton, BarePageArea);
}

double TimeClickAt(XWatch& x, Child& child, const QRect& place) {
    // Without an outcome area, the first changed pixels, even a pressed button, start the quiet
    // count.
    const quint64 before = x.Pixels(child.window);
    const qint64 clicked = child.clock.nsecsElapsed();
    x.Click(child.window, place.center().x(), place.center().y());
    return Ms(x.LastChange(child.window, before, clicked, child.clock) - clicked);
}

double TimeClick(XWatch& x, Child& child, xcb_window_t window, const QByteArray& name) {
    const QRect place = child.Where(name);
    if (place.isEmpty())
        return -1;
    // Hashes `window`, which may be a different top-level window from the child.window that is
    // clicked.
    const quint64 before = x.Pixels(window);
    const qint64 clicked = child.clock.nsecsElapsed();
    x.Click(child.window, place.center().x(), place.center().y());
    return Ms(x.LastChange(window, before, clicked, child.clock) - clicked);
}

qint64 ClickOn(XWatch& x, Child& child, const QByteArray& name) {
    const QRect place = child.Where(name);
    if (place.isEmpty())
        return -1;
    const qint64 clicked = child.clock.nsecsElapsed();
    x.Click(child.window, place.center().x(), place.center().y());
    return clicked;
}

// --- the practice ------------------------------------------------------------

PracticeHome::PracticeHome(XWatch& x, int clients) {
    const QString folder = home.filePath(QStringLiteral("Quorvane/Z6"));
    QDir().mkpath(folder);
    // QFile::copy does not overwrite a file that already exists.
    QFile::copy(KeptPracticeDatabase(clients, false), folder + QStringLiteral("/BASE.fdb"));
    // Read and write for the owner only, so the program can write to the copy.
    QFile::setPermissions(folder + QStringLiteral("/BASE.fdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), BuildFolder());
    // Firebird's lock and temporary directories are put under the same home.
    for (const char* var : {"FIREBIRD_LOCK", "FIREBIRD_TMP"}) {
        const QString dir = home.filePath(QLatin1String(var));
        QDir().mkpath(dir);
        env.insert(QLatin1String(var), dir);
    }
    // The first start fills the new shared base; the timed ones find it
    // holding the same clients. At a hundred thousand clients on a busy
    // machine that takes minutes.
    Child first;
    // This program gets SIGTERM when it stops, which happens through its destructor at the end of
    // this constructor.
    first.takesQuit = false;
    // Allows 900000 ms, fifteen minutes, for the first window; `ready` is false when none appears.
    ready = first.Start(x, Build("Tavik"), {}, env, 600, 400, 900000);
}

QProcessEnvironment PracticeHome::For(const QString& folder) const {
    QProcessEnvironment e = env;
    // Same home and base; only the program folder changes.
    e.insert(QStringLiteral("TAVIK_PROGRAM_DIR"), folder);
    return e;
}
