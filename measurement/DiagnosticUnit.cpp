#include "DiagnosticUnit.h"

#include "ControlClass.h"
#include "CorrectForm.h"
#include "DataUnit.h"
#include "Database.h"
#include "DatabaseFailure.h"
#include "DeviceFunctions.h"
#include "DiagnosticPanel.h"
#include "Dialogs.h"
#include "DotsTable.h"
#include "GraphicPanel.h"
#include "GraphicsUnit.h"
#include "GuidePictures.h"
#include "KeptIniFile.h"
#include "LanguageFile.h"
#include "MeasureNumbers.h"
#include "MeasureOrder.h"
#include "Shape.h"
#include "Shell.h"
#include "StatusNote.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int PointCount = 24;
constexpr int MeasureColumns[4] = {1, 2, 4, 5};

// The 4-byte record GETDATA fills: kind, raw high byte, raw low byte, 0.
std::array<std::uint8_t, DeviceRecordSize> SampleRecord{};

// Per cell (column 1, 2, 4, 5, each rows 1 to 6) the index of its point in Points.
constexpr std::array<int, PointCount> CellPoints = {
    93, 96, 101, 19,  112, 119, // column 1: yin, left
    33, 36, 41,  79,  52,  59,  // column 2: yin, right
    60, 68, 73,  105, 86,  82,  // column 4: yang, left
    0,  8,  13,  45,  26,  22,  // column 5: yang, right
};
std::array<int, PointCount> CellToPoint = CellPoints;

// The TESTS columns of the cells, in the same order.
const char* const CellColumns[PointCount] = {
    "LLU", "LPC", "LHT", "LLV", "LSP", "LKI", "RLU", "RPC", "RHT", "RLV", "RSP", "RKI",
    "LLI", "LTH", "LSI", "LST", "LGB", "LBL", "RLI", "RTH", "RSI", "RST", "RGB", "RBL",
};

int cellSlot(int column, int row) {
    if (row < 1 || row > 6)
        return -1;
    for (int i = 0; i < 4; ++i)
        if (MeasureColumns[i] == column)
            return i * 6 + row - 1;
    return -1;
}

TDiagnosticPanel* panel() {
    return Shell()->Panel<TDiagnosticPanel>();
}

QTableWidget* grid() {
    return panel()->DotsGrid1;
}

QString cellText(int column, int row) {
    const QTableWidgetItem* item = grid()->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* g, int column, int row, const QString& text) {
    if (QTableWidgetItem* item = g->item(row, column))
        item->setText(text);
}

void selectCell(int column, int row) {
    grid()->setCurrentCell(row, column);
}

bool measuredSinceStore(int column, int row) {
    const int slot = cellSlot(column, row);
    return slot >= 0 && panel()->MeasuredCells[slot];
}

void forgetMeasuredCells() {
    panel()->MeasuredCells.fill(false);
    panel()->TypedCells.fill(false);
}

bool typedByHand(int column, int row) {
    const int slot = cellSlot(column, row);
    return slot >= 0 && panel()->TypedCells[slot];
}

// The practitioner chose the selected point: a reading may replace its value again.
void pointChosen() {
    const int slot = cellSlot(grid()->currentColumn(), grid()->currentRow());
    if (slot >= 0)
        panel()->TypedCells[slot] = false;
}

// A cell's editor is open: the selection must not move under the typing.
bool editingCell() {
    // A closed editor is hidden at once and deleted later.
    for (const QLineEdit* editor : grid()->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (!editor->isHidden())
            return true;
    return false;
}

// Every cell still holds the values of the test stored last: there is
// nothing new to store.
bool storedAndUnchanged() {
    for (int column : MeasureColumns)
        for (int row = 1; row <= 6; ++row)
            if (measuredSinceStore(column, row) || !IsValidPointText(cellText(column, row)))
                return false;
    return true;
}

// The next test's walk begins at the first point of the measuring order.
void restartWalk() {
    panel()->CurrentPointNumber = 1;
    SelectCellOfPoint();
    RefreshPointGuide();
}

// The measuring order of the settings page; one that is incomplete or
// repeats a number gives way to the default order, so measuring never fails on it.
QString orderCell(int orderColumn, int orderRow) {
    if (MeasureOrderValid())
        return MeasureOrderCell(orderColumn, orderRow);
    const bool yang = orderRow > 6;
    const int row = yang ? orderRow - 6 : orderRow;
    const int base = (orderColumn == 3 ? 0 : 6) + (yang ? 12 : 0);
    return QString::number(base + row);
}

int orderColumnOf(int column) {
    return column == 1 || column == 4 ? 3 : 4;
}

int orderRowOf(int column, int row) {
    return column < 3 ? row : row + 6;
}

QString mainText(const char* key, const char* english) {
    const QString text = LocalizedText(QLatin1String(key));
    return text.isEmpty() ? QLatin1String(english) : text;
}

void beep(std::uint8_t count) {
    if (SoundSignalOn())
        DeviceFunctions.SETBEEP(10, 10, count);
}

// After a stored test the graphs follow when the user wants them.
void afterStore(TShell* Form) {
    // Showing the panel marks its button as pressed; a button held down
    // would keep that look after the user moved on.
    if (Form->Panel<TDiagnosticPanel>()->NextToGraph->isChecked())
        ShowGraphicPanel(Form);
}

// The probe stopped answering: measuring waits for the detection to find it again.
void probeLost(TShell* Form) {
    Form->TestTimer->stop();
    DeviceFunctions.CLOSE();
    DeviceConnected = false;
    Form->ShowProbeState(mainText("ProbeNotConnected", "The probe is not connected"));
    Form->USB_FIND->start();
}

} // namespace

