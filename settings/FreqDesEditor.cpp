#include "FreqDesEditor.h"

#include "DataUnit.h"
#include "DecimalSpinEdit.h"
#include "Dialogs.h"
#include "FreqDesStore.h"
#include "ItemList.h"
#include "LoadFreqUnit.h"
#include "ScreenCursor.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The key of the disease chosen in the list; the editor acts on this row
// only, whatever the frequency page's grid has done with the table since.
QString ChosenKey;
// Its row in the list; -1 while none is chosen.
int ChosenRow = -1;
// The comment as shown for the chosen disease, so that an unchanged memo writes nothing.
QString ShownComment;
// [treatment] info while the memo shows a disease's comment.
QString TreatmentInfo;

TSettingsPanel* page() {
    return Shell()->Panel<TSettingsPanel>();
}

bool diseaseChosen() {
    return ChosenRow != -1 && !ChosenKey.isEmpty();
}

// Nothing chosen: the memo shows the settings text again.
void forgetChosenDisease() {
    ChosenRow = -1;
    ChosenKey.clear();
    ShownComment.clear();
    page()->DeseaseList->setCurrentRow(-1);
    page()->DesCommentMemo->setPlainText(TreatmentInfo);
}

QStringList listItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The first item whose text contains `typed` (ignoring case) becomes the selection.
void selectContaining(QListWidget* list, const QString& typed) {
    if (list->count() == 0 || typed.isEmpty())
        return;
    const QString wanted = typed.toLower();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toLower().contains(wanted)) {
            list->setCurrentRow(i);
            return;
        }
}

// The chosen disease's list text after a change of its frequencies.
void storeFrequencies() {
    SetFreqDesFreq(ChosenKey, FreqListText(listItems(page()->FreqListBox)));
}

} // namespace

int SelectedDiseaseIndex() {
    return ChosenRow;
}

void ConnectFreqDesEditor(TSettingsPanel* p) {
    const auto on = [p](void (TSettingsPanel::*method)(QObject*), QObject* sender) {
        return [p, method, sender] {
            if (Shell())
                (p->*method)(sender);
        };
    };
    QObject::connect(p->DeseaseList, &QListWidget::itemClicked, p,
                     on(&TSettingsPanel::DeseaseListClick, p->DeseaseList));
    QObject::connect(p->AddDeseaseEdit, &QLineEdit::textEdited, p,
                     on(&TSettingsPanel::LitKeyUp, p->AddDeseaseEdit));
    QObject::connect(p->AddDeseaseImage, &QToolButton::clicked, p,
                     on(&TSettingsPanel::AddDeseaseImageClick, p->AddDeseaseImage));
    QObject::connect(p->DeleteDeseaseImage, &QToolButton::clicked, p,
                     on(&TSettingsPanel::DeleteDeseaseImageClick, p->DeleteDeseaseImage));
    QObject::connect(p->FreqListBox, &QListWidget::itemClicked, p,
                     on(&TSettingsPanel::FreqListBoxClick, p->FreqListBox));
    QObject::connect(p->AddFreqEdit->findChild<QLineEdit*>(), &QLineEdit::textEdited, p,
                     on(&TSettingsPanel::AddFreqEditKeyUp, p->AddFreqEdit));
    QObject::connect(p->AddFreqImage, &QToolButton::clicked, p,
                     on(&TSettingsPanel::AddFreqImageClick, p->AddFreqImage));
    QObject::connect(p->DeleteFreqImage, &QToolButton::clicked, p,
                     on(&TSettingsPanel::DeleteFreqImageClick, p->DeleteFreqImage));
    QObject::connect(p->LoadFreqButton, &QPushButton::clicked, p,
                     on(&TSettingsPanel::LoadFreqButtonClick, p->LoadFreqButton));
    QObject::connect(p->LoadFreqButtonImage, &QToolButton::clicked, p,
                     on(&TSettingsPanel::LoadFreqButtonClick, p->LoadFreqButtonImage));
}

QString TreatmentInfoText() {
    return diseaseChosen() ? TreatmentInfo : page()->DesCommentMemo->toPlainText();
}

void SetTreatmentInfoText(const QString& text) {
    TreatmentInfo = text;
    if (!diseaseChosen())
        page()->DesCommentMemo->setPlainText(text);
}

void LoadFreqDesList() {
    const ScreenCursor busy(Qt::BusyCursor);
    // A comment typed for the chosen disease is kept before the list is made anew.
    SaveFreqDesComment();
    QListWidget* list = page()->DeseaseList;
    list->clear();
    QList<FreqDesRow> rows;
    // A list that cannot be read stays empty; the page is still usable.
    if (DataModule2 && DataModule2->IBDatabase1->Connected()) {
        try {
            rows = ListFreqDes();
        } catch (const EDatabaseError&) {
        }
    }
    for (const FreqDesRow& row : rows) {
        auto* item = new QListWidgetItem(row.name, list);
        item->setData(Qt::UserRole, row.key);
    }
    if (diseaseChosen())
        forgetChosenDisease();
    page()->FreqListBox->clear();
}

