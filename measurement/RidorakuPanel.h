// The Ryodoraku page: a tab bar with the date choice, a filter bar, and the
// scroll box of point rows.
#pragma once

#include "Navigation.h"
#include "SettingsPanel.h" // TClickLabel

#include <QFrame>
#include <QLabel>

class QCheckBox;
class QComboBox;
class QScrollArea;

class TRidorakuPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Ridoraku;

    explicit TRidorakuPanel(QWidget* parent = nullptr);

    // Handlers of the panel's controls.
    void AnalLabelClick(QObject* Sender = nullptr);

    QLabel* sLabel11;       // background of the tab bar
    TClickLabel* sLabel8;   // the Symptoms tab
    TClickLabel* AnalLabel; // the Analysis tab
    QCheckBox* cb3D;
    QComboBox* RidorakuDate;
    QLabel* sLabel180; // background of the filter bar
    TClickLabel* ShowSymptoms;
    TClickLabel* LeftOrgan;
    TClickLabel* RightOrgan;
    TClickLabel* InOrgan;
    TClickLabel* YanOrgan;
    TClickLabel* HightCond;
    TClickLabel* LawCond;
    TClickLabel* AllCond;
    QScrollArea* RidorakuBox;
    QWidget* RidorakuRows; // the rows' parent inside RidorakuBox

    // The six toggles of the filters and the seven with AllCond.
    QList<TClickLabel*> FilterToggles() const;
    QList<TClickLabel*> AllToggles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A toggle is on when it shows the toggle colour.
bool ToggleOn(const QLabel* toggle);
void SetToggle(QLabel* toggle, bool on);
// Where the analysis frame lies on the page: all of it below the tab bar.
QRect AnalysisFrameArea(const TRidorakuPanel* page);
// A tab label is active when its skin section is "DIALOG", inactive "BAR".
bool TabActive(const QLabel* tab);
void SetTabActive(QLabel* tab, bool active);
// Colours a label's background.
void SetLabelColor(QLabel* label, const QColor& color);
