// What the features do at the moments the main window and its data announce.
// The frame calls these without knowing the features; the program installs
// the table where it is put together, before the main window is built. Every
// hook is set.
#pragma once

#include "Navigation.h"

#include <QString>
#include <functional>

class QDate;
class TShell;
enum class RelayoutStep;

// What the treatment panel holds that leaving it must save.
struct TreatmentWork {
    bool programmeRows = false; // colour and frequency rows in the grid
    bool pointRecipe = false;   // a points recipe on its points page
};

struct FeatureHooks {
    // The window was built (FormCreate).
    void (*created)(TShell* Form);
    // The window shows: the start-up asks for the password; false ends it.
    bool (*passwordPassed)(TShell* Form);
    // The start-up brings the client base in: the shared base synchronised,
    // the database at `path` connected and brought up to date. Throws what
    // failed. `serverAnswered` runs when a window of its own shows the wait.
    void (*connectDatabase)(TShell* Form, const QString& path, const std::function<void()>& serverAnswered);
    // The database opened: the language is chosen and applied.
    void (*opened)(TShell* Form);
    // The panels built so far were started: the lists the features keep
    // beside their panels are filled.
    void (*started)(TShell* Form);
    // The skin was applied at the end of the start-up: what is
    // placed by the size of its captions is placed again.
    void (*styled)(TShell* Form);
    // The window is asked to close: false keeps it open.
    bool (*closeConfirmed)(TShell* Form);
    // The window closes after a good start: what the features hold is written
    // back while the database is still open.
    void (*closing)(TShell* Form);
    // The window closed: what the features opened outside it is closed.
    void (*closed)(TShell* Form);
    // A relayout step of the panel on screen after a resize.
    void (*relayout)(TShell* Form, RelayoutStep step);

    // A step of a panel switch that a feature carries out.
    void (*runStep)(TShell* Form, NavStep step);
    // What the treatment panel on screen holds.
    TreatmentWork (*treatmentWork)(const TShell* Form);
    // A panel built after the language was applied gets it.
    void (*panelLanguage)(TShell* Form, PanelButton button);

    // The current client is about to change, and has changed to `client`.
    void (*clientLeaving)(TShell* Form);
    void (*clientChanged)(TShell* Form, const QString& client);
    // The current client changed while the register is on screen: its card
    // shows the new client.
    void (*clientCardDue)(TShell* Form);
    // The client card was filled anew.
    void (*clientShown)(TShell* Form);
    // The current test, the test picked in the graphs' query, the disease of
    // the frequency catalogue and the report stencil changed.
    void (*testChanged)(TShell* Form);
    void (*testPicked)(TShell* Form);
    void (*frequencyDiseaseChanged)(TShell* Form);
    void (*stencilChanged)(TShell* Form);

    // The probe answered: measuring goes on where it stopped.
    void (*probeConnected)(TShell* Form);
    // The settings were saved from the settings page.
    void (*settingsSaved)(TShell* Form);
    // The language chosen changed: every window speaks it.
    void (*languageChanged)(TShell* Form);
    // The settings page asks for the about box, for the update check's
    // connection settings, for the probe's correction and for the language
    // editor on the language its list shows.
    void (*aboutAsked)(TShell* Form);
    void (*updateSettingsAsked)(TShell* Form);
    void (*calibrationAsked)(TShell* Form);
    void (*languageEditorAsked)(TShell* Form);
    // The day changed while the program runs.
    void (*newDay)(const QDate& previous, const QDate& today);
    // A tick of the probe's sampling (TestTimer).
    void (*testTick)(TShell* Form);
};

// The installed table.
const FeatureHooks& Features();
// Installs the table the frame and the features call from now on.
void InstallFeatures(const FeatureHooks& hooks);
