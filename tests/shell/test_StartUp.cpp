#include "AboutForm.h"
#include "AlgoritmUnit.h"
#include "BodyForm.h"
#include "ClientPanel.h"
#include "CorrectForm.h"
#include "DamagedPages.h"
#include "DatabaseFailure.h"
#include "FileRefusalText.h"
#include "DataUniformDB.h"
#include "DataUnit.h"
#include "DelForm.h"
#include "DeseaseForm.h"
#include "DeseasePanel.h"
#include "DiagnosticPanel.h"
#include "DotsTable.h"
#include "EngineFileClaim.h"
#include "FileModesHold.h"
#include "Form2.h"
#include "Form3.h"
#include "FormSelect.h"
#include "GraphicPanel.h"
#include "IniFile.h"
#include "LanguageUnit.h"
#include "LoadFreqUnit.h"
#include "MainUnit.h"
#include "PasswordHash.h"
#include "PasswordUnit.h"
#include "PlainLook.h"
#include "Player.h"
#include "PrintUnit.h"
#include "RedactorForm.h"
#include "RedactorPoint.h"
#include "ReminderList.h"
#include "ScheduleState.h"
#include "SettingsPanel.h"
#include "Shape.h"
#include "SinhronizeUnit.h"
#include "SkinStyle.h"
#include "SqlRows.h"
#include "StartUp.h"
#include "StartedProgram.h"
#include "TablePanel.h"
#include "TerminationSignals.h"
#include "TextEncoding.h"
#include "TreatmentCommentUnit.h"
#include "ULocalization.h"
#include "UpdateForm.h"
#include "UsedDatabase.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Every file below `folder` with a hash of its content.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

// Runs the program as main does and does `action` once `ready` holds, from
// whichever event loop runs then: the program's own, or a start-up dialog's.
// A program that does not end by itself is ended after a while, as a failure,
// so that no test waits for ever.
int runProgramAnd(const std::function<bool()>& ready, const std::function<void()>& action) {
    BlockTerminationSignals();
    QObject guard;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &guard, [&] {
        if (!ready())
            return;
        poll.stop();
        action();
    });
    poll.start();
    bool hung = false;
    QTimer::singleShot(30000, &guard, [&hung] {
        hung = true;
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::exit(2);
    });
    const int status = RunProgram();
    EXPECT_FALSE(hung) << "the program did not end";
    EXPECT_FALSE(poll.isActive()) << "never came to the point of the test";
    return status;
}

} // namespace

TEST(StartUp, OnAGoodDatabaseTheClientsPanelShowsTheFirstClient) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_TRUE(program.dialogs.shown.isEmpty())
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->PanelId, 1);
    for (QFrame* panel : Form1->BuiltPanels())
        EXPECT_EQ(panel->isHidden(), panel != Form1->Panel<TClientPanel>())
            << panel->objectName().toStdString();
    for (auto [table, source] : DataModule2->TablesInOpenOrder()) {
        EXPECT_TRUE(table->Active()) << table->TableName.toStdString();
        EXPECT_TRUE(!source || source->Enabled) << table->TableName.toStdString();
    }
    EXPECT_TRUE(DataModule2->IBQuery1->Active());
    EXPECT_EQ(PrintForm->StencilWriteState, 2);

    // The first client is current and the tests table shows exactly its tests.
    const QString first = DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
    EXPECT_EQ(first, QStringLiteral("Z61"));
    int tests = 0;
    for (DataModule2->TestsTable->First(); !DataModule2->TestsTable->Eof();
         DataModule2->TestsTable->Next(), ++tests)
        EXPECT_EQ(DataModule2->TestsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), first);
    EXPECT_EQ(tests, 2);

    // With a client, the card's separators are opaque; the date marks wait hidden beside the date list.
    EXPECT_TRUE(Form1->Panel<TClientPanel>()->Label1->property("opaque").toBool());
    EXPECT_TRUE(Form1->Panel<TClientPanel>()->Label23->property("opaque").toBool());
    const QListWidget* dates = Form1->Panel<TGraphicPanel>()->DateList;
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(Form1->Panel<TGraphicPanel>()->GraphDateMarks[i], nullptr);
        EXPECT_TRUE(Form1->Panel<TGraphicPanel>()->GraphDateMarks[i]->isHidden());
        EXPECT_EQ(Form1->Panel<TGraphicPanel>()->GraphDateMarks[i]->geometry(),
                  QRect(dates->x() + dates->width() + 4, dates->y() + 20 * i, 10, 10));
    }
    EXPECT_EQ(Points()[93].meridian, QStringLiteral("LU"));
    EXPECT_TRUE(Form1->Panel<TDiagnosticPanel>()->AutoNextOn);
    EXPECT_EQ(Form1->VersionText, QStringLiteral("1.1.0"));
    EXPECT_EQ(Form1->DatabasePrefix, QStringLiteral("localhost:"));
    EXPECT_NE(dynamic_cast<const TSkinStyle*>(qApp->style()), nullptr);
}

namespace {

// Counts the style changes a widget is told of: each one styles it anew.
class StyleChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

} // namespace

// The skin is in place before the windows are made, so the start-up never
// styles the windows it made a second time.
TEST(StartUp, TheSkinIsInPlaceBeforeTheWindowsAndIsNotAppliedAgain) {
    TempHome home;
    ScriptedDialogs dialogs;
    ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
    RestorePlainLook();

    CreateForms();
    const QStyle* skin = qApp->style();
    EXPECT_NE(dynamic_cast<const TSkinStyle*>(skin), nullptr);
    StyleChanges changes;
    Form1->installEventFilter(&changes);
    Form1->Panel<TClientPanel>()->installEventFilter(&changes);
    EXPECT_TRUE(ShowMainForm());
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(qApp->style(), skin);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    Form1->close();
    DestroyForms();
}

