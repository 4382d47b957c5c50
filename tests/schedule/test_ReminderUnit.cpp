/*
 * Drives the planning panel's appointment editor in a started schedule program and checks what
 * reaches the REMINDER table, the day's rows and the message boxes. Each test types into the
 * panel's widgets, presses save or an image button, and then reads back three things: the stored
 * row as text with its fields joined by '|', the dialogs that were shown, and the shared
 * ScheduleState. EditedAppointment stores two appointments and loads the first into the editor
 * before each test, so its tests start in editing mode. Scripts in modal.scripts, keyed by dialog
 * name, answer each modal dialog the way a user would.
 */
#include "Form3.h"
#include "ScheduleProgram.h"
#include "ScheduleState.h"

#include <QFile>

// Adds nothing to ScheduleProgram; it only gives the editor's tests their own name.
class AppointmentEditor : public ScheduleProgram {};

TEST_F(AppointmentEditor, AddingStoresTheAppointmentAndShowsIt) {
    chooseClient(QStringLiteral("Z61"));
    typeAppointment(today(), "10:00:00", "10:30:00", 5, UnitMinutes);
    typeNote(QStringLiteral("Bring the results"));
    // Typing a note checks the editor's message box, so the stored MESSAGE column is 1.
    EXPECT_TRUE(p->message->isChecked());
    p->NotesMemo->setPlainText(QStringLiteral("First visit"));
    // Clicks the real button instead of calling SaveBtnClick, so the button's connection is
    // covered as well.
    p->SaveBtn->click();

    // First comes the question whether to add, then the notice once the row is stored.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Plain);
    EXPECT_EQ(dialogs.shown[0].caption, QString());
    EXPECT_EQ(dialogs.shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Do you want to add this appointment?"));
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("The schedule has been changed."));
    // A 5-minute lead on a 10:00 begin gives a reminder at 09:55 the same day. REMEMBER_COUNT
    // keeps count and unit as 05&1, and MELODY is null because no sound was chosen.
    EXPECT_EQ(
        sql(QStringLiteral("SELECT ID, \"DAY\", BEGIN_TIME, END_TIME, REMEMBER_DAY, REMEMBER_TIME, "
                           "REMEMBER_COUNT, SOUND, MESSAGE, COMMENT, MADE, TEXT, MELODY FROM REMINDER")),
        QStringList(
            QStringLiteral("Z61|2026-03-02|10:00:00.000|10:30:00.000|2026-03-02|09:55:00.000|05&1|0|1|"
                           "First visit|0|Bring the results|null")));
    // Saving refreshes the day's rows, so the new appointment is at once row 0.
    ASSERT_NE(dayRow(0), nullptr);
    EXPECT_EQ(dayRow(0)->Time->text(), QStringLiteral("10:00:00-10:30:00"));
    EXPECT_EQ(dayRow(0)->ClientName->text(), QStringLiteral("Anna"));
    EXPECT_EQ(dayRow(0)->IdLabel->text(), QStringLiteral("Z61"));
}

