/*
 * Runs the treatment panel's frequency page: two 12-row tables of the 24 points, each row with a
 * decimal edit for its frequency, beside a column of client, test-date and disease lists.
 * TFreqTreat_vect holds the points and their frequencies, while the edits hold what is typed;
 * takeEditFrequencies copies the edits into the records before a sort or save, and FillFreqGrids
 * writes the records back. Frequencies are stored as one "&"-joined text ordered by side and
 * meridian, so sorting rows leaves that text unchanged.
 */
#include "FreqPage.h"

#include "ColorTreatment.h"
#include "ControlClass.h"
#include "DataUnit.h"
#include "DecimalSpinEdit.h"
#include "FreqPlayer.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TreatmentControls.h"
#include "TreatmentDates.h"
#include "TreatmentDeviations.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <utility>

using namespace TreatmentControls;

// Slots 0 to 11 are the left table's rows in order and slots 12 to 23 the right table's; slot i
// also owns FreqCells[i].
std::array<TFreqTreatRecord, 24> TFreqTreat_vect;

namespace {

// Row height in pixels: each edit sits on its row at TableTop + 1 + row × GridRow and is 20 pixels
// high. TableTop leaves room for the sort arrows above the tables.
constexpr int GridRow = 21;
constexpr int TableTop = 26;
const QString NoFrequency = QStringLiteral("0");

// The text stored for the shown test, as last loaded or saved: a save that
// would write the same text writes nothing, so looking at a test never stores it.
QString StoredFreqText;

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

// The edits hold the user's input; the records take it before they are
// reordered or stored, so the frequencies travel with their points.
void takeEditFrequencies() {
    // A null cell is skipped, so its record keeps its frequency.
    const auto& cells = panel()->FreqCells;
    for (int i = 0; i < 24; ++i)
        if (cells[i]) {
            TFreqTreat_vect[i].frequency = StoredFrequency(cells[i]->Text());
            // A text that is no number is not kept: the edit shows what is.
            if (cells[i]->Text() != TFreqTreat_vect[i].frequency)
                cells[i]->SetText(TFreqTreat_vect[i].frequency);
        }
}

// A bubble sort of slots [first, last) by value. Each swap also swaps the two slots 12 places
// away, so a row's left and right points stay together: swapping left slots 3 and 4 also swaps 15
// and 16. The other side's values are never compared.
void sortSide(int first, int last, bool descending) {
    // Without this, FillFreqGrids would put the records' older frequencies back over what was
    // typed.
    takeEditFrequencies();
    const int offset = first == 0 ? 12 : -12;
    for (int i = first; i < last; ++i)
        for (int j = last - 1; j > i; --j) {
            const int a = TFreqTreat_vect[j - 1].value;
            const int b = TFreqTreat_vect[j].value;
            if (descending ? a < b : a > b) {
                std::swap(TFreqTreat_vect[j - 1], TFreqTreat_vect[j]);
                std::swap(TFreqTreat_vect[j - 1 + offset], TFreqTreat_vect[j + offset]);
            }
        }
    FillFreqGrids();
}

// The arrows sort only while the page shows a test.
bool pageShowsTest() {
    // A blank point-name cell at column 1, row 1 counts as no test shown.
    return !GridCell(panel()->LeftFreqGrid, 1, 1).trimmed().isEmpty();
}

// The row after `from` whose disease name contains `text` (ignoring case),
// found without moving the cursor; -1 when none follows.
int findDiseaseRow(int from, const QString& text) {
    TIBTable* diseases = DataModule2->FreqDesTable;
    const int column = diseases->FieldIndex(QStringLiteral("DESEASE"));
    const QString wanted = text.toLower();
    for (int row = from;; ++row) {
        // Rows are fetched 256 at a time until `row` is loaded or the table has no more; a row
        // still past the fetched count means the search ran off the end.
        while (row >= diseases->FetchedCount() && diseases->CanFetchMore())
            diseases->FetchMore(256);
        if (row >= diseases->FetchedCount())
            return -1;
        if (diseases->CellValue(row, column).toString().toLower().contains(wanted))
            return row;
    }
}

// The designed width of the point-name columns of the two frequency tables.
constexpr int FreqNamesWidth = 138;

// Wide enough for the longest point name the page shows, with the cell
// drawing's inset of 5 pixels before the text and as much after it, so that
// no name runs into its cell's border.
int freqNamesWidth(const TTreatmentPanel* p) {
    // The width is measured with the left grid's font over all 24 names and is used for both
    // tables. A widest name of 150 pixels gives 150 + 12 = 162; one of 100 pixels gives 112, so
    // the designed 138 stays.
    const QFontMetrics metrics(p->LeftFreqGrid->font());
    int widest = 0;
    for (const TFreqTreatRecord& r : TFreqTreat_vect)
        widest = std::max(widest, metrics.horizontalAdvance(r.pointName));
    return std::max(FreqNamesWidth, widest + 2 * 5 + 2);
}

// The two frequency tables side by side, each followed by its frequency
// edits; both point-name columns are `names` wide.
void layOutFreqTables(TTreatmentPanel* p, int names) {
    // With names = 138: left grid 34 + 138 + 50 + 58 + 2 = 282, right grid 138 + 44 + 56 + 2 =
    // 240, placed at 282 + 62 + 6 = 350. The left edits go at x 284, the right edits at 592, and
    // the panel is 656 wide and 26 + 252 + 4 = 282 high.
    constexpr int EditWidth = 62;
    const int gridHeight = 12 * GridRow + 2;
    const int leftWidths[4] = {34, names, 50, 58};
    const int rightWidths[3] = {names, 44, 56};
    const int leftGrid = 34 + names + 50 + 58 + 2;
    const int rightGrid = names + 44 + 56 + 2;
    const int rightLeft = leftGrid + EditWidth + 6;
    p->LeftFreqGrid->setGeometry(0, TableTop, leftGrid, gridHeight);
    for (int c = 0; c < 4; ++c)
        p->LeftFreqGrid->setColumnWidth(c, leftWidths[c]);
    p->RightFreqGrid->setGeometry(rightLeft, TableTop, rightGrid, gridHeight);
    for (int c = 0; c < 3; ++c)
        p->RightFreqGrid->setColumnWidth(c, rightWidths[c]);
    for (int slot = 0; slot < 24; ++slot) {
        const bool left = slot < 12;
        const int number = left ? slot + 1 : slot - 11;
        p->FreqCells[slot]->setGeometry(left ? leftGrid + 2 : rightLeft + rightGrid + 2,
                                        TableTop + 1 + (number - 1) * GridRow, EditWidth, GridRow - 1);
    }
    // Each pair of 20-pixel arrows straddles the middle of its grid: the up arrow ends 2 pixels
    // before it and the down arrow starts on it.
    p->FreqLeftUp->move(leftGrid / 2 - 22, p->FreqLeftUp->y());
    p->FreqLeftDown->move(leftGrid / 2, p->FreqLeftDown->y());
    p->FreqRightUp->move(rightLeft + rightGrid / 2 - 22, p->FreqRightUp->y());
    p->FReqRightDown->move(rightLeft + rightGrid / 2, p->FReqRightDown->y());
    p->FeqTablesPanel->resize(rightLeft + rightGrid + 2 + EditWidth + 2, TableTop + 12 * GridRow + 4);
}

} // namespace

