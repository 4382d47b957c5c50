// The questionnaire panel's handlers.
#include "Dialogs.h"
#include "InquirerExport.h"
#include "InquirerPanel.h"
#include "InquirerUnit.h"
#include "MessageTexts.h"
#include "Shell.h"

#include <QDir>

void TInquirerPanel::TempImageClick(QObject* Sender) {
    ToggleQuestion(Sender);
}

void TInquirerPanel::TempRadioClick(QObject* Sender) {
    MarkQuestionAnswered(Sender);
}

void TInquirerPanel::CheckImageClick(QObject* Sender) {
    ClearQuestionAnswer(Sender);
}

// Nothing is asked when saving fails; the export follows only a Yes, and the path is shown with
// the system's separators only when a file was written.
void TInquirerPanel::sBitBtn1Click(QObject*) {
    if (!SaveInquirer())
        return;
    if (Dialogs::MessageBox(MessageTexts().TextSafeFile, QString(), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    if (const QString path = ExportInquirerToExcel(); !path.isEmpty())
        Dialogs::MessageBox(MessageTexts().TextAddAns + QLatin1Char(' ') + QDir::toNativeSeparators(path),
                            QString(), QMessageBox::Ok);
}

void TInquirerPanel::sBitBtn2Click(QObject*) {
    ShowInquirerResult();
}

// A picked or typed date first loads that questionnaire and then shows its result.
void TInquirerPanel::SymptomDateChange(QObject*) {
    LoadInquirer();
    ShowInquirerResult();
}

void TInquirerPanel::MakeNewButtonClick(QObject*) {
    NewInquirer();
}

void TInquirerPanel::DiagnosticTypeChange(QObject*) {
    ChangeInquirerType();
}
