// The treatment pages' lists of the current client's tests: the date rows of
// the colour and the frequency page, the points page's date list, and the
// selection of the test that all pages show.
#include "TreatmentDates.h"

#include "DataUnit.h"
#include "Database.h"
#include "DateText.h"
#include "Filter.h"
#include "KeptRowOrder.h"
#include "PunctPage.h"
#include "Shell.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"
#include "ULocalization.h"

#include <QHash>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>

TreatmentFrameList ColorDateFrames;
TreatmentFrameList FreqDateFrames;

namespace {

constexpr int RowPitch = 26;
// A date list's items carry the test they list.
constexpr int ClientCodeRole = Qt::UserRole;
constexpr int TestCodeRole = Qt::UserRole + 1;

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

// Whether a TestsReadOnce lives, and whether the tests table was read for
// the current client since.
int readOnceScopes = 0;
bool readInScope = false;

// The tests table shows the current client's tests only.
void filterTestsToClient() {
    TIBTable* tests = DataModule2->TestsTable;
    const TFilter wanted = TFilter::SameText(QStringLiteral("CODE_CLIENT"), TreatmentClientCode().toUpper());
    const TFilter current = tests->Filter();
    if (readInScope && tests->Active() && tests->Filtered() && current.where == wanted.where &&
        current.binds == wanted.binds) {
        tests->First();
        return;
    }
    tests->SetFilter(wanted);
    tests->SetFiltered(true);
    tests->First();
    readInScope = readOnceScopes > 0;
}

void freeFrames(TreatmentFrameList& list) {
    list.clear();
}

// The rows made in `rows` so far, in the order they were made: a list's rows
// are made once and filled again at every build, since making and polishing
// them at every entry was most of the wait on entering the panel.
QList<TTreatmentFrame*> madeRows(QWidget* rows) {
    QList<TTreatmentFrame*> made;
    for (QObject* child : rows->children())
        if (auto* row = dynamic_cast<TTreatmentFrame*>(child))
            made << row;
    return made;
}

// Hides the rows made in `rows` that `list` does not hold.
void hideUnlisted(QWidget* rows, const TreatmentFrameList& list) {
    for (TTreatmentFrame* row : madeRows(rows))
        if (!list.contains(row))
            row->hide();
}

// The points page's questionnaire and its computation button.
void setPunctControlsEnabled(bool on) {
    TPunctPage* page = panel()->PunctPage;
    for (QWidget* w :
         {static_cast<QWidget*>(page->TreatmentCount2), static_cast<QWidget*>(page->TreatmentCount2Image),
          static_cast<QWidget*>(page->InqScrollBox2)})
        w->setEnabled(on);
}

} // namespace

QString TreatmentClientCode() {
    TIBTable* clients = DataModule2->ClientsTable;
    return clients->Eof() && clients->IsEmpty()
               ? QString()
               : clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
}

TestsReadOnce::TestsReadOnce() {
    ++readOnceScopes;
}

TestsReadOnce::~TestsReadOnce() {
    if (--readOnceScopes == 0)
        readInScope = false;
}

void InitTreatmentFrameLists() {
    ColorDateFrames.clear();
    FreqDateFrames.clear();
}

void FreeColorDateFrames() {
    freeFrames(ColorDateFrames);
}

void FreeFreqDateFrames() {
    freeFrames(FreqDateFrames);
}

namespace {

// Whether the stored treatment of each of the client's listed tests has a
// comment, by test code, read in one query. The rows are those a search for
// each test finds (its code as the treatment table stores it, the client's
// code ignoring case), and of a test with several rows the first one in
// storage order counts, as for that search.
QHash<QString, bool> commentedTests(const TIBTable* tests, const TIBTable* treatments,
                                    const QString& client) {
    QSqlQuery rows = RunStatement(
        DataModule2->IBDatabase1,
        QStringLiteral(
            "SELECT S.\"CODE_TEST\", T.\"COMMENT\", UUID_TO_CHAR(CAST(T.RDB$DB_KEY || "
            "x'0000000000000000' AS CHAR(16) CHARACTER SET OCTETS)) FROM %1 S JOIN %2 T ON "
            "T.\"CODE_TEST\" = CAST(S.\"CODE_TEST\" AS VARCHAR(20)) WHERE UPPER(S.\"CODE_CLIENT\") = "
            "UPPER(CAST(? AS VARCHAR(1000))) AND UPPER(T.\"CODE_CLIENT\") = "
            "UPPER(CAST(? AS VARCHAR(1000)))")
            .arg(QuoteIdentifier(tests->TableName), QuoteIdentifier(treatments->TableName)),
        {client.toUpper(), client.toUpper()}, treatments->TableName);
    struct FirstRow {
        quint64 number;
        bool commented;
    };
    QHash<QString, FirstRow> first;
    while (rows.next()) {
        const FirstRow row{KeptRowOrder::RecordNumber(rows.value(2).toString()),
                           !rows.value(1).toString().trimmed().isEmpty()};
        const auto found = first.find(rows.value(0).toString());
        if (found == first.end())
            first.insert(rows.value(0).toString(), row);
        else if (row.number < found->number)
            *found = row;
    }
    QHash<QString, bool> comments;
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        comments.insert(it.key(), it->commented);
    return comments;
}

// Lists the current client's tests as rows of one page's list in `box`, with
// the comment mark of the page's treatment table, and selects the test of
// SelectedTestCode (else the first); `reload` loads the pages with it.
void buildDateFrames(TreatmentFrameList& list, QScrollArea* box, QWidget* rows, TIBTable* treatments,
                     bool reload) {
    const int selected = Shell()->SelectedTestCode;
    const auto unusedHidden = qScopeGuard([rows, &list] { hideUnlisted(rows, list); });
    filterTestsToClient();
    TIBTable* tests = DataModule2->TestsTable;
    if (tests->Eof())
        return;
    const QString client = TreatmentClientCode();
    // One reading of the language file for all rows.
    const QString noComment = LocalizedText(QStringLiteral("NoComment"));
    const QList<TTreatmentFrame*> made = madeRows(rows);
    int chosen = -1;
    for (int position = 0; !tests->Eof(); ++position) {
        TTreatmentFrame* row = position < made.size() ? made[position] : new TTreatmentFrame(rows);
        row->DeselectFrame(row);
        row->NoComment->setToolTip(noComment.isEmpty() ? QStringLiteral("No comment") : noComment);
        row->Tag = position;
        row->SelectHandler = OnTreatmentFrameSelected;
        row->ClientCode = client;
        row->TestCode = tests->FieldByName(QStringLiteral("CODE_TEST")).AsString();
        row->TestDate = tests->FieldByName(QStringLiteral("TEST_DATE")).AsDateTime();
        row->Date->setText(DateText::FormatDateTime(row->TestDate));
        row->setGeometry(0, RowPitch * position, box->width(), 25);
        list << row;
        if (chosen < 0 && position > 0 && row->TestCode.trimmed().toInt() == selected)
            chosen = position;
        tests->Next();
    }
    tests->First();
    const QHash<QString, bool> comments = commentedTests(tests, treatments, client);
    for (TTreatmentFrame* row : list) {
        const auto found = comments.constFind(row->TestCode);
        row->ShowCommentState(found != comments.cend() && *found);
    }
    const int height = RowPitch * list.size() - 1;
    int width = box->width();
    if (box->height() < height)
        width -= 20; // room for the scroll bar
    for (TTreatmentFrame* row : list)
        row->resize(width, row->height());
    rows->resize(width, height);
    ShowRowsInView(box, list);
    if (chosen < 0)
        chosen = 0;
    SelectTreatmentFrame(list, chosen, reload);
    SelectedFrameIndex = chosen;
}

} // namespace