// The trimmed text is kept only when DecimalHundredths accepts it; anything else becomes "0".
QString StoredFrequency(const QString& editText) {
    const QString text = editText.trimmed();
    // An empty edit or a lone separator ("." or ",") stands for no frequency.
    return DecimalHundredths(text) ? text : NoFrequency;
}

// Places the page's controls for the designed width; LayoutFreqPage later resizes the left column
// and moves the divider and the tables.
void TTreatmentPanel::buildFreqTables() {
    QFrame* page = FreqPanel;
    ClientGrig->setGeometry(8, 4, 250, 150);
    ClientFoundEdit->setGeometry(8, 158, 170, 24);
    ClientFoundBtn->setGeometry(182, 158, 76, 24);
    TestsDateBox = MakeControl<QScrollArea>(page, "TestsDateBox", "TsScrollBox");
    TestsDateBox->setGeometry(8, 188, 250, 104);
    // There is no horizontal scrolling because LayoutFreqPage sizes the test rows to the box's
    // width.
    TestsDateBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TestsDateRows = new QWidget;
    TestsDateRows->setObjectName(QStringLiteral("TestsDateRows"));
    TestsDateRows->setAutoFillBackground(true);
    TestsDateBox->setWidget(TestsDateRows);
    FollowRowsInView(TestsDateBox, FreqDateFrames);
    DeseaseGrid = makeClientGrid(page, "DeseaseGrid", {8, 298, 250, 120});
    DeseaseFoundEdit = MakeControl<QLineEdit>(page, "DeseaseFoundEdit", "TsEdit");
    DeseaseFoundEdit->setGeometry(8, 422, 170, 24);
    DeseaseFoundBtn = makeButton(page, "DeseaseFoundBtn", QStringLiteral("Find"), {182, 422, 76, 24});
    FreqList->setGeometry(8, 452, 250, 90);
    DeseaseComment->setGeometry(8, 546, 250, 88);
    sLabel73 = makeLabel(page, "sLabel73", QString(), {262, 4, 2, 630});
    sLabel73->setFrameShape(QFrame::VLine);

    FeqTablesPanel = MakeControl<QFrame>(page, "FeqTablesPanel", "TsPanel");
    FeqTablesPanel->move(290, 4);
    FreqLeftUp = makeImage(FeqTablesPanel, "FreqLeftUp", QStringLiteral("\u25B2"), {100, 2, 20, 20});
    FreqLeftDown = makeImage(FeqTablesPanel, "FreqLeftDown", QStringLiteral("\u25BC"), {122, 2, 20, 20});
    FreqRightUp = makeImage(FeqTablesPanel, "FreqRightUp", QStringLiteral("\u25B2"), {380, 2, 20, 20});
    FReqRightDown = makeImage(FeqTablesPanel, "FReqRightDown", QStringLiteral("\u25BC"), {402, 2, 20, 20});
    LeftFreqGrid->setParent(FeqTablesPanel);
    RightFreqGrid->setParent(FeqTablesPanel);
    // Moved into the tables' panel, the grids show with it.
    LeftFreqGrid->show();
    RightFreqGrid->show();
    // The edits are named LE1–LE12 and RE1–RE12, the names MapFreqEdits looks them up by. Each
    // carries Tag = slot + 1, which the click handler turns back into the slot.
    for (int slot = 0; slot < 24; ++slot) {
        const bool left = slot < 12;
        const int number = left ? slot + 1 : slot - 11;
        const QString name = (left ? QStringLiteral("LE%1") : QStringLiteral("RE%1")).arg(number);
        auto* edit = MakeControl<TDecimalSpinEdit>(FeqTablesPanel, qPrintable(name), "TsDecimalSpinEdit");
        edit->Tag = slot + 1;
        edit->SetText(NoFrequency);
        FreqCells[slot] = edit;
    }
    layOutFreqTables(this, FreqNamesWidth);
}