int MeasureCellToPoint(int column, int row) {
    const int slot = cellSlot(column, row);
    return slot < 0 ? -1 : CellToPoint[slot];
}

QString MeasureCellColumn(int column, int row) {
    const int slot = cellSlot(column, row);
    return slot < 0 ? QString() : QLatin1String(CellColumns[slot]);
}

QString GuidePictureOfCell(int column, int row) {
    static const char* const byColumn[4][3] = {
        {"hand1", "foot1", "foot2"},
        {"hand3", "foot3", "foot4"},
        {"hand5", "foot1", "foot6"},
        {"hand6", "foot3", "foot5"},
    };
    const int slot = cellSlot(column, row);
    if (slot < 0)
        return QString();
    const int part = row <= 3 ? 0 : row == 4 ? 1 : 2;
    return QLatin1String(byColumn[slot / 6][part]);
}

GuidePlace PlaceGuidePicture(QSize panel, QSize reference, int column, int cx, int cy) {
    GuidePlace place;
    const int left = (panel.width() - reference.width()) / 2;
    int top = 0;
    int height = reference.height();
    if (reference.height() + 5 < panel.height()) {
        top = (panel.height() - reference.height()) / 2;
    } else {
        const int border = column == 1 ? 4 : 6;
        top = border;
        height = panel.height() - 2 * border;
    }
    place.picture = QRect(left, top, reference.width(), height);
    // The width is kept, so x is the reference pixel moved; y scales with the height.
    const long long scaledY = static_cast<long long>(cy) * height;
    const long long y = scaledY >= 0 ? scaledY / reference.height() : -((-scaledY) / reference.height());
    // Dots.INI may hold any number: a position no screen has stops at the
    // edge of the coordinate range instead of wrapping round to the other.
    const auto onScreen = [](long long v) {
        return static_cast<int>(
            std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    place.marker = QPoint(onScreen(static_cast<long long>(cx) + left), onScreen(y + top));
    return place;
}

void ShowPointGuide(int column, int row) {
    const int index = MeasureCellToPoint(column, row);
    if (index < 0)
        return;
    TDiagnosticPanel* p = panel();
    const QString pictureName = GuidePictureOfCell(column, row);
    ShowPanelImage(p->sPanel1, pictureName);
    const tPoint& point = Points()[index];
    const GuidePlace place =
        PlaceGuidePicture(p->sPanel1->size(), GuideReferenceSize(pictureName), column, point.cx, point.cy);
    if (QLabel* picture = p->GuideImage(pictureName))
        picture->setGeometry(place.picture);
    p->SelectPoint->move(place.marker);
    p->SelectPoint->raise();

    // The texts of the language chosen on the settings page, with no fallback.
    const auto options = KeptIniFile(OptionsFile());
    const auto language = KeptIniFile(LanguageFilePath(options->ReadString(
        QStringLiteral("language"), QStringLiteral("value"), QString::fromLatin1(FallbackLanguage))));
    const auto text = [&language](const QString& key) {
        return language->ReadString(QStringLiteral("language"), key, QString());
    };
    const QString gap = QStringLiteral("  ");
    p->DotsName->setText(text(QStringLiteral("Point")) + gap + point.name);
    p->DotsMeridian->setText(text(QStringLiteral("SymptMer")) + gap + point.meridian);
    // The element is named in Dots.INI in English; the language names it.
    const QString element = text(point.energy);
    p->DotsEnergy->setText(text(QStringLiteral("Energy")) + gap +
                           (element.isEmpty() ? point.energy : element));
    p->DotsComment->setPlainText(JoinGuideParts(
        {text(point.comment + QStringLiteral("1")), text(point.comment + QStringLiteral("2")),
         text(point.comment + QStringLiteral("3")), text(point.comment + QStringLiteral("4"))}));
}

QString JoinGuideParts(const QStringList& parts) {
    QString joined;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        // A sentence never runs into the next one: "artery.Feel".
        if (!joined.isEmpty() && !joined.back().isSpace() && !part.front().isSpace())
            joined += QLatin1Char(' ');
        joined += part;
    }
    return joined;
}

void RefreshPointGuide() {
    ShowPointGuide(grid()->currentColumn(), grid()->currentRow());
}

void ResetMeasureTrace(TShell* Form) {
    TDiagnosticPanel* p = Form->Panel<TDiagnosticPanel>();
    p->PaintBoxL_D1->Reset(p->GraphicImage->pixmap(), QPoint(17, 155));
}

void ResumeMeasurement(TShell* Form) {
    if (Form->PanelId == 2 && !Form->TestTimer->isActive())
        Form->TestTimer->start();
}

void ShowMeasurePanel(TShell* Form) {
    ShowOnlyPanel(Form, Form->Panel<TDiagnosticPanel>());
    Form->PanelId = 2;
    Form->Panel<TDiagnosticPanel>()->CurrentPointNumber = 1;
    Form->Panel<TDiagnosticPanel>()->DotsGrid1->setCurrentCell(1, 1);
    RefreshPointGuide();
}

void ClearMeasureGrid() {
    for (int column = 1; column <= 5; ++column)
        for (int row = 1; row <= 6; ++row)
            setCellText(grid(), column, row, QString());
    forgetMeasuredCells();
}

void InitMeasureGrid() {
    panel()->CurrentPointNumber = 1;
    // A contact or an advance of the test before belongs to that test.
    panel()->SampleCount = 0;
    panel()->ContactWaitedOut = false;
    panel()->TimerAutoNext->stop();
    ClearMeasureGrid();
    CellToPoint = CellPoints;
    const QString left = mainText("Left2", "Left");
    const QString right = mainText("Right2", "Right");
    setCellText(grid(), 1, 0, left);
    setCellText(grid(), 4, 0, left);
    setCellText(grid(), 2, 0, right);
    setCellText(grid(), 5, 0, right);
    for (int row = 1; row <= 6; ++row) {
        setCellText(grid(), 0, row, MeridianGridLabel(row));
        setCellText(panel()->DotsGrid2, 0, row, MeridianGridLabel(row + 6));
    }
    SelectCellOfPoint();
    RefreshPointGuide();
}

void PointNumberOfCell(int column, int row) {
    panel()->CurrentPointNumber = orderCell(orderColumnOf(column), orderRowOf(column, row)).toInt();
}

void FindPointCell() {
    const QString wanted = QString::number(panel()->CurrentPointNumber);
    for (int column : {3, 4})
        for (int row = 1; row <= 12; ++row)
            if (orderCell(column, row) == wanted) {
                panel()->GuideColumn = column;
                panel()->GuideRow = row;
                return;
            }
}

void SelectCellOfPoint() {
    FindPointCell();
    const int column = panel()->GuideColumn;
    const int row = panel()->GuideRow;
    if (row < 1)
        return;
    if (row > 6)
        selectCell(column == 3 ? 4 : 5, row - 6);
    else
        selectCell(column == 3 ? 1 : 2, row);
}

bool FindIncompleteCell() {
    for (int column : MeasureColumns)
        for (int row = 1; row <= 6; ++row)
            if (!IsValidPointText(cellText(column, row)) || !measuredSinceStore(column, row)) {
                selectCell(column, row);
                PointNumberOfCell(column, row);
                ShowPointGuide(column, row);
                return true;
            }
    return false;
}

NextStep NextMeasurePoint() {
    if (panel()->CurrentPointNumber < PointCount) {
        ++panel()->CurrentPointNumber;
    } else if (storedAndUnchanged()) {
        // Nothing moves; the user is told why.
        ShowStatusNote(Shell(),
                       mainText("TestStoredAlready",
                                "This test is stored already. Measure the points again for a new test."));
    } else if (!FindIncompleteCell()) {
        try {
            SaveMeasurement();
        } catch (const EDatabaseError& e) {
            // Nothing moves and nothing is cleared: the values can be stored
            // again once the database can take them.
            Dialogs::MessageDlg(
                DatabaseFailureText(mainText("TestNotStored", "The test could not be stored"), e),
                DialogKind::Error, QMessageBox::Ok);
            return NextStep::NotStored;
        }
        ResetMeasureTrace(Shell());
        restartWalk();
        return NextStep::Stored;
    }
    SelectCellOfPoint();
    RefreshPointGuide();
    return NextStep::Moved;
}

void NoteCellWritten(TDiagnosticPanel* panel, int column, int row, const QString& text) {
    const int slot = cellSlot(column, row);
    if (slot >= 0)
        panel->MeasuredCells[slot] = !text.trimmed().isEmpty();
}

void PreviousMeasurePoint() {
    if (panel()->CurrentPointNumber > 1)
        --panel()->CurrentPointNumber;
    SelectCellOfPoint();
    RefreshPointGuide();
}

void SaveMeasurement() {
    TDataModule2* dm = DataModule2;
    TIBTable* tests = dm->TestsTable;
    tests->Append();
    // A row that cannot be written is not left half made in the table.
    auto cancel = qScopeGuard([tests] { tests->Cancel(); });
    dm->IBStoredProc1->ExecProc();
    tests->FieldByName(QStringLiteral("CODE_TEST"))
        .SetAsInteger(dm->IBStoredProc1->ParamByName(QStringLiteral("ID")).toInt());
    // Whole seconds: the moment shown, compared and stored are the same.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime moment(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    tests->FieldByName(QStringLiteral("TEST_DATE")).SetAsDateTime(moment);
    tests->FieldByName(QStringLiteral("CODE_CLIENT"))
        .SetAsString(dm->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString());
    for (int column : MeasureColumns)
        for (int row = 1; row <= 6; ++row)
            tests->FieldByName(QLatin1String(CellColumns[cellSlot(column, row)]))
                .SetAsInteger(PointFactor(cellText(column, row).trimmed().toInt(), row, column < 3));
    tests->Post();
    cancel.dismiss();
    // The new test is the one in use everywhere until the user picks another;
    // a test picked on the graphs page before it no longer is.
    Shell()->SelectedTestCode = tests->FieldByName(QStringLiteral("CODE_TEST")).AsInteger();
    if (TGraphicPanel* graphs = Shell()->Built<TGraphicPanel>(PanelButton::Graph))
        graphs->GraphTestPicked = 0;
    forgetMeasuredCells();
}

void CheckPointCell(QTableWidget* g, const QString& text, int column, int row) {
    setCellText(g, column, row, CheckedPointText(text));
}

void TDiagnosticPanel::TestTimerTimer(QObject*) {
    if (Shell()->PanelId != 2 || !DeviceFunctions.IsBound("GETDATA"))
        return;
    TDiagnosticPanel* const p = this;
    p->AutoNextDelay = p->TimeEdit->value();
    if (DeviceFunctions.GETDATA(SampleRecord.data()) == 0) {
        probeLost(Shell());
        return;
    }
    if (SampleRecord[0] != DeviceSampleKind)
        return;
    const int v = ConvertRawReading(SampleRecord[1] * 256 + SampleRecord[2]);
    QTableWidget* cells = p->DotsGrid1;
    const int column = cells->currentColumn();
    const int row = cells->currentRow();
    if (p->ContactWaitedOut) {
        if (v == 0)
            p->ContactWaitedOut = false;
        return;
    }
    if (v > 0) {
        // Touching the skin again cancels a pending advance.
        TimerAutoNext->stop();
        if (p->SampleCount == 0) {
            beep(1);
            ResetMeasureTrace(Shell());
            p->SampleCount = 1;
        }
        if (p->SampleCount < 16) {
            p->LastSampleValue = v;
            const int plotted = PointFactor(CorrectValue(v), row, column < 3);
            p->PaintBoxL_D1->LineTo(QPoint(TraceX(p->SampleCount), TraceY(plotted)));
            ++p->SampleCount;
        } else if (p->SampleCount == 16) {
            p->SampleCount = 17;
            beep(2);
            // A value typed by hand, or being typed, is the point's
            // measurement: the reading does not replace it.
            if (!typedByHand(column, row) && !editingCell()) {
                // The sixteenth reading only closes the point: the cell takes the fifteenth.
                const QString value = QString::number(CorrectValue(p->LastSampleValue));
                setCellText(cells, column, row, value);
                // Measured again, also when the value is the one the cell held.
                NoteCellWritten(p, column, row, value);
            }
        }
        return;
    }
    if (p->SampleCount >= 1 && p->SampleCount <= 16) {
        ResetMeasureTrace(Shell());
        p->SampleCount = 0;
    } else if (p->SampleCount > 16) {
        p->SampleCount = 0;
        if (p->AutoNextOn) {
            p->AutoNextTicks = 0;
            if (cellText(column, row) != QLatin1String("0")) {
                TimerAutoNext->setInterval(p->AutoNextDelay > 0 ? 1000 : 10);
                TimerAutoNext->start();
            }
        }
    }
}

namespace {

// The walk goes on to the next point of the order that holds no value of this test.
NextStep walkOnToUnmeasured() {
    NextStep step = NextMeasurePoint();
    for (int calls = 1; step == NextStep::Moved && calls < PointCount; ++calls) {
        const int column = grid()->currentColumn();
        const int row = grid()->currentRow();
        const QString text = cellText(column, row);
        // A value of the test stored before is measured again, not passed over.
        if (text.isEmpty() || text == QLatin1String("0") || !measuredSinceStore(column, row))
            break;
        step = NextMeasurePoint();
    }
    return step;
}

} // namespace

void TDiagnosticPanel::TimerAutoNextTimer(QObject*) {
    TDiagnosticPanel* const p = this;
    if (++p->AutoNextTicks < p->AutoNextDelay)
        return;
    // The advance waits until the user has finished typing into a cell.
    if (editingCell())
        return;
    // Stopped also when storing fails, so the failure is told once.
    TimerAutoNext->stop();
    if (walkOnToUnmeasured() == NextStep::Stored)
        afterStore(Shell());
}

void TDiagnosticPanel::nextClick(QObject*) {
    const NextStep step = NextMeasurePoint();
    if (step == NextStep::Stored)
        afterStore(Shell());
    else
        pointChosen();
}

void TDiagnosticPanel::previousClick(QObject*) {
    PreviousMeasurePoint();
    pointChosen();
}

void TDiagnosticPanel::clearClick(QObject*) {
    // A pending advance belonged to the values just cleared.
    TimerAutoNext->stop();
    ClearMeasureGrid();
    restartWalk();
}

void TDiagnosticPanel::AutoNextClick(QObject*) {
    AutoNextOn = AutoNext->isChecked();
}

void TDiagnosticPanel::TimeEditChange(QObject*) {
    AutoNextDelay = TimeEdit->value();
}

bool TDiagnosticPanel::DotsGrid1KeyDown(QObject*, int Key) {
    return Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up || Key == Qt::Key_Down;
}

bool TDiagnosticPanel::DotsGrid1SelectCell(QObject*, int ACol, int ARow) {
    return cellSlot(ACol, ARow) >= 0;
}

void TDiagnosticPanel::DotsGrid1MouseDown(QObject*) {
    const int column = DotsGrid1->currentColumn();
    const int row = DotsGrid1->currentRow();
    if (!DotsGrid1SelectCell(DotsGrid1, column, row))
        return;
    pointChosen();
    ShowPointGuide(column, row);
    PointNumberOfCell(column, row);
}

void TDiagnosticPanel::DotsGrid1SetEditText(QObject* Sender, int ACol, int ARow, const QString& Value) {
    auto* cells = qobject_cast<QTableWidget*>(Sender);
    QTableWidget* target = cells ? cells : DotsGrid1;
    CheckPointCell(target, Value, ACol, ARow);
    // Typed again, also when the text is the one the cell held.
    if (target == DotsGrid1)
        if (const QTableWidgetItem* item = target->item(ARow, ACol))
            NoteCellWritten(this, ACol, ARow, item->text());
}

void TDiagnosticPanel::DotsGrid1EditDone(int ACol, int ARow) {
    const int slot = cellSlot(ACol, ARow);
    if (slot < 0 || !IsValidPointText(cellText(ACol, ARow)))
        return;
    TypedCells[slot] = true;
    if (ACol != DotsGrid1->currentColumn() || ARow != DotsGrid1->currentRow())
        return;
    // A contact on the point now typed gives it no reading, nor the next point.
    if (SampleCount > 0) {
        if (SampleCount <= 16)
            ResetMeasureTrace(Shell());
        SampleCount = 0;
        ContactWaitedOut = true;
    }
    if (!AutoNextOn)
        return;
    // Counted as measured: the walk goes on as after a reading.
    TimerAutoNext->stop();
    PointNumberOfCell(ACol, ARow);
    if (walkOnToUnmeasured() == NextStep::Stored)
        afterStore(Shell());
}

void TDiagnosticPanel::PointDiagnosticTimerTimer(QObject*) {
    TShape* marker = SelectPoint;
    marker->SetBrushColor(marker->BrushColor() == QColor(Qt::white) ? QColor(Qt::red) : QColor(Qt::white));
}
