// The print panel: the report's sections and their order, the stencils
// that frame a report and the recommendations it may carry.
#pragma once

#include "Navigation.h"
#include <QFrame>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QToolButton;
class TClickLabel;
class TDBGrid;

class TPrintPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Print;

    explicit TPrintPanel(QWidget* parent = nullptr);

protected:
    // The section list reaches down to the panel's foot at every size.
    void resizeEvent(QResizeEvent* event) override;

public:
    // Shows the stored stencils' names in the list of stencils.
    void BindStencilList();
    // The twelve section check boxes in section order.
    std::array<QCheckBox*, 12> SectionBoxes() const;
    // The eleven visible ones, in the default order of the order list.
    std::array<QCheckBox*, 11> OrderedBoxes() const;

    QScrollArea* sScrollBox2;
    QWidget* SectionArea; // the content of sScrollBox2
    QLabel* ClientsDatalabel;
    QLabel* Graphics;
    QLabel* Label85;
    QCheckBox* FIOBox;
    QCheckBox* BirthDayBox;
    QCheckBox* RegistrDateBox;
    QCheckBox* TestingDateBox;
    QCheckBox* CircleDiagBox;
    QCheckBox* HistogramBox;
    QCheckBox* GeneralGraphBox;
    QCheckBox* RecomendationBox;
    QCheckBox* MonitoringBox;
    QCheckBox* TreatmentBox;
    QCheckBox* AcupressBox;
    QCheckBox* SymptomBox;

    QLabel* Label74;
    QComboBox* StencilsBox;
    QLabel* Label93;
    QListWidget* OrderBox;
    QToolButton* UpOrder;
    QToolButton* DownOrder;
    QPushButton* PrintData;
    QPushButton* sButton10;

    QLabel* Label89;
    QLineEdit* NewStencilName;
    TClickLabel* HeaderLabel;
    TClickLabel* FooterLabel;
    QToolButton* ClearRich;
    QToolButton* CutRich;
    QToolButton* CopyRich;
    QToolButton* PasteRich;
    QToolButton* UndoRich;
    QToolButton* RedoRich;
    QToolButton* ImageRich;
    QToolButton* LeftRich;
    QToolButton* RightRich;
    QToolButton* CenterRich;
    QToolButton* FontRich;
    QFrame* HeaderPanel;
    QTextEdit* HeaderRich;
    QFrame* FooterPanel;
    QTextEdit* FooterRich;
    QLabel* Label109;
    TDBGrid* DBGrid1;
    QPushButton* sButton11;
    QPushButton* sButton12;
    QPushButton* sButton9;
    TClickLabel* sLabel25;

    QLabel* Label105;
    QLabel* Label108;
    QComboBox* RecomendationCombo;
    QLineEdit* NewRecomName;
    QPlainTextEdit* NewRecomDescription;
    QPushButton* sButton15;
    QPushButton* sButton16;
    QPushButton* sButton8;
    TClickLabel* NewLabel;

    QFrame* RecomendationPanel;
    QLabel* Label106;
    QListWidget* RecomList;
    QPushButton* CloseRecomendation;
};
