/*
 * Drives the reminder window with its timers stopped and a test clock, so each tick() stands for
 * one timer round at a chosen time. The fixture builds the window with the note and player dialogs
 * behind the global pointers and points its media player at a recorder. Modal dialogs are answered
 * through scripts and queued file names. Tests type into a row, attach a message or sound, start
 * it by its check box, then tick past its end to see what fires. Saving goes through
 * SaveReminders, and a restart is destroy() then create() reading the same user data file.
 */
#include "Form3.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "Player.h"
#include "ReminderList.h"
#include "ScheduleTesting.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// Fixture holding one reminder window; every helper works on f, which create() sets.
class Countdown : public testing::Test {
protected:
    // Times on a fixed base day, shifted by whole days; the clock starts there at 10:00:00.
    static QDateTime at(const char* time, int days = 0) {
        return QDateTime(QDate(2026, 3, 2).addDays(days),
                         QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm:ss")));
    }

    // The global note and player pointers are set before the window is made. TearDown clears them
    // only after the window is gone, in reverse order.
    void SetUp() override {
        note = std::make_unique<TForm3>();
        Form3 = note.get();
        player = std::make_unique<TPlayer>();
        Player = player.get();
        create();
    }

    void TearDown() override {
        destroy();
        Player = nullptr;
        player.reset();
        Form3 = nullptr;
        note.reset();
    }

    void create() {
        window = std::make_unique<TReminderForm>();
        ReminderForm = window.get();
        // Both timers are stopped so time only moves through tick(), and sounds go to the
        // recorder.
        window->SystemTime->stop();
        window->TimerReminder->stop();
        window->MediaPlayer1 = &sound;
        // The rows are made when the window first shows; the tests use them unshown.
        window->BuildRows();
        f = window.get();
    }

    void destroy() {
        // The global pointer is cleared first, so it does not point at a freed window.
        ReminderForm = nullptr;
        window.reset();
        f = nullptr;
    }

    void setMessage(int row, const QString& text) {
        // The script checks that the note box opens empty, types the text and confirms. It is
        // removed afterwards so a later note box is not answered by it.
        modal.scripts[QStringLiteral("Form3")] = [text](QDialog* d) {
            auto* n = static_cast<TForm3*>(d);
            EXPECT_TRUE(n->Message->toPlainText().isEmpty());
            n->Message->setPlainText(text);
            n->OK->click();
        };
        f->M[row]->click();
        modal.scripts.remove(QStringLiteral("Form3"));
    }

    void setSound(int row, const QString& file) {
        // Queues the file name for the chooser that the click opens.
        modal.files << file;
        f->S[row]->click();
    }

    void type(int row, const QString& name, const char* hours, const char* minutes) {
        f->NameEdit[row]->setText(name);
        f->h[row]->setText(QLatin1String(hours));
        f->min[row]->setText(QLatin1String(minutes));
    }

    void start(int row, const QString& name, const char* hours, const char* minutes, const QString& message) {
        type(row, name, hours, minutes);
        setMessage(row, message);
        f->CB[row]->click();
    }

    void tick(const QDateTime& now) {
        // Both handlers run on each tick: the clock display first, then the reminder check.
        clock.now = now;
        f->SystemTimeTimer();
        f->TimerReminderTimer();
    }

    QStringList shownTexts() {
        // Returns the texts shown since the last call and forgets them, so each check sees only
        // new dialogs.
        QStringList texts = dialogs.Texts();
        dialogs.shown.clear();
        return texts;
    }

    // A running row is locked: the three edits are read-only and the two other controls are
    // disabled.
    bool locked(int row) const {
        return f->NameEdit[row]->isReadOnly() && f->h[row]->isReadOnly() && f->min[row]->isReadOnly() &&
               !f->M[row]->isEnabled() && !f->S[row]->isEnabled();
    }

    // Declared first, so it is made before, and destroyed after, every other member.
    TempHome home;
    ScriptedDialogs dialogs;
    ModalScripts modal;
    RecordedSound sound;
    TestClock clock{at("10:00:00")};
    std::unique_ptr<TForm3> note;
    std::unique_ptr<TPlayer> player;
    std::unique_ptr<TReminderForm> window;
    TReminderForm* f = nullptr;
};

// Thirty minutes from 10:00 ends at 10:30:00. The row fires on the first tick strictly after that,
// at 10:30:01, and not at 10:30:00 itself.
TEST_F(Countdown, RowFiresOnTheFirstTickAfterItsEnd) {
    start(0, QStringLiteral("Tea"), "0", "30", QStringLiteral("Tea is ready"));
    EXPECT_TRUE(f->CB[0]->isChecked());
    EXPECT_TRUE(f->Entries[0].active);
    EXPECT_EQ(f->BeginEdit[0]->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(f->EndEdit[0]->text(), QStringLiteral("10:30:00"));
    EXPECT_TRUE(locked(0));
    EXPECT_TRUE(f->Fon[0]->styleSheet().contains(QStringLiteral("#d5ffc6")));

    tick(at("10:12:00"));
    EXPECT_EQ(f->BeginEdit[0]->text(), QStringLiteral("10:00:00")) << "a running row's begin stays";
    EXPECT_EQ(f->BeginEdit[1]->text(), QStringLiteral("10:12:00")) << "an idle row's begin follows the clock";
    tick(at("10:30:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    tick(at("10:30:01"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Reminder"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Tea is ready")));
    // Firing unchecks and unlocks the row but keeps its name.
    EXPECT_FALSE(f->CB[0]->isChecked());
    EXPECT_FALSE(f->Entries[0].active);
    EXPECT_FALSE(locked(0));
    EXPECT_EQ(f->NameEdit[0]->text(), QStringLiteral("Tea"));
    EXPECT_TRUE(f->M[0]->isChecked());
    tick(at("10:31:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    // Idle again, the row shows the countdown a start now would give, its end after its begin.
    EXPECT_EQ(f->BeginEdit[0]->text(), QStringLiteral("10:31:00"));
    EXPECT_EQ(f->EndEdit[0]->text(), QStringLiteral("11:01:00"));
    EXPECT_EQ(f->EndEdit[1]->text(), QString()) << "a row without a duration has no end";
}

// A countdown across midnight ends on the next day, whenever the window is shown meanwhile.
TEST_F(Countdown, CountdownAcrossMidnight) {
    // Started at 23:30 for one hour, the end reads 00:30:00 and lies on the next day.
    clock.now = at("23:30:00");
    start(0, QStringLiteral("Late"), "1", "0", QStringLiteral("Sleep"));
    EXPECT_EQ(f->EndEdit[0]->text(), QStringLiteral("00:30:00"));
    clock.now = at("00:10:00", 1);
    // Showing the window at 00:10 must leave the row running; after it closes, the end is still
    // 00:30 on the next day.
    modal.scripts[QStringLiteral("ReminderForm")] = [this](QDialog*) {
        EXPECT_TRUE(f->WindowOpen);
        EXPECT_TRUE(f->CB[0]->isChecked());
    };
    RunModal(f);
    EXPECT_FALSE(f->WindowOpen);
    EXPECT_EQ(f->Entries[0].end, at("00:30:00", 1));
    // Fires at 00:30:01, one second past the end, as on any other day.
    tick(at("00:30:00", 1));
    EXPECT_EQ(shownTexts(), QStringList());
    tick(at("00:30:01", 1));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Sleep")));
}

TEST_F(Countdown, IncompleteRowsDoNotStart) {
    struct Case {
        const char* name;
        const char* hours;
        const char* minutes;
        bool message;
    };
    // One row per case: empty name, blank name, zero duration, and no message or sound.
    const Case cases[] = {
        {"", "0", "5", true}, {"   ", "0", "5", true}, {"Tea", "0", "0", true}, {"Tea", "0", "5", false}};
    for (int row = 0; row < 4; ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(row);
        type(row, QLatin1String(c.name), c.hours, c.minutes);
        if (c.message)
            setMessage(row, QStringLiteral("text"));
        // Clears dialogs left from earlier steps so only the refusal is counted.
        shownTexts();
        f->CB[row]->click();
        EXPECT_FALSE(f->CB[row]->isChecked());
        EXPECT_FALSE(f->Entries[row].active);
        EXPECT_FALSE(locked(row));
        EXPECT_EQ(shownTexts(),
                  QStringList(QStringLiteral("A reminder needs a name, a duration of at least one minute "
                                             "and a message or a sound. Hours go from 0 to 23, minutes "
                                             "from 0 to 59.")));
    }
}

TEST_F(Countdown, DurationFilters) {
    struct Case {
        bool hours;
        const char* typed;
        const char* left;
        bool refused;
    };
    // Each case starts from "1" and types a value. "24" is over 23, so it is cut to "2" with one
    // refusal. An emptied field silently becomes "0", and "x" becomes "0" with a refusal. "05" is
    // kept, while "00" is refused and left as "0".
    const Case cases[] = {{true, "00", "0", true},   {true, "24", "2", true},    {true, "7", "7", false},
                          {true, "05", "05", false}, {true, "", "0", false},     {true, "x", "0", true},
                          {false, "60", "6", true},  {false, "59", "59", false}, {false, "00", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Row 3 is used for both fields.
        QLineEdit* edit = c.hours ? f->h[3] : f->min[3];
        edit->setText(QStringLiteral("1"));
        shownTexts();
        edit->setText(QLatin1String(c.typed));
        EXPECT_EQ(edit->text(), QLatin1String(c.left));
        EXPECT_EQ(shownTexts().size(), c.refused ? 1 : 0);
    }
}

TEST_F(Countdown, SoundPlaysWithTheAlarmBoxShowingTheRowsName) {
    // A real file with a few bytes, so the alarm finds it. The player box script reads the box's
    // label and presses stop.
    const QString bell = WriteFile(home.File(QStringLiteral("bell.mp3")), "ID3");
    type(2, QStringLiteral("Tea"), "0", "5");
    setSound(2, bell);
    EXPECT_TRUE(f->S[2]->isChecked());
    f->CB[2]->click();
    QString boxText;
    modal.scripts[QStringLiteral("Player")] = [&](QDialog* d) {
        auto* box = static_cast<TPlayer*>(d);
        boxText = box->StopLabel->text();
        box->Stop->click();
    };
    // Five minutes from 10:00 plus one second fires the row; with no message, no text dialog
    // follows the sound.
    tick(at("10:05:01"));
    EXPECT_EQ(sound.played, QStringList(bell));
    EXPECT_EQ(boxText, QStringLiteral("Tea\nTime Over"));
    EXPECT_GE(sound.stops, 1);
    EXPECT_EQ(shownTexts(), QStringList());
}

TEST_F(Countdown, MissingSoundBeepsAndTheMessageStillShows) {
    const QString bell = WriteFile(home.File(QStringLiteral("bell.mp3")), "ID3");
    type(0, QStringLiteral("Tea"), "0", "5");
    setSound(0, bell);
    setMessage(0, QStringLiteral("Tea is ready"));
    f->CB[0]->click();
    // Removed after the start, so the sound is missing at the alarm and a beep takes its place.
    QFile::remove(bell);
    tick(at("10:05:01"));
    EXPECT_EQ(sound.beeps, QStringList(QStringLiteral("1000/1000")));
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Tea is ready")));
}

TEST_F(Countdown, CancellingTheDialogsTakesTheTicksOff) {
    // The note box is cancelled and no file is queued for the chooser, so both attachments are
    // dropped.
    modal.scripts[QStringLiteral("Form3")] = [](QDialog* d) { static_cast<TForm3*>(d)->Cansel->click(); };
    f->M[0]->click();
    EXPECT_FALSE(f->M[0]->isChecked());
    EXPECT_TRUE(f->Entries[0].message.isEmpty());
    f->S[0]->click();
    EXPECT_FALSE(f->S[0]->isChecked());
    EXPECT_TRUE(f->Entries[0].sound.isEmpty());
}

// The message box opens with the cursor in its text, also after a box
// closed by a click on its button: typed at once, keys reach the text, and
// a space never presses a button.
TEST_F(Countdown, TheMessageBoxOpensWithTheCursorInItsText) {
    // Activates the dialog, waits until it is active, then sends each character as a key press to
    // its window.
    const auto typeKeys = [](QDialog* d, const char* keys) {
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(d->windowHandle(), *k);
    };
    QStringList typed;
    modal.scripts[QStringLiteral("Form3")] = [&](QDialog* d) {
        auto* n = static_cast<TForm3*>(d);
        typeKeys(d, "Tea is ready");
        typed << n->Message->toPlainText();
        // The typed text holds spaces, which would click a button if one had focus and so close
        // the box.
        EXPECT_TRUE(d->isVisible()) << "a space pressed a button";
        // The user clicks OK: the button takes the focus with the click.
        QTest::mouseClick(n->OK, Qt::LeftButton);
    };
    f->M[0]->click();
    // The second box opens after the first was closed by a mouse click on OK, which had given that
    // button focus.
    f->M[1]->click();
    modal.scripts.remove(QStringLiteral("Form3"));
    EXPECT_EQ(typed, QStringList({QStringLiteral("Tea is ready"), QStringLiteral("Tea is ready")}));
    EXPECT_TRUE(f->M[1]->isChecked());
    EXPECT_EQ(f->Entries[1].message, QStringLiteral("Tea is ready"));
}

// A second alarm while the box is open shows its own name in the open box.
TEST_F(Countdown, SecondAlarmUpdatesTheOpenBox) {
    const QString bell = WriteFile(home.File(QStringLiteral("bell.mp3")), "ID3");
    const QString gong = WriteFile(home.File(QStringLiteral("gong.mp3")), "ID3");
    // Two rows ending at 10:05 and 10:07, each with its own sound.
    type(0, QStringLiteral("Tea"), "0", "5");
    setSound(0, bell);
    f->CB[0]->click();
    type(1, QStringLiteral("Call"), "0", "7");
    setSound(1, gong);
    f->CB[1]->click();
    QStringList boxTexts;
    modal.scripts[QStringLiteral("Player")] = [&](QDialog* d) {
        auto* box = static_cast<TPlayer*>(d);
        boxTexts << box->StopLabel->text();
        // A tick while the box is open fires the second row. Its name must replace the first in
        // the same box rather than open another.
        tick(at("10:07:01"));
        boxTexts << box->StopLabel->text();
        box->Stop->click();
    };
    tick(at("10:05:01"));
    EXPECT_EQ(boxTexts, QStringList({QStringLiteral("Tea\nTime Over"), QStringLiteral("Call\nTime Over")}));
    EXPECT_EQ(modal.shown, QStringList(QStringLiteral("Player")));
    EXPECT_EQ(sound.played, QStringList({bell, gong}));
    // Both rows have fired, so a later tick plays nothing more.
    tick(at("10:08:00"));
    EXPECT_EQ(sound.played.size(), 2);
}

// Fifteen running countdowns survive a restart and go on to their own ends.
TEST_F(Countdown, ClosingTheWindowSavesAndSaysAFullDiskWhileTheUserCanAct) {
    start(0, QStringLiteral("Tea"), "0", "5", QStringLiteral("Tea is ready"));
    const QString path = UserDataFile(QStringLiteral("Remember.INI"));
    // The file's bytes before the failed save, to show that a full disk leaves it untouched.
    const QByteArray before = ReadFile(path);
    f->show();
    {
        // The full disk lasts only for this close.
        FullDisk full;
        f->CloseButton->click();
    }
    // Exactly one error box, which names the file in native form, the lack of room, and that the
    // countdowns go on running.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    const QString text = shownTexts().join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("no room left on the disk"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("go on running"))) << text.toStdString();
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(f->Entries[0].active) << "the countdown runs on";

    // With room again, closing the window stores the running countdown.
    f->show();
    f->CloseButton->click();
    EXPECT_EQ(shownTexts(), QStringList());
    ReminderEntries stored;
    ReadRememberIni(path, stored);
    EXPECT_TRUE(stored[0].active);
    EXPECT_EQ(stored[0].name, QStringLiteral("Tea"));

    // At the program's end a failure names the file and the reason too.
    FullDisk full;
    // SaveReminders throws here, and the exception carries the path and a reason recognised as
    // lack of room.
    try {
        SaveReminders(f);
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const EFileWriteError& failure) {
        EXPECT_EQ(failure.Path, path);
        EXPECT_TRUE(IsNoRoomReason(failure.Reason)) << failure.Reason.toStdString();
    }
}

TEST_F(Countdown, FifteenCountdownsSurviveARestart) {
    for (int row = 0; row < TReminderForm::RowCount; ++row) {
        // Each row starts one second later and runs one hour plus row+1 minutes. Row 0 ends at
        // 11:01:00; row 14 begins at 10:00:14 and runs 1h15m, so it ends at 11:15:14.
        clock.now = at("10:00:00").addSecs(row);
        start(row, QStringLiteral("Reminder %1").arg(row + 1), "1", QByteArray::number(row + 1).constData(),
              QStringLiteral("Line one\nline two of %1").arg(row + 1));
    }
    SaveReminders(f);
    destroy();
    // Restarted at 10:30, before any end, so every row must come back running.
    clock.now = at("10:30:00");
    create();
    for (int row = 0; row < TReminderForm::RowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(f->Entries[row].active);
        EXPECT_EQ(f->Entries[row].name, QStringLiteral("Reminder %1").arg(row + 1));
        EXPECT_EQ(f->Entries[row].end, at("11:00:00").addSecs(row + 60 * (row + 1)));
        EXPECT_EQ(f->Entries[row].message, QStringLiteral("Line one\nline two of %1").arg(row + 1));
    }
    modal.scripts[QStringLiteral("ReminderForm")] = [this](QDialog*) {
        for (int row = 0; row < TReminderForm::RowCount; ++row) {
            EXPECT_TRUE(f->CB[row]->isChecked());
            EXPECT_TRUE(locked(row));
        }
        EXPECT_EQ(f->EndEdit[0]->text(), QStringLiteral("11:01:00"));
        EXPECT_EQ(f->h[0]->text(), QStringLiteral("1"));
    };
    RunModal(f);
    // Only row 0 is due: nothing shows at 11:01:00, and its message shows at 11:01:01.
    tick(at("11:01:00"));
    EXPECT_EQ(shownTexts(), QStringList());
    tick(at("11:01:01"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Line one\nline two of 1")));
}

// A countdown that ran out while the program was closed fires at the first tick, before the window is shown.
TEST_F(Countdown, OverdueCountdownFiresAtTheFirstTick) {
    destroy();
    // Ended at 09:30 on the previous day, and written before the window is made so create() reads
    // it.
    WriteFile(UserDataFile(QStringLiteral("Remember.INI")),
              "[4]\nVariant=Yesterday's\nBtime=2026-03-01T09:00:00\nEtime=2026-03-01T09:30:00\nVar=1\n"
              "Message=Overdue\nHour=0\nMinute=30\n");
    create();
    EXPECT_TRUE(f->Entries[4].active);
    // The first tick, at 10:00, fires it at once and clears it.
    tick(at("10:00:00"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Overdue")));
    EXPECT_FALSE(f->Entries[4].active);
}

// A row that cannot be read is reported once, by its number, and stays in the file as stored until it is
// used.
TEST_F(Countdown, AnUnreadableRowIsKeptAsStoredAndReportedOnce) {
    destroy();
    // Row 2's begin cannot be parsed; its bytes are compared verbatim after saving.
    const QByteArray broken = "[2]\nVariant=Broken\nBtime=yesterday\nEtime=2026-03-01T10:00:00\nVar=1\n"
                              "Message=Keep me\n";
    const QString path = UserDataFile(QStringLiteral("Remember.INI"));
    WriteFile(path, "[0]\nVariant=Fine\nBtime=2026-03-02T09:00:00\nEtime=2026-03-02T11:00:00\nVar=1\n"
                    "Message=Fine one\nHour=2\nMinute=0\n" +
                        broken);
    create();
    // One report on creation, naming section 2 as row 3 along with its stored keys.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(
        QStringLiteral("\nRow 3: [2] Btime=yesterday Etime=2026-03-01T10:00:00 Var=1")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(f->Entries[2].active);
    EXPECT_TRUE(f->Entries[0].active);
    const auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Saving while the row is still unused writes the broken section back byte for byte, while row
    // 0 is written normally.
    SaveReminders(f);
    EXPECT_TRUE(fileText().contains(broken)) << fileText().toStdString();
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("0"), QStringLiteral("Message"), QString()),
              QStringLiteral("Fine one"));

    // Once the row is used, it is written anew.
    start(2, QStringLiteral("Tea"), "0", "30", QStringLiteral("Tea is ready"));
    // After the row is started, saving replaces the broken section with the new row.
    SaveReminders(f);
    EXPECT_FALSE(fileText().contains("Broken"));
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("2"), QStringLiteral("Variant"), QString()),
              QStringLiteral("Tea"));
}

// The window's own timers tick from its creation, shown or not.
TEST_F(Countdown, TimersRunFromCreation) {
    // The window is made directly, without create(), so its timers are left running.
    destroy();
    window = std::make_unique<TReminderForm>();
    ReminderForm = f = window.get();
    EXPECT_TRUE(f->SystemTime->isActive());
    EXPECT_TRUE(f->TimerReminder->isActive());
    // The reminder timer runs once a second.
    EXPECT_EQ(f->TimerReminder->interval(), 1000);
    EXPECT_FALSE(f->isVisible());
}

// The rows' controls wait for the window's first showing: a countdown runs and
// fires without them, and the window then shows every row as it stands.
TEST_F(Countdown, TheRowsAreMadeWhenTheWindowFirstShows) {
    destroy();
    WriteFile(UserDataFile(QStringLiteral("Remember.INI")),
              "[4]\nVariant=Yesterday's\nBtime=2026-03-01T09:00:00\nEtime=2026-03-01T09:30:00\nVar=1\n"
              "Message=Overdue\nHour=0\nMinute=30\n");
    window = std::make_unique<TReminderForm>();
    ReminderForm = f = window.get();
    // The timers are stopped but BuildRows is not called, so no row controls exist yet.
    window->SystemTime->stop();
    window->TimerReminder->stop();
    EXPECT_TRUE(f->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(f->CB[0], nullptr);
    // The overdue row still fires without any controls built.
    tick(at("10:00:00"));
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Overdue")));
    bool shown = false;
    // On showing, every row is built and visible, and the fired row keeps its name but is not
    // checked.
    modal.scripts[QStringLiteral("ReminderForm")] = [&](QDialog*) {
        shown = true;
        for (int row = 0; row < TReminderForm::RowCount; ++row) {
            SCOPED_TRACE(row);
            ASSERT_NE(f->NameEdit[row], nullptr);
            EXPECT_TRUE(f->NameEdit[row]->isVisible());
            EXPECT_TRUE(f->CB[row]->isVisible());
        }
        EXPECT_EQ(f->NameEdit[4]->text(), QStringLiteral("Yesterday's"));
        EXPECT_FALSE(f->CB[4]->isChecked());
        EXPECT_EQ(f->BeginEdit[0]->text(), QStringLiteral("10:00:00"))
            << "an idle row's begin follows the clock";
    };
    RunModal(f);
    EXPECT_TRUE(shown);
}

// A countdown that ran out keeps its name, times, duration and message after
// a restart, ready to be started again; one stopped by hand is saved empty.
TEST_F(Countdown, AFiredCountdownKeepsItsRowAcrossARestart) {
    start(0, QStringLiteral("Tea"), "0", "30", QStringLiteral("Tea is ready"));
    start(1, QStringLiteral("Call"), "1", "0", QStringLiteral("Call back"));
    // Clicking the running row's box again stops it by hand.
    f->CB[1]->click();
    // Only row 0 fires, one second past its 10:30 end.
    tick(at("10:30:01"));
    ASSERT_EQ(shownTexts(), QStringList(QStringLiteral("Tea is ready")));
    SaveReminders(f);
    const TMemIniFile ini(UserDataFile(QStringLiteral("Remember.INI")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("0"), QStringLiteral("Variant"), QString()),
              QStringLiteral("Tea"));
    // The fired row is stored with its name and with Var 0.
    EXPECT_EQ(ini.ReadString(QStringLiteral("0"), QStringLiteral("Var"), QString()), QStringLiteral("0"));
    // The row stopped by hand keeps its Variant key but with an empty value, since the default is
    // not returned.
    EXPECT_EQ(ini.ReadString(QStringLiteral("1"), QStringLiteral("Variant"), QStringLiteral("x")), QString());

    destroy();
    clock.now = at("12:00:00");
    // Restarted at 12:00, long past the end.
    create();
    const ReminderEntry& e = f->Entries[0];
    EXPECT_FALSE(e.active);
    EXPECT_EQ(e.name, QStringLiteral("Tea"));
    EXPECT_EQ(e.message, QStringLiteral("Tea is ready"));
    EXPECT_EQ(e.minute, QStringLiteral("30"));
    EXPECT_EQ(e.begin, at("10:00:00"));
    EXPECT_EQ(e.end, at("10:30:00"));
    EXPECT_TRUE(f->Entries[1].name.isEmpty());
    tick(at("12:00:01"));
    EXPECT_EQ(shownTexts(), QStringList()) << "an idle row never fires";
    // Saved again, it is still there at the next start.
    SaveReminders(f);
    destroy();
    // A second save and restart must still keep the row.
    create();
    EXPECT_EQ(f->Entries[0].name, QStringLiteral("Tea"));
    // The controls then show the kept name, and the row is not started.
    f->ShowReminderRows();
    EXPECT_EQ(f->NameEdit[0]->text(), QStringLiteral("Tea"));
    EXPECT_TRUE(f->M[0]->isChecked());
    EXPECT_FALSE(f->CB[0]->isChecked());
}

TEST_F(Countdown, IdleRowsAreSavedEmpty) {
    // Typed and given a message, but never started.
    type(0, QStringLiteral("Not started"), "0", "5");
    setMessage(0, QStringLiteral("text"));
    SaveReminders(f);
    const TMemIniFile ini(UserDataFile(QStringLiteral("Remember.INI")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("0"), QStringLiteral("Var"), QString()), QStringLiteral("0"));
    // The Message key is present but empty, since the default is not returned.
    EXPECT_EQ(ini.ReadString(QStringLiteral("0"), QStringLiteral("Message"), QStringLiteral("x")), QString());
}
