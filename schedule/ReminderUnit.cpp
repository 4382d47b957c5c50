#include "ReminderUnit.h"

#include "DataUnit.h"
#include "MainUnit.h"
#include "PlanPanel.h"

// The schedule is not built yet: the panel shows itself and remembers its client.
void ClearReminderSlots() {}
void LoadTodayReminders() {}
void StoreReminderFlags() {}
void ResetScheduleLists() {}

void ShowPlanPanel(TForm1* Form) {
    if (!DataModule2->ClientsTable->Eof())
        Form->SavedClientCode =
            DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    Form->PanelId = 10;
    ShowOnlyPanel(Form, Form->PlanPanel);
}

void TForm1::Ttt(QObject*) {}
