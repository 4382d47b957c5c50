#include "TreatmentUnit.h"

#include "BodyForm.h"
#include "ClickShape.h"
#include "ColorTreatment.h"
#include "DataUnit.h"
#include "Database.h"
#include "DateText.h"
#include "Filter.h"
#include "FreqButtonsPanel.h"
#include "FreqPage.h"
#include "ItemList.h"
#include "KeptRowOrder.h"
#include "MeanCorridor.h"
#include "MeasureOrder.h"
#include "MessageTexts.h"
#include "Navigation.h"
#include "ProgrammePlayer.h"
#include "PunctPage.h"
#include "ScreenCursor.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TreatmentControls.h"
#include "TreatmentDeviations.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentRecords.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

std::array<TTreatRecord, 24> TTreat_vect;
int TreatmentMean = 0;
int SelectedFrameIndex = 0;
TreatmentTestKey ShownTreatmentTest;
TreatmentFrameList ColorDateFrames;
TreatmentFrameList FreqDateFrames;

namespace {

constexpr int RowPitch = 26;
// A date list's items carry the test they list.
constexpr int ClientCodeRole = Qt::UserRole;
constexpr int TestCodeRole = Qt::UserRole + 1;
const QColor PageLabelGrey(212, 212, 212);

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

QString clientCode() {
    TIBTable* clients = DataModule2->ClientsTable;
    return clients->Eof() && clients->IsEmpty()
               ? QString()
               : clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
}

// Whether a TestsReadOnce lives, and whether the tests table was read for
// the current client since.
int readOnceScopes = 0;
bool readInScope = false;

// The tests table shows the current client's tests only.
void filterTestsToClient() {
    TIBTable* tests = DataModule2->TestsTable;
    const TFilter wanted = TFilter::SameText(QStringLiteral("CODE_CLIENT"), clientCode().toUpper());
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

void markPage(TClickLabel* shown) {
    const TTreatmentPanel* p = panel();
    for (TClickLabel* label : {p->ColorLabel, p->FreqLabel, p->PunktLabel}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, label == shown ? QColor(Qt::red) : PageLabelGrey);
        label->setPalette(pal);
    }
}

void showPage(QFrame* page) {
    TTreatmentPanel* p = panel();
    for (QFrame* f : {p->ColorPanel, p->FreqPanel, p->PunctPanel})
        f->setVisible(f == page);
}

void setArrowsEnabled(bool on) {
    TTreatmentPanel* p = panel();
    for (QWidget* arrow : {p->LeftUp, p->LeftDown, p->RightUp, p->RightDown})
        arrow->setEnabled(on);
}

// Copies the meridian grid's rows `firstRow` .. 12 into the points page's grid.
void copyMeridianGrid(int firstRow) {
    TTreatmentPanel* p = panel();
    if (!p->PunctPageMade())
        return;
    for (int row = firstRow; row <= 12; ++row)
        for (int col = 0; col < 3; ++col)
            SetGridCell(p->PunctPage->PunctGrid, col, row, GridCell(p->MeridianGrid, col, row));
}

void copyMeridianLabels() {
    TTreatmentPanel* p = panel();
    for (int i = 1; i <= 12; ++i) {
        const QString label = GridCell(p->MeridianGrid, 0, i);
        SetGridCell(p->LeftGrid, 0, i - 1, label);
        if (p->FreqPageMade())
            SetGridCell(p->LeftFreqGrid, 0, i - 1, label);
    }
}

// Walks the clients from row `from` on without moving the cursor; the row
// whose field `field` contains `text` (ignoring case), or -1.
int findClientRow(int from, const QString& field, const QString& text) {
    TIBTable* clients = DataModule2->ClientsTable;
    const int column = clients->FieldIndex(field);
    const QString wanted = text.toLower();
    for (int row = from;; ++row) {
        while (row >= clients->FetchedCount() && clients->CanFetchMore())
            clients->FetchMore(256);
        if (row >= clients->FetchedCount())
            return -1;
        if (clients->CellValue(row, column).toString().toLower().contains(wanted))
            return row;
    }
}

// Makes row `row` the current client once: the scroll handlers store the
// shown treatment and list the new client's tests.
void positionClient(int row) {
    DataModule2->ClientsTable->MoveTo(row);
}

// The points page's questionnaire and its computation button.
void setPunctControlsEnabled(bool on) {
    TPunctPage* page = panel()->PunctPage;
    for (QWidget* w :
         {static_cast<QWidget*>(page->TreatmentCount2), static_cast<QWidget*>(page->TreatmentCount2Image),
          static_cast<QWidget*>(page->InqScrollBox2)})
        w->setEnabled(on);
}

// Builds the questionnaire in the current language; the date list and the
// group list wait meanwhile.
void buildQuestionnaire(TShell* Form) {
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    const std::array<QWidget*, 2> waiting{p->TestDateList2, p->PunctPage->InqScrollBox2};
    for (QWidget* w : waiting) {
        w->setEnabled(false);
        w->setCursor(Qt::WaitCursor);
    }
    const auto ready = qScopeGuard([waiting] {
        for (QWidget* w : waiting) {
            w->setEnabled(true);
            w->unsetCursor();
        }
    });
    BuildSymptomQuestionnaire(p->PunctPage, true, true);
    p->InqScrollBox2Tag = 1;
    p->TreatmentTextsStale = false;
}

} // namespace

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
    const QString client = clientCode();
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
    const QString client = clientCode();
    TIBTable* tests = DataModule2->TestsTable;
    while (!tests->Eof()) {
        auto* item = new QListWidgetItem(
            DateText::FormatDateTime(tests->FieldByName(QStringLiteral("TEST_DATE")).AsDateTime()), List);
        item->setData(ClientCodeRole, client);
        item->setData(TestCodeRole, tests->FieldByName(QStringLiteral("CODE_TEST")).AsString());
        tests->Next();
    }
}