void TTreatmentPanel::connectFreqHandlers() {
    // Wraps a member handler and its sender into a slot that does nothing while Shell() returns
    // null.
    const auto handler = [this](void (TTreatmentPanel::*method)(QObject*), QObject* sender) {
        return [this, method, sender] {
            if (Shell())
                (this->*method)(sender);
        };
    };
    FreqLeftUp->OnClick = handler(&TTreatmentPanel::FreqLeftUpClick, FreqLeftUp);
    FreqLeftDown->OnClick = handler(&TTreatmentPanel::FreqLeftDownClick, FreqLeftDown);
    FreqRightUp->OnClick = handler(&TTreatmentPanel::FreqRightUpClick, FreqRightUp);
    FReqRightDown->OnClick = handler(&TTreatmentPanel::FReqRightDownClick, FReqRightDown);
    connect(ClientFoundBtn, &QPushButton::clicked, this,
            handler(&TTreatmentPanel::ClientFoundBtnClick, ClientFoundBtn));
    // Pressing Return in a search edit runs the same search as its button, with the button passed
    // as sender.
    connect(ClientFoundEdit, &QLineEdit::returnPressed, this,
            handler(&TTreatmentPanel::ClientFoundBtnClick, ClientFoundBtn));
    connect(DeseaseFoundBtn, &QPushButton::clicked, this,
            handler(&TTreatmentPanel::DeseaseFoundBtnClick, DeseaseFoundBtn));
    connect(DeseaseFoundEdit, &QLineEdit::returnPressed, this,
            handler(&TTreatmentPanel::DeseaseFoundBtnClick, DeseaseFoundBtn));
    // An emptied edit, or one left with no number in it, reads "0" once the user leaves it.
    for (TDecimalSpinEdit* edit : FreqCells) {
        connect(edit, &QAbstractSpinBox::editingFinished, this, handler(&TTreatmentPanel::LE2Change, edit));
        edit->OnClick = [edit] { FreqCellClick(edit->Tag - 1); };
    }
    // The frequency programme plays the texts of these edits.
    SetFreqCellsReader([this](int slot) {
        const TDecimalSpinEdit* edit = FreqCells.at(slot);
        return edit ? edit->Text() : QString();
    });
    drawCellsWith(LeftFreqGrid, this, &TTreatmentPanel::LeftFreqGridDrawCell);
    drawCellsWith(RightFreqGrid, this, &TTreatmentPanel::RightFreqGridDrawCell);
}

