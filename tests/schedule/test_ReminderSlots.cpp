#include "DateText.h"
#include "ScheduleProgram.h"
#include "ScheduleState.h"

#include <QElapsedTimer>

class ReminderSlots : public ScheduleProgram {
protected:
    TAppointment appointment(const QDateTime& key, const QDateTime& reminder, const QString& text = QString(),
                             const QString& melody = QString()) {
        TAppointment a;
        a.id = QStringLiteral("Z61");
        a.day = key.date();
        a.begin = key.time();
        a.end = key.time();
        a.rememberDay = reminder.date();
        a.rememberTime = reminder.time();
        a.text = text;
        a.melody = melody;
        return a;
    }

    void tick(const QDateTime& now) {
        clock.now = now;
        Ttt(PlanTimer());
    }

    // The notes the boxes showed, below the line that names client and time.
    QStringList shownTexts() {
        QStringList texts;
        for (const QString& text : dialogs.Texts())
            texts << text.section(QLatin1Char('\n'), -1);
        dialogs.shown.clear();
        return texts;
    }
};

// A slot fires on the first tick after its moment, once; 00:00:00 is a moment like any other.
TEST_F(ReminderSlots, DueCondition) {
    struct Case {
        const char* moment;
        const char* now;
        int made;
        bool fires;
    };
    const Case cases[] = {
        {"10:00:00", "09:59:59", 0, false}, {"10:00:00", "10:00:00", 0, false},
        {"10:00:00", "10:00:01", 0, true},  {"10:00:00", "20:00:00", 0, true},
        {"00:00:00", "00:00:01", 0, true},  {"10:00:00", "10:00:01", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moment) + " at " + c.now);
        ClearReminderSlots();
        TAppointment a = appointment(at("12:00:00"), at(c.moment), QStringLiteral("Due"));
        a.made = c.made;
        ASSERT_TRUE(AddReminderSlot(a));
        dialogs.shown.clear();
        tick(at(c.now));
        EXPECT_EQ(shownTexts(), c.fires ? QStringList(QStringLiteral("Due")) : QStringList());
        if (c.fires) {
            tick(at(c.now).addSecs(1));
            EXPECT_EQ(shownTexts(), QStringList()) << "fires once";
        }
    }
}

