/*
 * The countdown reminder window holds fifteen rows. The constructor loads Remember.INI into
 * Entries and starts two one-second timers, but the row widgets are built only by BuildRows, and
 * every method that touches them first checks rowsBuilt_. Entries holds the reminders' state: a
 * row's check box starts or stops it through activateRow, TimerReminderTimer fires due rows from
 * Entries even while the window is closed, and showRow copies an entry back into its widgets with
 * Refreshing set so the handlers leave the entry alone. A hide that the program makes saves the
 * file through SaveReminders.
 */
#include "ReminderList.h"

#include "ControlClass.h"
#include "DatabaseFailure.h"
#include "DateText.h"
#include "Dialogs.h"
#include "FileReplace.h"
#include "Form3.h"
#include "MessageTexts.h"
#include "Player.h"
#include "ScheduleClock.h"
#include "ScheduleDialogs.h"
#include "ScheduleTexts.h"
#include "Shell.h"
#include "SoundOutput.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Stays null until assigned; TPlayer::hideEvent checks it before stopping the sound.
TReminderForm* ReminderForm = nullptr;

namespace {

const char* const IdleColour = "#ffecec";    // 15527167
const char* const RunningColour = "#d5ffc6"; // 13041621
// Row r sits at y = 69 + 24·r, so row 14 sits at 405.
constexpr int FirstRowTop = 69;
constexpr int RowStep = 24;

QString rowName(const char* prefix, int row) {
    // Names count from 1: row 0 gives "Fon1".
    return QLatin1String(prefix) + QString::number(row + 1);
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    SetControlClass(edit, "TsEdit");
    edit->setFrame(false);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
    auto* label = MakeControl<QLabel>(parent, name, "TsLabel");
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(x, y, width, 20);
    return label;
}

void paintLabel(QLabel* label, const char* colour) {
    label->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(colour)));
}

// Drops the milliseconds so that due times compare in whole seconds: 10:30:05.900 becomes
// 10:30:05.
QDateTime wholeSeconds(const QDateTime& moment) {
    return QDateTime(moment.date(),
                     QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
}

// Hours and minutes as the filters leave them: digits, or nothing for 0.
int durationSeconds(const QString& hours, const QString& minutes) {
    // toInt gives 0 for empty or non-digit text; "1" and "30" give 3600 + 1800 = 5400 seconds.
    return hours.trimmed().toInt() * 3600 + minutes.trimmed().toInt() * 60;
}

QString incorrectRecord() {
    return ScheduleText("IncorrectRecord",
                        "A reminder needs a name, a duration of at least one minute and a message "
                        "or a sound. Hours go from 0 to 23, minutes from 0 to 59.");
}

} // namespace