bool LoadTreatmentTest(const QString& client, const QString& testCode) {
    TIBTable* tests = DataModule2->TestsTable;
    if (testCode.isEmpty() || !tests->LocateText(QStringLiteral("CODE_TEST"), testCode))
        return false;
    // The players play the shown test's treatment; another test stops them.
    StopPlayersForTest({client, testCode});
    ShownTreatmentTest = {client, testCode};
    ComputeColorDeviations(ReadTestValues(tests));
    LoadPointNamesFromDots24();
    FillColorGrids();
    LoadColorTreatment();
    ComputeFreqDeviations();
    LoadFreqTreatment();
    FillFreqGrids();
    setArrowsEnabled(true);
    copyMeridianGrid(1);
    copyMeridianLabels();
    return true;
}

void SaveShownTreatment() {
    if (!GridCell(panel()->LeftGrid, 2, 1).isEmpty())
        SaveColorTreatment();
    if (panel()->FreqPageMade() && !GridCell(panel()->LeftFreqGrid, 2, 1).isEmpty())
        SaveFreqTreatment();
}

void ResetTreatmentPage() {
    TTreatmentPanel* p = panel();
    for (int r = 0; r < 12; ++r) {
        for (int c : {1, 2})
            SetGridCell(p->LeftGrid, c, r, QString());
        for (int c : {0, 1})
            SetGridCell(p->RightGrid, c, r, QString());
        for (int c : {1, 2})
            SetGridCell(p->MeridianGrid, c, r + 1, QString());
        if (!p->FreqPageMade())
            continue;
        for (int c : {1, 2, 3})
            SetGridCell(p->LeftFreqGrid, c, r, QString());
        for (int c : {0, 1, 2})
            SetGridCell(p->RightFreqGrid, c, r, QString());
    }
    ResetFreqCells();
    ClearAllPointColors();
    ShownTreatmentTest = {};
}

void ShowTreatmentPanel(TShell* Form) {
    const ScreenCursor starting(Qt::BusyCursor);
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    TDataModule2* dm = DataModule2;
    ShowOnlyPanel(Form, p);
    // The rows take the width of their box, so the box gets its size first.
    LayoutTreatmentPanel();
    SetGridCell(p->MeridianGrid, 1, 0,
                MessageTexts().TextLeft2.isEmpty() ? QStringLiteral("Left") : MessageTexts().TextLeft2);
    SetGridCell(p->MeridianGrid, 2, 0,
                MessageTexts().TextRight2.isEmpty() ? QStringLiteral("Right") : MessageTexts().TextRight2);
    Form->SavedClientCode = clientCode();
    // While PanelId is 61 the clients table's scroll handlers do nothing.
    Form->PanelId = 61;
    if (dm->ClientsTable->Filtered()) {
        dm->ClientsTable->SetFiltered(false);
        LocateClient(Form, Form->SavedClientCode);
    }
    ResetTreatmentPage();
    Form->PanelId = 6;
    // No page shows until the colour label's step, which loads the chosen
    // test: listing the tests here leaves them unread, so the test is read once.
    p->TreatmentPage = 0;
    for (int i = 1; i <= 12; ++i)
        SetGridCell(p->MeridianGrid, 0, i, MeridianGridLabel(i));
    // The other grids take their labels from the meridian grid.
    copyMeridianLabels();
    dm->ClientsTableAfterScroll(nullptr);
    // A frequency page made before shows the chosen disease list; one made
    // later shows it then.
    if (p->FreqPageMade())
        dm->FreqDesTableAfterScroll(nullptr);
    setArrowsEnabled(true);
    copyMeridianGrid(0);
}