// The secondary windows wait for their first use: a start-up makes the main
// window, the data modules and the reminders' window, which runs from the start.
TEST(StartUp, MakesNoneOfTheWindowsThatWaitForTheirFirstUse) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_NE(DataModule2, nullptr);
    EXPECT_NE(Data, nullptr);
    EXPECT_NE(ReminderForm, nullptr);
    const std::pair<const char*, QWidget*> late[] = {
        {"PrintForm", PrintForm.Built()},
        {"PasswordForm", PasswordForm.Built()},
        {"DeseaseForm", DeseaseForm.Built()},
        {"AlgoritmForm", AlgoritmForm.Built()},
        {"Form3", Form3.Built()},
        {"Player", Player.Built()},
        {"DelForm", DelForm.Built()},
        {"TreatmentComment", TreatmentComment.Built()},
        {"Form2", Form2.Built()},
        {"LoadFreqForm", LoadFreqForm.Built()},
        {"RedactorPoint", RedactorPoint.Built()},
        {"BodyForm", BodyForm.Built()},
        {"FormSelect", FormSelect.Built()},
        {"RedactorForm", RedactorForm.Built()},
        {"CorrectForm", CorrectForm.Built()},
        {"AboutForm", AboutForm.Built()},
        {"UpdateForm", UpdateForm.Built()},
    };
    QStringList names;
    for (const auto& [name, window] : late) {
        EXPECT_EQ(window, nullptr) << name;
        names << QLatin1String(name);
    }
    // Nor under another name.
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(names.contains(window->objectName())) << window->objectName().toStdString();
    EXPECT_TRUE(program.dialogs.shown.isEmpty())
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// A window made after a change of language speaks the language in use, in
// the program font where it takes it, and later changes reach it too.
TEST(StartUp, AWindowMadeAfterALanguageChangeSpeaksIt) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    // Russian in a type of its own, to tell the program font from any other.
    const QString russian = LanguageFilePath(QStringLiteral("Russian"));
    QString text = ReadTextFile(russian);
    const QString font = QStringLiteral("[Font]\nname=DejaVu Sans\nsize=9");
    ASSERT_TRUE(text.contains(font));
    ASSERT_TRUE(
        WriteTextFile(russian, text.replace(font, QStringLiteral("[Font]\nname=Marker Face\nsize=12"))));
    const auto choose = [](const char* language) {
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(language));
        ApplyLanguage(Form1);
    };
    choose("Russian");
    EXPECT_EQ(Form3.Built(), nullptr);
    EXPECT_EQ(PrintForm.Built(), nullptr);
    const QString marker = QStringLiteral("Marker Face");
    ASSERT_EQ(Form1->ProgramFont->family(), marker);

    EXPECT_EQ(Form3->OK->text(), QStringLiteral("ОК"));
    EXPECT_EQ(Form3->Cansel->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(DelForm->yes->text(), QStringLiteral("Да"));
    EXPECT_EQ(DelForm->no->text(), QStringLiteral("Нет"));
    EXPECT_EQ(DelForm->sLabel1->text(), QStringLiteral("Вы действительно хотите удалить этого клиента?"));
    EXPECT_EQ(Player->Stop->text(), QStringLiteral("Стоп"));
    EXPECT_EQ(PasswordForm->Accept->text(), QStringLiteral("Принять"));
    EXPECT_EQ(PrintForm->PrintButton1->text(), QStringLiteral("Печать"));
    EXPECT_EQ(PrintForm->StencilWriteState, 2);
    EXPECT_EQ(TreatmentComment->Save->text(), QStringLiteral("Сохранить"));
    EXPECT_EQ(TreatmentComment->Cansel->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(LoadFreqForm->Browse->text(), QStringLiteral("Обзор"));
    EXPECT_EQ(LoadFreqForm->SlashBox->itemText(0), QStringLiteral("запятая"));
    // The forms that take the program font on every control, on the window alone, or not at all.
    for (QWidget* window : std::initializer_list<QWidget*>{Form3, DelForm, Player, AlgoritmForm, UpdateForm})
        EXPECT_EQ(window->font().family(), marker) << window->objectName().toStdString();
    for (QWidget* control :
         std::initializer_list<QWidget*>{Form3->OK, Form3->Message, DelForm->yes, DelForm->sLabel1,
                                         Player->Stop, AlgoritmForm->AlgoritmMemo})
        EXPECT_EQ(control->font().family(), marker) << control->objectName().toStdString();
    EXPECT_EQ(PasswordForm->font().family(), marker);
    for (QWidget* window :
         std::initializer_list<QWidget*>{PrintForm, TreatmentComment, LoadFreqForm, AboutForm})
        EXPECT_NE(window->font().family(), marker) << window->objectName().toStdString();

    choose("English");
    EXPECT_EQ(Form3->OK->text(), QStringLiteral("OK"));
    EXPECT_EQ(DelForm->yes->text(), QStringLiteral("Yes"));
    EXPECT_EQ(Player->Stop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(PasswordForm->Accept->text(), QStringLiteral("Accept"));
    EXPECT_EQ(PrintForm->PrintButton1->text(), QStringLiteral("Print"));
    EXPECT_EQ(TreatmentComment->Cansel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(LoadFreqForm->SlashBox->itemText(0), QStringLiteral("comma"));
    EXPECT_EQ(Form3->font().family(), Form1->ProgramFont->family());
    EXPECT_NE(Form3->font().family(), marker);
    EXPECT_NE(Form3->OK->font().family(), marker);
}

TEST(StartUp, APanelIsBuiltWhenFirstShownWithItsListsAndCaptions) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    QStringList built;
    for (const QFrame* panel : Form1->BuiltPanels())
        built << panel->objectName();
    EXPECT_EQ(built, QStringList{QStringLiteral("ClientPanel")});

    QSqlQuery insert(DataModule2->IBDatabase1->Sql());
    ASSERT_TRUE(
        insert.exec(QStringLiteral("INSERT INTO DESEASE (NAME, DOTS) VALUES ('Migraine', 'LI4 GB20')")));
    Form1->DeseaseBtn->click();
    QFrame* diseases = Form1->BuiltPanel(PanelButton::Desease);
    ASSERT_NE(diseases, nullptr);
    EXPECT_TRUE(diseases->isVisible());
    const QStringList stored =
        SqlRows(DataModule2->IBDatabase1->Sql(), QStringLiteral("SELECT NAME FROM DESEASE ORDER BY NAME"));
    ASSERT_EQ(stored, QStringList{QStringLiteral("Migraine")});
    ASSERT_EQ(Form1->Panel<TDeseasePanel>()->DeseaseListBox->count(), 1);
    EXPECT_EQ(Form1->Panel<TDeseasePanel>()->DeseaseListBox->item(0)->text(), QStringLiteral("Migraine"));
    EXPECT_EQ(Form1->Panel<TDeseasePanel>()->NewDesease->text(), LocalizedText(QStringLiteral("NewDesease")));

    Form1->TablesBtn->click();
    ASSERT_NE(Form1->BuiltPanel(PanelButton::Tables), nullptr);
    EXPECT_GT(Form1->Panel<TTablePanel>()->TableList->count(), 0);

    // The settings page, built when first shown, lists the languages with
    // the one in use chosen.
    Form1->SettingsBtn->click();
    ASSERT_NE(Form1->BuiltPanel(PanelButton::Settings), nullptr);
    const QComboBox* languages = Form1->Panel<TSettingsPanel>()->LanguageBox;
    EXPECT_GT(languages->count(), 1);
    EXPECT_EQ(languages->currentData().toString(), CurrentLanguage());
    EXPECT_TRUE(program.dialogs.shown.isEmpty())
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

// What the appointment book did before, in another window of the process,
// is not carried into the program started now.
TEST(StartUp, TheAppointmentBookStartsWithNothingEditedOnTheDaysPlan) {
    ScheduleState().EditingAppointment = true;
    ScheduleState().ClientPlanShown = true;
    ScheduleState().ScheduleReady = false;
    ScheduleState().ReminderSoundFile = QStringLiteral("/music/bell.mp3");
    StartedProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_FALSE(ScheduleState().EditingAppointment);
    EXPECT_FALSE(ScheduleState().ClientPlanShown);
    EXPECT_TRUE(ScheduleState().ScheduleReady);
    EXPECT_TRUE(ScheduleState().ReminderSoundFile.isEmpty());
}

TEST(StartUp, AnEmptyClientsTableLeavesTheSeparatorsTransparent) {
    StartedProgram program({}, {});
    ASSERT_TRUE(program.started);
    EXPECT_EQ(Form1->PanelId, 1);
    EXPECT_TRUE(DataModule2->ClientsTable->Eof());
    EXPECT_FALSE(Form1->Panel<TClientPanel>()->Label1->property("opaque").toBool());
}

TEST(StartUp, ClosingCommitsWhatWasPostedAndDisconnects) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    const auto storedReminders = [&program] {
        TIBDatabase check;
        check.DatabaseName = program.databasePath;
        check.Open();
        QSqlQuery q(check.Sql());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM REMINDER WHERE ID = 'Z61'")) && q.next()
                   ? q.value(0).toInt()
                   : -1;
    };
    // Work that several statements do together runs in a transaction of its
    // own; a row posted in it is not stored until that transaction commits.
    TIBTransaction* transaction = DataModule2->IBTransaction1;
    transaction->Commit();
    transaction->AutoCommit = false;
    transaction->StartTransaction();
    TIBTable* reminders = DataModule2->ReminderTable;
    reminders->Append();
    reminders->FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("Z61"));
    reminders->FieldByName(QStringLiteral("DAY")).SetValue(QDate(2024, 5, 6));
    reminders->FieldByName(QStringLiteral("BEGIN_TIME")).SetValue(QTime(9, 0));
    reminders->FieldByName(QStringLiteral("END_TIME")).SetValue(QTime(9, 30));
    reminders->Post();
    ASSERT_EQ(storedReminders(), 0) << "the row must still wait for its commit";

    Form1->close();
    EXPECT_EQ(storedReminders(), 1);
    EXPECT_FALSE(transaction->InTransaction());
    EXPECT_FALSE(DataModule2->IBDatabase1->Connected());
    EXPECT_FALSE(Form1->DateTimer->isActive());
    EXPECT_EQ(Form1->ProgramFont, nullptr);
}

TEST(StartUp, ClosingTheMainWindowEndsTheProgramWhileAnotherWindowIsOpen) {
    const struct {
        const char* name;
        std::function<void()> close;
    } cases[] = {
        {"the close box", [] { Form1->close(); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        ScriptedDialogs dialogs;
        ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
        const int status = runProgramAnd([] { return Form1 && Form1->isVisible(); },
                                         [&c] {
                                             // The proxy settings window, which does not block the main one.
                                             UpdateForm->show();
                                             c.close();
                                         });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Form1, nullptr);
        EXPECT_EQ(UpdateForm.Built(), nullptr);
    }
}

TEST(StartUp, ASignalEndsTheProgramWithoutQuestionsAboutUnsavedWork) {
    // A client being entered and a changed settings page when the program is
    // asked to close: the close box asks, a signal (nobody may be there to
    // answer) ends the program and names on stderr what was not stored.
    const struct {
        const char* name;
        std::function<void()> close;
        int questions;
        const char* said;
    } cases[] = {
        {"the close box", [] { Form1->close(); }, 2, ""},
        {"SIGTERM", [] { std::raise(SIGTERM); }, 0,
         "Tavik: closed by a signal; the client being entered was not stored\n"
         "Tavik: closed by a signal; the settings page's changes were not saved\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        ScriptedDialogs dialogs;
        dialogs.Queue(QMessageBox::No);
        dialogs.Queue(QMessageBox::No);
        ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
        testing::internal::CaptureStderr();
        const int status =
            runProgramAnd([] { return Form1 && Form1->isVisible(); },
                          [&c] {
                              Form1->Panel<TClientPanel>()->NewButtonClick();
                              Form1->Panel<TClientPanel>()->NameEdit->setText(QStringLiteral("Unstored"));
                              Form1->Panel<TSettingsPanel>()->TestDopInfo->setPlainText(
                                  QStringLiteral("Measure after rest"));
                              c.close();
                          });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Form1, nullptr);
        int questions = 0;
        for (const DialogRequest& r : dialogs.shown)
            questions += r.buttons == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(questions, c.questions);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        TIBDatabase check;
        check.DatabaseName = UserDatabasePath(home);
        check.Open();
        EXPECT_EQ(
            SqlRows(check.Sql(), QStringLiteral("SELECT COUNT(*) FROM CLIENTS WHERE NAME = 'Unstored'")),
            QStringList({"0"}));
    }
}

TEST(StartUp, ASignalEndsTheStartUpWhileItWaitsInADialog) {
    // The start-up password box.
    {
        TempHome home;
        ScriptedDialogs dialogs;
        ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
        ASSERT_TRUE(WriteTextFile(
            UserDataFile(QStringLiteral("Options.INI")),
            QStringLiteral("[password]\ndo=1\nhash=%1\n").arg(MakePasswordRecord(QStringLiteral("lotus")))));
        const int status = runProgramAnd([] { return PasswordForm && PasswordForm->isVisible(); },
                                         [] { std::raise(SIGINT); });
        EXPECT_NE(status, 0);
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_EQ(Form1, nullptr);
    }
    // The real message box that says a file is missing, shown while the forms are created.
    {
        TempHome home;
        ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
        WriteFile(home.File(QStringLiteral("Quorvane/Data/device1.so")), "not a library");
        // No later step runs: the main window never shows.
        bool mainWindowShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&mainWindowShown] {
            mainWindowShown = mainWindowShown || (Form1 && Form1->isVisible());
        });
        watch.start(5);
        const int status = runProgramAnd(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [] { std::raise(SIGHUP); });
        EXPECT_NE(status, 0);
        EXPECT_FALSE(mainWindowShown);
        EXPECT_EQ(Form1, nullptr);
    }
}