TReminderForm::TReminderForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReminderForm"));
    SetControlClass(this, "TReminderForm");
    setWindowFlag(Qt::Tool);
    setWindowTitle(QString());
    setFixedSize(777, 506);
    auto* fone = MakeControl<QFrame>(this, "Fone", "TsPanel");
    fone->setGeometry(0, 0, 777, 506);

    auto* strip = MakeControl<QLabel>(fone, "TitleStrip", "TsLabel");
    strip->setGeometry(0, 0, 777, 32);
    strip->setStyleSheet(QStringLiteral("background: #b22222;"));
    Schedule =
        makeLabel(fone, "Schedule", ScheduleText("CountdownReminders", "Countdown reminders"), 16, 6, 400);
    Schedule->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
    Name = makeLabel(fone, "Name", ScheduleText("Name2", "Name"), 42, 44, 272);
    Begin = makeLabel(fone, "Begin", ScheduleText("Begin", "Begin"), 320, 44, 76);
    End = makeLabel(fone, "End", ScheduleText("End", "End"), 400, 44, 76);
    Hour = makeLabel(fone, "Hour", ScheduleText("Hour2", "0-24 h."), 483, 44, 114);
    Message = makeLabel(fone, "Message", ScheduleText("Message", "Message"), 600, 44, 90);
    Sound = makeLabel(fone, "Sound", ScheduleText("Sound2", "Sound"), 695, 44, 80);
    CloseButton = MakeControl<QPushButton>(fone, "CloseButton", "TsButton");
    CloseButton->setText(ScheduleText("Close", "Close"));
    CloseButton->setGeometry(777 - 16 - 100, 506 - 16 - 30, 100, 30);
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(CloseButton); });

    // The form owns its sound player through ownPlayer_; MediaPlayer1 is the plain pointer the
    // rest of the code uses, the alarm box included.
    ownPlayer_ = MakeMultimediaSound();
    MediaPlayer1 = ownPlayer_.get();

    // Entries are filled before the timers start, so the first tick already sees what the file
    // holds.
    LoadReminders();
    WindowOpen = false;

    SystemTime = new QTimer(this);
    SystemTime->setObjectName(QStringLiteral("SystemTime"));
    TimerReminder = new QTimer(this);
    TimerReminder->setObjectName(QStringLiteral("TimerReminder"));
    // Both tick each second: TimerReminder fires due rows whether or not the window shows, and
    // SystemTime refreshes the preview times of idle rows.
    for (QTimer* t : {SystemTime, TimerReminder})
        t->setInterval(1000);
    connect(SystemTime, &QTimer::timeout, this, [this] { SystemTimeTimer(SystemTime); });
    connect(TimerReminder, &QTimer::timeout, this, [this] { TimerReminderTimer(TimerReminder); });
    SystemTime->start();
    TimerReminder->start();
}

TReminderForm::~TReminderForm() = default;

void TReminderForm::BuildRows() {
    // The rows are built only once; later calls return at once.
    if (rowsBuilt_)
        return;
    rowsBuilt_ = true;
    for (int row = 0; row < RowCount; ++row)
        buildRow(row);
    // The window may be on its way to the screen already, showing only the
    // controls it had; none of its controls is kept hidden.
    for (QWidget* control :
         findChild<QFrame*>(QStringLiteral("Fone"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isHidden())
            control->show();
}

void TReminderForm::buildRow(int row) {
    QWidget* fone = findChild<QFrame*>(QStringLiteral("Fone"));
    const int y = FirstRowTop + RowStep * row;
    Fon[row] = MakeControl<QLabel>(fone, "", "TsLabel");
    Fon[row]->setObjectName(rowName("Fon", row));
    Fon[row]->setGeometry(12, y - 1, 753, 23);
    // The background label is created before the row's other controls, so those, as later
    // siblings, stack above it.
    Fon[row]->setAutoFillBackground(true);
    paintLabel(Fon[row], IdleColour);

    CB[row] = new QCheckBox(fone);
    CB[row]->setObjectName(rowName("CB", row));
    SetControlClass(CB[row], "TsCheckBox");
    CB[row]->setGeometry(16, y, 20, 21);
    NameEdit[row] = makeEdit(fone, rowName("Name", row), 42, y, 272);
    // Wide enough for a whole time with its hours.
    BeginEdit[row] = makeEdit(fone, rowName("Begin", row), 320, y, 76);
    // Begin and End only display the times that activateRow, showRow or SystemTimeTimer put there.
    BeginEdit[row]->setReadOnly(true);
    EndEdit[row] = makeEdit(fone, rowName("End", row), 400, y, 76);
    EndEdit[row]->setReadOnly(true);
    h[row] = makeEdit(fone, rowName("h", row), 483, y, 26);
    // Two characters at most; filterDuration then limits the value itself.
    h[row]->setMaxLength(2);
    h[row]->setText(QStringLiteral("00"));
    makeLabel(fone, "", ScheduleText("Hour", "h."), 511, y, 18)->setObjectName(rowName("HourLabel", row));
    min[row] = makeEdit(fone, rowName("min", row), 530, y, 26);
    min[row]->setMaxLength(2);
    min[row]->setText(QStringLiteral("00"));
    makeLabel(fone, "", ScheduleText("Minute", "min."), 558, y, 34)
        ->setObjectName(rowName("MinuteLabel", row));
    M[row] = new QCheckBox(fone);
    M[row]->setObjectName(rowName("M", row));
    SetControlClass(M[row], "TsCheckBox");
    M[row]->setGeometry(621, y, 20, 21);
    S[row] = new QCheckBox(fone);
    S[row]->setObjectName(rowName("S", row));
    SetControlClass(S[row], "TsCheckBox");
    S[row]->setGeometry(713, y, 20, 21);
    for (QLineEdit* edit : {NameEdit[row], BeginEdit[row], EndEdit[row], h[row], min[row]})
        edit->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(IdleColour)));

    // Each lambda captures its row index, so one handler serves all fifteen rows.
    connect(CB[row], &QCheckBox::toggled, this, [this, row] { CB1Click(row); });
    // toggled also fires when code calls setChecked, which is why M1Click and S1Click return while
    // Refreshing is set.
    connect(M[row], &QCheckBox::toggled, this, [this, row] { M1Click(row); });
    connect(S[row], &QCheckBox::toggled, this, [this, row] { S1Click(row); });
    QLineEdit* hours = h[row];
    QLineEdit* minutes = min[row];
    connect(hours, &QLineEdit::textChanged, this, [this, hours] { h1Change(hours); });
    connect(minutes, &QLineEdit::textChanged, this, [this, minutes] { min1Change(minutes); });
}