void BuildColorDateFrames(bool reload) {
    TTreatmentPanel* p = panel();
    buildDateFrames(ColorDateFrames, p->TestDateBox, p->TestDateRows, DataModule2->ColorTreatmentTable,
                    reload);
}

void BuildFreqDateFrames(bool reload) {
    TTreatmentPanel* p = panel();
    // The page lists the tests when it is made.
    if (!p->FreqPageMade())
        return;
    buildDateFrames(FreqDateFrames, p->TestsDateBox, p->TestsDateRows, DataModule2->FreqTreatmentTable,
                    reload);
}

bool SelectTreatmentFrame(const TreatmentFrameList& list, int index, bool reload) {
    if (index < 0 || index >= list.size())
        return false;
    TTreatmentFrame* row = list[index];
    if (reload) {
        row->DateClick(row);
    } else {
        DeselectAllFrames(list);
        row->SelectFrame(row);
        SelectedFrameIndex = row->Tag;
    }
    return true;
}

void DeselectAllFrames(const TreatmentFrameList& list) {
    for (TTreatmentFrame* row : list)
        row->DeselectFrame(row);
}

void OnTreatmentFrameSelected(TTreatmentFrame* row) {
    DeselectAllFrames(ColorDateFrames);
    DeselectAllFrames(FreqDateFrames);
    SelectedFrameIndex = row ? row->Tag : 0;
}

void SelectTestOnPage(int page, bool reload) {
    if (page == 1)
        SelectTreatmentFrame(ColorDateFrames, SelectedFrameIndex, reload);
    else if (page == 2)
        SelectTreatmentFrame(FreqDateFrames, SelectedFrameIndex, reload);
    else {
        QListWidget* list = panel()->TestDateList2;
        {
            const QSignalBlocker quiet(list);
            list->setCurrentRow(SelectedFrameIndex);
        }
        if (reload)
            SelectTestDate(list);
    }
}

void SelectTestDate(QListWidget* Box) {
    TTreatmentPanel* p = panel();
    TPunctPage* page = p->PunctPage;
    if (Box->count() == 0) {
        page->PunctResultBox->hide();
        ShowSymptomGroup(page, 11);
        setPunctControlsEnabled(false);
        return;
    }
    setPunctControlsEnabled(true);
    // A disabled list means the questionnaire is being built: nothing to store or load yet.
    const bool ready = Box->isEnabled();
    if (ready)
        SavePunctTreatment(page);
    SelectedFrameIndex = Box->currentRow();
    const QListWidgetItem* item = Box->currentItem();
    // A test deleted since the list was filled: the pages keep the test they show.
    if (!item ||
        !LoadTreatmentTest(item->data(ClientCodeRole).toString(), item->data(TestCodeRole).toString()))
        return;
    page->PunctResultBox->hide();
    qDeleteAll(page->PunctResultBox->Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (ready) {
        LoadPunctTreatment(page);
        page->TreatmentCount2Click(nullptr);
    }
}

void FillTestDateList(QListWidget* List) {
    const QSignalBlocker quiet(List);
    List->clear();
    filterTestsToClient();
    const QString client = TreatmentClientCode();
    TIBTable* tests = DataModule2->TestsTable;
    while (!tests->Eof()) {
        auto* item = new QListWidgetItem(
            DateText::FormatDateTime(tests->FieldByName(QStringLiteral("TEST_DATE")).AsDateTime()), List);
        item->setData(ClientCodeRole, client);
        item->setData(TestCodeRole, tests->FieldByName(QStringLiteral("CODE_TEST")).AsString());
        tests->Next();
    }
}