// The reminder lead as REMEMBER_COUNT keeps it, and the moment it gives.
TEST_F(AppointmentEditor, ReminderLeadAndMoment) {
    // Each case goes on its own day ahead, so the WHERE on DAY picks exactly that case's row.
    struct Case {
        int days;
        const char* begin;
        int count;
        int unit;
        const char* stored;
    };
    // Each expected text is REMEMBER_COUNT, REMEMBER_DAY and REMEMBER_TIME joined by '|'. The
    // first case crosses midnight: 00:10 tomorrow less 30 minutes is 23:40 today. The unit numbers
    // are 0 for seconds, 1 for minutes, 2 for hours and 3 for days. The count has two digits
    // except with days, as in 2&3.
    const Case cases[] = {
        {1, "00:10:00", 30, UnitMinutes, "30&1|2026-03-02|23:40:00.000"},
        {2, "10:00:00", 2, UnitDays, "2&3|2026-03-02|10:00:00.000"},
        {3, "10:00:00", 5, UnitMinutes, "05&1|2026-03-05|09:55:00.000"},
        {4, "10:00:00", 3, UnitHours, "03&2|2026-03-06|07:00:00.000"},
        {5, "10:00:00", 0, UnitSeconds, "00&0|2026-03-07|10:00:00.000"},
        {6, "10:00:00", 45, UnitSeconds, "45&0|2026-03-08|09:59:15.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // With an end of 23:59:59, every begin comes before its end, so no case is refused for
        // ending first.
        typeAppointment(today().addDays(c.days), c.begin, "23:59:59", c.count, c.unit);
        typeNote(QStringLiteral("note"));
        form->Panel<TPlanPanel>()->SaveBtnClick();
        EXPECT_EQ(sql(QStringLiteral("SELECT REMEMBER_COUNT, REMEMBER_DAY, REMEMBER_TIME FROM REMINDER "
                                     "WHERE \"DAY\" = ?"),
                      {today().addDays(c.days)}),
                  QStringList(QLatin1String(c.stored)));
    }
}

// No lead is given, so even with Sound checked and a file in ScheduleState the reminder columns
// and TEXT stay NULL.
TEST_F(AppointmentEditor, WithoutReminderTheReminderColumnsStayEmpty) {
    typeAppointment(today(), "10:00:00", "10:30:00");
    p->Sound->setChecked(true);
    ScheduleState().ReminderSoundFile = QStringLiteral("/music/bell.mp3");
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(sql(QStringLiteral("SELECT REMEMBER_DAY, REMEMBER_TIME, REMEMBER_COUNT, TEXT FROM REMINDER")),
              QStringList(QStringLiteral("null|null|null|null")));
}

// The checks before adding: each refusal writes nothing and says why.
// An appointment that cannot be added is said so before the question whether to add it.
TEST_F(AppointmentEditor, ChecksBeforeAdding) {
    // The 11:00 appointment of Z62 is the one the second case runs into.
    storeAppointment(QStringLiteral("Z62"), at("11:00:00"), 30);
    struct Case {
        const char* name;
        const char* begin;
        const char* end;
        bool remind;
        QMessageBox::StandardButton answer;
        const char* message; // the failure, or after the question what became of it; empty: cancelled
    };
    // The cases run in order on the same day. Only the last one adds a row, and every refusal must
    // leave the table as it was.
    const Case cases[] = {
        {"begin after end", "10:30:01", "10:30:00", false, QMessageBox::Ok,
         "The appointment ends before it begins."},
        {"another client's begin", "11:00:00", "11:10:00", false, QMessageBox::Ok,
         "Another appointment begins on this day at this time."},
        {"reminder without sound or note", "12:00:00", "12:10:00", true, QMessageBox::Ok,
         "Choose a sound or a message for the reminder."},
        {"cancelled", "13:00:00", "13:10:00", false, QMessageBox::Cancel, ""},
        {"begin equal to end", "14:00:00", "14:00:00", false, QMessageBox::Ok,
         "The schedule has been changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        const QStringList before = appointments();
        // The lead is 5 when the case wants a reminder and -1 otherwise; no note is typed, which
        // is what the third case is refused for.
        typeAppointment(today(), c.begin, c.end, c.remind ? 5 : -1);
        // The queued answer matters only if the question is asked.
        dialogs.Queue(c.answer);
        form->Panel<TPlanPanel>()->SaveBtnClick();
        // Only the "begin equal to end" case passes every check, so an end equal to the begin is
        // allowed.
        const bool added = QLatin1String(c.name) == QLatin1String("begin equal to end");
        // The question appears when the case is added or cancelled; an empty message marks the
        // cancelled case.
        const bool asked = added || !*c.message;
        // A refusal shows one box, the failure, and no question. The added case shows the question
        // and then the change notice.
        ASSERT_EQ(dialogs.shown.size(), added ? 2 : 1);
        EXPECT_EQ(dialogs.shown[0].text == QStringLiteral("Do you want to add this appointment?"), asked);
        if (*c.message) {
            EXPECT_EQ(dialogs.shown.constLast().text, QLatin1String(c.message));
        }
        if (!added) {
            EXPECT_EQ(appointments(), before);
        }
    }
    // These are the stored Z62 row plus the row added by the last case.
    EXPECT_EQ(appointments().size(), 2);
}

TEST_F(AppointmentEditor, TheNoteDialogSaysWhatItsTextIsFor) {
    QString prompt;
    modal.scripts[QStringLiteral("Form3")] = [&prompt](QDialog* d) {
        auto* f = static_cast<TForm3*>(d);
        // The prompt is recorded only while it is visible, so a hidden prompt leaves the string
        // empty and fails the check below.
        if (f->Prompt->isVisible())
            prompt = f->Prompt->text();
        f->OK->click();
    };
    // Image12 opens the appointment's note dialog.
    p->Image12->OnClick();
    EXPECT_EQ(prompt, QStringLiteral("The message shown when the reminder rings:"));
}

// Stores Z61 at 10:00 and Z62 at 11:00, redraws the day and loads the 10:00 row, so every test
// starts by editing Z61.
class EditedAppointment : public AppointmentEditor {
protected:
    void SetUp() override {
        AppointmentEditor::SetUp();
        storeAppointment(QStringLiteral("Z61"), at("10:00:00"), 30);
        storeAppointment(QStringLiteral("Z62"), at("11:00:00"), 30);
        // Refreshes the day's rows so the appointments written by storeAppointment appear in the
        // panel.
        form->Panel<TPlanPanel>()->ScheduleDateChange();
        // The row of 10:00 is clicked and its appointment loaded into the editor.
        ASSERT_NE(dayRow(0), nullptr);
        dayRow(0)->ClientName->OnClick();
        ASSERT_TRUE(ScheduleState().EditingAppointment);
        // Another client is chosen after loading, yet the saves below still update the Z61 row, as
        // appointments() shows.
        chooseClient(QStringLiteral("Z6"));
    }
};

TEST_F(EditedAppointment, SavingUpdatesTheLoadedRow) {
    p->FromTime->setTime(QTime(10, 15));
    p->ToTime->setTime(QTime(10, 45));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(dialogs.shown.constFirst().text,
              QStringLiteral("Do you want to save the changes of this appointment?"));
    EXPECT_EQ(dialogs.shown.constLast().text, QStringLiteral("The schedule has been changed."));
    // The ID stays Z61 although Z6 is chosen: an edit updates the loaded row and keeps its client.
    EXPECT_EQ(appointments(), QStringList({QStringLiteral("Z61|2026-03-02 10:15:00.0000|10:45:00.000"),
                                           QStringLiteral("Z62|2026-03-02 11:00:00.0000|11:30:00.000")}));
    // A successful save ends editing mode.
    EXPECT_FALSE(ScheduleState().EditingAppointment);
    EXPECT_EQ(dayRow(0)->Time->text(), QStringLiteral("10:15:00-10:45:00"));
}

TEST_F(EditedAppointment, SavingChecksLikeAddingButSparesItsOwnTime) {
    // There are three saves here: one that clashes with Z62 at 11:00, one that ends before it
    // begins, and a valid one. The refusals keep editing mode so the times can be corrected.
    p->FromTime->setTime(QTime(11, 0));
    p->ToTime->setTime(QTime(11, 10));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(dialogs.shown.constLast().text,
              QStringLiteral("Another appointment begins on this day at this time."));
    EXPECT_TRUE(ScheduleState().EditingAppointment);

    p->FromTime->setTime(QTime(10, 0));
    p->ToTime->setTime(QTime(9, 0));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(dialogs.shown.constLast().text, QStringLiteral("The appointment ends before it begins."));
    EXPECT_TRUE(ScheduleState().EditingAppointment);

    // The begin stays at 10:00, the row's own begin, which does not count as a clash with itself.
    p->ToTime->setTime(QTime(10, 20));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(dialogs.shown.constLast().text, QStringLiteral("The schedule has been changed."));
    EXPECT_EQ(appointments(), QStringList({QStringLiteral("Z61|2026-03-02 10:00:00.0000|10:20:00.000"),
                                           QStringLiteral("Z62|2026-03-02 11:00:00.0000|11:30:00.000")}));
}

TEST_F(EditedAppointment, SavingAnAppointmentDeletedMeanwhileSaysSo) {
    // The loaded row is removed behind the editor's back, so the update finds no row.
    sql(QStringLiteral("DELETE FROM REMINDER WHERE ID = 'Z61'"));
    p->ToTime->setTime(QTime(10, 40));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(dialogs.shown.constLast().text,
              QStringLiteral(
                  "This appointment is no longer stored, so nothing was saved. Press Accept again to add it "
                  "anew."));
    // No row is inserted in place of the missing one; only Z62 remains.
    EXPECT_EQ(appointments(), QStringList(QStringLiteral("Z62|2026-03-02 11:00:00.0000|11:30:00.000")));
    // Editing ends, so a second Accept takes the adding path.
    EXPECT_FALSE(ScheduleState().EditingAppointment);
}

TEST_F(EditedAppointment, ChangingTheDateLeavesEditing) {
    // Changing the note date alone leaves editing mode, with no save.
    p->NotesDateEdit->setDate(today().addDays(1));
    EXPECT_FALSE(ScheduleState().EditingAppointment);
}

TEST_F(AppointmentEditor, LoadingFillsTheEditorAndRemovingTheReminderEmptiesIt) {
    const QString bell = WriteFile(home.File(QStringLiteral("bell.mp3")), "ID3");
    // The appointment is two days ahead, and its sound path carries trailing spaces that the
    // loader must trim.
    storeAppointment(QStringLiteral("Z61"), at("10:00:00", 2), 30, at("10:00:00"),
                     QStringLiteral("Call first"), bell + QStringLiteral("   "));
    // Writes straight to the table a lead of 2 in unit 3, which is days, and a comment padded with
    // spaces.
    sql(QStringLiteral("UPDATE REMINDER SET REMEMBER_COUNT = '2&3', COMMENT = 'Knee   '"));
    // Shows the appointment's day so that its row becomes row 0.
    p->ScheduleDate->setDate(today().addDays(2));
    dayRow(0)->ClientName->OnClick();
    EXPECT_EQ(p->NotesDateEdit->date(), today().addDays(2));
    EXPECT_EQ(p->FromTime->time(), QTime(10, 0));
    EXPECT_EQ(p->ToTime->time(), QTime(10, 30));
    EXPECT_TRUE(p->Remember->isChecked());
    EXPECT_EQ(p->RememberCount->value(), 2);
    EXPECT_EQ(p->RememberTime->currentIndex(), int(UnitDays));
    EXPECT_TRUE(p->Sound->isChecked());
    EXPECT_EQ(ScheduleState().ReminderSoundFile, bell);
    EXPECT_TRUE(p->message->isChecked());
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Call first"));
    EXPECT_EQ(p->NotesMemo->toPlainText(), QStringLiteral("Knee"));

    // Clearing Remember unchecks Sound and message but keeps the chosen file and the note text.
    // Saving then stores NULL in every reminder column.
    p->Remember->click();
    EXPECT_FALSE(p->Sound->isChecked());
    EXPECT_FALSE(p->message->isChecked());
    EXPECT_EQ(ScheduleState().ReminderSoundFile, bell);
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Call first"));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(
        sql(QStringLiteral("SELECT REMEMBER_DAY, REMEMBER_TIME, REMEMBER_COUNT, TEXT, MELODY FROM REMINDER")),
        QStringList(QStringLiteral("null|null|null|null|null")));
    // Reloading the saved row leaves Remember unchecked, since its reminder columns are NULL.
    dayRow(0)->ClientName->OnClick();
    EXPECT_FALSE(p->Remember->isChecked());
}

TEST_F(AppointmentEditor, SoundChoice) {
    // One file is queued for the file dialog, and only the first open uses it.
    modal.files << QStringLiteral("/music/bell.mp3");
    p->Image11->OnClick();
    // Choosing a sound checks Remember as well.
    EXPECT_TRUE(p->Sound->isChecked());
    EXPECT_TRUE(p->Remember->isChecked());
    EXPECT_EQ(ScheduleState().ReminderSoundFile, QStringLiteral("/music/bell.mp3"));
    // Cancelling the dialog takes the sound off but keeps the file for later.
    p->Image11->OnClick();
    EXPECT_FALSE(p->Sound->isChecked());
    EXPECT_EQ(ScheduleState().ReminderSoundFile, QStringLiteral("/music/bell.mp3"));
}

TEST_F(AppointmentEditor, NoteDialogCancelRemovesTheNoteClosingKeepsIt) {
    typeNote(QStringLiteral("Bring the results"));
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Bring the results"));
    // Closed with the window's close box: the note stays.
    modal.scripts[QStringLiteral("Form3")] = [](QDialog* d) {
        auto* f = static_cast<TForm3*>(d);
        EXPECT_EQ(f->Message->toPlainText(), QStringLiteral("Bring the results"));
        // The text is changed before closing, so a close that kept it would show in NoteText.
        f->Message->setPlainText(QStringLiteral("typed, not accepted"));
        f->close();
    };
    p->Image12->OnClick();
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Bring the results"));
    EXPECT_TRUE(p->message->isChecked());
    // Cansel is the dialog's cancel button: it empties the note and unchecks message.
    modal.scripts[QStringLiteral("Form3")] = [](QDialog* d) { static_cast<TForm3*>(d)->Cansel->click(); };
    p->Image12->OnClick();
    EXPECT_EQ(Form3->NoteText, QString());
    EXPECT_FALSE(p->message->isChecked());
}

// The countdown window uses the same note dialog for its rows' messages: neither
// its OK nor its Cancel changes the appointment's note or the editor's mark.
TEST_F(AppointmentEditor, TheCountdownWindowsNotesLeaveTheAppointmentsNoteAlone) {
    typeNote(QStringLiteral("Bring the results"));
    ASSERT_TRUE(p->message->isChecked());

    modal.scripts[QStringLiteral("Form3")] = [](QDialog* d) {
        auto* f = static_cast<TForm3*>(d);
        // The countdown's dialog opens empty, not with the appointment's note.
        EXPECT_TRUE(f->Message->toPlainText().isEmpty());
        f->Cansel->click();
    };
    // Builds the countdown rows so that the M buttons exist.
    countdown->BuildRows();
    countdown->M[1]->click();
    // A cancelled dialog leaves the row's message button unchecked.
    EXPECT_FALSE(countdown->M[1]->isChecked());
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Bring the results"));
    EXPECT_TRUE(p->message->isChecked());

    // The editor's mark is cleared first, so the check below proves the countdown's OK does not
    // set it.
    p->message->setChecked(false);
    modal.scripts[QStringLiteral("Form3")] = [](QDialog* d) {
        auto* f = static_cast<TForm3*>(d);
        EXPECT_TRUE(f->Message->toPlainText().isEmpty());
        f->Message->setPlainText(QStringLiteral("Tea is ready"));
        f->OK->click();
    };
    countdown->M[0]->click();
    // The accepted text goes only to the countdown row's entry.
    EXPECT_EQ(countdown->Entries[0].message, QStringLiteral("Tea is ready"));
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Bring the results"));
    EXPECT_FALSE(p->message->isChecked());

    // The appointment's own dialog shows its note again.
    modal.scripts[QStringLiteral("Form3")] = [](QDialog* d) {
        auto* f = static_cast<TForm3*>(d);
        EXPECT_EQ(f->Message->toPlainText(), QStringLiteral("Bring the results"));
        f->OK->click();
    };
    p->Image12->OnClick();
    EXPECT_TRUE(p->message->isChecked());
    EXPECT_EQ(Form3->NoteText, QStringLiteral("Bring the results"));
}

TEST_F(AppointmentEditor, ClientSearchFindsNameOrSurnameAndKeepsTheClientWhenNothingMatches) {
    // Reads the code of the current row of the clients table, which the search moves.
    const auto current = [this] {
        return module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    };
    // The cases run in order, each from the client the previous one left. A text that matches
    // nothing, an empty text, or one with a quote and a semicolon leaves that client current.
    // "ORI" in capitals finds Z62, and "nenko" finds Z6.
    const struct {
        const char* text;
        const char* client;
    } cases[] = {{"ORI", "Z62"},  {"zzz", "Z62"},        {"ann", "Z61"}, {"", "Z61"},
                 {"ivan", "Z62"}, {"ann", "Z61"},        {"xyz", "Z61"}, {"nenko", "Z6"},
                 {"zzz", "Z6"},   {"O'Brien; --", "Z6"}, {"", "Z6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        p->FoundEdit->setText(QLatin1String(c.text));
        p->FoundButton->click();
        EXPECT_EQ(current(), QLatin1String(c.client));
    }
}

// Names in Cyrillic letters are found whatever the case of the search text.
TEST_F(AppointmentEditor, ClientSearchIgnoresTheCaseOfCyrillicNames) {
    // Adds a client whose name and surname are in Cyrillic; Refresh makes the table see the new
    // row.
    addClient(QStringLiteral("Z63"), QStringLiteral("Ольга"), QStringLiteral("Петрова"));
    module->ClientsTable->Refresh();
    // These are part of the surname in mixed case, part of the name in capitals, and the whole
    // name in lower case.
    for (const char* text : {"пЕТР", "ОЛЬГ", "ольга"}) {
        SCOPED_TRACE(text);
        // Every search starts from another client, so finding Z63 shows that the search moved the
        // cursor.
        chooseClient(QStringLiteral("Z61"));
        p->FoundEdit->setText(QString::fromUtf8(text));
        p->FoundButton->click();
        EXPECT_EQ(module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(),
                  QStringLiteral("Z63"));
    }
}

// The planning panel is reached through its button; it starts on today with the clients unfiltered.
TEST_F(AppointmentEditor, PanelButtonEntersThePanel) {
    chooseClient(QStringLiteral("Z62"));
    form->PanelId = 1;
    // Starting from panel 1, the button switches PanelId to 10 and shows the planning panel p.
    form->PlanBtnClick();
    EXPECT_EQ(form->PanelId, 10);
    EXPECT_TRUE(p->isVisible());
    // The client current when the button was pressed is kept in SavedClientCode.
    EXPECT_EQ(form->SavedClientCode, QStringLiteral("Z62"));
    EXPECT_EQ(p->NotesDateEdit->date(), today());
    // The editor starts reset: a begin of 09:00 and no reminder.
    EXPECT_EQ(p->FromTime->time(), QTime(9, 0));
    EXPECT_FALSE(p->Remember->isChecked());
}
