// Every screen a practitioner meets, opened one after another in the started
// program: each panel of the main window, each page of the treatment panel
// (the acupuncture page also after a diagnosis), the Ryodoraku page's
// symptoms and each page of its analysis frame, every dialog window, a
// question of the dialog service and Qt's file dialog as the client's photo
// opens it.
// Checks of what the screens show (texts that fit, the language they speak)
// share this walk and differ only in what they do with each screen.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Called once per screen while it shows: its name ("Panel.Clients",
// "Treatment.Colour", "Analysis.3", "Dialog.AboutForm" ...) and its top-level window.
using ScreenVisitor = std::function<void(const QString& name, QWidget* window)>;

// Starts the program in a fresh home with `language` chosen ("English",
// "Russian"), on a database with a client that has two tests, a disease and an
// appointment; gives the main window `size` (an empty size: all the room its
// screen has, as maximised) and every dialog its own size; visits each screen
// in turn and closes the program again. Each screen of WalkedScreens() that
// was not reached (its button, page or window missing, or not showing) fails
// the calling test by its name, and so does a screen the list does not name.
void VisitScreens(const QString& language, QSize size, const ScreenVisitor& visit);

// Starts the program as VisitScreens does with `first` chosen and opens every
// screen once, so that each panel and window is built in that language;
// leaves the point locator and the proxy settings open, chooses `then` on the
// settings page as the user does, and visits what shows at once
// ("Switched.Settings", "Switched.BodyForm", "Switched.UpdateForm") and then
// each screen of the walk again but the start-up's password.
void VisitScreensAfterSwitch(const QString& first, const QString& then, QSize size,
                             const ScreenVisitor& visit);

// The names of the screens the walk must reach, in the order it reaches them.
const QStringList& WalkedScreens();

// Saves `window` as <TAVIK_SCREENSHOT_DIR>/<name>.png when that variable is set.
void SaveScreenshot(const QString& name, QWidget* window);
