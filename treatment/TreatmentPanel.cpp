/*
 * Builds the treatment panel: three page labels over three page frames. The colour page is built
 * in the constructor, while the frequency and points pages are built only on the first
 * EnsureFreqPage or EnsurePunctPage. The TreatmentControls helpers make the grids, labels, buttons
 * and glyph images with their design geometry, which LayoutTreatmentPanel later adapts.
 * connectHandlers wraps every handler so that it runs only while Shell() returns an object. The
 * client grids are bound to the clients data source on the first show that finds the data module,
 * and the frequency page's grids are bound once that page exists.
 */
#include "TreatmentPanel.h"

#include "FeatureHooks.h"
#include "StringGrid.h"
#include "TreatmentControls.h"

#include "ClickShape.h"
#include "ClientGridColumns.h"
#include "ColorPlayer.h"
#include "ControlClass.h"
#include "DataSource.h"
#include "DataUnit.h"
#include "FreqButtonsPanel.h"
#include "FreqPage.h"
#include "PunctPage.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentDates.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

// The height of every grid row; a grid is sized to its row count times this, plus 2 for its frame.
constexpr int RowHeight = 21;
// The fill behind the client code column of the client grids.
const QColor PageGrey(212, 212, 212);

namespace TreatmentControls {

TStringGrid* makeGrid(QWidget* parent, const char* name, int columns, int rows, const QRect& geometry) {
    auto* g = MakeControl<TStringGrid>(parent, name, "TStringGrid", columns, rows, RowHeight);
    g->setGeometry(geometry);
    return g;
}

// Without a shell, the short-circuit skips the handler and reports the cell as not drawn.
void drawCellsWith(TStringGrid* grid, TTreatmentPanel* panel, CellHandler handler) {
    grid->SetCellPainter([panel, handler](QPainter* painter, int column, int row, const QRect& rect) {
        return Shell() && (panel->*handler)(painter, column, row, rect);
    });
}

// A glyph shown as a centred, clickable label with a hand cursor; used beside the buttons and for
// the sort arrows.
TClickLabel* makeImage(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* l = MakeControl<TClickLabel>(parent, name, "TImage");
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setGeometry(geometry);
    return l;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* b = MakeControl<QPushButton>(parent, name, "TsBitBtn");
    b->setText(text);
    b->setGeometry(geometry);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* l = MakeControl<QLabel>(parent, name, "TsLabel");
    l->setText(text);
    l->setGeometry(geometry);
    return l;
}

// Read-only, and one whole row is selected at a time.
TDBGrid* makeClientGrid(QWidget* parent, const char* name, const QRect& geometry) {
    auto* g = MakeControl<TDBGrid>(parent, name, "TsDBGrid");
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setGeometry(geometry);
    return g;
}

} // namespace TreatmentControls

using namespace TreatmentControls;