void ShowFreqDesFrequencies() {
    TSettingsPanel* p = page();
    p->FreqListBox->clear();
    const std::optional<FreqDesRow> row = diseaseChosen() ? ReadFreqDes(ChosenKey) : std::nullopt;
    if (!row)
        return;
    p->FreqListBox->addItems(SplitItemList(row->freq));
    p->FreqListBox->setCurrentRow(p->FreqListBox->count() > 0 ? 0 : -1);
    ShownComment = row->comment.trimmed();
    p->DesCommentMemo->setPlainText(ShownComment);
}

void SaveFreqDesComment() {
    const QString memo = page()->DesCommentMemo->toPlainText();
    if (!diseaseChosen()) {
        TreatmentInfo = memo;
        return;
    }
    if (memo == ShownComment)
        return;
    SetFreqDesComment(ChosenKey, memo);
    ShownComment = memo;
}

void AddFreqDesDisease() {
    TSettingsPanel* p = page();
    const QString name = p->AddDeseaseEdit->text();
    if (name.trimmed().isEmpty())
        return;
    // An empty list, not NULL: the frequency page lists only diseases whose FREQ is a text.
    const QString key = InsertFreqDes(name, QStringLiteral(""));
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, key);
    const int at = p->DeseaseList->currentRow();
    p->DeseaseList->insertItem(at >= 0 ? at : p->DeseaseList->count(), item);
    forgetChosenDisease();
}

void DeleteFreqDesDisease() {
    if (!diseaseChosen())
        return;
    TSettingsPanel* p = page();
    const int index = ChosenRow;
    const QString name = p->DeseaseList->item(index) ? p->DeseaseList->item(index)->text() : QString();
    const QString question = LocalizedText(QStringLiteral("DeleteFreqDesease")).arg(name);
    if (Dialogs::Show({DialogKind::Confirmation, QString(), question, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No}) != QMessageBox::Yes)
        return;
    DeleteFreqDes(ChosenKey);
    delete p->DeseaseList->takeItem(index);
    p->FreqListBox->clear();
    forgetChosenDisease();
}

void AddFreqDesFrequency() {
    TSettingsPanel* p = page();
    const QString frequency = p->AddFreqEdit->Text().trimmed();
    // A text that is no number ("." or "," alone) would stop the programme later.
    if (!DecimalHundredths(frequency) || !diseaseChosen())
        return;
    const int at = p->FreqListBox->currentRow();
    p->FreqListBox->insertItem(at >= 0 ? at : p->FreqListBox->count(), frequency);
    storeFrequencies();
}

void DeleteFreqDesFrequency() {
    TSettingsPanel* p = page();
    if (p->AddFreqEdit->Text().trimmed().isEmpty() || !diseaseChosen() || p->FreqListBox->currentRow() < 0)
        return;
    delete p->FreqListBox->takeItem(p->FreqListBox->currentRow());
    storeFrequencies();
}

void TSettingsPanel::DeseaseListClick(QObject*) {
    SaveFreqDesComment();
    const QListWidgetItem* item = DeseaseList->currentItem();
    if (!item)
        return;
    const QString key = item->data(Qt::UserRole).toString();
    if (!ReadFreqDes(key)) {
        // Deleted meanwhile (another copy of the program): the list is read anew.
        LoadFreqDesList();
        return;
    }
    ChosenRow = DeseaseList->currentRow();
    ChosenKey = key;
    ShowFreqDesFrequencies();
    AddDeseaseEdit->setText(item->text());
}

void TSettingsPanel::LitKeyUp(QObject*) {
    selectContaining(DeseaseList, AddDeseaseEdit->text());
}

void TSettingsPanel::AddFreqEditKeyUp(QObject*) {
    selectContaining(FreqListBox, AddFreqEdit->Text());
}

void TSettingsPanel::AddDeseaseImageClick(QObject*) {
    SaveFreqDesComment();
    AddFreqDesDisease();
    AddDeseaseEdit->clear();
    FreqListBox->clear();
}

void TSettingsPanel::DeleteDeseaseImageClick(QObject*) {
    DeleteFreqDesDisease();
    if (ChosenRow == -1)
        AddDeseaseEdit->clear();
}

void TSettingsPanel::FreqListBoxClick(QObject*) {
    if (const QListWidgetItem* item = FreqListBox->currentItem())
        AddFreqEdit->SetText(item->text());
}

void TSettingsPanel::AddFreqImageClick(QObject*) {
    if (ChosenRow == -1)
        return;
    AddFreqDesFrequency();
    AddFreqEdit->SetText(QString());
}

void TSettingsPanel::DeleteFreqImageClick(QObject*) {
    DeleteFreqDesFrequency();
    AddFreqEdit->SetText(QString());
}

void TSettingsPanel::LoadFreqButtonClick(QObject*) {
    LoadFreqForm->exec();
}
