// The recommendations of the print panel: the catalogue edited in its own
// fields, the check list a stencil ticks, and the check boxes among the
// sections that choose which of them the report prints.
#include "PrintRecommendations.h"

#include "DataUnit.h"
#include "Dialogs.h"
#include "Filter.h"
#include "ItemList.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "Shell.h"
#include "TrimRight.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Every function here works on this one table and moves its shared cursor.
TIBTable* recommendations() {
    return DataModule2->RecomendationTable;
}

QString field(TDataSet* data, const char* name) {
    return data->FieldByName(QLatin1String(name)).AsString();
}

// The recommendation shown in the name and description fields, by its row key.
QString& shownRecommendationKey() {
    static QString key;
    return key;
}

} // namespace

// Stacks the four boxes 22 apart from top. From 400 they land at 400, 422, 444 and 466; the hidden
// MonitoringBox comes last.
void MoveSectionsBelow(TPrintPanel* p, int top) {
    for (QCheckBox* box : {p->TreatmentBox, p->AcupressBox, p->SymptomBox, p->MonitoringBox}) {
        box->move(box->x(), top);
        top += 22;
    }
}

// The combo's signals are blocked while it is refilled, so the selection handler does not run for
// each added name. Selection runs once afterwards, by an explicit call. An empty table leaves
// every field cleared, with nothing selected.
void FillRecommendationCombo(TShell* Form) {
    TPrintPanel* p = Form->Panel<TPrintPanel>();
    {
        const QSignalBlocker block(p->RecomendationCombo);
        p->RecomendationCombo->clear();
        p->NewRecomName->clear();
        p->NewRecomDescription->clear();
        shownRecommendationKey().clear();
        TIBTable* t = recommendations();
        if (t->IsEmpty()) {
            p->RecomendationCombo->setCurrentIndex(-1);
            return;
        }
        for (t->First(); !t->Eof(); t->Next())
            p->RecomendationCombo->addItem(TrimRight(field(t, "NAME")));
        p->RecomendationCombo->setCurrentIndex(0);
    }
    SelectRecommendation(Form);
    p->sButton15->setEnabled(false);
}

// Scans from the first row for the first whose NAME, without trailing spaces, equals the combo
// text. When none matches, the last row is the one shown. For example, with rows A and B and the
// text "C", B's name and description fill the fields.
void SelectRecommendation(TShell* Form) {
    TPrintPanel* p = Form->Panel<TPrintPanel>();
    TIBTable* t = recommendations();
    const QString wanted = TrimRight(p->RecomendationCombo->currentText());
    t->First();
    if (t->Eof())
        return;
    while (TrimRight(field(t, "NAME")) != wanted) {
        t->Next();
        if (t->Eof()) {
            t->Last();
            break;
        }
    }
    shownRecommendationKey() = t->RowKey();
    const QSignalBlocker block(p->NewRecomName);
    // The name field's signals are blocked while it is filled, so writing the name there does not
    // reach its handlers.
    p->NewRecomName->setText(field(t, "NAME").trimmed());
    p->NewRecomDescription->setPlainText(field(t, "DESCRIPTION").trimmed());
}

// Inserts a row in the current language and records its key before refreshing. The combo gets the
// name with its signals blocked, so the new entry is selected without reloading the fields. The
// check list gets a matching unchecked item.
void AddRecommendation(TShell* Form) {
    TPrintPanel* p = Form->Panel<TPrintPanel>();
    const QString name = p->NewRecomName->text();
    if (name.isEmpty())
        return;
    // A stencil keeps its recommendations as names ended by "#", the list by "&".
    if (name.contains(QLatin1Char('#')) || name.contains(QLatin1Char('&'))) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("RecommendationNameChars")));
        return;
    }
    TIBTable* t = recommendations();
    t->Insert();
    t->FieldByName(QStringLiteral("NAME")).SetAsString(name);
    t->FieldByName(QStringLiteral("DESCRIPTION")).SetAsString(p->NewRecomDescription->toPlainText());
    t->FieldByName(QStringLiteral("LANGUAGE")).SetAsString(CurrentLanguage());
    t->Post();
    shownRecommendationKey() = t->RowKey();
    t->Refresh();
    {
        const QSignalBlocker block(p->RecomendationCombo);
        p->RecomendationCombo->addItem(name);
        p->RecomendationCombo->setCurrentIndex(p->RecomendationCombo->count() - 1);
    }
    auto* item = new QListWidgetItem(name, p->RecomList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    p->sButton15->setEnabled(false);
}

// Does nothing when no combo entry is selected or the shown row can no longer be found by its key.
void SaveRecommendationText(TShell* Form) {
    TPrintPanel* p = Form->Panel<TPrintPanel>();
    TIBTable* t = recommendations();
    // The row shown in the fields, wherever the table's cursor went since.
    if (p->RecomendationCombo->currentIndex() < 0 || !t->LocateKey(shownRecommendationKey()))
        return;
    t->Edit();
    t->FieldByName(QStringLiteral("DESCRIPTION")).SetAsString(p->NewRecomDescription->toPlainText());
    t->Post();
    t->Refresh();
}