TEST_F(ReminderSlots, FiringVariants) {
    const QString bell = WriteFile(home.File(QStringLiteral("bell.mp3")), "ID3");
    const QString gone = home.File(QStringLiteral("gone.mp3"));
    QString boxText;
    modal.scripts[QStringLiteral("Player")] = [&boxText](QDialog* d) {
        auto* box = static_cast<TPlayer*>(d);
        boxText = box->StopLabel->text();
        box->Stop->click();
    };
    // Sound and text: the text shows in the alarm box, not in a message box.
    AddReminderSlot(appointment(at("12:00:00"), at("09:00:00"), QStringLiteral("Call Anna  "), bell));
    tick(at("09:00:01"));
    EXPECT_EQ(sound.played, QStringList(bell));
    EXPECT_EQ(boxText, QStringLiteral("Call Anna\nTime Over"));
    EXPECT_GE(sound.stops, 1);
    EXPECT_EQ(shownTexts(), QStringList());

    // A sound file that is gone: the text shows in a message box titled "Reminder",
    // below the client's name and the appointment's day and time.
    AddReminderSlot(appointment(at("12:01:00"), at("09:01:00"), QStringLiteral("Call Boris  "), gone));
    tick(at("09:01:01"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Anna, ") + DateText::FormatDate(at("12:01:00").date()) +
                                         QStringLiteral(" 12:01\nCall Boris"));
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Reminder"));
    EXPECT_EQ(sound.played.size(), 1);
    shownTexts();

    // Neither a playable sound nor a text: it passes silently, marked done.
    AddReminderSlot(appointment(at("12:02:00"), at("09:02:00"), QString(), gone));
    tick(at("09:02:01"));
    EXPECT_EQ(shownTexts(), QStringList());
    EXPECT_EQ(::ReminderSlots()[2].done, 1);
    EXPECT_EQ(modal.shown, QStringList(QStringLiteral("Player")));
}

// Slots that come due while a box is open fire from within it, each once.
TEST_F(ReminderSlots, SlotsDueWhileABoxIsOpenFireOnce) {
    const QString bell = WriteFile(home.File(QStringLiteral("bell.mp3")), "ID3");
    QStringList boxTexts;
    modal.scripts[QStringLiteral("Player")] = [&](QDialog* d) {
        auto* box = static_cast<TPlayer*>(d);
        boxTexts << box->StopLabel->text();
        tick(at("09:05:01"));
        boxTexts << box->StopLabel->text();
        box->Stop->click();
    };
    AddReminderSlot(appointment(at("12:00:00"), at("09:00:00"), QStringLiteral("First"), bell));
    AddReminderSlot(appointment(at("12:01:00"), at("09:05:00"), QStringLiteral("Second"), bell));
    AddReminderSlot(appointment(at("12:02:00"), at("09:05:00"), QStringLiteral("Third")));
    tick(at("09:00:01"));
    EXPECT_EQ(boxTexts,
              QStringList({QStringLiteral("First\nTime Over"), QStringLiteral("Second\nTime Over")}));
    EXPECT_EQ(modal.shown, QStringList(QStringLiteral("Player")));
    EXPECT_EQ(sound.played.size(), 2);
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Third")));
    tick(at("09:10:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    EXPECT_EQ(sound.played.size(), 2);
}

// Adding arms a reminder of today after the row is stored; one already past fires at the next tick.
TEST_F(ReminderSlots, AddingArmsTodaysReminder) {
    clock.now = at("10:00:00");
    typeAppointment(today(), "10:03:00", "10:30:00", 5, UnitMinutes);
    typeNote(QStringLiteral("Already past"));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    typeAppointment(today().addDays(1), "10:03:00", "10:30:00", 5, UnitMinutes);
    typeNote(QStringLiteral("Tomorrow"));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(ReminderSlotCount(), 1);
    shownTexts();
    tick(at("10:00:01"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Already past")));
}

// A row the database refuses arms nothing and leaves the table usable.
TEST_F(ReminderSlots, ARefusedRowArmsNothing) {
    typeAppointment(today(), "10:00:00", "10:30:00", 5, UnitMinutes);
    typeNote(QStringLiteral("x"));
    Form3->NoteText = QString(1001, QLatin1Char('x'));
    EXPECT_ANY_THROW(form->Panel<TPlanPanel>()->SaveBtnClick());
    EXPECT_EQ(ReminderSlotCount(), 0);
    EXPECT_TRUE(appointments().isEmpty());
    Form3->NoteText = QStringLiteral("fits");
    form->Panel<TPlanPanel>()->SaveBtnClick();
    EXPECT_EQ(ReminderSlotCount(), 1);
    EXPECT_EQ(appointments().size(), 1);
}

TEST_F(ReminderSlots, EditingAndDeletingKeepTheSlotsRight) {
    typeAppointment(today(), "10:00:00", "10:30:00", 5, UnitMinutes);
    typeNote(QStringLiteral("Visit"));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    ASSERT_EQ(ReminderSlotCount(), 1);
    EXPECT_EQ(::ReminderSlots()[0].moment, at("09:55:00"));

    dayRow(0)->ClientName->OnClick();
    p->FromTime->setTime(QTime(11, 0));
    p->ToTime->setTime(QTime(11, 30));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    ASSERT_EQ(ReminderSlotCount(), 1);
    EXPECT_EQ(::ReminderSlots()[0].moment, at("10:55:00"));
    shownTexts();
    tick(at("10:00:00"));
    EXPECT_EQ(shownTexts(), QStringList());

    modal.scripts[QStringLiteral("DelForm")] = [](QDialog* d) { static_cast<TDelForm*>(d)->yes->click(); };
    dayRow(0)->Close->OnClick();
    EXPECT_EQ(ReminderSlotCount(), 0);
    tick(at("11:00:00"));
    EXPECT_EQ(shownTexts(), QStringList());
}

// Saving an edited appointment keeps a reminder that rang silent, unless its moment moved into the future.
TEST_F(ReminderSlots, AnEditRearmsARungReminderOnlyWhenItsMomentMovesIntoTheFuture) {
    typeAppointment(today(), "10:00:00", "10:30:00", 5, UnitMinutes);
    typeNote(QStringLiteral("Visit"));
    form->Panel<TPlanPanel>()->SaveBtnClick();
    shownTexts();
    tick(at("09:55:01"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Visit")));
    const auto edit = [this](const char* from, const char* to, int lead) {
        dayRow(0)->ClientName->OnClick();
        ASSERT_TRUE(ScheduleState().EditingAppointment);
        p->FromTime->setTime(QTime::fromString(QLatin1String(from), QStringLiteral("HH:mm:ss")));
        p->ToTime->setTime(QTime::fromString(QLatin1String(to), QStringLiteral("HH:mm:ss")));
        p->RememberCount->setValue(lead);
        form->Panel<TPlanPanel>()->SaveBtnClick();
        shownTexts();
    };
    // Another end, and a moment moved but still past: the reminder stays rung, also in the table.
    edit("10:00:00", "10:45:00", 5);
    tick(at("09:56:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    edit("10:00:00", "10:45:00", 10);
    tick(at("09:57:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    EXPECT_EQ(sql(QStringLiteral("SELECT MADE FROM REMINDER")), QStringList(QStringLiteral("1")));
    // Moved into the future: it rings again when that moment has come.
    edit("11:00:00", "11:30:00", 10);
    EXPECT_EQ(sql(QStringLiteral("SELECT MADE FROM REMINDER")), QStringList(QStringLiteral("0")));
    tick(at("10:50:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    tick(at("10:50:01"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Visit")));
}

// The done flags go to the rows of their own day; a restart on that day keeps fired reminders silent.
TEST_F(ReminderSlots, FlagsAreWrittenToTheirOwnDay) {
    storeAppointment(QStringLiteral("Z61"), at("10:00:00"), 30, at("09:30:00"), QStringLiteral("Today"));
    storeAppointment(QStringLiteral("Z61"), at("10:00:00", 1), 30, at("09:30:00", 1),
                     QStringLiteral("Tomorrow"));
    ClearReminderSlots();
    LoadTodayReminders();
    ASSERT_EQ(ReminderSlotCount(), 1);
    tick(at("09:30:01"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Today")));
    StoreReminderFlags();
    EXPECT_EQ(sql(QStringLiteral("SELECT TEXT, MADE FROM REMINDER ORDER BY \"DAY\"")),
              QStringList({QStringLiteral("Today|1"), QStringLiteral("Tomorrow|0")}));
    ClearReminderSlots();
    LoadTodayReminders();
    tick(at("09:40:00"));
    EXPECT_EQ(shownTexts(), QStringList());
}

// Passing midnight writes the old day's flags back and arms the new day's reminders.
TEST_F(ReminderSlots, MidnightWritesBackAndReloads) {
    storeAppointment(QStringLiteral("Z61"), at("23:00:00"), 30, at("22:00:00"), QStringLiteral("Late"));
    storeAppointment(QStringLiteral("Z62"), at("08:00:00", 1), 30, at("00:00:00", 1),
                     QStringLiteral("Midnight"));
    ClearReminderSlots();
    LoadTodayReminders();
    tick(at("22:00:01"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Late")));
    tick(at("00:00:01", 1));
    EXPECT_EQ(ReminderSlotsDay(), today().addDays(1));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Midnight")));
    EXPECT_EQ(sql(QStringLiteral("SELECT TEXT, MADE FROM REMINDER ORDER BY \"DAY\"")),
              QStringList({QStringLiteral("Late|1"), QStringLiteral("Midnight|0")}));
}

TEST_F(ReminderSlots, AtMostAHundredSlots) {
    for (int i = 0; i < 101; ++i)
        storeAppointment(QStringLiteral("Z61"), at("08:00:00").addSecs(60 * i), 1, at("07:00:00"),
                         QStringLiteral("n%1").arg(i));
    ClearReminderSlots();
    LoadTodayReminders();
    EXPECT_EQ(ReminderSlotCount(), 100);
    EXPECT_FALSE(AddReminderSlot(appointment(at("20:00:00"), at("19:00:00"), QStringLiteral("more"))));
}

// PlanTimer runs the slots from start-up on.
TEST_F(ReminderSlots, PlanTimerFiresThem) {
    StartReminderClock(form.get());
    ASSERT_TRUE(PlanTimer()->isActive());
    EXPECT_EQ(PlanTimer()->interval(), 1000);
    AddReminderSlot(appointment(at("12:00:00"), at("08:59:59"), QStringLiteral("On time")));
    PlanTimer()->setInterval(0);
    PlanTimer()->start();
    QElapsedTimer waited;
    waited.start();
    while (dialogs.shown.isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    PlanTimer()->stop();
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("On time")));
}
