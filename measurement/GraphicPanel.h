// The graphics panel: the list of the current client's tests on the left,
// the graph buttons and the chart on the right.
#pragma once

#include "DataSource.h"
#include "Navigation.h"

#include <QFrame>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TDBChart;
class TPaintBox;
class TShape;

class TGraphicPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Graph;

    explicit TGraphicPanel(QWidget* parent = nullptr);

    QLabel* TestDate;
    TDBGrid* DBGrid2;      // the client's tests, newest first
    TDBGrid* DBGrid3;      // the same list, never shown; the Ryodoraku page reads its current row
    QListWidget* DateList; // the tests to compare, in DBGrid2's place for the comparison
    QPushButton* DeleteDiag;
    QToolButton* DeleteDiagImage;
    QFrame* SortGraphicPanel;
    QLabel* SortOfGraphics;
    QToolButton* GR1;
    QToolButton* GR2;
    QToolButton* GR3;
    QToolButton* GR4;
    QToolButton* GR5;
    TDBChart* DBChart1;
    TPaintBox* PaintBox1; // the circle diagram, over the chart
    TShape* RShape;       // blue swatch: the left side
    QLabel* LLabel;       // "Left"
    TShape* LShape;       // red swatch: the right side
    QLabel* RLabel;       // "Right"

    // The graph drawn (GraphBySide ... GraphCircle).
    int GraphKind = 0;
    // 1 once a test was picked in the list since the client's card was
    // filled or a test stored: the Ryodoraku page then opens on it.
    int GraphTestPicked = 0;
    // The marks beside the compared dates, made when the panel starts.
    std::array<TShape*, 20> GraphDateMarks{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