void TReminderForm::LoadReminders() {
    const QList<UnreadReminderRow> problems =
        ReadRememberIni(UserDataFile(QStringLiteral("Remember.INI")), Entries);
    if (problems.isEmpty())
        return;
    QString text = ScheduleText("RemindersNotRead", "These countdown reminders could not be read:");
    for (const UnreadReminderRow& problem : problems)
        text += QLatin1Char('\n') +
                ScheduleText("RemindersRow", "Row %1: %2").arg(problem.row).arg(problem.stored);
    Dialogs::ShowError(text);
}

bool TReminderForm::ValidateReminderRows() {
    bool ok = true;
    // Before the rows exist there are no check boxes to test, so the check passes.
    if (!rowsBuilt_)
        return ok;
    // Every checked row is tested, not only the one clicked, so a click on any row fails while
    // some checked row is incomplete; a checked row with 0 h and 0 min gives 0 seconds and fails.
    for (int row = 0; row < RowCount; ++row) {
        if (!CB[row]->isChecked())
            continue;
        ok = ok && !NameEdit[row]->text().trimmed().isEmpty();
        ok = ok && durationSeconds(h[row]->text(), min[row]->text()) > 0;
        ok = ok && (M[row]->isChecked() || S[row]->isChecked());
    }
    return ok;
}

void TReminderForm::lockRow(int row, bool running) {
    // A running row is locked: its name, duration and message or sound choice cannot change until
    // it stops.
    paintLabel(Fon[row], running ? RunningColour : IdleColour);
    for (QLineEdit* edit : {NameEdit[row], h[row], min[row]})
        edit->setReadOnly(running);
    M[row]->setEnabled(!running);
    S[row]->setEnabled(!running);
}

void TReminderForm::activateRow(int row, bool running) {
    ReminderEntry& e = Entries[row];
    // The row is in use: what it held before is no longer kept.
    e.unread = false;
    lockRow(row, running);
    // The entry takes what the edits hold now, whether the row starts or stops.
    e.name = NameEdit[row]->text();
    e.hour = h[row]->text();
    e.minute = min[row]->text();
    e.active = running;
    // Started or stopped by the user: a countdown that ran out before is over.
    e.fired = false;
    if (!running)
        return;
    // Begin is the current whole second and end adds the duration: a row started at 10:15:20 with
    // 1 h 30 min is due at 11:45:20.
    e.begin = wholeSeconds(ScheduleNow());
    e.end = e.begin.addSecs(durationSeconds(e.hour, e.minute));
    BeginEdit[row]->setText(DateText::FormatTime(e.begin.time()));
    EndEdit[row]->setText(DateText::FormatTime(e.end.time()));
}