namespace {

// The colour page's grids, point cells and players share one width: as much
// of the room right of the divider as they can use, at most their design
// width, centred in that room.
void layOutColorGrids(TTreatmentPanel* p) {
    constexpr int DesignWidth = 700, LabelColumn = 40, PercentColumn = 78, CellsWidth = 100;
    const int right = p->sLabel17->x() + p->sLabel17->width();
    const int width = qBound(0, p->ColorPanel->width() - right - 24, DesignWidth);
    const int left = qMax(right + 8, right / 2 + p->ColorPanel->width() / 2 - width / 2);
    for (QFrame* w : {p->ButtonPanel, p->Panel1, p->GridsPanel, p->LabelsPanel})
        w->setGeometry(left, w->y(), width, w->height());
    // Left grid, the two cells of each left point, the two of each right
    // point, right grid; the grids give up width in their middle column.
    const int leftGrid = qMin(300, (width - CellsWidth + LabelColumn) / 2);
    const int rightGrid = leftGrid - LabelColumn;
    p->LeftGrid->resize(qMax(0, leftGrid), p->LeftGrid->height());
    p->LeftGrid->setColumnWidth(1, qMax(0, leftGrid - 2 - LabelColumn - PercentColumn));
    p->RightGrid->setGeometry(leftGrid + CellsWidth, p->RightGrid->y(), qMax(0, rightGrid),
                              p->RightGrid->height());
    p->RightGrid->setColumnWidth(0, qMax(0, rightGrid - 2 - PercentColumn));
    for (int cell = 0; cell < 48; ++cell) {
        TClickShape* shape = p->ZoneCells[cell];
        const bool leftSide = cell < 24;
        shape->move(leftGrid + (leftSide ? 4 : 54) + 22 * (cell % 2), shape->y());
    }
    p->LeftUp->move(leftGrid / 2 - 22, p->LeftUp->y());
    p->LeftDown->move(leftGrid / 2, p->LeftDown->y());
    p->RightUp->move(leftGrid + CellsWidth + rightGrid / 2 - 22, p->RightUp->y());
    p->RightDown->move(leftGrid + CellsWidth + rightGrid / 2, p->RightDown->y());
}

// A page's left column fits the page's height: its lists and grids give up
// height in proportion to their designed heights (they scroll), while lines,
// edits and buttons keep theirs. Controls on one line move together.
void fitColumn(const QWidget* page, const QList<QWidget*>& column) {
    struct Line {
        QRect design;
        QList<QWidget*> controls;
        bool flexible = false;
    };
    QList<Line> lines;
    for (QWidget* w : column) {
        if (!w->property("designGeometry").isValid())
            w->setProperty("designGeometry", w->geometry());
        const QRect design = w->property("designGeometry").toRect();
        if (lines.isEmpty() || lines.last().design.top() != design.top())
            lines.append(Line{design, {}, false});
        Line& line = lines.last();
        line.design = line.design.united(design);
        line.controls << w;
        line.flexible =
            line.flexible || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<TStringGrid*>(w);
    }
    if (lines.isEmpty())
        return;
    const int top = lines.first().design.top();
    int flexible = 0;
    for (const Line& line : lines)
        flexible += line.flexible ? line.design.height() : 0;
    const int span = lines.last().design.bottom() + 1 - top;
    const int room = page->height() - 6 - top;
    const double factor =
        flexible > 0 ? std::clamp(double(room - (span - flexible)) / flexible, 0.25, 1.0) : 1.0;
    int y = top;
    int designBottom = top;
    for (const Line& line : lines) {
        y += line.design.top() - designBottom;
        const int height = line.flexible ? int(line.design.height() * factor) : line.design.height();
        for (QWidget* w : line.controls)
            w->setGeometry(w->x(), y, w->width(), line.flexible ? height : w->height());
        y += height;
        designBottom = line.design.bottom() + 1;
    }
}

void layOutFreqPage(TTreatmentPanel* p) {
    if (!p->FreqPageMade())
        return;
    LayoutFreqPage();
    p->FreqButtonsPanel->move(p->FeqTablesPanel->x(), p->FreqButtonsPanel->y());
    fitColumn(p->FreqPanel,
              {p->ClientGrig, p->ClientFoundEdit, p->ClientFoundBtn, p->TestsDateBox, p->DeseaseGrid,
               p->DeseaseFoundEdit, p->DeseaseFoundBtn, p->FreqList, p->DeseaseComment});
}

// The points page: the test dates on the left, the questionnaire and the diagnosis right of them.
void layOutPunctPage(TTreatmentPanel* p) {
    if (!p->PunctPageMade())
        return;
    const QRect dates = p->TestDateList2->geometry();
    p->PunctPage->setGeometry(dates.right() + 9, dates.top(),
                              qMax(0, p->PunctPanel->width() - dates.right() - 17),
                              qMax(0, p->PunctPanel->height() - dates.top() - 8));
}

} // namespace

