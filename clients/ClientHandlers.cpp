// The clients panel's handlers.
#include "ClientPanel.h"
#include "ClientSearch.h"
#include "ClientUnit.h"
#include "DataSource.h"
#include "DataUnit.h"
#include "Dialogs.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void TClientPanel::NewButtonClick(QObject*) {
    EnableClientCard(Shell());
    Shell()->PanelId = 12;
    ClearClientForm();
    EditMode = 12;
    EditedClientCode.clear();
    NameEdit->setFocus();
}

void TClientPanel::EditButtonClick(QObject*) {
    TIBTable* table = DataModule2->ClientsTable;
    if (!ClientIsChosen())
        return;
    EnableClientCard(Shell());
    Shell()->PanelId = 13;
    LoadClientToForm();
    EditMode = 13;
    EditedClientCode = table->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    NameEdit->setFocus();
}

void TClientPanel::AcceptButtonClick(QObject*) {
    if (!ValidateClientForm() || !CheckHeight() || !CheckWeight())
        return;
    // The editing panel remembers what it holds: a visit to another panel
    // changes PanelId but must not lose the input.
    const int mode = EditMode;
    if (mode == 12 && !InsertClient())
        return;
    if (mode == 13 && !UpdateClient())
        return;
    EditMode = 0;
    DisableClientCard(Shell());
    FillClientCard();
    // The list marked the saved client while the form lay open; it shows him
    // in the room it has now, wherever the list's order put him.
    ClientsList->scrollTo(ClientsList->currentIndex());
    Shell()->PanelId = 1;
}

void TClientPanel::CanselButtonClick(QObject*) {
    EditMode = 0;
    DisableClientCard(Shell());
    Shell()->PanelId = 1;
}

void TClientPanel::DeleteButtonClick(QObject*) {
    DeleteClient();
}

void TClientPanel::SearchButtonClick(QObject*) {
    TIBTable* table = DataModule2->ClientsTable;
    const QList<QRadioButton*> radios = SearchRadios();
    for (int i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) {
            table->SetFilter(ClientSearchFilter(static_cast<ClientSearchField>(i), SearchEdit->text(),
                                                FilterBirthEdit->date()));
            break;
        }
    table->SetFiltered(true);
    // Nobody found: the last client's card must not stay as if it were chosen.
    if (table->IsEmpty())
        ResetClientInfo();
}

void TClientPanel::SearchEditKeyPress(QObject*, QChar Key) {
    // Return searches, as in every search box; Ctrl+S too.
    if (Key == QChar(19) || Key == QChar(13))
        SearchButtonClick(SearchEdit);
}

void TClientPanel::ReturnImageClick(QObject*) {
    DataModule2->ClientsTable->SetFiltered(false);
    // Every client is listed again, so the box no longer shows a search.
    SearchEdit->clear();
}

void TClientPanel::IdRadioClick(QObject* Sender) {
    const bool byDate = Sender == BirthRadio;
    FilterBirthEdit->setVisible(byDate);
    SearchEdit->setVisible(!byDate);
}

void TClientPanel::MessengerEditChange(QObject*) {
    if (MessengerBox->currentIndex() < 0 && !MessengerEdit->text().isEmpty())
        MessengerEdit->clear();
}

void TClientPanel::LoadButtonClick(QObject*) {
    QFileDialog dialog(Shell()->Window(), LoadButton->text());
    dialog.setObjectName(QStringLiteral("OPD1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ProgramText(QStringLiteral("JpegFileType"), QStringLiteral("JPEG Image")) +
                         QStringLiteral(" (*.jpg *.jpeg *.JPG *.JPEG)"));
    // A photo is the user's own file, never one of the program's.
    dialog.setDirectory(QDir::homePath());
    Dialogs::PrepareFileDialog(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        LoadPhotoFile(dialog.selectedFiles().constFirst());
}

void TClientPanel::ClearButtonClick(QObject*) {
    Photo2->clear();
    ChosenPhoto.clear();
    Shell()->PhotoPath.clear();
}
