// The treatment panel: three pages (colour, frequency, acupuncture points)
// chosen by the page labels at the top, around one client and one test.
#pragma once

#include "Navigation.h"
#include "SettingsPanel.h"

#include <QFrame>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTableWidget;
class TStringGrid;
class QTimer;
class TClickShape;
class TDBGrid;
class TFreqButtonsPanel;
class TDecimalSpinEdit;
class TPunctPage;
class TShape;

class TTreatmentPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Treatment;

    explicit TTreatmentPanel(QWidget* parent = nullptr);

    // Makes the frequency page's controls and shows in them what the panel
    // holds: its test, its rows of test dates, the chosen disease list.
    // Entering the panel leaves them unmade, since many visits never show it.
    void EnsureFreqPage();
    bool FreqPageMade() const { return FeqTablesPanel != nullptr; }
    // Makes the acupuncture-point page's controls and shows in them what the
    // panel holds: the meridian values and the client's test dates. Entering
    // the panel leaves them unmade, since many visits never show the page.
    void EnsurePunctPage();
    bool PunctPageMade() const { return PunctPage != nullptr; }

    // Handlers of the panel's controls.
    void ColorLabelClick(QObject* Sender = nullptr);
    void FreqLabelClick(QObject* Sender = nullptr);
    void PunktLabelClick(QObject* Sender = nullptr);
    void SheetFindClick(QObject* Sender = nullptr);
    void ClientFoundBtnClick(QObject* Sender = nullptr);
    void LeftUpClick(QObject* Sender = nullptr);
    void LeftDownClick(QObject* Sender = nullptr);
    void RightUpClick(QObject* Sender = nullptr);
    void RightDownClick(QObject* Sender = nullptr);
    // True when the handler drew the cell itself.
    bool LeftGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect);
    bool RightGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect);
    void ML_1MouseDown(QObject* Sender);    // any of the 48 point-colour cells
    void Shape20MouseDown(QObject* Sender); // any of the ten palette slots
    void Shape20MouseUp(QObject* Sender, Qt::MouseButton Button);
    void sButton13Click(QObject* Sender = nullptr);
    void sButton14Click(QObject* Sender = nullptr);
    void ActivePanelBoxClick(QObject* Sender = nullptr);
    void Color_FreqChange(QObject* Sender = nullptr);
    // The frequency page's (defined in FreqPage.cpp).
    bool LeftFreqGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect);
    bool RightFreqGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect);
    bool MeridianGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect);
    void LE2Change(QObject* Sender); // any of the 24 frequency edits
    void FreqLeftUpClick(QObject* Sender = nullptr);
    void FreqLeftDownClick(QObject* Sender = nullptr);
    void FreqRightUpClick(QObject* Sender = nullptr);
    void FReqRightDownClick(QObject* Sender = nullptr);
    void DeseaseFoundBtnClick(QObject* Sender = nullptr);
    // The blink of the chosen colour cell, and the three programmes the probe
    // plays: the colour cells, the palette slots, the frequencies.
    void TimerZoneTimer(QObject* Sender = nullptr);
    void TaskTimerTimer(QObject* Sender = nullptr);
    void SendColorTimerTimer(QObject* Sender = nullptr);
    void FreqTaskTimerTimer(QObject* Sender = nullptr);

    QTimer* TimerZone;
    QTimer* TaskTimer;
    QTimer* SendColorTimer;
    QTimer* FreqTaskTimer;

    // The page labels and their separators.
    TClickLabel* ColorLabel;
    TClickLabel* FreqLabel;
    TClickLabel* PunktLabel;
    QLabel* sLabel21;
    QLabel* sLabel22;

    // The pages.
    QFrame* ColorPanel;
    QFrame* FreqPanel;
    QFrame* PunctPanel;

    // Colour page: the clients with their search, the client's tests.
    QLabel* ClientsSheetLable;
    TDBGrid* ClientSheetGrid;
    QLineEdit* SheetEditor;
    QPushButton* SheetFind;
    QLabel* Label41;
    QScrollArea* TestDateBox;
    QWidget* TestDateRows; // holds the date rows inside TestDateBox
    TStringGrid* MeridianGrid;
    QLabel* sLabel17; // the divider between the lists and the grids

    // Colour page: deviations, sort arrows and the 48 point-colour cells.
    QFrame* LabelsPanel;
    QFrame* GridsPanel;
    TStringGrid* LeftGrid;
    TStringGrid* RightGrid;
    TClickLabel* LeftUp;
    TClickLabel* LeftDown;
    TClickLabel* RightUp;
    TClickLabel* RightDown;
    // In point order: entry 2p is record p's first-colour cell, 2p + 1 its second.
    std::array<TClickShape*, 48> ZoneCells{};

    // Colour page: the palette with the slot player, and the programme player.
    QFrame* ButtonPanel;
    std::array<TClickShape*, 10> Slots{}; // Shape20 .. Shape29
    std::array<TShape*, 10> Fons{};       // Fon1 .. Fon10, the mark behind the chosen slot
    struct ColorSlotPair {
        TShape* slot;
        TShape* background;
    };
    std::array<ColorSlotPair, 10> ColorSlotPairs{};
    QCheckBox* ActivePanelBox;
    QSlider* Color_Freq;
    QLabel* HzLabel;
    QCheckBox* SendAutoNext;
    QSpinBox* SendMinEdit;
    QSpinBox* SendSecEdit;
    QPushButton* SendPlay;
    TClickLabel* SendPlayImage;
    QPushButton* SendPause;
    TClickLabel* SendPauseImage;
    QPushButton* StopColorButton;
    TClickLabel* StopColorButtonImage;
    QFrame* Panel1;
    QCheckBox* AutoNextTreat;
    QSpinBox* TaskMin;
    QSpinBox* TaskSec;
    QCheckBox* TwoColorBox;
    QPushButton* PlayTaskButton;
    TClickLabel* PlayTaskButtonImage;
    QPushButton* PauseTaskButton;
    TClickLabel* PauseTaskButtonImage;
    QPushButton* StopTaskButton;
    TClickLabel* StopTaskButtonImage;
    QPushButton* sButton13;
    TClickLabel* sButton13Image;
    QPushButton* sButton14;
    TClickLabel* sButton14Image;
    // The colour being sent, and the time left on it, for both colour players.
    QLabel* ColorShow;
    QLineEdit* TimerShow;

    // Frequency page, made when first shown or first needed (EnsureFreqPage):
    // until then its controls are null. The clients with their search and the value grids.
    TDBGrid* ClientGrig = nullptr;
    QLineEdit* ClientFoundEdit = nullptr;
    QPushButton* ClientFoundBtn = nullptr;
    TStringGrid* LeftFreqGrid = nullptr;
    TStringGrid* RightFreqGrid = nullptr;
    QPlainTextEdit* DeseaseComment = nullptr; // the chosen disease list's comment
    QListWidget* FreqList = nullptr;          // the chosen disease list's frequencies
    QComboBox* sComboBoxEx1 = nullptr;        // the image combo box
    // The frequency programme's controls.
    TFreqButtonsPanel* FreqButtonsPanel = nullptr;

    // Frequency page: the client's tests, one frequency per point, the sort
    // arrows and the disease lists with their search.
    QScrollArea* TestsDateBox = nullptr;
    QWidget* TestsDateRows = nullptr; // holds the date rows inside TestsDateBox
    QLabel* sLabel73 = nullptr;       // the divider between the lists and the tables
    QFrame* FeqTablesPanel = nullptr;
    TClickLabel* FreqLeftUp = nullptr;
    TClickLabel* FreqLeftDown = nullptr;
    TClickLabel* FreqRightUp = nullptr;
    TClickLabel* FReqRightDown = nullptr;
    // LE1 .. LE12 then RE1 .. RE12, in point order; each edit's Tag is its slot + 1.
    std::array<TDecimalSpinEdit*, 24> FreqCells{};
    TDBGrid* DeseaseGrid = nullptr;
    QLineEdit* DeseaseFoundEdit = nullptr;
    QPushButton* DeseaseFoundBtn = nullptr;

    // Acupuncture-point page, made when first shown or first needed
    // (EnsurePunctPage): until then its controls are null. The client's test
    // dates and, right of them, the questionnaire with its groups, the
    // meridian grid and the diagnosis.
    QListWidget* TestDateList2 = nullptr;
    TPunctPage* PunctPage = nullptr;
    // Set once the questionnaire is built.
    int InqScrollBox2Tag = 0;

    // The page shown: 61 colours, 62 frequencies, 63 points; 0 while entering
    // the panel, until its first page shows.
    int TreatmentPage = 0;
    // The questionnaire waits to be built, when the points page next shows,
    // in the language applied since.
    bool TreatmentTextsStale = false;
    // The colour cell being set, which blinks, and the palette slot picked last.
    TShape* SelectedZone = nullptr;
    TShape* SelectedColorSlot = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildColorPage();
    void buildPalette(QWidget* host);
    void buildFreqPage();
    void buildFreqTables(); // in FreqPage.cpp
    void connectFreqHandlers();
    void buildPunctPage();
    void connectHandlers();
    void bindClientGrids();
    void bindFreqGrids();
    void bindClientGrid(TDBGrid* grid);
};

// Cell (column, row) of a string grid, both from 0; "" when never written.
QString GridCell(const TStringGrid* grid, int column, int row);
void SetGridCell(TStringGrid* grid, int column, int row, const QString& text);
// The same of the points page's grid.
QString GridCell(const QTableWidget* grid, int column, int row);
void SetGridCell(QTableWidget* grid, int column, int row, const QString& text);
