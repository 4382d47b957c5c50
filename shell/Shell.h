// What a feature may ask of the main window: the state every feature shares,
// the panels and their buttons, and the window itself as the parent of
// dialogs. The main window is its one implementation; a feature never sees
// more of it than this.
#pragma once

#include "PanelButton.h"

#include <QList>
#include <QString>

class QFont;
class QFrame;
class QMainWindow;
class QObject;
class QTimer;
class QToolButton;
class TAnalForm;

class TShell {
public:
    // The panel of class T (which names its button), built the first time
    // it is asked for.
    template <typename T> T* Panel() { return static_cast<T*>(Panel(T::Button)); }
    // The panel of `button` when it is built, else null.
    template <typename T> T* Built(PanelButton button) const { return static_cast<T*>(BuiltPanel(button)); }
    virtual QFrame* Panel(PanelButton button) = 0;
    virtual QFrame* BuiltPanel(PanelButton button) const = 0;
    // The thirteen panel buttons from left to right, and the panels built so
    // far in the same order.
    virtual QList<QToolButton*> PanelButtons() const = 0;
    virtual QList<QFrame*> BuiltPanels() const = 0;
    // Names the probe's state in the status bar.
    virtual void ShowProbeState(const QString& text) = 0;
    // Shows the time and date in the status bar, with the month names of the
    // language in use.
    virtual void DateTimerTimer(QObject* Sender = nullptr) = 0;
    // Names the current client in the status bar; an empty name clears it.
    // The client card sets it as the client is chosen or changed.
    virtual void ShowClientName(const QString& name) = 0;
    virtual QMainWindow* Window() = 0;

    // The client in use (its CODE_CLIENT), and the CODE_TEST of the test in
    // use on every page (the one stored last, or the one picked since; 0
    // before any).
    QString SavedClientCode;
    int SelectedTestCode = 0;
    // The panel on screen, and whether a switch between panels runs.
    int PanelId = 0;
    bool Navigating = false;
    // The font of the language in use; null until a language is applied.
    QFont* ProgramFont = nullptr;
    // Set once a language was applied: a panel built later gets its captions
    // when it is built.
    bool LanguageApplied = false;
    // The analysis frame while it is open.
    TAnalForm* Model3DFrame = nullptr;
    // The probe's sampling and its detection, which the measurement and the
    // frame both start and stop.
    QTimer* TestTimer = nullptr;
    QTimer* USB_FIND = nullptr;

    // What the start-up found, for the features that reach the same places:
    // the connection prefix of the database server (the shared base's
    // synchronisation connects through it too), the maker's folder in the
    // profile (the shared base and the probe library live below it) and the
    // program's version (the update check and its page name it).
    QString DatabasePrefix;
    QString MakerFolder;
    QString VersionText;
    // The stored start-up password's salted hash record, never the clear
    // text: the start-up asks for it and the settings page changes it.
    QString CurrentPassword;
    // The photo the client card holds: empty for none, "old" for the stored
    // one, else the file chosen; the card's editing keeps it across panels.
    QString PhotoPath;
    // Whether the internet panel's update page was shown once since the
    // start: its first showing opens it, later ones keep the page chosen.
    bool UpdatePageShown = false;

protected:
    virtual ~TShell() = default;
};

// The main window; null before it is built and after it is freed.
TShell* Shell();

// Shows `panel` and hides every other panel; the enter functions use it.
void ShowOnlyPanel(TShell* shell, QFrame* panel);
