// The questionnaire panel's handlers of the main window.
#include "Dialogs.h"
#include "InquirerExport.h"
#include "InquirerUnit.h"
#include "MainUnit.h"

#include <QDir>

// The clicked control is passed on as Sender for the questionnaire code to act on.
void TForm1::TempImageClick(QObject* Sender) {
    ToggleQuestion(Sender);
}

void TForm1::TempRadioClick(QObject* Sender) {
    MarkQuestionAnswered(Sender);
}

void TForm1::CheckImageClick(QObject* Sender) {
    ClearQuestionAnswer(Sender);
}

// Nothing is offered for export unless the save succeeds. Answering anything but Yes stops here.
// An empty path from the export shows no message.
void TForm1::sBitBtn1Click(QObject*) {
    if (!SaveInquirer())
        return;
    if (Dialogs::MessageBox(TextSafeFile, QString(), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (const QString path = ExportInquirerToExcel(); !path.isEmpty())
        Dialogs::MessageBox(TextAddAns + QLatin1Char(' ') + QDir::toNativeSeparators(path), QString(),
                            QMessageBox::Ok);
}

void TForm1::sBitBtn2Click(QObject*) {
    ShowInquirerResult();
}

// The questionnaire for the new date is loaded first, so the result shown is that of the loaded
// answers.
void TForm1::SymptomDateChange(QObject*) {
    LoadInquirer();
    ShowInquirerResult();
}

void TForm1::MakeNewButtonClick(QObject*) {
    NewInquirer();
}

void TForm1::DiagnosticTypeChange(QObject*) {
    ChangeInquirerType();
}