void TReminderForm::CB1Click(int row) {
    if (!ValidateReminderRows()) {
        // Unchecking emits toggled, so CB1Click runs again for this row before the message below
        // is shown.
        if (CB[row]->isChecked())
            CB[row]->setChecked(false);
        Dialogs::ShowMessage(incorrectRecord());
        return;
    }
    activateRow(row, CB[row]->isChecked());
}

void TReminderForm::M1Click(int row) {
    // Ignored while showRow sets the box from the entry, so no note editor opens then.
    if (Refreshing)
        return;
    if (!M[row]->isChecked()) {
        Entries[row].message.clear();
        return;
    }
    QString text;
    // Form3's editor fills the text; an empty result unchecks the box, which runs M1Click again
    // and clears the message.
    Form3->EditNote(text);
    Entries[row].message = text;
    if (text.isEmpty())
        M[row]->setChecked(false);
}

void TReminderForm::S1Click(int row) {
    if (Refreshing)
        return;
    if (!S[row]->isChecked()) {
        Entries[row].sound.clear();
        return;
    }
    QString file;
    // A cancelled or empty choice stores no sound and unchecks the box.
    const bool picked = ChooseSoundFile(file);
    Entries[row].sound = picked ? file : QString();
    if (Entries[row].sound.isEmpty())
        S[row]->setChecked(false);
}

void TReminderForm::filterDuration(QLineEdit* edit, int highest) {
    const QString t = edit->text();
    // An emptied field becomes "0"; that setText calls this filter again, which stops at "0".
    if (t.isEmpty() || t == QLatin1String("0")) {
        if (t.isEmpty())
            edit->setText(QStringLiteral("0"));
        return;
    }
    bool digits = true;
    // Any character outside 0 to 9 fails, and so does a value outside 1 to highest: "24" in hours
    // fails and is cut to "2", "05" passes, and "00" is 0 and is cut to "0".
    for (const QChar c : t)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int value = t.toInt();
    if (digits && value >= 1 && value <= highest)
        return;
    Dialogs::ShowMessage(incorrectRecord());
    // Removes the last character, taken as the one just typed; the shorter text runs through this
    // filter again.
    edit->setText(t.chopped(1));
}

void TReminderForm::h1Change(QLineEdit* edit) {
    filterDuration(edit, 23);
}

void TReminderForm::min1Change(QLineEdit* edit) {
    filterDuration(edit, 59);
}

void TReminderForm::showRow(int row) {
    if (!rowsBuilt_)
        return;
    const ReminderEntry& e = Entries[row];
    // The old flag is kept and restored, so a nested call cannot clear it early.
    const bool refreshing = Refreshing;
    Refreshing = true;
    NameEdit[row]->setText(e.name);
    BeginEdit[row]->setText(e.begin.isValid() ? DateText::FormatTime(e.begin.time()) : QString());
    EndEdit[row]->setText(e.end.isValid() ? DateText::FormatTime(e.end.time()) : QString());
    h[row]->setText(e.hour);
    min[row]->setText(e.minute);
    // These setChecked calls emit toggled, but M1Click and S1Click return while Refreshing is set.
    M[row]->setChecked(!e.message.isEmpty());
    S[row]->setChecked(!e.sound.isEmpty());
    // A running row keeps the moment it is due: its tick is set without starting it anew.
    {
        const QSignalBlocker quiet(CB[row]);
        CB[row]->setChecked(e.active);
    }
    lockRow(row, e.active);
    Refreshing = refreshing;
}

void TReminderForm::ShowReminderRows() {
    for (int row = 0; row < RowCount; ++row)
        showRow(row);
}

