// The planning panel on a real embedded database in a fresh home folder: the
// main window, the data module with CLIENTS and REMINDER open, the schedule's
// windows, a recording sound output, the test's clock and scripted answers
// for every message box and modal window.
#pragma once

#include "Appointments.h"
#include "DataUnit.h"
#include "DelForm.h"
#include "Form3.h"
#include "FrameUnit.h"
#include "MainUnit.h"
#include "PlanPanel.h"
#include "Player.h"
#include "ReminderList.h"
#include "ReminderUnit.h"
#include "ScheduleLabel.h"
#include "ScheduleTesting.h"
#include "ScriptedDialogs.h"
#include "SqlRows.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

class ScheduleProgram : public testing::Test {
protected:
    // A fixed day, so that every scheduled time in a test is the same whatever the real calendar
    // says; the clock below starts at 09:00 of it.
    static QDate today() { return QDate(2026, 3, 2); }
    // For example, at("09:30:00", 1) is 09:30 on the day after today(); the time must be written
    // as HH:mm:ss or the QTime comes out invalid.
    static QDateTime at(const char* time, int days = 0) {
        return QDateTime(today().addDays(days),
                         QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm:ss")));
    }

    // Each object is created and its global pointer set at once, so any later constructor or call
    // that reaches the global finds it.
    void SetUp() override {
        SeedUserData();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
        note = std::make_unique<TForm3>();
        Form3 = note.get();
        player = std::make_unique<TPlayer>();
        Player = player.get();
        del = std::make_unique<TDelForm>();
        DelForm = del.get();
        countdown = std::make_unique<TReminderForm>();
        ReminderForm = countdown.get();
        // Both timers are stopped, so reminders fire only when the test drives them, and the sound
        // goes to the recorder instead of a real player.
        countdown->SystemTime->stop();
        countdown->TimerReminder->stop();
        countdown->MediaPlayer1 = &sound;

        // The clients are inserted before ClientsTable is opened, so the open table already holds
        // all three.
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), UserDataFile(QStringLiteral("BASE.fdb")));
        module->IBTransaction1->StartTransaction();
        addClient(QStringLiteral("Z61"), QStringLiteral("Anna"), QStringLiteral("Smith"));
        addClient(QStringLiteral("Z62"), QStringLiteral("Boris"), QStringLiteral("Ivanova"));
        // The code Z6 is a prefix of the other two codes.
        addClient(QStringLiteral("Z6"), QStringLiteral("Clara"), QStringLiteral("Annenkova"));
        module->ClientsTable->Open();
        module->ClientsDataSource->Enabled = true;
        module->ReminderTable->Open();