// Shows only the DESEASE column, stretched to the grid's edge. This runs again on each model
// reset, since the columns can change then, and does nothing while the source has no data set.
void BindDiseaseGrid(TDBGrid* grid) {
    TDataSource* source = DataModule2->FreqDesDataSource;
    grid->SetDataSource(source);
    const auto showColumns = [grid, source] {
        if (!source->DataSet())
            return;
        const QStringList fields = source->DataSet()->FieldNames();
        for (int c = 0; c < fields.size(); ++c)
            grid->setColumnHidden(c, fields[c] != QLatin1String("DESEASE"));
        grid->horizontalHeader()->setStretchLastSection(true);
    };
    QObject::connect(source, &QAbstractItemModel::modelReset, grid, showColumns);
    showColumns();
}

bool FindFreqTreatmentRow() {
    return FindTreatmentRow(DataModule2->FreqTreatmentTable, ShownTreatmentTest);
}

// Copies each slot's point data from TTreat_vect and sets every frequency to "0"; the edits keep
// their text until FillFreqGrids or ResetFreqCells runs.
void ComputeFreqDeviations() {
    for (int i = 0; i < 24; ++i) {
        const TTreatRecord& c = TTreat_vect[i];
        TFreqTreatRecord& r = TFreqTreat_vect[i];
        r.value = c.value;
        r.deviation = c.deviation;
        r.label = c.label;
        r.pointName = c.pointName;
        r.shortName = c.shortName;
        r.meridian = c.meridian;
        r.frequency = NoFrequency;
    }
}

// Points FreqCells back at the page's edits by object name. A name that is not found leaves its
// slot null, which takeEditFrequencies, LoadFreqTreatment and ResetFreqCells skip.
void MapFreqEdits() {
    TTreatmentPanel* p = panel();
    if (!p->FreqPageMade())
        return;
    for (int slot = 0; slot < 24; ++slot) {
        const QString name =
            slot < 12 ? QStringLiteral("LE%1").arg(slot + 1) : QStringLiteral("RE%1").arg(slot - 11);
        p->FreqCells[slot] = p->FeqTablesPanel->findChild<TDecimalSpinEdit*>(name);
    }
}

void FillFreqGrids() {
    TTreatmentPanel* p = panel();
    if (!p->FreqPageMade())
        return;
    // Row r of the grids shows slots r and 12 + r, and their edits get the records' frequencies.
    for (int r = 0; r < 12; ++r) {
        const TFreqTreatRecord& left = TFreqTreat_vect[r];
        const TFreqTreatRecord& right = TFreqTreat_vect[12 + r];
        SetGridCell(p->LeftFreqGrid, 0, r, left.label);
        SetGridCell(p->LeftFreqGrid, 1, r, left.pointName);
        SetGridCell(p->LeftFreqGrid, 2, r, QString::number(left.value));
        SetGridCell(p->LeftFreqGrid, 3, r, left.deviation);
        SetGridCell(p->RightFreqGrid, 0, r, right.pointName);
        SetGridCell(p->RightFreqGrid, 1, r, QString::number(right.value));
        SetGridCell(p->RightFreqGrid, 2, r, right.deviation);
        p->FreqCells[r]->SetText(left.frequency);
        p->FreqCells[12 + r]->SetText(right.frequency);
    }
    // The names of another language may need other widths.
    LayoutFreqPage();
}

void SortFreqSide(int first, int last) {
    sortSide(first, last, false);
}

void SortFreqSideDescending(int first, int last) {
    sortSide(first, last, true);
}

