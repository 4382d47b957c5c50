// The measurement panel: the 24-point grid, the trace of the point being
// measured, the advance controls and the point guide.
#pragma once

#include "Navigation.h"
#include <QFrame>
#include <QImage>
#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;
class TShape;

// The trace of one point's samples. What is drawn stays until the trace is
// reset, also when the window is covered and shown again.
class TMeasureTrace : public QWidget {
public:
    explicit TMeasureTrace(QWidget* parent = nullptr);
    // The background picture, and the pen back at (x, y).
    void Reset(const QPixmap& background, QPoint pen);
    // A line from the pen's place to (x, y), where the pen then stays.
    void LineTo(QPoint to);
    QPoint PenPos() const { return pen_; }
    const QImage& Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
    QPoint pen_;
};

class TDiagnosticPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Test;

    explicit TDiagnosticPanel(QWidget* parent = nullptr);

    // Handlers of the panel's controls.
    void nextClick(QObject* Sender = nullptr);
    void previousClick(QObject* Sender = nullptr);
    void clearClick(QObject* Sender = nullptr);
    void AutoNextClick(QObject* Sender = nullptr);
    void TimeEditChange(QObject* Sender = nullptr);
    // The arrow keys do not move the selection; true when the key was swallowed.
    bool DotsGrid1KeyDown(QObject* Sender, int Key);
    // False for the cells that cannot be selected (the fixed ones and column 3).
    bool DotsGrid1SelectCell(QObject* Sender, int ACol, int ARow);
    void DotsGrid1MouseDown(QObject* Sender = nullptr);
    void DotsGrid1SetEditText(QObject* Sender, int ACol, int ARow, const QString& Value);
    // The editor the user opened on a cell closed after text was typed in it.
    void DotsGrid1EditDone(int ACol, int ARow);
    // The probe's sampling (the frame's TestTimer), the advance to the next
    // point after a reading, and the blink of the point marker.
    void TestTimerTimer(QObject* Sender = nullptr);
    void TimerAutoNextTimer(QObject* Sender = nullptr);
    void PointDiagnosticTimerTimer(QObject* Sender = nullptr);

    QTimer* TimerAutoNext = nullptr;
    QTimer* PointDiagnosticTimer = nullptr;

    QTableWidget* DotsGrid1 = nullptr;
    QTableWidget* DotsGrid2 = nullptr;
    TMeasureTrace* PaintBoxL_D1 = nullptr;
    QLabel* GraphicImage = nullptr;
    QCheckBox* AutoNext = nullptr;
    QCheckBox* NextToGraph = nullptr;
    QLabel* WaitingLabel = nullptr;
    QSpinBox* TimeEdit = nullptr;
    QPushButton* next = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* clear = nullptr;
    QToolButton* nextImage = nullptr;
    QToolButton* previousImage = nullptr;
    QToolButton* clearImage = nullptr;
    QFrame* sPanel1 = nullptr;
    TShape* SelectPoint = nullptr;
    QLabel* DotsName = nullptr;
    QLabel* DotsMeridian = nullptr;
    QLabel* DotsEnergy = nullptr;
    QPlainTextEdit* DotsComment = nullptr;

    // Per cell (columns 1, 2, 4, 5, each rows 1 to 6): measured or typed
    // since the last stored test. Only a grid measured whole again is a new
    // test, never the stored one with a cell or two changed.
    std::array<bool, 24> MeasuredCells{};
    // Per cell: a value typed by hand since the practitioner last chose the
    // point. It is that point's measurement: no reading replaces it.
    std::array<bool, 24> TypedCells{};

    // The walk: the selected point and the order cell that holds its number.
    int CurrentPointNumber = 0;
    int GuideColumn = 0;
    int GuideRow = 0;
    // The samples of the current contact, and the advance after it: on as
    // the box starts checked, after the seconds of TimeEdit.
    int SampleCount = 0;
    int LastSampleValue = 0;
    int AutoNextTicks = 0;
    bool AutoNextOn = true;
    int AutoNextDelay = 0;
    // The probe's contact went on while a value was typed for its point: it
    // is waited out, writing nothing and arming nothing, until it is lifted.
    bool ContactWaitedOut = false;

    // The guide's picture with the given name (hand1 ... foot6), a child of sPanel1.
    QLabel* GuideImage(const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrids();
    void buildControls();
    void buildGuide();
    void connectHandlers();
};
