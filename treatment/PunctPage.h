// The acupuncture-points page of the treatment panel: the symptom
// questionnaire (a choice of nosological group and up to ten groups of
// symptoms), the diagnosis of high and low meridians from the answers with
// the pairing rules, and the recommended points and recipes, whose point
// labels open the body point locator. The answers are stored per client and
// test in PUNCT_TREATMENT.TREATMENT, one "1" or "0" per choice and symptom.
#pragma once

#include "PunctRules.h"
#include "TreatmentRecords.h"

#include <QFrame>
#include <QScrollArea>
#include <array>

class QLabel;
class QPushButton;
class QTableWidget;
class TClickLabel;
class TPunctPage;

// A scroll box whose labels are placed at fixed positions on its content.
class TPunctBox : public QScrollArea {
public:
    explicit TPunctBox(QWidget* parent = nullptr);
    QWidget* Content;
    // The labels in the order they were made.
    QList<QLabel*> Labels() const;
    // Grows the content to hold every child.
    void FitContent();
};

// One group's answers, laid over the result box.
class TSymptomFrame : public QFrame {
public:
    explicit TSymptomFrame(QWidget* parent);
    TPunctBox* Box;
};

// One group's row in the group list: its title and a check mark shown while
// the group has answers.
class TSymptomGroupFrame : public QFrame {
public:
    TSymptomGroupFrame(TPunctPage* page, QWidget* parent, int tag);
    void labClick();
    void CheckImageClick();
    void InboxClick();

    QFrame* Panel1;
    TClickLabel* lab;
    TClickLabel* CheckImage;
    int Tag;

private:
    TPunctPage* page_;
};

class TPunctPage : public QFrame {
public:
    explicit TPunctPage(QWidget* parent = nullptr);

    void TreatmentCount2Click(QObject* Sender = nullptr);
    // Opens the locator on the clicked point label.
    void TreatLabelClick(QObject* Sender);

    QScrollArea* InqScrollBox2;
    QWidget* GroupRows; // the content of InqScrollBox2
    TPunctBox* PunctResultBox;
    QPushButton* TreatmentCount2;
    TClickLabel* TreatmentCount2Image;
    QTableWidget* PunctGrid;

    struct Marks {
        bool top = false;
        bool high = false;
        bool low = false;
    };
    enum class MarkKind { Top, High, Low };

    std::array<TSymptomFrame*, 11> SymptomFrames{};
    std::array<TSymptomGroupFrame*, 11> SymptomGroupRows{};
    int CurrentSymptomGroup = -1;
    bool AnswersChanged = false;
    QStringList SymptomWeights;
    QPoint ResultCursor{3, 3};
    std::array<Marks, 13> MeridianMarks{}; // by meridian number 1 to 12
    // LoRuleTable: columns 0 to 3 the numbers of lo01.txt, column 4 the result.
    std::array<std::array<int, 5>, 12> LoRuleTable{};
    std::array<LoRule, 12> LoRules{};
    // The test whose answers the page holds, taken from the test the pages
    // show when the answers are loaded; they are saved there.
    TreatmentTestKey AnswersTest;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A click on a clickable result label opens the locator.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
};

// The folder of the rule files of the current language.
QString RuleFolder();

void BuildSymptomQuestionnaire(TPunctPage* Page, bool LoadRules, bool BuildPage);
void DiagnoseMeridians(TPunctPage* Page, TPunctBox* Box);
bool MeridianMark(TPunctPage* Page, int Meridian, TPunctPage::MarkKind Kind, bool Value, bool Set);
void ClearMeridianMarks(TPunctPage* Page);
QLabel* AddResultLabel(TPunctPage* Page, TPunctBox* Box, const QString& Text, bool Clickable, bool NewLine);
void ShowTreatmentRecipe(TPunctPage* Page, TPunctBox* Box, int Number);
void ShowSymptomGroup(TPunctPage* Page, int Group);
void ClearSymptomGroup(TPunctPage* Page, int Group);
bool SymptomGroupIsEmpty(TPunctPage* Page, int Group);
void ResetSymptomAnswers(TPunctPage* Page);
void MarkAnswersChanged(TPunctPage* Page);
void HidePunctResult(TPunctPage* Page);
QString EncodeQuestionnaireAnswers(TPunctPage* Page);
void ApplyQuestionnaireAnswers(TPunctPage* Page, const QString& Answers);
void SavePunctTreatment(TPunctPage* Page);
void LoadPunctTreatment(TPunctPage* Page);