// Finds the slot on `side` whose meridian is `row`, or the slot at that row when none has it.
// After a sort has moved the meridian 3 point to slot 7, row 3 on the left gives 7.
int FindFreqPointByLabel(int row, int side) {
    const int first = side == 0 ? 0 : 12;
    for (int i = first; i < first + 12; ++i)
        if (TFreqTreat_vect[i].meridian == row)
            return i;
    return first + row;
}

// Builds the text in meridian order, left side first: 24 frequencies, each followed by "&",
// whatever order the rows are sorted in. The right side's meridian 0 is always the 13th item.
QString FreqTreatmentText() {
    QString text;
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 12; ++row)
            text += TFreqTreat_vect[FindFreqPointByLabel(row, side)].frequency + QLatin1Char('&');
    return text;
}

// Item j goes to side j / 12 and meridian j % 12 (item 13: right side, meridian 1). Items missing
// from a short text, and items DecimalHundredths rejects, become "0".
void ParseFreqTreatment(const QString& treatment) {
    const QStringList items = treatment.split(QLatin1Char('&'));
    for (int j = 0; j < 24; ++j) {
        const QString item = j < items.size() ? items[j].trimmed() : QString();
        TFreqTreat_vect[FindFreqPointByLabel(j % 12, j / 12)].frequency =
            DecimalHundredths(item) ? item : NoFrequency;
    }
}

void LoadFreqTreatment() {
    TIBTable* table = DataModule2->FreqTreatmentTable;
    // A found row with an empty TREATMENT counts as nothing stored.
    const bool stored =
        FindFreqTreatmentRow() && !table->FieldByName(QStringLiteral("TREATMENT")).AsString().isEmpty();
    if (stored) {
        ParseFreqTreatment(table->FieldByName(QStringLiteral("TREATMENT")).AsString());
        const auto& cells = panel()->FreqCells;
        for (int i = 0; i < 24; ++i)
            if (cells[i])
                cells[i]->SetText(TFreqTreat_vect[i].frequency);
    } else {
        for (TFreqTreatRecord& r : TFreqTreat_vect)
            r.frequency = NoFrequency;
        ResetFreqCells();
    }
    // Taken from the records just set, so a save straight afterwards finds no change and writes
    // nothing.
    StoredFreqText = FreqTreatmentText();
}

void SaveFreqTreatment() {
    if (ShownTreatmentTest.IsEmpty())
        return;
    takeEditFrequencies();
    const QString text = FreqTreatmentText();
    if (text == StoredFreqText)
        return;
    // StoreTreatmentRow is told whether the row was found.
    StoreTreatmentRow(DataModule2->FreqTreatmentTable, FindFreqTreatmentRow(), ShownTreatmentTest, text);
    StoredFreqText = text;
}

void ResetFreqCells() {
    for (TDecimalSpinEdit* edit : panel()->FreqCells)
        if (edit)
            edit->SetText(NoFrequency);
}

void LayoutFreqPage() {
    TTreatmentPanel* p = panel();
    if (!p->FreqPageMade())
        return;
    const int pageWidth = p->FreqPanel->width();
    // The divider leaves the tables their full width where the window allows.
    const int names = freqNamesWidth(p);
    layOutFreqTables(p, names);
    // The divider goes at a fixed fraction of the page width, but no further right than still
    // leaves room for the tables plus 32 pixels, and never left of 280.
    p->sLabel73->setGeometry(std::max(280, std::min(static_cast<int>(pageWidth * 0.45779543197616684),
                                                    pageWidth - p->FeqTablesPanel->width() - 32)),
                             4, 2, std::max(0, p->FreqPanel->height() - 8));
    // The left column runs from the date box to 11 pixels before the divider and is at least 100
    // wide; a divider at 512 gives 512 − 8 − 11 = 493.
    const int listWidth = qMax(100, p->sLabel73->x() - p->TestsDateBox->x() - 11);
    for (QWidget* w : std::initializer_list<QWidget*>{p->TestsDateBox, p->FreqList, p->DeseaseComment,
                                                      p->ClientGrig, p->DeseaseGrid})
        w->resize(listWidth, w->height());
    // The test rows already shown follow their box.
    for (TTreatmentFrame* row : FreqDateFrames)
        row->resize(listWidth, row->height());
    // Each search edit is 80 pixels narrower than the column, with its button 4 pixels after it.
    const int searchWidth = listWidth - 80;
    p->ClientFoundEdit->resize(searchWidth, p->ClientFoundEdit->height());
    p->ClientFoundBtn->move(p->ClientFoundEdit->x() + searchWidth + 4, p->ClientFoundBtn->y());
    p->DeseaseFoundEdit->resize(searchWidth, p->DeseaseFoundEdit->height());
    p->DeseaseFoundBtn->move(p->DeseaseFoundEdit->x() + searchWidth + 4, p->DeseaseFoundBtn->y());
    // The tables stand in the middle of the room right of the divider; where
    // the room is narrower than they are, their point names give up width.
    const int right = p->sLabel73->x() + p->sLabel73->width();
    layOutFreqTables(p, names);
    // The excess is how far the tables overrun the room right of the divider, less 16 pixels. The
    // two name columns share the cut, so 41 pixels over takes 21 from each, never going below 60.
    const int excess = p->FeqTablesPanel->width() - (pageWidth - right - 16);
    if (excess > 0)
        layOutFreqTables(p, qMax(60, names - (excess + 1) / 2));
    // The tables are centred in the room but never closer than 8 pixels to the divider.
    const int centred = (right + pageWidth) / 2 - p->FeqTablesPanel->width() / 2;
    p->FeqTablesPanel->move(qMax(right + 8, centred), p->FeqTablesPanel->y());
}