TEST(StartUp, ADamagedDatabaseIsNamedLeftUntouchedAndEndsTheStartWithAFailure) {
    const std::pair<const char*, std::function<QByteArray(const QString& path)>> damages[] = {
        {"garbage", [](const QString&) { return QByteArray("this is not a database"); }},
        {"empty", [](const QString&) { return QByteArray(); }},
        {"cut short",
         [](const QString& path) {
             EXPECT_EQ(CreateProgramDatabase(path), QString());
             return ReadFile(path).left(ReadFile(path).size() / 8 + 100);
         }},
    };
    for (const auto& [name, damaged] : damages) {
        TempHome home;
        ScriptedDialogs dialogs;
        const QString path = UserDatabasePath(home);
        const QByteArray bytes = damaged(path);
        WriteFile(path, bytes);

        EXPECT_NE(RunProgram(), 0) << name;
        ASSERT_EQ(dialogs.shown.size(), 1)
            << name << ": " << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Plain);
        EXPECT_EQ(dialogs.shown[0].text, LocalizedText(QStringLiteral("DatabaseDamaged")).arg(path)) << name;
        EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("not a valid database"))) << name;
        EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(ReadFile(path), bytes) << name << ": the file was changed";
        EXPECT_EQ(Form1, nullptr);
        EXPECT_EQ(DataModule2, nullptr);
    }
}

