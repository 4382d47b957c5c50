// The treatment panel's operations: entering it, its pages, and the loading
// and storing of the test that all pages show.
#pragma once

#include "FeatureHooks.h"

#include <QString>

class TShell;

// Enters the treatment panel (PanelId 61 while it builds, then 6).
void ShowTreatmentPanel(TShell* Form);

// Loads the test `testCode` of client `clientCode` into the pages: its
// deviations, grids and colours. False when the client has no such test.
bool LoadTreatmentTest(const QString& clientCode, const QString& testCode);
// Stores what the pages hold for the test they show, when one is loaded.
void SaveShownTreatment();
// Empties the value cells of the treatment grids and all point colours.
void ResetTreatmentPage();
// The current client changed to `client`: a programme of another client
// stops, and the panel on screen lists the new client's tests.
void TreatmentClientChanged(TShell* Form, const QString& client);
// The current client is about to change: the programme rows the panel on
// screen holds are stored first.
void TreatmentClientLeaving(TShell* Form);
// What the treatment panel holds that leaving it must save.
TreatmentWork HeldTreatmentWork(const TShell* Form);
// The disease chosen in the frequency catalogue changed: the panel on screen
// shows its comment and frequencies.
void ShowFrequencyDisease(TShell* Form);
// Shows in the frequency page just made what the panel on screen holds.
void ShowFreqPageState(TShell* Form);
// Shows in the points page just made what the panel on screen holds: the
// meridian values and the client's test dates.
void ShowPunctPageState();

void SaveColorTreatment();
void SaveFreqTreatment();
// Stores the points page's answers when they changed.
void SavePunctTreatment();
void BuildColorSlots(TShell* Form);
void InitColorPage();
void MapFreqEdits();
