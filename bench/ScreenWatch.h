// What screen_bench's modes share: the X server watched and driven (a window
// mapped, its pixels as the screen has them, XTest clicks and keys), /proc
// read, the programs started and timed, and the practice's home at a given
// register size.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <xcb/damage.h>
#include <xcb/xcb.h>

// --- the X server's side ---------------------------------------------------

class XWatch {
public:
    XWatch();
    ~XWatch();
    bool Ok() const { return root_ != 0; }

    // The next window of process `pid` mapped with at least `minWidth` x
    // `minHeight` pixels, and when (ns on `clock`); 0 after `timeoutMs`.
    xcb_window_t WaitMapped(qint64 pid, int minWidth, int minHeight, const QElapsedTimer& clock, qint64& atNs,
                            int timeoutMs = 120000);

    // Leaves `areas` (window coordinates) of window `w` out of its pixels.
    void Mask(xcb_window_t w, const QList<QRect>& areas) { masked_ = {w, areas}; }
    void Mask(xcb_window_t w, const QRect& area) { Mask(w, QList<QRect>{area}); }

    // Presses and releases the first button at `x`, `y` of window `w`, as
    // the practitioner's mouse does.
    void Click(xcb_window_t w, int x, int y);
    // Gives window `w` the keyboard, as a window manager does at a click.
    void Focus(xcb_window_t w);
    // Presses and releases the key of X key symbol `keysym` (Latin-1
    // characters are their own symbols), with Shift when `shifted`.
    void Key(uint32_t keysym, bool shifted = false);
    // Types `text` (lower-case letters, digits, space) key by key.
    void Type(const QByteArray& text);

    // Moves the pointer to `x`, `y` of window `w`, as before a click.
    void Point(xcb_window_t w, int x, int y);

    // A hash of the window's pixels as the screen shows them, or of those
    // of `area` alone (masks not applied); 0 when gone.
    quint64 Pixels(xcb_window_t w, const QRect& area = QRect());

    // When (ns on `clock`) the window's pixels last changed from `before`
    // and then stayed the same for `quietMs`, or the window was unmapped;
    // `since` if they did not change within `timeoutMs`.
    qint64 LastChange(xcb_window_t w, quint64 before, qint64 since, const QElapsedTimer& clock,
                      int quietMs = 300, int timeoutMs = 20000);

    // From now on the X server reports drawing on window `w` (one window at a
    // time), so that its pixels need be read only when something was drawn:
    // reading a large window as fast as possible took a core of its own from
    // the program being timed and the X server.
    void WatchDrawing(xcb_window_t w);
    // Returns once something was drawn on the watched window, or after `ms`.
    void WaitDrawn(int ms);

private:
    qint64 PidOf(xcb_window_t w);
    bool Large(xcb_window_t w, int minWidth, int minHeight);
    uint8_t KeyCode(uint32_t keysym);

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    uint8_t damageEvent_ = 0; // the damage extension's first event; 0 without the extension
    xcb_window_t watched_ = 0;
    xcb_damage_damage_t damage_ = 0;
    std::pair<xcb_window_t, QList<QRect>> masked_{0, {}};
};

// X key symbols of the keys the benches press.
inline constexpr uint32_t KeyReturn = 0xff0d, KeyBackSpace = 0xff08, KeyEnd = 0xff57, KeyShift = 0xffe1;

// --- /proc -------------------------------------------------------------------

// Resident memory of process `pid`, in MB.
double ResidentMb(qint64 pid);
// Percent of one core that `pid` used over `ms`.
double CpuPercent(qint64 pid, int ms);

// --- the programs ------------------------------------------------------------

struct Child {
    QProcess process;
    QElapsedTimer clock; // from the start
    xcb_window_t window = 0;
    qint64 mappedNs = 0;
    qint64 paintedNs = 0;

    // Starts `program` and waits for its first window of at least the size
    // given to be mapped and drawn.
    bool Start(XWatch& x, const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
               int minWidth, int minHeight, int timeoutMs = 120000);
    // Where the program's shown control `name` is in its window; empty
    // when it has none.
    QRect Where(const QByteArray& name);
    // Sends a line; the time of its sending (ns on `clock`).
    qint64 Send(const QByteArray& line);
    // The bench's own children end at "quit"; Tavik at a termination
    // signal, which closes its window without questions.
    void Stop();
    bool takesQuit = true;
    ~Child();
};

double Ms(qint64 ns);
double Median(QList<double> values);
// A file of this build's folder, and the folder itself (with its separator).
QString Build(const char* file);
QString BuildFolder();

// The X click on bare_pages' flip button to the last repaint of its new
// page, the pointer already there, in ms.
double TimeFlip(XWatch& x, Child& bare);
// Waits until the window has stayed the same for 300 ms (5 s at most), so
// that what the input timed next shows is its own.
void Settle(XWatch& x, Child& program);
// The X click at `place`, then the window settled.
void ClickAt(XWatch& x, Child& program, const QRect& place);
// From `send` (keys or a click) to the window's last repaint, in ms. The
// repaints count once `outcome` (window coordinates), which only the input's
// outcome changes, has changed: a pressed button drawn at once must not stand
// for a program still busy. -1 when `outcome` did not change within ten minutes.
// The last repaint is the last before the window stays the same for `quietMs`.
double TimeInput(XWatch& x, Child& program, const QRect& outcome, const std::function<void()>& send,
                 int quietMs = 300);
// The click at `place`, the pointer already there, to the last repaint once
// `outcome` changed, in ms.
double TimeClickTo(XWatch& x, Child& program, const QRect& place, const QRect& outcome, int quietMs = 300);
// The X click at `place` (window coordinates) of the child's window to the
// last repaint of that window, in ms.
double TimeClickAt(XWatch& x, Child& child, const QRect& place);
// The X click on the program's control `name` to the last repaint of
// `window`, in ms; -1 when the program shows no such control.
double TimeClick(XWatch& x, Child& child, xcb_window_t window, const QByteArray& name);
// The X click on the program's control `name`; when it was made (ns on the
// child's clock), -1 when the program shows no such control.
qint64 ClickOn(XWatch& x, Child& child, const QByteArray& name);

// --- the practice ------------------------------------------------------------

// A home folder whose program database holds `clients` clients (made by
// KeptPracticeDatabase) and whose shared base holds the same clients, filled
// by a first start of the real Tavik of this build; its environment names
// this build's program folder, and `TAVIK_PROGRAM_DIR` is changed for an
// earlier build's.
struct PracticeHome {
    explicit PracticeHome(XWatch& x, int clients);
    bool ready = false;
    QTemporaryDir home;
    QProcessEnvironment env;
    // The environment that runs the program of the program folder `folder`.
    QProcessEnvironment For(const QString& folder) const;
};