void ShowPunctPageState() {
    TTreatmentPanel* p = panel();
    layOutPunctPage(p);
    copyMeridianGrid(0);
    FillTestDateList(p->TestDateList2);
}

void ShowFreqPageState(TShell* Form) {
    TTreatmentPanel* p = Form->Panel<TTreatmentPanel>();
    layOutFreqPage(p);
    // The test shown, as its loading left the page's records.
    if (!ShownTreatmentTest.IsEmpty())
        FillFreqGrids();
    copyMeridianLabels();
    // Listing the tests leaves the test chosen on the other pages chosen.
    const int chosen = SelectedFrameIndex;
    {
        const TestsReadOnce readOnce;
        FreeFreqDateFrames();
        BuildFreqDateFrames(false);
    }
    SelectedFrameIndex = chosen;
    SelectTreatmentFrame(FreqDateFrames, chosen, false);
    DataModule2->FreqDesTableAfterScroll(nullptr);
}

void LayoutTreatmentPanel() {
    TTreatmentPanel* p = panel();
    for (QFrame* page : {p->ColorPanel, p->FreqPanel, p->PunctPanel})
        page->setGeometry(0, 26, p->width(), qMax(0, p->height() - 26));
    // The divider leaves the grids their designed width where the window allows.
    const int colourWidth = p->ColorPanel->width();
    p->sLabel17->setGeometry(
        std::max(280, std::min(static_cast<int>(colourWidth * 0.4538232373386296), colourWidth - 732)), 4, 2,
        std::max(0, p->ColorPanel->height() - 8));
    p->TestDateBox->resize(p->sLabel17->x() - p->TestDateBox->x() - 8, p->TestDateBox->height());
    p->MeridianGrid->resize(p->TestDateBox->width(), p->MeridianGrid->height());
    for (int c = 0; c < 3; ++c)
        p->MeridianGrid->setColumnWidth(c, p->MeridianGrid->width() / 3);
    p->ClientSheetGrid->resize(p->TestDateBox->width(), p->ClientSheetGrid->height());
    layOutColorGrids(p);
    fitColumn(p->ColorPanel, {p->ClientsSheetLable, p->ClientSheetGrid, p->SheetEditor, p->SheetFind,
                              p->Label41, p->TestDateBox, p->MeridianGrid});
    const QVariant twoColorX = p->TwoColorBox->property("designX");
    p->ActivePanelBox->move(p->Panel1->x() + (twoColorX.isValid() ? twoColorX.toInt() : p->TwoColorBox->x()),
                            p->ActivePanelBox->y());
    // What the players send stands right of the check box, never over it.
    p->ColorShow->move(p->ActivePanelBox->geometry().right() + 9, p->ColorShow->y());
    p->TimerShow->move(p->ColorShow->geometry().right() + 7, p->TimerShow->y());
    const int w = (p->width() - 4) / 3;
    for (QLabel* label : {static_cast<QLabel*>(p->ColorLabel), static_cast<QLabel*>(p->FreqLabel),
                          static_cast<QLabel*>(p->PunktLabel)})
        label->resize(w - 1, label->height());
    p->FreqLabel->move(p->ColorLabel->x() + w + 2, p->FreqLabel->y());
    p->PunktLabel->move(p->FreqLabel->x() + w + 2, p->PunktLabel->y());
    p->sLabel21->move(p->ColorLabel->x() + p->ColorLabel->width(), p->sLabel21->y());
    p->sLabel22->move(p->FreqLabel->x() + p->FreqLabel->width(), p->sLabel22->y());
    layOutFreqPage(p);
    layOutPunctPage(p);
}