namespace {

// The client grids show the code column on grey, then the cell as usual.
class ClientGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Only a TDataSource model gets the grey column; any other model is painted as usual.
        const auto* source = qobject_cast<const TDataSource*>(index.model());
        const TDataSet* rows = source ? source->DataSet() : nullptr;
        // The column is found by its field name, so the grey follows CODE_CLIENT wherever it sits;
        // value() gives an empty name for a column past the fields.
        if (rows && rows->FieldNames().value(index.column()) == QLatin1String("CODE_CLIENT"))
            painter->fillRect(option.rect, PageGrey);
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

// TStringGrid and these helpers take the column first; QTableWidget takes the row first.
QString GridCell(const TStringGrid* grid, int column, int row) {
    return grid->Cell(column, row);
}

void SetGridCell(TStringGrid* grid, int column, int row, const QString& text) {
    grid->SetCell(column, row, text);
}

QString GridCell(const QTableWidget* grid, int column, int row) {
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell that was never written reads as empty.
    return item ? item->text() : QString();
}

void SetGridCell(QTableWidget* grid, int column, int row, const QString& text) {
    // The item is made on the first write to a cell and reused afterwards.
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

TTreatmentPanel::TTreatmentPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TreatmentPanel"));
    SetControlClass(this, "TsPanel");

    ColorLabel = MakeControl<TClickLabel>(this, "ColorLabel", "TsLabel");
    FreqLabel = MakeControl<TClickLabel>(this, "FreqLabel", "TsLabel");
    PunktLabel = MakeControl<TClickLabel>(this, "PunktLabel", "TsLabel");
    // Each label is 330 wide at steps of 332: 0, 332, 664; the 2-pixel gaps at 330 and 662 hold
    // the red separators.
    const std::pair<TClickLabel*, const char*> pages[] = {
        {ColorLabel, "Color treatment"}, {FreqLabel, "Frequency treatment"}, {PunktLabel, "Acupuncture"}};
    int left = 0;
    for (auto [label, text] : pages) {
        label->setText(QStringLiteral("  ") + QLatin1String(text));
        label->setGeometry(left, 0, 330, 24);
        label->setCursor(Qt::PointingHandCursor);
        label->setAutoFillBackground(true);
        left += 332;
    }
    sLabel21 = makeLabel(this, "sLabel21", QString(), QRect(330, 0, 2, 24));
    sLabel22 = makeLabel(this, "sLabel22", QString(), QRect(662, 0, 2, 24));
    for (QLabel* separator : {sLabel21, sLabel22}) {
        separator->setAutoFillBackground(true);
        QPalette p = separator->palette();
        p.setColor(QPalette::Window, Qt::red);
        separator->setPalette(p);
    }

    ColorPanel = MakeControl<QFrame>(this, "ColorPanel", "TsPanel");
    FreqPanel = MakeControl<QFrame>(this, "FreqPanel", "TsPanel");
    PunctPanel = MakeControl<QFrame>(this, "PunctPanel", "TsPanel");
    // Provisional geometry; LayoutTreatmentPanel sets the real size.
    for (QFrame* page : {ColorPanel, FreqPanel, PunctPanel})
        page->setGeometry(0, 26, 1000, 640);
    FreqPanel->hide();
    PunctPanel->hide();

    // The colour page must exist before the minimum height is set, which reads ButtonPanel.
    buildColorPage();
    // The pages place their controls where the design puts them; their feet
    // give up the empty room below their controls where the window has less
    // (LayoutTreatmentPanel). The panel keeps the room down to the palette's
    // controls, and is scrolled to them on a screen that has less.
    setMinimumHeight(ColorPanel->y() + ButtonPanel->y() + ButtonPanel->childrenRect().bottom() + 3);
    // Handlers are connected after the controls exist, since connectHandlers reads every one of
    // them.
    connectHandlers();
    TimerZone = MakeTimer(this, "TimerZone", 1000, false, [this] { TimerZoneTimer(TimerZone); });
    TaskTimer = MakeTimer(this, "TaskTimer", 1000, false, [this] { TaskTimerTimer(TaskTimer); });
    SendColorTimer =
        MakeTimer(this, "SendColorTimer", 1000, false, [this] { SendColorTimerTimer(SendColorTimer); });
    FreqTaskTimer =
        MakeTimer(this, "FreqTaskTimer", 1000, false, [this] { FreqTaskTimerTimer(FreqTaskTimer); });
}

void TTreatmentPanel::buildColorPage() {
    QFrame* page = ColorPanel;
    ClientsSheetLable =
        makeLabel(page, "ClientsSheetLable", QStringLiteral("List of clients"), {8, 4, 250, 18});
    ClientSheetGrid = makeClientGrid(page, "ClientSheetGrid", {8, 24, 250, 190});
    SheetEditor = MakeControl<QLineEdit>(page, "SheetEditor", "TsEdit");
    SheetEditor->setGeometry(8, 218, 170, 24);
    SheetFind = makeButton(page, "SheetFind", QStringLiteral("Find"), {182, 218, 76, 24});
    Label41 = makeLabel(page, "Label41", QStringLiteral("Test date"), {8, 248, 250, 18});
    TestDateBox = MakeControl<QScrollArea>(page, "TestDateBox", "TsScrollBox");
    TestDateBox->setGeometry(8, 268, 250, 110);
    TestDateBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TestDateRows = new QWidget;
    TestDateRows->setObjectName(QStringLiteral("TestDateRows"));
    TestDateRows->setAutoFillBackground(true);
    TestDateBox->setWidget(TestDateRows);
    // ColorDateFrames is a member, so the reference that FollowRowsInView keeps stays valid as
    // long as the panel.
    FollowRowsInView(TestDateBox, ColorDateFrames);
    MeridianGrid = makeGrid(page, "MeridianGrid", 3, 13, {8, 384, 250, 13 * RowHeight + 2});
    sLabel17 = makeLabel(page, "sLabel17", QString(), {262, 4, 2, 630});
    sLabel17->setFrameShape(QFrame::VLine);

    LabelsPanel = MakeControl<QFrame>(page, "LabelsPanel", "TsPanel");
    LabelsPanel->setGeometry(290, 4, 700, 24);
    LeftUp = makeImage(LabelsPanel, "LeftUp", QStringLiteral("\u25B2"), {150, 2, 20, 20});
    LeftDown = makeImage(LabelsPanel, "LeftDown", QStringLiteral("\u25BC"), {172, 2, 20, 20});
    RightUp = makeImage(LabelsPanel, "RightUp", QStringLiteral("\u25B2"), {520, 2, 20, 20});
    RightDown = makeImage(LabelsPanel, "RightDown", QStringLiteral("\u25BC"), {542, 2, 20, 20});

    GridsPanel = MakeControl<QFrame>(page, "GridsPanel", "TsPanel");
    GridsPanel->setGeometry(290, 30, 700, 12 * RowHeight + 4);
    LeftGrid = makeGrid(GridsPanel, "LeftGrid", 3, 12, {0, 0, 300, 12 * RowHeight + 2});
    LeftGrid->setColumnWidth(0, 40);
    LeftGrid->setColumnWidth(1, 180);
    LeftGrid->setColumnWidth(2, 78);
    RightGrid = makeGrid(GridsPanel, "RightGrid", 2, 12, {400, 0, 260, 12 * RowHeight + 2});
    RightGrid->setColumnWidth(0, 180);
    RightGrid->setColumnWidth(1, 78);
    drawCellsWith(LeftGrid, this, &TTreatmentPanel::LeftGridDrawCell);
    drawCellsWith(RightGrid, this, &TTreatmentPanel::RightGridDrawCell);
    // Cells 0..11 are left points and 12..23 right, each numbered 1..12. For example, p = 13 is
    // right point 2: x 354, y 1 + 21 = 22, named MR_2 and FR_2, stored at ZoneCells[26] and [27].
    // Left cells start at 304, just past LeftGrid's width of 300.
    for (int p = 0; p < 24; ++p) {
        const bool left = p < 12;
        const int number = left ? p + 1 : p - 11;
        const int x = left ? 304 : 354;
        const int y = 1 + (number - 1) * RowHeight;
        for (int second = 0; second < 2; ++second) {
            const QString name = QStringLiteral("%1%2_%3")
                                     .arg(QChar(second ? 'F' : 'M'))
                                     .arg(QChar(left ? 'L' : 'R'))
                                     .arg(number);
            auto* cell = new TClickShape(GridsPanel);
            cell->setObjectName(name);
            SetControlClass(cell, "TShape");
            cell->SetBrushColor(Qt::black);
            cell->setGeometry(x + 22 * second, y, 19, 19);
            ZoneCells[2 * p + second] = cell;
        }
    }

    buildPalette(page);
}

void TTreatmentPanel::buildPalette(QWidget* page) {
    ButtonPanel = MakeControl<QFrame>(page, "ButtonPanel", "TsPanel");
    ButtonPanel->setGeometry(290, 330, 700, 150);
    static const QRgb slotColours[10] = {0xff0000, 0xff6c00, 0xfffd41, 0xa9ff00, 0x52b52a,
                                         0x3ecda9, 0x00f7ff, 0x00afff, 0xa902df, 0xff00e5};
    // Each Fon is a hidden square 3 pixels larger on every side, drawn behind its slot (39 against
    // 33, offset by 3).
    for (int i = 0; i < 10; ++i) {
        auto* fon = new TShape(ButtonPanel);
        fon->setObjectName(QStringLiteral("Fon%1").arg(i + 1));
        SetControlClass(fon, "TShape");
        fon->SetBrushColor(QColor(0, 160, 0));
        fon->setGeometry(6 + 42 * i, 4, 39, 39);
        fon->hide();
        Fons[i] = fon;
        auto* slot = new TClickShape(ButtonPanel);
        slot->setObjectName(QStringLiteral("Shape%1").arg(20 + i));
        SetControlClass(slot, "TShape");
        slot->SetBrushColor(QColor::fromRgb(slotColours[i]));
        slot->setGeometry(9 + 42 * i, 7, 33, 33);
        Slots[i] = slot;
    }
    // Above both player panels, so that it stays at hand whichever is shown.
    ActivePanelBox = MakeControl<QCheckBox>(page, "ActivePanelBox", "TsCheckBox");
    ActivePanelBox->setText(QStringLiteral("Send color"));
    ActivePanelBox->setChecked(true);
    ActivePanelBox->setGeometry(440, 304, 160, 22);
    Color_Freq = MakeControl<QSlider>(ButtonPanel, "Color_Freq", "TsTrackBar", Qt::Horizontal);
    // The frequency ranges from 0 to 50 in steps of 1; HzLabel starts at 0 Hz.
    Color_Freq->setRange(0, 50);
    Color_Freq->setSingleStep(1);
    Color_Freq->setGeometry(6, 50, 300, 24);
    HzLabel = makeLabel(ButtonPanel, "HzLabel", QStringLiteral("0 Hz"), {312, 50, 60, 24});
    SendAutoNext = MakeControl<QCheckBox>(ButtonPanel, "SendAutoNext", "TsCheckBox");
    SendAutoNext->setGeometry(6, 82, 22, 22);
    SendMinEdit = MakeControl<QSpinBox>(ButtonPanel, "SendMinEdit", "TsSpinEdit");
    SendMinEdit->setRange(0, 59);
    SendMinEdit->setGeometry(32, 82, 50, 24);
    SendSecEdit = MakeControl<QSpinBox>(ButtonPanel, "SendSecEdit", "TsSpinEdit");
    SendSecEdit->setRange(0, 59);
    SendSecEdit->setValue(10);
    SendSecEdit->setGeometry(86, 82, 50, 24);
    SendPlay = makeButton(ButtonPanel, "SendPlay", QStringLiteral("Play"), {150, 82, 70, 26});
    SendPlayImage = makeImage(ButtonPanel, "SendPlayImage", QStringLiteral("\u25B6"), {222, 83, 24, 24});
    SendPause = makeButton(ButtonPanel, "SendPause", QStringLiteral("Pause"), {250, 82, 70, 26});
    SendPauseImage = makeImage(ButtonPanel, "SendPauseImage", QStringLiteral("\u2016"), {322, 83, 24, 24});
    StopColorButton = makeButton(ButtonPanel, "StopColorButton", QStringLiteral("Stop"), {350, 82, 70, 26});
    StopColorButtonImage =
        makeImage(ButtonPanel, "StopColorButtonImage", QStringLiteral("\u25A0"), {422, 83, 24, 24});

    // Panel1 takes the same place as ButtonPanel and starts hidden, so the two players share the
    // room, one at a time.
    Panel1 = MakeControl<QFrame>(page, "Panel1", "TsPanel");
    Panel1->setGeometry(290, 330, 700, 150);
    Panel1->hide();
    AutoNextTreat = MakeControl<QCheckBox>(Panel1, "AutoNextTreat", "TsCheckBox");
    AutoNextTreat->setGeometry(6, 10, 22, 22);
    TaskMin = MakeControl<QSpinBox>(Panel1, "TaskMin", "TsSpinEdit");
    TaskMin->setRange(0, 59);
    TaskMin->setGeometry(32, 10, 50, 24);
    TaskSec = MakeControl<QSpinBox>(Panel1, "TaskSec", "TsSpinEdit");
    TaskSec->setRange(0, 59);
    TaskSec->setValue(10);
    TaskSec->setGeometry(86, 10, 50, 24);
    TwoColorBox = MakeControl<QCheckBox>(Panel1, "TwoColorBox", "TsCheckBox");
    TwoColorBox->setGeometry(150, 10, 22, 22);
    PlayTaskButton = makeButton(Panel1, "PlayTaskButton", QStringLiteral("Play"), {6, 44, 70, 26});
    PlayTaskButtonImage =
        makeImage(Panel1, "PlayTaskButtonImage", QStringLiteral("\u25B6"), {78, 45, 24, 24});
    PauseTaskButton = makeButton(Panel1, "PauseTaskButton", QStringLiteral("Pause"), {106, 44, 70, 26});
    PauseTaskButtonImage =
        makeImage(Panel1, "PauseTaskButtonImage", QStringLiteral("\u2016"), {178, 45, 24, 24});
    StopTaskButton = makeButton(Panel1, "StopTaskButton", QStringLiteral("Stop"), {206, 44, 70, 26});
    StopTaskButtonImage =
        makeImage(Panel1, "StopTaskButtonImage", QStringLiteral("\u25A0"), {278, 45, 24, 24});
    sButton13 = makeButton(Panel1, "sButton13", QStringLiteral("Clear"), {6, 80, 126, 26});
    sButton13Image = makeImage(Panel1, "sButton13Image", QStringLiteral("\u2715"), {134, 81, 24, 24});
    sButton14 = makeButton(Panel1, "sButton14", QStringLiteral("Clear all"), {166, 80, 126, 26});
    sButton14Image = makeImage(Panel1, "sButton14Image", QStringLiteral("\u2715"), {294, 81, 24, 24});
    // Beside the check box, so that either player shows what it sends.
    ColorShow = makeLabel(page, "ColorShow", QString(), {620, 304, 24, 22});
    ColorShow->setAutoFillBackground(true);
    QPalette dark = ColorShow->palette();
    dark.setColor(QPalette::Window, Qt::black);
    ColorShow->setPalette(dark);
    TimerShow = MakeControl<QLineEdit>(page, "TimerShow", "TsEdit");
    TimerShow->setReadOnly(true);
    TimerShow->setText(QStringLiteral("00:00:00"));
    TimerShow->setGeometry(650, 304, 90, 22);
}

void TTreatmentPanel::buildFreqPage() {
    QFrame* page = FreqPanel;
    ClientGrig = makeClientGrid(page, "ClientGrig", {8, 24, 250, 190});
    ClientFoundEdit = MakeControl<QLineEdit>(page, "ClientFoundEdit", "TsEdit");
    ClientFoundEdit->setGeometry(8, 218, 170, 24);
    ClientFoundBtn = makeButton(page, "ClientFoundBtn", QStringLiteral("Find"), {182, 218, 76, 24});
    FreqList = MakeControl<QListWidget>(page, "FreqList", "TsListBox");
    FreqList->setGeometry(8, 268, 250, 150);
    DeseaseComment = MakeControl<QPlainTextEdit>(page, "DeseaseComment", "TsMemo");
    DeseaseComment->setReadOnly(true);
    DeseaseComment->setGeometry(8, 424, 250, 120);
    LeftFreqGrid = makeGrid(page, "LeftFreqGrid", 4, 12, {290, 30, 360, 12 * RowHeight + 2});
    RightFreqGrid = makeGrid(page, "RightFreqGrid", 3, 12, {660, 30, 330, 12 * RowHeight + 2});
    sComboBoxEx1 = MakeControl<QComboBox>(page, "sComboBoxEx1", "TsComboBoxEx");
    sComboBoxEx1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    sComboBoxEx1->hide();
    // The combo is hidden and starts at its third item, "3".
    sComboBoxEx1->setCurrentIndex(2);
    FreqButtonsPanel = new TFreqButtonsPanel(page);
    FreqButtonsPanel->setGeometry(290, 300, 460, 152);
    buildFreqTables();
}

void TTreatmentPanel::buildPunctPage() {
    QFrame* page = PunctPanel;
    TestDateList2 = MakeControl<QListWidget>(page, "TestDateList2", "TsListBox");
    TestDateList2->setGeometry(8, 24, 250, 150);
    PunctPage = new TPunctPage(page);
    PunctPage->setGeometry(266, 24, 726, 608);
    // The program sets the row with the signals blocked: only the user's choice loads a test.
    connect(TestDateList2, &QListWidget::currentRowChanged, this, [this] { SelectTestDate(TestDateList2); });
}

void TTreatmentPanel::connectHandlers() {
    // Returns a slot that calls `method` with a fixed sender, and only while Shell() returns an
    // object.
    const auto handler = [this](void (TTreatmentPanel::*method)(QObject*), QObject* sender) {
        return [this, method, sender] {
            if (Shell())
                (this->*method)(sender);
        };
    };
    ColorLabel->OnClick = handler(&TTreatmentPanel::ColorLabelClick, ColorLabel);
    FreqLabel->OnClick = handler(&TTreatmentPanel::FreqLabelClick, FreqLabel);
    PunktLabel->OnClick = handler(&TTreatmentPanel::PunktLabelClick, PunktLabel);
    connect(SheetFind, &QPushButton::clicked, this, handler(&TTreatmentPanel::SheetFindClick, SheetFind));
    // Return in the editor does what the Find button does, with the button as the sender.
    connect(SheetEditor, &QLineEdit::returnPressed, this,
            handler(&TTreatmentPanel::SheetFindClick, SheetFind));
    LeftUp->OnClick = handler(&TTreatmentPanel::LeftUpClick, LeftUp);
    LeftDown->OnClick = handler(&TTreatmentPanel::LeftDownClick, LeftDown);
    RightUp->OnClick = handler(&TTreatmentPanel::RightUpClick, RightUp);
    RightDown->OnClick = handler(&TTreatmentPanel::RightDownClick, RightDown);
    for (TClickShape* cell : ZoneCells)
        cell->OnMouseDown = [this, cell](Qt::MouseButton) {
            if (Shell())
                ML_1MouseDown(cell);
        };
    for (TClickShape* slot : Slots) {
        slot->OnMouseDown = [this, slot](Qt::MouseButton) {
            if (Shell())
                Shape20MouseDown(slot);
        };
        slot->OnMouseUp = [this, slot](Qt::MouseButton button) {
            if (Shell())
                Shape20MouseUp(slot, button);
        };
    }
    connect(sButton13, &QPushButton::clicked, this, handler(&TTreatmentPanel::sButton13Click, sButton13));
    // The button and its image share one handler and differ only in the sender.
    sButton13Image->OnClick = handler(&TTreatmentPanel::sButton13Click, sButton13Image);
    connect(sButton14, &QPushButton::clicked, this, handler(&TTreatmentPanel::sButton14Click, sButton14));
    sButton14Image->OnClick = handler(&TTreatmentPanel::sButton14Click, sButton14Image);
    connect(ActivePanelBox, &QCheckBox::clicked, this,
            handler(&TTreatmentPanel::ActivePanelBoxClick, ActivePanelBox));
    connect(Color_Freq, &QSlider::valueChanged, this,
            handler(&TTreatmentPanel::Color_FreqChange, Color_Freq));
    drawCellsWith(MeridianGrid, this, &TTreatmentPanel::MeridianGridDrawCell);
    // The players are set up last, once every control and handler exists.
    InitPlayers(this);
}

void TTreatmentPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Runs on every show; bindClientGrids returns at once after the first binding.
    bindClientGrids();
}

