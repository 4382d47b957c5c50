// What the features do at the moments the main window and its data announce.
// The frame calls these without knowing the features; the program fills them
// in where it is put together. Every hook is set.
#pragma once

#include "Navigation.h"

#include <QString>

class QDate;
class TForm1;
enum class RelayoutStep;

// What the treatment panel holds that leaving it must save.
struct TreatmentWork {
    bool programmeRows = false; // colour and frequency rows in the grid
    bool pointRecipe = false;   // a points recipe on its points page
};

struct FeatureHooks {
    // The window was built (FormCreate).
    void (*created)(TForm1* Form);
    // The database opened: the language is chosen and applied.
    void (*opened)(TForm1* Form);
    // The panels built so far were started: the lists the features keep
    // beside their panels are filled.
    void (*started)(TForm1* Form);
    // The style sheet was applied at the end of the start-up: what is
    // placed by the size of its captions is placed again.
    void (*styled)(TForm1* Form);
    // The window closes after a good start: what the features hold is written
    // back while the database is still open.
    void (*closing)(TForm1* Form);
    // The window closed: what the features opened outside it is closed.
    void (*closed)(TForm1* Form);
    // A relayout step of the panel on screen after a resize.
    void (*relayout)(TForm1* Form, RelayoutStep step);

    // A step of a panel switch that a feature carries out.
    void (*runStep)(TForm1* Form, NavStep step);
    // What the treatment panel on screen holds.
    TreatmentWork (*treatmentWork)(const TForm1* Form);
    // A panel built after the language was applied gets it.
    void (*panelLanguage)(TForm1* Form, PanelButton button);

    // The current client is about to change, and has changed to `client`.
    void (*clientLeaving)(TForm1* Form);
    void (*clientChanged)(TForm1* Form, const QString& client);
    // The client card was filled anew.
    void (*clientShown)(TForm1* Form);
    // The current test, the test picked in the graphs' query, the disease of
    // the frequency catalogue and the report stencil changed.
    void (*testChanged)(TForm1* Form);
    void (*testPicked)(TForm1* Form);
    void (*frequencyDiseaseChanged)(TForm1* Form);
    void (*stencilChanged)(TForm1* Form);

    // The probe answered: measuring goes on where it stopped.
    void (*probeConnected)(TForm1* Form);
    // The settings were saved from the settings page.
    void (*settingsSaved)(TForm1* Form);
    // The day changed while the program runs.
    void (*newDay)(const QDate& previous, const QDate& today);
};

const FeatureHooks& Features();