namespace {

// Clients Z60 ... in `table` of the database at `path`, long enough to fill
// a few pages.
void addClients(const QString& path, const QString& table, int count) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    for (int i = 0; i < count; ++i)
        RunStatement(&db,
                     QStringLiteral("INSERT INTO %1 (CODE_CLIENT, NAME, SURNAME, CITY) VALUES (?, ?, ?, ?)")
                         .arg(table),
                     {QStringLiteral("Z6%1").arg(i), QStringLiteral("Name %1").arg(i),
                      QStringLiteral("Surname of client %1").arg(i), QStringLiteral("A city far away")},
                     QString());
}

const QByteArray BrokenRun(64, '\x7f');

// Runs the program; should it start after all, its window is closed, so the
// test fails and does not wait.
int runProgramThatShouldNotStart() {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (Form1 && Form1->isVisible())
            Form1->close();
    });
    closer.start(50);
    return RunProgram();
}

} // namespace

// A file whose header is sound but whose records are broken is no
// connection problem: it is named as damaged, without the claim that the
// engine, which had it open, left it untouched, and kept for the user to mend.
TEST(StartUp, ADatabaseWithBrokenPagesIsCalledDamagedAndLeftThere) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString path = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    addClients(path, QStringLiteral("CLIENTS"), 200);
    ASSERT_GT(DamageRecordsOf(path, QStringLiteral("CLIENTS")), 0);

    EXPECT_NE(runProgramThatShouldNotStart(), 0);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    const DialogRequest said = dialogs.shown.last();
    EXPECT_EQ(said.text, LocalizedText(QStringLiteral("DatabaseDamagedWhileRead")).arg(path))
        << said.text.toStdString();
    EXPECT_TRUE(ReadFile(path).contains(BrokenRun)) << "the file was replaced";
    EXPECT_EQ(Form1, nullptr);
}