// A client grid shows the code and the name of each client.
void TTreatmentPanel::bindClientGrid(TDBGrid* grid) {
    TDataSource* source = DataModule2->ClientsDataSource;
    const auto showColumns = [grid, source] {
        // Without a data set there are no columns to choose, so nothing is hidden.
        if (!source->DataSet())
            return;
        const QStringList shown{QStringLiteral("CODE_CLIENT"), QStringLiteral("NAME"),
                                QStringLiteral("SURNAME")};
        const QStringList fields = source->DataSet()->FieldNames();
        // Every field other than the three shown keeps its column, hidden.
        for (int c = 0; c < fields.size(); ++c)
            grid->setColumnHidden(c, !shown.contains(fields[c]));
        FitClientColumns(grid, fields);
    };
    // A shown header measures the caption of every shown column at each
    // change of the columns: the columns are set while it is hidden, and it
    // then measures the three it shows.
    QHeaderView* header = grid->horizontalHeader();
    const bool headerHidden = header->isHidden();
    header->hide();
    grid->SetDataSource(source);
    grid->setItemDelegate(new ClientGridDelegate(grid));
    // A new set of rows may bring the columns anew.
    connect(source, &QAbstractItemModel::modelReset, grid, showColumns);
    showColumns();
    header->setHidden(headerHidden);
}

