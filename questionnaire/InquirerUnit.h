// The client questionnaire: the questions of Inquirer.INI built as controls
// on the questionnaire panel for the kind chosen there, the client's stored
// questionnaires (INQUIRER rows), the summary and the spreadsheet export.
// Everything works on the questions of the kind chosen at that moment.
#pragma once

#include <QList>
#include <QStringList>

class QFrame;
class QLabel;
class QObject;
class QRadioButton;
class TClickLabel;
class TShell;

// One shown question: its answer buttons with a comment each, the panel
// holding the buttons (hidden while the question is closed), the check mark
// shown while an answer is marked, the icon that opens and closes it, and
// its text.
struct TInquirerQuestion {
    QList<QRadioButton*> answers;
    QStringList comments;
    QFrame* answerPanel = nullptr;
    TClickLabel* checkMark = nullptr;
    TClickLabel* openIcon = nullptr;
    QLabel* label = nullptr;
    bool answersPlaced = false; // sized when the question is first opened
};

// Enters the questionnaire panel.
void ShowInquirerPanel(TShell* Form);

// Marks the questions absent (before the first build).
void ResetQuestionArray();
// Reads Inquirer.INI and builds the questions of the chosen kind.
void BuildInquirer();
// Releases every question with its controls.
void FreeInquirer();
// The number of questions in Inquirer.INI as the last build read it, and
// the questions that build shows, in order.
int InquirerQuestionCount();
QList<const TInquirerQuestion*> ShownQuestions();

// The reactions to clicks on the built controls.
void ToggleQuestion(QObject* icon);
void MarkQuestionAnswered(QObject* button);
void ClearQuestionAnswer(QObject* mark);

// Unmarks every answer of the shown questions.
void ResetInquirer();
// Starts a new questionnaire dated now: no answer marked.
void NewInquirer();
// After a change of kind: the client's questionnaires of the new kind are
// listed, the questions built anew and the newest questionnaire shown.
void ChangeInquirerType();
// Shows the answers of the stored questionnaire that SymptomDate names.
void LoadInquirer();
// Stores the answers as the INQUIRER row of the client, date and kind.
// False when nothing was stored (no client, or no valid date).
bool SaveInquirer();
// Writes the summary of the marked answers with their comments.
void ShowInquirerResult();

// Gives the answer panels and buttons the width of the box.
void FitInquirerWidths();

// The captions of the panel and its messages in the current language.
void ApplyInquirerLanguage(TShell* Form);