// A page of random bytes is found before the engine opens the file: it is
// said as damage with the file's name, and not a byte of the file changes.
TEST(StartUp, APageOfRandomBytesIsCalledDamagedAndNoByteOfTheFileChanges) {
    for (quint32 seed = 1; seed <= 6; ++seed) {
        TempHome home;
        ScriptedDialogs dialogs;
        const QString path = UserDatabasePath(home);
        ASSERT_EQ(CreateProgramDatabase(path), QString());
        addClients(path, QStringLiteral("CLIENTS"), 200);
        const int page = FirstDataPageOf(path, QStringLiteral("CLIENTS"));
        ASSERT_GT(page, 0);
        const QByteArray bytes = DamagePages(path, page, 8192, seed);
        ASSERT_FALSE(bytes.isEmpty());

        testing::internal::CaptureStderr();
        EXPECT_NE(runProgramThatShouldNotStart(), 0) << seed;
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(dialogs.shown.size(), 1) << seed << ": " << dialogs.Texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs.shown[0].text, LocalizedText(QStringLiteral("DatabaseDamaged")).arg(path))
            << seed << ": " << said;
        EXPECT_TRUE(ReadFile(path) == bytes) << seed << ": the damaged file was written to";
        EXPECT_EQ(Form1, nullptr);
    }
}

namespace {

// BASE.fdb, grown by use, made unusable in one way, and what the user is told.
struct UnusableBase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason; // the key of what its header or the engine says; none for damage
};

void PrintTo(const UnusableBase& base, std::ostream* out) {
    *out << base.name;
}

const UnusableBase UnusableBases[] = {
    {"ZeroedDataPage",
     [](const QString& path) {
         const int page = FirstDataPageOf(path, QStringLiteral("CLIENTS"));
         ASSERT_GT(page, 0);
         ASSERT_TRUE(ZeroPages(path, page, 1));
     },
     nullptr},
    {"RandomBytesAtPage54",
     [](const QString& path) { ASSERT_FALSE(DamagePages(path, 54, 32768, 54).isEmpty()); }, nullptr},
    {"RandomBytesAtPage108",
     [](const QString& path) { ASSERT_FALSE(DamagePages(path, 108, 32768, 108).isEmpty()); }, nullptr},
    {"RandomBytesAtPage200",
     [](const QString& path) { ASSERT_FALSE(DamagePages(path, 200, 32768, 200).isEmpty()); }, nullptr},
    {"CutAtAPage", [](const QString& path) { ASSERT_TRUE(CutToPages(path, 150)); }, nullptr},
    {"Encrypted", [](const QString& path) { ASSERT_TRUE(SetHeaderFlags(path, 0x40)); },
     "HeaderSaysEncrypted"},
    {"ChangesKeptAsideInAMissingFile", [](const QString& path) { ASSERT_TRUE(SetHeaderFlags(path, 0x400)); },
     "HeaderSaysChangesAside"},
    {"ChangesKeptAsideInAnUnreadableFile",
     [](const QString& path) {
         ASSERT_TRUE(SetHeaderFlags(path, 0x400));
         WriteFile(ChangesFileOf(path), "no changes of a database");
     },
     "HeaderSaysChangesAside"},
    {"ShutDown", [](const QString& path) { ASSERT_TRUE(SetHeaderFlags(path, 0x1000)); },
     "HeaderSaysShutDown"},
    {"OfAnotherStructure",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(18));
         file.write("\x0b\x80", 2);
     },
     "OtherStructure"},
};

// The message a start-up on the unusable BASE.fdb at `path` gives, in the
// current language.
QString toldOf(const UnusableBase& base, const QString& path) {
    if (!base.reason)
        return LocalizedText(QStringLiteral("DatabaseDamaged")).arg(path);
    QString reason = LocalizedText(QLatin1String(base.reason));
    if (reason.contains(QLatin1String("%1")))
        reason = reason.arg(ChangesFileOf(path));
    return LocalizedText(QStringLiteral("DatabaseUnusable")).arg(path, reason);
}

} // namespace

class UnusableBaseTest : public testing::TestWithParam<UnusableBase> {};

// The start-up ends with one message that names the file and why it cannot
// be used, and that says it was left untouched: not a byte of it (nor of
// its changes file) changed.
TEST_P(UnusableBaseTest, EndsTheStartWithItsNameAndLeavesItUntouched) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString path = UserDatabasePath(home);
    ASSERT_GT(UsedProgramDatabase().size() / 8192, 204);
    WriteFile(path, UsedProgramDatabase());
    GetParam().make(path);
    const QByteArray bytes = ReadFile(path);
    const QByteArray changes = ReadFile(ChangesFileOf(path));

    testing::internal::CaptureStderr();
    EXPECT_NE(runProgramThatShouldNotStart(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.shown[0].text, toldOf(GetParam(), path)) << said;
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("left untouched")));
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(ReadFile(path) == bytes) << "the file was written to";
    EXPECT_TRUE(ReadFile(ChangesFileOf(path)) == changes) << "its changes file was written to";
    EXPECT_EQ(Form1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableBaseTest, testing::ValuesIn(UnusableBases),
                         [](const testing::TestParamInfo<UnusableBase>& info) { return info.param.name; });