void TTreatmentPanel::bindClientGrids() {
    // Nothing is bound before the data module exists, and a grid that already has a data source is
    // not bound again.
    if (!DataModule2 || ClientSheetGrid->DataSource())
        return;
    bindClientGrid(ClientSheetGrid);
}

// Binds the frequency page's client grid and its disease grid, once, with the same guard.
void TTreatmentPanel::bindFreqGrids() {
    if (!DataModule2 || ClientGrig->DataSource())
        return;
    bindClientGrid(ClientGrig);
    BindDiseaseGrid(DeseaseGrid);
}

// Safe to call repeatedly; the page is built and connected only the first time.
void TTreatmentPanel::EnsureFreqPage() {
    if (FreqPageMade())
        return;
    buildFreqPage();
    connectFreqHandlers();
    // The grids are bound here only if the colour page's grid is already bound; otherwise they
    // stay unbound.
    if (ClientSheetGrid->DataSource())
        bindFreqGrids();
    if (TShell* form = Shell()) {
        // The page takes the texts and the font of the panel's language; the
        // questionnaire's language did not change.
        if (form->LanguageApplied) {
            // Applying the panel's language to the new page would change TreatmentTextsStale, so
            // its value is saved and restored around the call.
            const bool stale = TreatmentTextsStale;
            Features().panelLanguage(form, Button);
            TreatmentTextsStale = stale;
        }
        // The page's state is shown at once only when the shell's PanelId is 6.
        if (form->PanelId == 6)
            ShowFreqPageState(form);
    }
}

// Builds the points page once; later calls return at once.
void TTreatmentPanel::EnsurePunctPage() {
    if (PunctPageMade())
        return;
    buildPunctPage();
    TShell* form = Shell();
    // Without a shell, the page is built but gets no language and no state.
    if (!form)
        return;
    // The page takes the texts and the font of the panel's language; the
    // questionnaire's language did not change.
    if (form->LanguageApplied) {
        const bool stale = TreatmentTextsStale;
        Features().panelLanguage(form, Button);
        TreatmentTextsStale = stale;
    }
    // As with the frequency page, the state is shown only when PanelId is 6.
    if (form->PanelId == 6)
        ShowPunctPageState();
}
