#include "ClientPanel.h"
#include "DataUnit.h"
#include "GraphicPanel.h"
#include "MainUnit.h"
#include "PrintUnit.h"
#include "Shape.h"
#include "StartUp.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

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

} // namespace

TEST(StartUp, OnAGoodDatabaseTheClientsPanelShowsTheFirstClient) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_TRUE(program.dialogs.shown.isEmpty())
        << program.dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->PanelId, 1);
    for (QFrame* panel : Form1->Panels())
        EXPECT_EQ(panel->isHidden(), panel != Form1->ClientPanel) << panel->objectName().toStdString();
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
    EXPECT_TRUE(Form1->ClientPanel->Label1->property("opaque").toBool());
    EXPECT_TRUE(Form1->ClientPanel->Label23->property("opaque").toBool());
    const QListWidget* dates = Form1->GraphicPanel->DateList;
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(Form1->GraphDateMarks[i], nullptr);
        EXPECT_TRUE(Form1->GraphDateMarks[i]->isHidden());
        EXPECT_EQ(Form1->GraphDateMarks[i]->geometry(),
                  QRect(dates->x() + dates->width() + 4, dates->y() + 20 * i, 10, 10));
    }
    EXPECT_EQ(Form1->Points[93].meridian, QStringLiteral("LU"));
    EXPECT_TRUE(Form1->AutoNextOn);
    EXPECT_EQ(Form1->VersionText, QStringLiteral("1.1.0"));
    EXPECT_EQ(Form1->DatabasePrefix, QStringLiteral("localhost:"));
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

TEST(StartUp, AnEmptyClientsTableLeavesTheSeparatorsTransparent) {
    StartedProgram program({}, {});
    ASSERT_TRUE(program.started);
    EXPECT_EQ(Form1->PanelId, 1);
    EXPECT_TRUE(DataModule2->ClientsTable->Eof());
    EXPECT_FALSE(Form1->ClientPanel->Label1->property("opaque").toBool());
}

TEST(StartUp, ClosingCommitsWhatWasPostedAndDisconnects) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    TIBTable* reminders = DataModule2->ReminderTable;
    reminders->Append();
    reminders->FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("Z61"));
    reminders->FieldByName(QStringLiteral("DAY")).SetValue(QDate(2024, 5, 6));
    reminders->FieldByName(QStringLiteral("BEGIN_TIME")).SetValue(QTime(9, 0));
    reminders->FieldByName(QStringLiteral("END_TIME")).SetValue(QTime(9, 30));
    reminders->Post();
    Form1->close();
    EXPECT_FALSE(DataModule2->IBDatabase1->Connected());
    EXPECT_FALSE(Form1->DateTimer->isActive());
    EXPECT_EQ(Form1->ProgramFont, nullptr);

    TIBDatabase check;
    check.DatabaseName = program.databasePath;
    check.Open();
    QSqlQuery q(check.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM REMINDER WHERE ID = 'Z61'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(StartUp, AnUnreadableDatabaseShowsOneMessageAndEndsWithAFailure) {
    TempHome home;
    ScriptedDialogs dialogs;
    WriteFile(UserDatabasePath(home), "this is not a database");

    EXPECT_NE(RunProgram(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Plain);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Cannot connect to the database")));
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(DataModule2, nullptr);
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
