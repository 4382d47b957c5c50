/*
 * Runs the planning panel's appointment editor. EditorAppointment turns the editor's controls into
 * an appointment, and ValidateAppointment checks it. AddAppointment or SaveAppointment then stores
 * it and arms its reminder. LoadAppointment fills the editor from a stored row and records its key
 * and client in loadedKey and loadedClient, which SaveAppointment needs to find that row again.
 * ScheduleState().EditingAppointment chooses between saving and adding when OK is pressed.
 */
#include "ReminderUnit.h"

#include "Appointments.h"
#include "DataUnit.h"
#include "Dialogs.h"
#include "Form3.h"
#include "Navigation.h"
#include "PlanPanel.h"
#include "ReminderList.h"
#include "ScheduleClock.h"
#include "ScheduleDialogs.h"
#include "ScheduleState.h"
#include "ScheduleTexts.h"
#include "Shell.h"
#include "TrimRight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <algorithm>

namespace {

// Key and client of the appointment loaded into the editor; invalid key when none is.
QDateTime loadedKey;
QString loadedClient;

QTime wholeSeconds(const QTime& t) {
    // Drops milliseconds so editor times compare equal to stored keys.
    return QTime(t.hour(), t.minute(), t.second());
}

QString currentClientCode() {
    TIBTable* clients = DataModule2->ClientsTable;
    // Empty when the clients table has no current row, which AddAppointment rejects.
    if (clients->IsEmpty() || clients->Eof())
        return QString();
    return clients->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
}

bool confirmed(const char* key, const char* builtIn) {
    return Dialogs::MessageBox(ScheduleText(key, builtIn), QString(),
                               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool sameClient(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

void ShowPlanPanel(TShell* Form) {
    ResetAppointmentEditor(Form);
    TIBTable* clients = DataModule2->ClientsTable;
    // The client code is kept before the filter is dropped and the table moved to its first row.
    if (!clients->IsEmpty() && !clients->Eof())
        Form->SavedClientCode = currentClientCode();
    Form->PanelId = 10;
    clients->SetFiltered(false);
    clients->First();
    ShowOnlyPanel(Form, Form->Panel<TPlanPanel>());
}

void ResetAppointmentEditor(TShell* Form) {
    TPlanPanel* p = Form->Panel<TPlanPanel>();
    const QDateTime now = ScheduleNow();
    p->NotesDateEdit->setDate(now.date());
    p->FromTime->setTime(wholeSeconds(now.time()));
    p->ToTime->setTime(wholeSeconds(now.time()));
    p->Remember->setChecked(false);
    p->Sound->setChecked(false);
    p->message->setChecked(false);
    p->RememberTime->setCurrentIndex(UnitSeconds);
    p->RememberCount->setValue(0);
}

QString RememberCountText(int count, int unit) {
    const QString digits =
        unit == UnitDays ? QString::number(count) : QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0'));
    return digits + QLatin1Char('&') + QString::number(unit);
}

QDateTime ReminderMoment(const QDateTime& start, int count, int unit) {
    switch (unit) {
    case UnitSeconds:
        return start.addSecs(-count);
    case UnitMinutes:
        return start.addSecs(-60LL * count);
    case UnitHours:
        return start.addSecs(-3600LL * count);
    // Days, and any unit outside the first three. E.g. start 10:00 and 15 minutes give 09:45.
    default:
        return start.addDays(-count);
    }
}

TAppointment EditorAppointment(TShell* Form) {
    const TPlanPanel* p = Form->Panel<TPlanPanel>();
    TAppointment a;
    a.id = currentClientCode();
    a.day = p->NotesDateEdit->date();
    a.begin = wholeSeconds(p->FromTime->time());
    a.end = wholeSeconds(p->ToTime->time());
    // The reminder fields are filled only when Remember is ticked, so an unticked editor stores no
    // reminder.
    if (p->Remember->isChecked()) {
        const int count = p->RememberCount->value();
        const int unit = p->RememberTime->currentIndex();
        const QDateTime moment = ReminderMoment(a.Key(), count, unit);
        a.rememberDay = moment.date();
        a.rememberTime = moment.time();
        a.rememberCount = RememberCountText(count, unit);
    }
    a.sound = p->Sound->isChecked() ? 1 : 0;
    a.message = p->message->isChecked() ? 1 : 0;
    a.comment = p->NotesMemo->toPlainText();
    a.made = 0;
    a.text = p->message->isChecked() ? Form3->NoteText : QString();
    a.melody = p->Sound->isChecked() ? ScheduleState().ReminderSoundFile : QString();
    return a;
}

bool ValidateAppointment(TShell* Form, const TAppointment& a, const QDateTime& edited) {
    const TPlanPanel* p = Form->Panel<TPlanPanel>();
    if (a.begin > a.end) {
        Dialogs::ShowMessage(ScheduleText("IncorrectTimeInterval", "The appointment ends before it begins."));
        p->ToTime->setFocus();
        return false;
    }
    // Only another appointment's key counts: when editing, `edited` excepts the appointment's own
    // key.
    if (a.Key() != edited && FocusAppointment(a.Key())) {
        Dialogs::ShowMessage(ScheduleText("TimeAlreadyUsed", "Another appointment begins at this time."));
        return false;
    }
    if (p->Remember->isChecked() && !p->Sound->isChecked() && !p->message->isChecked()) {
        Dialogs::ShowMessage(
            ScheduleText("RemindModeNotSelected", "Choose a sound or a message for the reminder."));
        return false;
    }
    return true;
}

void AddAppointment(TShell* Form) {
    const TAppointment a = EditorAppointment(Form);
    if (a.id.isEmpty()) {
        Dialogs::ShowMessage(ScheduleText("PlanNoClient", "Choose the client of the appointment first."));
        return;
    }
    // What cannot be added is said before the user is asked to add it.
    if (!ValidateAppointment(Form, a, QDateTime()))
        return;
    if (!confirmed("DoYouWantToAddData", "Do you want to add the appointment?"))
        return;
    InsertAppointment(a);
    AddReminderSlot(a);
    RebuildDaySchedule(Form);
    Dialogs::ShowMessage(ScheduleText("ScheduleChanged", "The schedule has been changed."));
}

void SaveAppointment(TShell* Form) {
    TAppointment a = EditorAppointment(Form);
    if (!ValidateAppointment(Form, a, loadedKey))
        return;
    if (!confirmed("DoYouWantToSaveData", "Do you want to save the appointment?"))
        return;
    // Checked after the confirmation, so a row deleted while the question was open is still
    // caught.
    if (!FocusAppointment(loadedKey) || !sameClient(CurrentAppointment().id, loadedClient)) {
        // Deleted meanwhile: the editor keeps its contents, and the next OK adds them anew.
        ScheduleState().EditingAppointment = false;
        loadedKey = QDateTime();
        Dialogs::ShowMessage(ScheduleText(
            "AppointmentGone", "This appointment is no longer stored. Press Accept again to add it anew."));
        return;
    }
    const TAppointment stored = CurrentAppointment();
    a.id = stored.id;
    // A reminder that rang stays rung unless the edit moved it into the future.
    const bool rearmed = a.HasReminder() && a.ReminderMoment() != stored.ReminderMoment() &&
                         a.ReminderMoment() > ScheduleNow();
    if (!rearmed)
        a.made = std::max(stored.made, ReminderSlotDone(loadedKey));
    UpdateFocusedAppointment(a);
    // The old slot goes before the new one is armed, so a changed key or moment leaves no stale
    // slot.
    RemoveReminderSlot(loadedKey);
    AddReminderSlot(a);
    ScheduleState().EditingAppointment = false;
    loadedKey = QDateTime();
    RebuildDaySchedule(Form);
    Dialogs::ShowMessage(ScheduleText("ScheduleChanged", "The schedule has been changed."));
}

void LoadAppointment(TShell* Form, const QString& code, const QTime& begin) {
    TPlanPanel* p = Form->Panel<TPlanPanel>();
    const QDateTime key(p->ScheduleDate->date(), begin);
    // A missing row or another client leaves the editor as it was and ends editing, so the next OK
    // adds.
    if (!FocusAppointment(key) || !sameClient(CurrentAppointment().id, code)) {
        ScheduleState().EditingAppointment = false;
        return;
    }
    const TAppointment a = CurrentAppointment();
    loadedKey = key;
    loadedClient = a.id;
    p->NotesDateEdit->setDate(a.day);
    p->FromTime->setTime(a.begin);
    p->ToTime->setTime(a.end);
    ParseRememberCount(Form, a.rememberCount);
    const QString melody = TrimRight(a.melody);
    p->Sound->setChecked(!melody.isEmpty());
    if (!melody.isEmpty()) {
        ScheduleState().ReminderSoundFile = melody;
        // The sound dialog next opens in the folder of the loaded melody.
        SetSoundFileStart(melody);
    }
    p->message->setChecked(!a.text.isEmpty());
    if (!a.text.isEmpty())
        Form3->NoteText = a.text;
    p->NotesMemo->setPlainText(TrimRight(a.comment));
}

void ParseRememberCount(TShell* Form, const QString& text) {
    TPlanPanel* p = Form->Panel<TPlanPanel>();
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        p->Remember->setChecked(false);
        p->RememberTime->setCurrentIndex(UnitSeconds);
        p->RememberCount->setValue(0);
        return;
    }
    const qsizetype amp = t.indexOf(QLatin1Char('&'));
    // Only the single character after "&" is read as the unit, and values outside 0 to 3 fall back
    // to seconds. E.g. "05&1" gives 5 minutes. Without "&", left(-1) keeps the whole text, so all
    // of it is read as the count.
    const int unit = amp >= 0 ? t.mid(amp + 1, 1).toInt() : UnitSeconds;
    p->RememberTime->setCurrentIndex(unit >= UnitSeconds && unit <= UnitDays ? unit : UnitSeconds);
    p->RememberCount->setValue(t.left(amp).toInt());
    p->Remember->setChecked(true);
}

void TPlanPanel::SaveBtnClick(QObject*) {
    if (ScheduleState().EditingAppointment) {
        SaveAppointment(Shell());
        return;
    }
    AddAppointment(Shell());
    // Cleared even when the add was refused or cancelled.
    ScheduleState().EditingAppointment = false;
}

void TPlanPanel::Image12Click(QObject*) {
    QString choice;
    QString file;
    // A cancelled dialog unticks Sound, even if a melody was chosen before.
    if (ChooseSoundFile(file)) {
        ScheduleState().ReminderSoundFile = file;
        choice = file;
        Remember->setChecked(true);
    }
    Sound->setChecked(!choice.isEmpty());
}

void TPlanPanel::Image11Click(QObject*) {
    QString note = Form3->NoteText;
    // The edited note is kept whatever the result; only acceptance ticks Remember.
    const int result = Form3->EditNote(note);
    Form3->NoteText = note;
    if (result == QDialog::Accepted)
        Remember->setChecked(true);
    message->setChecked(!note.isEmpty());
}

void TPlanPanel::RememberClick(QObject*) {
    if (Remember->isChecked())
        return;
    // Unticking Remember clears both modes, so validation never sees a mode without a reminder.
    Sound->setChecked(false);
    message->setChecked(false);
}

void TPlanPanel::RememberTimeCloseUp(QObject*) {
    // 23 for hours; 59 for seconds, minutes and days alike.
    RememberCount->setMaximum(RememberTime->currentIndex() == UnitHours ? 23 : 59);
}

void TPlanPanel::ClientsGridCellClick(QObject*) {
    // Picking a client ends editing, so the next OK adds an appointment.
    ScheduleState().EditingAppointment = false;
}

void TPlanPanel::FoundButtonClick(QObject*) {
    const QString text = FoundEdit->text();
    if (text.isEmpty())
        return;
    TIBQuery query(DataModule2->IBDatabase1);
    // The first client whose name or surname contains the text anywhere, ignoring case.
    query.SQL = QStringLiteral("SELECT FIRST 1 CODE_CLIENT FROM CLIENTS "
                               "WHERE UPPER(NAME) CONTAINING UPPER(CAST(:T AS VARCHAR(1000))) "
                               "OR UPPER(SURNAME) CONTAINING UPPER(CAST(:T AS VARCHAR(1000)))");
    query.SetParam(QStringLiteral("T"), text);
    query.Open();
    // No match leaves the current client as it was.
    if (query.Eof())
        return;
    LocateClient(Shell(), query.FieldByName(QStringLiteral("CODE_CLIENT")).AsString());
    ClientsGrid->setFocus();
}

void TPlanPanel::ReminderClick(QObject*) {
    RunModal(ReminderForm);
}