// Needs a name in the field, a row found by the shown key and the user's confirmation, which names
// the recommendation on a second line. The combo then drops its current entry and selects the last
// one left. For example, deleting index 0 of three leaves two entries, and index 1 is selected and
// shown.
void DeleteRecommendation(TShell* Form) {
    TPrintPanel* p = Form->Panel<TPrintPanel>();
    if (p->NewRecomName->text().isEmpty())
        return;
    TIBTable* t = recommendations();
    if (!t->LocateKey(shownRecommendationKey()))
        return;
    if (!Dialogs::WarningYesNo(LocalizedText(QStringLiteral("DeleteRecommendation")) + u'\n' +
                               p->NewRecomName->text()))
        return;
    t->Delete();
    t->Refresh();
    shownRecommendationKey().clear();
    {
        const QSignalBlocker block(p->RecomendationCombo);
        p->RecomendationCombo->removeItem(p->RecomendationCombo->currentIndex());
        p->RecomendationCombo->setCurrentIndex(p->RecomendationCombo->count() - 1);
    }
    p->NewRecomName->clear();
    p->NewRecomDescription->clear();
    if (!p->RecomendationCombo->currentText().isEmpty()) {
        SelectRecommendation(Form);
        p->sButton15->setEnabled(false);
    }
}

// Unchecks the whole list, then checks the first item whose trimmed text equals each stored name.
// Names with no matching item are passed over.
void ApplyStencilRecommendations(TShell* Form, const QString& recommendations) {
    QListWidget* list = Form->Panel<TPrintPanel>()->RecomList;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    if (recommendations.trimmed().isEmpty())
        return;
    // Names each followed by "#", the list closed by "&".
    for (const QString& name : SplitItemList(recommendations.trimmed(), QLatin1Char('#'), QLatin1Char('&')))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == name.trimmed()) {
                list->item(i)->setCheckState(Qt::Checked);
                break;
            }
}

// Adds one check box per stored row from top 338, each 18 high plus a 5 gap, so 23 apart: 338,
// 361, 384. Each box starts with the state of the list item at the same position, or unchecked
// when there is no item there. Toggling a box sets the list item with the same text.
void BuildRecommendationChecks(TShell* Form) {
    TPrintPanel* p = Form->Panel<TPrintPanel>();
    TIBTable* t = recommendations();
    if (t->IsEmpty())
        return;
    int top = 338;
    int index = 0;
    QCheckBox* last = nullptr;
    for (t->First(); !t->Eof(); t->Next(), ++index) {
        auto* box = new QCheckBox(TrimRight(field(t, "NAME")), p->SectionArea);
        box->setObjectName(QStringLiteral("RecommendationCheck%1").arg(index));
        box->setGeometry(14, top, 170, 18);
        const QListWidgetItem* item = p->RecomList->item(index);
        box->setChecked(item && item->checkState() == Qt::Checked);
        QObject::connect(box, &QCheckBox::toggled, box, [box] {
            QListWidget* list = Shell()->Panel<TPrintPanel>()->RecomList;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().trimmed() == box->text().trimmed()) {
                    list->item(i)->setCheckState(box->isChecked() ? Qt::Checked : Qt::Unchecked);
                    break;
                }
        });
        // A child added to an already visible parent has to be shown explicitly.
        box->show();
        PrintForm->RecommendationChecks.append(box);
        top += box->height() + 5;
        last = box;
    }
    // last is set here because an empty table returned earlier. With three rows the last box is at
    // 384, so 384 + 18 + 5 = 407 becomes Treatment's top.
    MoveSectionsBelow(p, last->y() + last->height() + 5);
}

// Deletes the generated boxes and empties the list. BuildRecommendationChecks only appends, so its
// boxes pile up unless they are freed first.
void FreeRecommendationChecks(TShell*) {
    qDeleteAll(PrintForm->RecommendationChecks);
    PrintForm->RecommendationChecks.clear();
}

// Filters the table to the current language and leaves it filtered. Each row is paired with the
// first generated box of the same trimmed name; rows with no such box are left out of the result.
QList<ReportRecommendation> ReportRecommendations() {
    QList<ReportRecommendation> out;
    TIBTable* t = recommendations();
    t->SetFiltered(false);
    t->SetFilter(TFilter::SameText(QStringLiteral("LANGUAGE"), CurrentLanguage()));
    t->SetFiltered(true);
    for (t->First(); !t->Eof(); t->Next()) {
        const QString name = field(t, "NAME").trimmed();
        // Each row goes with the generated box of its own name.
        for (QCheckBox* box : PrintForm->RecommendationChecks)
            if (box->text().trimmed() == name) {
                out.append({name, box->isChecked(), field(t, "DESCRIPTION")});
                break;
            }
    }
    return out;
}