// In the user's language.
TEST(StartUp, AnUnusableDatabaseIsSaidInTheUsersLanguage) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString path = UserDatabasePath(home);
    WriteFile(path, UsedProgramDatabase());
    SeedUserData();
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("Russian"));
    for (const char* name : {"ZeroedDataPage", "Encrypted"}) {
        const UnusableBase& base =
            *std::find_if(std::begin(UnusableBases), std::end(UnusableBases),
                          [name](const UnusableBase& b) { return qstrcmp(b.name, name) == 0; });
        WriteFile(path, UsedProgramDatabase());
        base.make(path);
        const QByteArray bytes = ReadFile(path);
        dialogs.shown.clear();
        testing::internal::CaptureStderr();
        EXPECT_NE(runProgramThatShouldNotStart(), 0);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(u'|').toStdString();
        SetCurrentLanguage(QStringLiteral("Russian"));
        const QString russian = toldOf(base, path);
        SetCurrentLanguage(QString());
        EXPECT_EQ(dialogs.shown[0].text, russian) << name;
        EXPECT_TRUE(russian.startsWith(QStringLiteral("Файл базы данных ") + path)) << russian.toStdString();
        EXPECT_TRUE(ReadFile(path) == bytes) << name;
    }
}

// A database and a shared base grown by months of use, with pages freed
// by deletions and pages the files grew by: the program starts without a
// word.
TEST(StartUp, FilesGrownByUseStartWithoutAWord) {
    TempHome home;
    ScriptedDialogs dialogs;
    WriteFile(UserDatabasePath(home), UsedProgramDatabase());
    const QString shared = home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb"));
    QDir().mkpath(QFileInfo(shared).path());
    ASSERT_EQ(CreateDatabaseFromScript(shared, SharedBaseScript()), QString());
    ASSERT_GT(GrowByUse(shared, QStringLiteral("TABLE1"), 300, 3, 100000), 0);
    ASSERT_GT(ZeroPageCount(UserDatabasePath(home)), 0);
    ASSERT_GT(ZeroPageCount(shared), 0);
    const int status = runProgramAnd([] { return Form1 && Form1->isVisible(); }, [] { Form1->close(); });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(u'|').toStdString();
}

// A database the user may only read is named and said to be read-only, not
// called a connection problem.
TEST(StartUp, AReadOnlyDatabaseIsNamedAndSaidToBeReadOnly) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString path = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const QByteArray bytes = ReadFile(path);

    testing::internal::CaptureStderr();
    int status = 0;
    {
        FileModesHold modes;
        status = runProgramThatShouldNotStart();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().text, LocalizedText(QStringLiteral("DatabaseReadOnly")).arg(path))
        << dialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(ReadFile(path) == bytes);
    EXPECT_EQ(Form1, nullptr);
}

// A shared base with broken records is said once, by name; the program
// works on with its own clients and the file stays as it is.
TEST(StartUp, ASharedBaseWithBrokenPagesIsSaidOnceAndLocalWorkGoesOn) {
    StartedProgram program({QStringLiteral("Z61")}, {0});
    ASSERT_TRUE(program.started);
    const QString shared = program.home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb"));
    QFile::remove(shared);
    ASSERT_EQ(CreateDatabaseFromScript(shared, SharedBaseScript()), QString());
    addClients(shared, QStringLiteral("TABLE1"), 200);
    ASSERT_GT(DamageRecordsOf(shared, QStringLiteral("TABLE1")), 0);

    for (int time = 0; time < 3; ++time)
        SyncWithUniformBase(program.databasePath, QStringLiteral("CLIENTS"),
                            time ? QStringLiteral("Z61") : QString());
    ASSERT_EQ(program.dialogs.shown.size(), 1)
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(program.dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_EQ(program.dialogs.shown[0].text, LocalizedText(QStringLiteral("SharedBaseDamaged")).arg(shared));
    EXPECT_TRUE(ReadFile(shared).contains(BrokenRun)) << "the file was replaced";
    // The program's own clients are as they were, and it can still store one.
    DataModule2->ClientsTable->First();
    EXPECT_EQ(DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(),
              QStringLiteral("Z61"));
    EXPECT_EQ(DataModule2->ClientsTable->RecordCount(), 1);
}

// A database another user's copy of the program holds through its own lock
// table is not opened a second time through this one: that damages it.
TEST(StartUp, ADatabaseHeldThroughAnotherLockFolderIsRefusedAndSaid) {
    TempHome home;
    ScriptedDialogs dialogs;
    const QString path = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(path), QString());
    QDir().mkpath(home.File(QStringLiteral("foreign-lock")));
    const auto foreign = EngineFileClaim::Claim(path, home.File(QStringLiteral("foreign-lock")));
    ASSERT_NE(foreign, nullptr);

    EXPECT_NE(runProgramThatShouldNotStart(), 0);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().text, LocalizedText(QStringLiteral("DatabaseInUseElsewhere")).arg(path));
    EXPECT_EQ(Form1, nullptr);
}

TEST(StartUp, ASharedBaseHeldThroughAnotherLockFolderIsSaidOnceAndLocalWorkGoesOn) {
    StartedProgram program({QStringLiteral("Z61")}, {0});
    ASSERT_TRUE(program.started);
    const QString shared = program.home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb"));
    QDir().mkpath(program.home.File(QStringLiteral("foreign-lock")));
    const auto foreign = EngineFileClaim::Claim(shared, program.home.File(QStringLiteral("foreign-lock")));
    ASSERT_NE(foreign, nullptr);

    for (int time = 0; time < 3; ++time)
        SyncWithUniformBase(program.databasePath, QStringLiteral("CLIENTS"),
                            time ? QStringLiteral("Z61") : QString());
    ASSERT_EQ(program.dialogs.shown.size(), 1)
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(program.dialogs.shown[0].text,
              LocalizedText(QStringLiteral("SharedBaseInUseElsewhere")).arg(shared));
    DataModule2->ClientsTable->First();
    EXPECT_EQ(DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(),
              QStringLiteral("Z61"));
}

