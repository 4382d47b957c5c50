#include "Database.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "ScriptedDialogs.h"
#include "SqlRows.h"
#include "StartUp.h"
#include "StartedProgram.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const int Clients = 12000;

// What the progress window showed each time its text was drawn on the
// screen (a label is drawn only when the program lets the window system
// events in; a window the display has not shown yet draws nothing there).
class Drawings : public QObject {
public:
    struct Seen {
        QString text;
        int value;
    };
    QList<Seen> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->objectName() == QLatin1String("StartUpProgressText")) {
            const auto* text = static_cast<QLabel*>(object);
            const QWindow* window = text->window()->windowHandle();
            const auto* bar =
                text->parentWidget()->findChild<QProgressBar*>(QStringLiteral("StartUpProgressBar"));
            if (window && window->isExposed() && bar)
                seen << Seen{text->text(), bar->value()};
        }
        return false;
    }
};

// `count` clients written into `table` of the database at `path` in one
// transaction.
void addClients(const QString& path, const char* table, int count) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    QSqlQuery q(db.Sql());
    EXPECT_TRUE(q.exec(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO %2 (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, SEX, FOTO, DATECREATE) VALUES "
                       "('Z6' || :I, 'Name' || :I, 'Surname', DATE '1975-05-17', '1', '0', "
                       "DATE '2026-01-02'); I = I + 1; END END")
            .arg(count)
            .arg(QLatin1String(table))))
        << q.lastError().text().toStdString();
}

int clientCount(const QString& path, const char* table) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    return SqlRows(db.Sql(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .value(0)
        .toInt();
}

// Where the clients of a new seat's first start are, and what it says it
// does with them in the language chosen in its settings.
struct ProgressCase {
    const char* name;
    bool sharedHoldsThem; // as well as the local database; else the shared base is new
    const char* language;
    const char* saying; // the start of the text shown
};

class StartUpProgressTest : public testing::TestWithParam<ProgressCase> {};

} // namespace

// A new seat's first start with a large register: the progress window is
// on the screen from the first part of the work, is drawn again as the count
// goes up, and is gone when the main window follows.
TEST_P(StartUpProgressTest, ALongFirstSynchronisationShowsHowFarItHasCome) {
    const ProgressCase& c = GetParam();
    TempHome home;
    ScriptedDialogs dialogs;
    const QString base = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    const QString maker = SeedUserData();
    const QString shared = maker + QStringLiteral("/Uniform Base/Uniform.fdb");
    addClients(base, "CLIENTS", Clients);
    if (c.sharedHoldsThem) {
        QDir().mkpath(maker + QStringLiteral("/Uniform Base"));
        ASSERT_EQ(CreateDatabaseFromScript(shared, SharedBaseScript()), QString());
        addClients(shared, "TABLE1", Clients);
    }

    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(c.language));
    Drawings drawings;
    qApp->installEventFilter(&drawings);
    CreateForms();
    const bool started = ShowMainForm();
    qApp->removeEventFilter(&drawings);

    EXPECT_TRUE(started);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(clientCount(base, "CLIENTS"), Clients);
    EXPECT_EQ(clientCount(shared, "TABLE1"), Clients);
    const QList<Drawings::Seen>& seen = drawings.seen;
    ASSERT_GE(seen.size(), 3);
    EXPECT_TRUE(seen.front().text.startsWith(QString::fromUtf8(c.saying))) << seen.front().text.toStdString();
    EXPECT_TRUE(seen.front().text.contains(QString::number(Clients))) << seen.front().text.toStdString();
    EXPECT_LT(seen.front().value, 250) << "shown from the first part of the work";
    QList<int> values;
    for (int i = 0; i < seen.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(seen[i].value, seen[i - 1].value);
        }
        if (!values.contains(seen[i].value))
            values << seen[i].value;
    }
    EXPECT_GE(values.size(), 3) << "drawn again as it goes";
    EXPECT_EQ(seen.back().value, 1000);
    EXPECT_TRUE(seen.back().text.contains(QStringLiteral("%1 ").arg(Clients)))
        << seen.back().text.toStdString();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == QLatin1String("StartUpProgress") && window->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    DestroyForms();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpProgressTest,
    testing::Values(ProgressCase{"AnEmptySharedBaseIsFilled", false, "English", "Copying the clients into"},
                    ProgressCase{"AFullSharedBaseIsCompared", true, "English", "Comparing the clients with"},
                    // Said before the start-up applies the language to the windows.
                    ProgressCase{"InRussian", false, "Russian", "Копирование клиентов в общую базу"}),
    [](const auto& info) { return std::string(info.param.name); });

// A few clients are synchronised at once: no window comes and goes.
TEST(StartUpProgress, ASmallRegisterStartsWithoutIt) {
    Drawings drawings;
    qApp->installEventFilter(&drawings);
    StartedProgram program;
    qApp->removeEventFilter(&drawings);
    EXPECT_TRUE(program.started);
    EXPECT_TRUE(drawings.seen.isEmpty());
}
