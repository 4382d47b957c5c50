// The questionnaire panel: the kind of questionnaire, the client's stored
// questionnaires by date, the questions (built at run time inside
// InquirerBox), the summary, and the buttons that start, save and sum up.
#pragma once

#include "Navigation.h"
#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;
class TClickLabel;

class TInquirerPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Inquirer;

    explicit TInquirerPanel(QWidget* parent = nullptr);

    // Handlers of the panel's controls.
    void TempImageClick(QObject* Sender);
    void TempRadioClick(QObject* Sender);
    void CheckImageClick(QObject* Sender);
    void sBitBtn1Click(QObject* Sender = nullptr);
    void sBitBtn2Click(QObject* Sender = nullptr);
    void MakeNewButtonClick(QObject* Sender = nullptr);
    void SymptomDateChange(QObject* Sender = nullptr);
    void DiagnosticTypeChange(QObject* Sender = nullptr);

    QLabel* SymptomList;
    QComboBox* DiagnosticType;
    QComboBox* SymptomDate;
    QPushButton* MakeNewButton;
    TClickLabel* MakeNewButtonImage;
    QScrollArea* InquirerBox;
    // What InquirerBox scrolls: the questions are placed on it.
    QWidget* InquirerRows;
    QLabel* Recomendations;
    QTextEdit* ResultMemo;
    QPushButton* sBitBtn1;
    TClickLabel* sBitBtn1Image;
    QPushButton* sBitBtn2;
    TClickLabel* sBitBtn2Image;

    // Save needs a client; so does the export that follows it.
    void SetClientChosen(bool chosen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
};