TEST(StartUp, ADamagedSharedBaseIsSaidOnceAndLeftUntouched) {
    StartedProgram program({QStringLiteral("Z61")}, {0});
    ASSERT_TRUE(program.started);
    ASSERT_TRUE(program.dialogs.shown.isEmpty());
    const QByteArray garbage = "this is no shared base";
    const QString shared =
        WriteFile(program.home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb")), garbage);

    // Every synchronisation (at start, after each stored client) meets it;
    // the user is told once.
    for (int time = 0; time < 3; ++time)
        SyncWithUniformBase(program.databasePath, QStringLiteral("CLIENTS"),
                            time ? QStringLiteral("Z61") : QString());
    ASSERT_EQ(program.dialogs.shown.size(), 1)
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(program.dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_TRUE(program.dialogs.shown[0].text.contains(shared))
        << program.dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(program.dialogs.shown[0].text.contains(QStringLiteral("not a valid database")));
    EXPECT_EQ(ReadFile(shared), garbage);
}

TEST(StartUp, AMissingDatabaseThatCannotBeMadeIsNotCalledDamaged) {
    TempHome home;
    ScriptedDialogs dialogs;
    // A folder where the file should be: no file, so nothing damaged to
    // name; it is said for what it is.
    QDir().mkpath(UserDatabasePath(home));
    EXPECT_NE(RunProgram(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(NotAFileText(UserDatabasePath(home), FileNode::Folder)))
        << dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(dialogs.shown[0].text.contains(QStringLiteral("damaged")));
}

namespace {

// Counts the events of one kind (paintings, showings) that reach the window
// that says what the start-up waits for.
class EventsOfTheWait : public QObject {
public:
    explicit EventsOfTheWait(QEvent::Type type) : type_(type) {}
    std::atomic<int> count{0};

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == type_ && object->objectName() == QLatin1String("StartUpStatus"))
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace

TEST(StartUp, AServerThatDoesNotAnswerIsGivenUpWithinSecondsWhileTheWaitIsShown) {
    TempHome home;
    ScriptedDialogs dialogs;
    ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
    SeedUserData();
    // Takes connections and never says a word.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("settings"), QStringLiteral("ConnectionPrefix"),
                     QStringLiteral("127.0.0.1/%1:").arg(ntohs(address.sin_port)));

    // While the program waits in the engine, what the screen shows is read.
    EventsOfTheWait paints(QEvent::Paint);
    qApp->installEventFilter(&paints);
    QStringList shownWhileWaiting;
    std::vector<int> taken;
    std::atomic<int> asked{0};
    std::atomic<int> paintedAtLastAsk{0};
    std::thread silent([&] {
        for (;;) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0)
                return;
            taken.push_back(connection);
            // The last one is the client library's, which then waits.
            paintedAtLastAsk = paints.count.load();
            ++asked;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* label = qobject_cast<QLabel*>(window);
                    label && label->objectName() == QLatin1String("StartUpStatus") && label->isVisible())
                    shownWhileWaiting << label->text();
        }
    });

    QElapsedTimer clock;
    clock.start();
    CreateForms();
    const bool started = ShowMainForm();
    const qint64 waited = clock.elapsed();
    qApp->removeEventFilter(&paints);
    const int askedAtStart = asked.load();
    // A save's push goes to the file at once: the route is not asked again.
    clock.restart();
    SyncWithUniformBase(UserDatabasePath(home), QStringLiteral("CLIENTS"), QStringLiteral("Z61"));
    const qint64 pushed = clock.elapsed();
    shutdown(listener, SHUT_RDWR);
    close(listener);
    silent.join();
    for (int connection : taken)
        close(connection);

    EXPECT_TRUE(started) << "the embedded engine opens the file after the server attempt";
    EXPECT_GT(askedAtStart, 0) << "the server was never asked";
    EXPECT_GT(paintedAtLastAsk.load(), 0) << "the window was not painted before the engine blocked";
    EXPECT_EQ(asked.load(), askedAtStart) << "a push asked the server that did not answer at start";
    EXPECT_LT(pushed, 2500);
    // Not a measure of speed: without a time limit each attempt waits minutes.
    EXPECT_LT(waited, 60000);
    ASSERT_FALSE(shownWhileWaiting.isEmpty());
    EXPECT_TRUE(shownWhileWaiting[0].contains(QStringLiteral("127.0.0.1/")))
        << shownWhileWaiting[0].toStdString();
    EXPECT_TRUE(shownWhileWaiting[0].startsWith(
        LocalizedText(QStringLiteral("ConnectingToServer")).section(QStringLiteral("%1"), 0, 0)));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == QLatin1String("StartUpStatus") && window->isVisible());
    DestroyForms();
}

