// Closing the program while a client is being entered or the settings page
// holds changes: the user is asked whether to store them first.
#include "ClientPanel.h"
#include "IniFile.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "test_ClientProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

class UnsavedWorkTest : public ClientProgram {
protected:
    void SetUp() override {
        ClientProgram::SetUp();
        openProgramDatabase();
        InitLanguages();
        ReadOptionsIni();
        form->show();
        // Cleared last, so message boxes shown while the program opens and loads its options never
        // count as questions asked by the close under test.
        dialogs.shown.clear();
    }

    // Starts a new client through the panel's New button and fills every field but leaves it
    // unstored; only the name varies between tests, such as a blank one that cannot be stored.
    void enterClient(const QString& name) {
        TClientPanel* p = form->Panel<TClientPanel>();
        form->Panel<TClientPanel>()->NewButtonClick();
        p->NameEdit->setText(name);
        p->SurNameEdit->setText(QStringLiteral("Tamm"));
        p->BirthDateEdit->setDate(QDate(1979, 3, 14));
        p->SexBox->setCurrentIndex(1);
    }

    // Reads back what the settings store wrote to the test section of Options.INI, with an empty
    // default, so an untouched or dropped memo compares equal to "".
    QString storedInfo() const {
        return TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .ReadString(QStringLiteral("test"), QStringLiteral("info"), QString());
    }

    // The questions asked, each as the start of its text.
    QStringList questions() const {
        QStringList starts;
        // Only boxes offering Yes, No and Cancel count as questions; a box with other buttons,
        // such as one explaining a failed store, is left out.
        for (const DialogRequest& r : dialogs.shown)
            if (r.buttons == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
                starts << r.text.section(QLatin1Char(' '), 0, 2);
        return starts;
    }
};

// What is left unstored, the answer given, whether the window closes, and what is stored then.
struct CloseCase {
    const char* name;
    const char* client;   // a client being entered with this name, or none
    bool settingsChanged; // the test section's memo was changed
    // The same answer is given to every question asked during the close.
    QMessageBox::StandardButton answer;
    // What form->close() is expected to return: false only when Cancel keeps the window open.
    bool closes;
    QStringList clients; // the clients stored afterwards
    const char* info;    // [test] info afterwards
    // The question starts in the order they are asked.
    QStringList asked;
};

class ClosingWithUnsavedWork : public UnsavedWorkTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingWithUnsavedWork, AsksWhetherToStoreFirst) {
    const CloseCase c = GetParam();
    if (c.client)
        enterClient(QString::fromUtf8(c.client));
    if (c.settingsChanged)
        form->Panel<TSettingsPanel>()->TestDopInfo->setPlainText(QStringLiteral("Measure after rest"));
    // Two answers are queued because BothStored asks twice, once for the client and once for the
    // settings.
    dialogs.Queue(c.answer);
    dialogs.Queue(c.answer);
    EXPECT_EQ(form->close(), c.closes);
    EXPECT_EQ(clients(basePath()), c.clients);
    EXPECT_EQ(storedInfo(), QLatin1String(c.info));
    EXPECT_EQ(questions(), c.asked);
}

const QStringList clientQuestion{QStringLiteral("A client is")};
const QStringList settingsQuestion{QStringLiteral("The settings page")};

// Each case is named by its name field; BothStored also fixes the order, asking about the client
// before the settings page.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingWithUnsavedWork,
    testing::Values(
        CloseCase{"NothingUnsaved", nullptr, false, QMessageBox::Cancel, true, {}, "", {}},
        CloseCase{"ClientStored", "Anna", false, QMessageBox::Yes, true, {"Z60=Anna"}, "", clientQuestion},
        CloseCase{"ClientDropped", "Anna", false, QMessageBox::No, true, {}, "", clientQuestion},
        CloseCase{"ClientKept", "Anna", false, QMessageBox::Cancel, false, {}, "", clientQuestion},
        CloseCase{"SettingsStored",
                  nullptr,
                  true,
                  QMessageBox::Yes,
                  true,
                  {},
                  "Measure after rest",
                  settingsQuestion},
        CloseCase{"SettingsDropped", nullptr, true, QMessageBox::No, true, {}, "", settingsQuestion},
        CloseCase{"SettingsKept", nullptr, true, QMessageBox::Cancel, false, {}, "", settingsQuestion},
        CloseCase{"BothStored",
                  "Anna",
                  true,
                  QMessageBox::Yes,
                  true,
                  {"Z60=Anna"},
                  "Measure after rest",
                  clientQuestion + settingsQuestion}),
    [](const auto& info) { return std::string(info.param.name); });

// A name of two blanks makes the store fail after Yes, so the close is refused, the correction
// panel stays visible and the entered name is kept.
TEST_F(UnsavedWorkTest, AClientThatCannotBeStoredKeepsTheWindowOpen) {
    enterClient(QStringLiteral("  "));
    dialogs.Queue(QMessageBox::Yes);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs.shown.size(), 2); // the question, then why the client cannot be stored
    EXPECT_FALSE(form->Panel<TClientPanel>()->CorrectPanel->isHidden());
    EXPECT_EQ(form->Panel<TClientPanel>()->NameEdit->text(), QStringLiteral("  "));
}

TEST_F(UnsavedWorkTest, SavedSettingsAreNotAskedAbout) {
    // Flipping the check and then saving leaves nothing unstored, so the close must ask no
    // question.
    form->Panel<TSettingsPanel>()->SoundSignalCheck->setChecked(
        !form->Panel<TSettingsPanel>()->SoundSignalCheck->isChecked());
    form->Panel<TSettingsPanel>()->SaveSettingsClick();
    dialogs.shown.clear();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(questions().isEmpty());
}