        // The lists are reset and the slots cleared before today's reminders are loaded, and the
        // date is set before the panel is shown.
        p = form->Panel<TPlanPanel>();
        form->resize(1200, 800);
        form->show();
        ResetScheduleLists();
        ClearReminderSlots();
        LoadTodayReminders();
        p->ScheduleDate->setDate(today());
        ShowPlanPanel(form.get());
    }

    // The schedule lists are freed while every object still exists; then each global is cleared
    // before its object is destroyed, in the reverse order of SetUp, so no global is left pointing
    // at a freed object.
    void TearDown() override {
        form->hide();
        FreeDaySchedule();
        FreeClientAppointments();
        ClearReminderSlots();
        ReminderForm = nullptr;
        countdown.reset();
        DelForm = nullptr;
        del.reset();
        Player = nullptr;
        player.reset();
        Form3 = nullptr;
        note.reset();
        DataModule2 = nullptr;
        module.reset();
        Form1 = nullptr;
        form.reset();
    }

    // Runs SQL on the program's connection (every statement commits at once).
    QStringList sql(const QString& text, const QVariantList& binds = {}) {
        // Rows come back as text, with NULL values marked.
        return SqlRows(module->IBDatabase1->Sql(), text, binds, SqlRowText::NullMarked);
    }

    void addClient(const QString& code, const QString& name, const QString& surname) {
        sql(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME) VALUES (?, ?, ?)"),
            {code, name, surname});
    }

    // A stored appointment, written behind the program's back.
    void storeAppointment(const QString& id, const QDateTime& begin, int minutes,
                          const QDateTime& reminder = QDateTime(), const QString& text = QString(),
                          const QString& melody = QString(), int made = 0) {
        // END_TIME is the begin plus the minutes: 09:00 and 30 gives 09:30, and QTime wraps at
        // midnight, so 23:50 and 20 gives 00:10 on the same DAY. An invalid reminder stores a null
        // date and time; an empty text or melody stores null; SOUND and MESSAGE are always 0.
        sql(QStringLiteral(
                "INSERT INTO REMINDER (ID, \"DAY\", BEGIN_TIME, END_TIME, REMEMBER_DAY, REMEMBER_TIME, "
                "SOUND, MESSAGE, MADE, TEXT, MELODY) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
            {id, begin.date(), begin.time(), begin.time().addSecs(60 * minutes),
             reminder.isValid() ? QVariant(reminder.date()) : QVariant(),
             reminder.isValid() ? QVariant(reminder.time()) : QVariant(), made,
             text.isEmpty() ? QVariant() : QVariant(text), melody.isEmpty() ? QVariant() : QVariant(melody)});
    }

    // "ID|BEGIN|END" of every appointment, by day and begin.
    QStringList appointments() {
        // The ID is trimmed, so a padded column still compares equal to the plain code.
        return sql(QStringLiteral("SELECT TRIM(ID), \"DAY\" || ' ' || BEGIN_TIME, END_TIME FROM REMINDER "
                                  "ORDER BY \"DAY\", BEGIN_TIME"));
    }

    // The table's cursor is left on the matching row; if there is none, it ends at Eof and the
    // failure is recorded.
    void chooseClient(const QString& code) {
        TIBTable* t = module->ClientsTable;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("CODE_CLIENT")).AsString() == code)
                return;
        ADD_FAILURE() << "no client " << code.toStdString();
    }

    // The editor filled with an appointment; a reminder when count >= 0.
    void typeAppointment(const QDate& day, const char* begin, const char* end, int count = -1,
                         int unit = UnitMinutes) {
        p->NotesDateEdit->setDate(day);
        p->FromTime->setTime(QTime::fromString(QLatin1String(begin), QStringLiteral("HH:mm:ss")));
        p->ToTime->setTime(QTime::fromString(QLatin1String(end), QStringLiteral("HH:mm:ss")));
        // The unit and count are only set when a reminder is wanted, so with -1 they keep whatever
        // values they had before.
        p->Remember->setChecked(count >= 0);
        if (count >= 0) {
            p->RememberTime->setCurrentIndex(unit);
            p->RememberCount->setValue(count);
        }
    }

    // Sets the note through the note dialog, as the user does.
    void typeNote(const QString& text) {
        // The script is registered under the dialog's object name before the click and removed
        // afterwards, so no later Form3 dialog is answered by it.
        modal.scripts[QStringLiteral("Form3")] = [text](QDialog* d) {
            auto* f = static_cast<TForm3*>(d);
            f->Message->setPlainText(text);
            f->OK->click();
        };
        p->Image12->OnClick();
        modal.scripts.remove(QStringLiteral("Form3"));
    }

    TPlanFrame* dayRow(int index) {
        const QList<TPlanFrame*> rows = PlanRows(PlanList::Day);
        // Null when the day list has fewer rows than the index.
        return index < rows.size() ? rows[index] : nullptr;
    }

    TempHome home;
    ScriptedDialogs dialogs;
    ModalScripts modal;
    RecordedSound sound;
    // Set while the fixture is being built; a test moves the time by assigning clock.now, and the
    // clock is unhooked again when the fixture is destroyed.
    TestClock clock{at("09:00:00")};
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
    std::unique_ptr<TForm3> note;
    std::unique_ptr<TPlayer> player;
    std::unique_ptr<TDelForm> del;
    std::unique_ptr<TReminderForm> countdown;
    TPlanPanel* p = nullptr;
};