// A route to this machine where nothing listens is refused at once: the
// program opens the file without a wait to show.
TEST(StartUp, ARouteToThisMachineWhereNoServerListensShowsNoWait) {
    TempHome home;
    ScriptedDialogs dialogs;
    ASSERT_EQ(CreateProgramDatabase(UserDatabasePath(home)), QString());
    SeedUserData();
    // A port that was free a moment ago.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("settings"), QStringLiteral("ConnectionPrefix"),
                     QStringLiteral("127.0.0.1/%1:").arg(ntohs(address.sin_port)));

    EventsOfTheWait showings(QEvent::Show);
    qApp->installEventFilter(&showings);
    CreateForms();
    EXPECT_TRUE(ShowMainForm());
    qApp->removeEventFilter(&showings);
    EXPECT_EQ(showings.count.load(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    DestroyForms();
}

TEST(StartUp, AfterAFailedStartClosingWritesNothing) {
    TempHome home;
    ScriptedDialogs dialogs;
    WriteFile(UserDatabasePath(home), "this is not a database");

    CreateForms();
    EXPECT_FALSE(ShowMainForm());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_NE(Form1->PanelId, 1); // no step after the connection ran
    const auto before = snapshot(home.Path());
    Form1->close();
    DestroyForms();
    EXPECT_EQ(snapshot(home.Path()), before);
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST(StartUp, WithoutAHomeFolderTheProgramSaysWhyAndFails) {
    TempHome home;
    ScriptedDialogs dialogs;
    qunsetenv("HOME");
    EXPECT_NE(RunProgram(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("HOME")));
    EXPECT_EQ(Form1, nullptr);
}

namespace {

// The clients whose COMMENT the engine cannot read from the database at
// `path` ("BLOB not found"), read on a copy so that the file itself is
// never opened.
QStringList clientsWithLostComments(const QString& path, int clients) {
    const QString copy = path + QStringLiteral(".probe.fdb");
    QFile::remove(copy);
    QFile::copy(path, copy);
    QStringList lost;
    {
        TIBDatabase db;
        db.DatabaseName = copy;
        db.Open();
        QSqlQuery count = RunStatement(&db, QStringLiteral("SELECT COUNT(*) FROM CLIENTS"), {}, QString());
        if (!count.next() || count.value(0).toInt() != clients)
            return {}; // rows of the table were lost, not only BLOBs
        for (int i = 0; i < clients; ++i) {
            QSqlQuery q(db.Sql());
            q.prepare(QStringLiteral("SELECT \"COMMENT\" FROM CLIENTS WHERE CODE_CLIENT = ?"));
            q.addBindValue(QStringLiteral("Z6%1").arg(i));
            if (!q.exec() || !q.next() || q.lastError().isValid())
                lost << QStringLiteral("Z6%1").arg(i);
        }
    }
    QFile::remove(copy);
    return lost;
}

} // namespace

// A page whose header is intact but whose body was lost (a failed sector)
// passes the page check and is met by the engine only when a client's
// comment is read. That is said as damage of BASE.fdb, in the user's
// language, and from then on nothing is written to the file: a later save
// is refused with the same words.
TEST(StartUp, DamageMetWhileTheProgramRunsIsSaidByTheFileAndNothingMoreIsWritten) {
    constexpr int Clients = 300;
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        TempHome home;
        ScriptedDialogs dialogs;
        const QString path = UserDatabasePath(home);
        ASSERT_EQ(CreateProgramDatabase(path), QString());
        SeedUserData();
        WriteFile(UserDataFile(QStringLiteral("Options.ini")), QByteArray("[language]\nvalue=") + language + '\n');
        {
            TIBDatabase db;
            db.DatabaseName = path;
            db.Open();
            for (int i = 0; i < Clients; ++i)
                RunStatement(&db,
                             QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, \"COMMENT\") VALUES (?, ?, ?)"),
                             {QStringLiteral("Z6%1").arg(i), QStringLiteral("Name %1").arg(i),
                              QStringLiteral("Comment of client %1").arg(i)},
                             QString());
        }
        // A page holding only comments, none of the first client's.
        const QByteArray sound = ReadFile(path);
        QStringList lost;
        const QList<int> pages = DataPagesOf(path, QStringLiteral("CLIENTS"));
        for (auto page = pages.crbegin(); page != pages.crend() && lost.isEmpty(); ++page) {
            WriteFile(path, sound);
            ASSERT_TRUE(ZeroPageBody(path, *page));
            lost = clientsWithLostComments(path, Clients);
            if (lost.contains(QStringLiteral("Z60")))
                lost.clear();
        }
        ASSERT_FALSE(lost.isEmpty()) << "no page holds comments alone";

        QString said, saidAgain;
        QByteArray afterDamage;
        runProgramAnd([] { return Form1 && Form1->isVisible(); },
                      [&] {
                          TIBTable* clients = DataModule2->ClientsTable;
                          try {
                              ASSERT_TRUE(clients->Locate(QStringLiteral("CODE_CLIENT"), lost.first()));
                              clients->FieldByName(QStringLiteral("COMMENT")).AsString();
                              ADD_FAILURE() << "the lost comment was read";
                          } catch (const std::exception& e) {
                              said = DatabaseFailureText(QStringLiteral("Read"), e);
                          }
                          afterDamage = ReadFile(path);
                          try {
                              clients->First();
                              clients->Edit();
                              clients->FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Changed"));
                              clients->Post();
                              ADD_FAILURE() << "the save went on";
                          } catch (const std::exception& e) {
                              saidAgain = DatabaseFailureText(QStringLiteral("Read"), e);
                          }
                          clients->Cancel();
                          Form1->close();
                      });
        SetCurrentLanguage(QLatin1String(language));
        const QString damaged = QStringLiteral("Read: ") + LocalizedText(QStringLiteral("DbDamaged")).arg(path);
        SetCurrentLanguage(QString());
        EXPECT_EQ(said, damaged);
        EXPECT_EQ(saidAgain, damaged);
        EXPECT_TRUE(said.contains(path)) << said.toStdString();
        EXPECT_FALSE(afterDamage.isEmpty());
        EXPECT_TRUE(ReadFile(path) == afterDamage) << "the file was written after the damage was met";
        EXPECT_EQ(Form1, nullptr);
    }
}
