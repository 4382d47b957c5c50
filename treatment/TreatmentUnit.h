// The treatment panel's operations: entering it, its pages, the client's
// test-date rows and the selection of the test that all pages show.
#pragma once

#include "FeatureHooks.h"

#include <QList>
#include <QString>

class QListWidget;
class TShell;
class TTreatmentFrame;

using TreatmentFrameList = QList<TTreatmentFrame*>;
// The test-date rows of the colour and the frequency page.
extern TreatmentFrameList ColorDateFrames;
extern TreatmentFrameList FreqDateFrames;

// Enters the treatment panel (PanelId 61 while it builds, then 6).
void ShowTreatmentPanel(TShell* Form);
void InitTreatmentFrameLists();
// Empties the row lists; the rows stay made, and the next build fills them
// anew and hides the ones it does not use.
void FreeColorDateFrames();
void FreeFreqDateFrames();
// While one lives, the lists of the current client's tests share one reading
// of them (the lists of one client are filled one after the other).
class TestsReadOnce {
public:
    TestsReadOnce();
    ~TestsReadOnce();
    TestsReadOnce(const TestsReadOnce&) = delete;
    TestsReadOnce& operator=(const TestsReadOnce&) = delete;
};
// Lists the current client's tests on the colour page and selects the test
// of SelectedTestCode (else the first); `reload` loads the pages with it.
void BuildColorDateFrames(bool reload);
void BuildFreqDateFrames(bool reload);
// Selects row `index` of `list`; false when there is no such row.
bool SelectTreatmentFrame(const TreatmentFrameList& list, int index, bool reload);
void DeselectAllFrames(const TreatmentFrameList& list);
void OnTreatmentFrameSelected(TTreatmentFrame* row);
// Page 1 colour, 2 frequency, 3 acupuncture points.
void SelectTestOnPage(int page, bool reload);
// Fills a list with the current client's test dates.
void FillTestDateList(QListWidget* List);
// Shows the test chosen in the points page's date list on every page, with
// its questionnaire answers and their diagnosis; the answers shown before
// are stored first.
void SelectTestDate(QListWidget* Box);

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
// Lays the panel out; on resize while the treatment panel is shown.
void LayoutTreatmentPanel();

void SaveColorTreatment();
void SaveFreqTreatment();
// Stores the points page's answers when they changed.
void SavePunctTreatment();
void BuildColorSlots(TShell* Form);
void InitColorPage();
void MapFreqEdits();
