// The treatment pages' lists of the current client's tests: the date rows of
// the colour and the frequency page, the points page's date list, and the
// selection of the test that all pages show.
#pragma once

#include <QList>
#include <QString>

class QListWidget;
class TTreatmentFrame;

// The code of the current client, whose tests the lists show; empty when
// there is none.
QString TreatmentClientCode();

using TreatmentFrameList = QList<TTreatmentFrame*>;
// The test-date rows of the colour and the frequency page.
extern TreatmentFrameList ColorDateFrames;
extern TreatmentFrameList FreqDateFrames;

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