void TReminderForm::fireRow(int row) {
    ReminderEntry& e = Entries[row];
    // Cleared before any box opens, so a tick from within a box cannot fire the row again.
    e.active = false;
    e.fired = true;
    // A copy, because the boxes opened below run event loops in which the entry may change.
    const ReminderEntry due = e;
    showRow(row);
    // Nothing sounds when the row has no sound file; a path that is no longer a file gives a beep
    // and no alarm box.
    if (!due.sound.isEmpty()) {
        if (QFileInfo(due.sound).isFile()) {
            MediaPlayer1->Play(due.sound);
            // ShowAlarm runs modally, so the message box below opens only after the alarm box
            // closes, unless that box was already open.
            Player->ShowAlarm(due.name);
        } else {
            MediaPlayer1->Beep(1000, 1000);
        }
    }
    if (!due.message.isEmpty())
        Dialogs::MessageBox(due.message,
                            Shell() ? MessageTexts().TextTimeOut : ScheduleText("TimeOut", "Reminder"),
                            QMessageBox::Ok);
}

void TReminderForm::TimerReminderTimer(QObject*) {
    const QDateTime now = wholeSeconds(ScheduleNow());
    for (int row = 0; row < RowCount; ++row) {
        // A row due at 10:00:00 fires on the first tick at 10:00:01 or later.
        const ReminderEntry& e = Entries[row];
        // Due once its end second has passed; one that fell due while the program was closed fires at once.
        if (e.active && e.end.isValid() && wholeSeconds(e.end) < now)
            fireRow(row);
    }
}

void TReminderForm::SystemTimeTimer(QObject*) {
    if (!rowsBuilt_)
        return;
    const QDateTime now = wholeSeconds(ScheduleNow());
    for (int row = 0; row < RowCount; ++row) {
        // Checked rows keep the times that activateRow set.
        if (CB[row]->isChecked())
            continue;
        // An idle row shows the countdown a start now would give: its end
        // follows the clock with its begin, never standing before it.
        BeginEdit[row]->setText(DateText::FormatTime(now.time()));
        const int duration = durationSeconds(h[row]->text(), min[row]->text());
        // At 09:58:10 with 0 h and 5 min the end shows 10:03:10; with no duration it stays blank.
        EndEdit[row]->setText(duration > 0 ? DateText::FormatTime(now.addSecs(duration).time()) : QString());
    }
}

void TReminderForm::showEvent(QShowEvent* event) {
    WindowOpen = true;
    BuildRows();
    // The widgets are refreshed from Entries on each show, since rows may have fired while the
    // window was hidden.
    ShowReminderRows();
    // Fills the preview times of idle rows at once rather than on the next tick.
    SystemTimeTimer(this);
    QDialog::showEvent(event);
}

void TReminderForm::hideEvent(QHideEvent* event) {
    WindowOpen = false;
    QDialog::hideEvent(event);
    // A hide that comes from the window system, such as minimizing, does not save.
    if (event->spontaneous())
        return;
    // Saved as the window closes too, so that a file that cannot be written
    // is said while the user can still do something about it.
    try {
        SaveReminders(this);
    } catch (const EFileWriteError& failure) {
        Dialogs::MessageDlg(FileWriteFailureText(failure) + QLatin1Char('\n') +
                                ScheduleText("RemindersKept",
                                             "The countdown reminders go on running while the program runs; "
                                             "they are saved again when this window closes and when the "
                                             "program ends."),
                            DialogKind::Error, QMessageBox::Ok);
    }
}

void TReminderForm::CloseButtonClick(QObject*) {
    close();
}

void SaveReminders(TReminderForm* Form) {
    // A null form saves nothing.
    if (!Form)
        return;
    const QString path = UserDataFile(QStringLiteral("Remember.INI"));
    QString error;
    // Failure is thrown, not shown, so each caller decides how to report it; hideEvent shows it
    // with a note that the reminders keep running.
    if (!WriteRememberIni(path, Form->Entries, &error))
        throw EFileWriteError(path, error);
}
