#include "ScheduleTexts.h"

#include "DelForm.h"
#include "Form3.h"
#include "MainUnit.h"
#include "PlanPanel.h"
#include "Player.h"
#include "ReminderList.h"
#include "ScheduleLabel.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

QString ScheduleText(const char* key, const char* builtIn) {
    QString text;
    try {
        text = LocalizedText(QLatin1String(key));
    } catch (...) {
    }
    return text.isEmpty() ? QString::fromUtf8(builtIn) : text;
}

void ApplyScheduleLanguage(TForm1* Form) {
    Form->TextTimeOut = ScheduleText("TimeOut", "Reminder");
    if (TPlanPanel* p = Form->PlanPanel) {
        p->ClientsList2->setText(ScheduleText("ClientsList", "List of clients"));
        p->Planing->setText(ScheduleText("Planing", "Planning"));
        p->Reminder->setText(ScheduleText("Reminder", "Reminder"));
        p->NotesDate->setText(ScheduleText("NotesDate", "Date of appointments"));
        p->Schedule->setText(ScheduleText("Schedule", "Schedule"));
        p->SetTime->setText(ScheduleText("SetTime", "Time settings"));
        p->from->setText(ScheduleText("from", "from"));
        p->To->setText(ScheduleText("to", "to"));
        p->Remember->setText(ScheduleText("Remember", "Remind"));
        p->Sound->setText(ScheduleText("Sound", "Sound"));
        p->message->setText(ScheduleText("Message", "Message"));
        p->Notes->setText(QStringLiteral("    ") + ScheduleText("Comment", "Comment"));
        p->SaveBtn->setText(ScheduleText("AcceptButton", "Accept"));
        const char* const units[][2] = {
            {"sec", "sec."}, {"Minute", "min."}, {"Hour", "h."}, {"Day", "days."}};
        for (int i = 0; i < 4; ++i)
            p->RememberTime->setItemText(i, ScheduleText(units[i][0], units[i][1]));
    }
    if (Form3) {
        Form3->OK->setText(ScheduleText("OK", "OK"));
        Form3->Cansel->setText(ScheduleText("CanselButton", "Cancel"));
    }
    if (DelForm) {
        DelForm->yes->setText(ScheduleText("Yes", "yes"));
        DelForm->no->setText(ScheduleText("No", "no"));
    }
    if (Player)
        Player->Stop->setText(ScheduleText("Stop", "Stop"));
    if (TReminderForm* r = ReminderForm) {
        r->Schedule->setText(ScheduleText("Schedule", "Schedule"));
        r->Name->setText(ScheduleText("Name2", "Name"));
        r->Begin->setText(ScheduleText("Begin", "Begin"));
        r->End->setText(ScheduleText("End", "End"));
        r->Hour->setText(ScheduleText("Hour2", "0-24 h."));
        r->Message->setText(ScheduleText("Message", "Message"));
        r->Sound->setText(ScheduleText("Sound2", "Sound"));
        r->CloseButton->setText(ScheduleText("Close", "Close"));
        for (int row = 0; row < TReminderForm::RowCount; ++row) {
            const QString number = QString::number(row + 1);
            if (auto* hours = r->findChild<QLabel*>(QStringLiteral("HourLabel") + number))
                hours->setText(ScheduleText("Hour", "h."));
            if (auto* minutes = r->findChild<QLabel*>(QStringLiteral("MinuteLabel") + number))
                minutes->setText(ScheduleText("Minute", "min."));
        }
    }
}