void TTreatmentPanel::ColorLabelClick(QObject*) {
    CloseBodyForm(Shell());
    showPage(ColorPanel);
    markPage(ColorLabel);
    if (TreatmentPage == 63)
        SavePunctTreatment();
    SelectTestOnPage(1, true);
    TreatmentPage = 61;
}

void TTreatmentPanel::FreqLabelClick(QObject*) {
    CloseBodyForm(Shell());
    SaveShownTreatment();
    EnsureFreqPage();
    showPage(FreqPanel);
    markPage(FreqLabel);
    if (TreatmentPage == 63)
        SavePunctTreatment();
    SelectTestOnPage(2, TreatmentPage == 63);
    TreatmentPage = 62;
}

void TTreatmentPanel::PunktLabelClick(QObject*) {
    SaveShownTreatment();
    EnsurePunctPage();
    showPage(PunctPanel);
    markPage(PunktLabel);
    // The questionnaire is built when its page shows, not on entering the
    // panel: many visits never open this page, and building its answers
    // need not delay the panel's first view.
    if (TreatmentTextsStale)
        buildQuestionnaire(Shell());
    SelectTestOnPage(3, true);
    TreatmentPage = 63;
}

void TTreatmentPanel::SheetFindClick(QObject*) {
    const QString text = SheetEditor->text();
    if (text.isEmpty())
        return;
    // The search starts after the current client and does not wrap.
    const int found =
        findClientRow(DataModule2->ClientsTable->RecNo() + 1, QStringLiteral("CODE_CLIENT"), text);
    if (found >= 0)
        positionClient(found);
    ClientSheetGrid->setFocus();
}

void TTreatmentPanel::ClientFoundBtnClick(QObject*) {
    const QString text = ClientFoundEdit->text();
    if (text.isEmpty())
        return;
    const int found = findClientRow(0, QStringLiteral("NAME"), text);
    if (found < 0)
        return;
    positionClient(found);
    ClientGrig->setFocus();
}

void SavePunctTreatment() {
    // A page never made holds no answers.
    if (TPunctPage* page = panel()->PunctPage)
        SavePunctTreatment(page);
}

void TreatmentClientChanged(TShell* Form, const QString& client) {
    // A programme plays one client's treatment; another client stops it.
    StopPlayersForClient(client);
    if (Form->PanelId != 6 || Form->Navigating)
        return;
    const TTreatmentPanel* panel = Form->Panel<TTreatmentPanel>();
    for (QWidget* arrow : {panel->LeftUp, panel->LeftDown, panel->RightUp, panel->RightDown})
        arrow->setEnabled(false);
    const TestsReadOnce readOnce;
    FreeColorDateFrames();
    BuildColorDateFrames(panel->TreatmentPage == 61);
    FreeFreqDateFrames();
    BuildFreqDateFrames(panel->TreatmentPage == 62);
    if (panel->PunctPageMade())
        FillTestDateList(panel->TestDateList2);
}

void TreatmentClientLeaving(TShell* Form) {
    if (Form->PanelId != 6 || Form->Navigating)
        return;
    if (!Form->Panel<TTreatmentPanel>()->LeftGrid->Cell(1, 1).isEmpty()) {
        SaveColorTreatment();
        SaveFreqTreatment();
        ResetTreatmentPage();
    }
}

TreatmentWork HeldTreatmentWork(const TShell* Form) {
    const auto* treatment = Form->Built<TTreatmentPanel>(PanelButton::Treatment);
    if (!treatment)
        return {};
    return {!treatment->LeftGrid->Cell(1, 1).trimmed().isEmpty(), treatment->InqScrollBox2Tag != 0};
}

void ShowFrequencyDisease(TShell* Form) {
    if (Form->PanelId != 6)
        return;
    TIBTable* table = DataModule2->FreqDesTable;
    TTreatmentPanel* panel = Form->Panel<TTreatmentPanel>();
    panel->EnsureFreqPage();
    panel->DeseaseComment->setPlainText(table->FieldByName(QStringLiteral("COMMENT")).AsString().trimmed());
    panel->FreqList->clear();
    panel->FreqList->addItems(SplitItemList(table->FieldByName(QStringLiteral("FREQ")).AsString()));
    panel->FreqList->setCurrentRow(panel->FreqList->count() > 0 ? 0 : -1);
}