bool TTreatmentPanel::LeftFreqGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect) {
    // Cells are painted here only while PanelId is 6; otherwise this returns false and paints
    // nothing. Column 3 holds the left table's deviations, column 2 the right's.
    if (Shell()->PanelId != 6)
        return false;
    const TStringGrid* grid = LeftFreqGrid;
    const std::optional<QColor> color = DeviationGridCellColor(grid, ACol, ARow, 3, true);
    return color && DrawTreatmentCell(Canvas, Rect, GridCell(grid, ACol, ARow), *color);
}

bool TTreatmentPanel::RightFreqGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Shell()->PanelId != 6)
        return false;
    const TStringGrid* grid = RightFreqGrid;
    const std::optional<QColor> color = DeviationGridCellColor(grid, ACol, ARow, 2, false);
    return color && DrawTreatmentCell(Canvas, Rect, GridCell(grid, ACol, ARow), *color);
}

bool TTreatmentPanel::MeridianGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect) {
    const QString text = GridCell(MeridianGrid, ACol, ARow);
    // Only the first column's rows 1 to 12 that hold text are painted, each coloured by its row
    // through MeridianPairColor.
    if (Shell()->PanelId != 6 || ACol != 0 || ARow < 1 || ARow > 12 || text.isEmpty())
        return false;
    return DrawTreatmentCell(Canvas, Rect, text, MeridianPairColor(ARow));
}

void TTreatmentPanel::LE2Change(QObject* Sender) {
    auto* edit = dynamic_cast<TDecimalSpinEdit*>(Sender);
    // The text is rewritten only when normalising changes it, as when an emptied edit becomes "0".
    if (edit && edit->Text() != StoredFrequency(edit->Text()))
        edit->SetText(StoredFrequency(edit->Text()));
}

void TTreatmentPanel::FreqLeftUpClick(QObject*) {
    if (pageShowsTest())
        SortFreqSide(0, 12);
}

void TTreatmentPanel::FreqLeftDownClick(QObject*) {
    if (pageShowsTest())
        SortFreqSideDescending(0, 12);
}

void TTreatmentPanel::FreqRightUpClick(QObject*) {
    if (pageShowsTest())
        SortFreqSide(12, 24);
}

void TTreatmentPanel::FReqRightDownClick(QObject*) {
    if (pageShowsTest())
        SortFreqSideDescending(12, 24);
}

void TTreatmentPanel::DeseaseFoundBtnClick(QObject*) {
    const QString text = DeseaseFoundEdit->text();
    if (text.isEmpty())
        return;
    TIBTable* diseases = DataModule2->FreqDesTable;
    // The search starts after the current disease and does not wrap; a hit
    // shows its frequencies and comment through the table's scroll handler.
    const int found = findDiseaseRow(diseases->RecNo() + 1, text);
    // With no hit the current disease stays; focus goes to the grid either way.
    if (found >= 0)
        diseases->MoveTo(found);
    DeseaseGrid->setFocus();
}
