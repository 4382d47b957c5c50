/*
 * Tests the password asked for at start-up. NeedStartPassword reads Options.INI and, when a
 * password is stored and switched on, puts a record into the dialog TPasswordForm's
 * ExpectedPassword; the dialog then stays open until the typed text matches it. StartPassword
 * gives each test a temporary home seeded with user data, and records every message box through
 * ScriptedDialogs. StartUpWithPassword runs the whole start-up with a stored password and answers
 * the dialog from a zero-delay timer. It checks that a wrong answer stops the start-up before the
 * connection settings or the database are touched.
 */
#include "DataUnit.h"
#include "Database.h"
#include "MainUnit.h"
#include "PasswordHash.h"
#include "PasswordUnit.h"
#include "ScriptedDialogs.h"
#include "StartUp.h"
#include "TempHome.h"
#include "TextEncoding.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class StartPassword : public testing::Test {
protected:
    // Seeds the temporary home's user-data folder, so that Options.INI and the language files
    // exist before a test writes its own options.
    void SetUp() override { SeedUserData(); }
    void writeOptions(const QString& text) const {
        ASSERT_TRUE(WriteTextFile(UserDataFile(QStringLiteral("Options.INI")), text));
    }

    // The temporary home lives for the whole test, so every user-data path the code builds points
    // inside it; dialogs collects each message the code under test shows.
    TempHome home;
    ScriptedDialogs dialogs;
};

TEST_F(StartPassword, AskedOnlyWhenStoredAndSwitchedOn) {
    // One record made from "lotus" serves every row. The rows vary the case of section and key
    // names, the blanks around "do", an empty hash, and an older clear "val" key.
    const QString record = MakePasswordRecord(QStringLiteral("lotus"));
    const struct {
        const char* name;
        QString options;
        bool asked;
    } cases[] = {
        {"no password section", QString(), false},
        {"switched off", QStringLiteral("[password]\nhash=%1\ndo=0\n").arg(record), false},
        {"switched on without a password", QStringLiteral("[password]\nhash=\ndo=1\n"), false},
        {"switched on without a password, an older clear one", QStringLiteral("[password]\nval=\ndo=1\n"),
         false},
        {"stored and switched on", QStringLiteral("[password]\nhash=%1\ndo=1\n").arg(record), true},
        {"switched on with blanks", QStringLiteral("[Password]\nHASH=%1\nDo= 1 \n").arg(record), true},
        {"an older clear one", QStringLiteral("[password]\nval= lotus \ndo=1\n"), true},
        {"a removed password beats an older clear one",
         QStringLiteral("[password]\nhash=\nval=lotus\ndo=1\n"), false},
    };
    // Options.INI is rewritten and a new form is made for each row, so no row inherits the
    // previous row's expectation; rows that must not ask skip the dialog checks.
    for (const auto& c : cases) {
        writeOptions(c.options);
        TPasswordForm form;
        // NeedStartPassword answers and, when it answers true, fills form.ExpectedPassword. Names
        // are matched without case and "do" is trimmed, as "switched on with blanks" shows; an
        // empty hash key outranks a clear val key, as the last row shows.
        EXPECT_EQ(NeedStartPassword(&form), c.asked) << c.name;
        if (!c.asked)
            continue;
        // The dialog knows a record, never the clear text.
        EXPECT_TRUE(IsPasswordRecord(form.ExpectedPassword)) << c.name;
        // Typed text is trimmed before matching (" lotus  " passes) but its case is kept ("Lotus"
        // fails); a clear "val= lotus " ends up as a record of the trimmed text, so it matches
        // too.
        EXPECT_TRUE(form.IsExpectedPassword(QStringLiteral("lotus"))) << c.name;
        EXPECT_TRUE(form.IsExpectedPassword(QStringLiteral(" lotus  "))) << c.name;
        EXPECT_FALSE(form.IsExpectedPassword(QStringLiteral("Lotus"))) << c.name;
        EXPECT_FALSE(form.IsExpectedPassword(QString())) << c.name;
    }
}

TEST_F(StartPassword, TheDialogStaysUntilTheRightPasswordAndSaysWhenWrong) {
    TPasswordForm form;
    // The record is set directly, without NeedStartPassword, to test only the dialog's own
    // behaviour.
    form.ExpectedPassword = MakePasswordRecord(QStringLiteral("lotus"));
    form.show();
    form.PasswordEdit->setText(QStringLiteral("lotos"));
    // A wrong answer shows exactly one IncorrectPassword message and leaves the dialog open with
    // the typed text still in it.
    form.Accept->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.Texts(), QStringList{LocalizedText(QStringLiteral("IncorrectPassword"))});
    // Guards against a missing translation, which would let the comparison above pass with two
    // empty texts.
    EXPECT_FALSE(LocalizedText(QStringLiteral("IncorrectPassword")).isEmpty());
    EXPECT_EQ(form.PasswordEdit->text(), QStringLiteral("lotos"));

    // The trailing blank is trimmed, so this attempt is accepted; dialogs.shown still holds only
    // the first message, so no second message was shown.
    form.PasswordEdit->setText(QStringLiteral("lotus "));
    form.Accept->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// The dialog comes before the start-up applies the language: it speaks the
// language chosen all the same.
TEST_F(StartPassword, TheDialogSpeaksTheChosenLanguageBeforeTheStartUpAppliesIt) {
    writeOptions(QStringLiteral("[language]\nvalue=Russian\n"));
    // Only Options.INI names Russian and the current language is cleared, so the form must take
    // the choice from the file when it is built or shown.
    SetCurrentLanguage(QString());
    TPasswordForm form;
    form.ExpectedPassword = MakePasswordRecord(QStringLiteral("lotus"));
    form.show();
    EXPECT_EQ(form.Accept->text(), QStringLiteral("Принять"));
    EXPECT_EQ(form.PasswordEdit->placeholderText(), QStringLiteral("Пароль"));
    form.PasswordEdit->setText(QStringLiteral("lotos"));
    form.Accept->click();
    // Even the message for a wrong attempt comes in the chosen language.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Неверный пароль.")});
}

TEST_F(StartPassword, ClosingTheDialogCountsOnlyWhatWasTyped) {
    const struct {
        const char* name;
        const char* typed;
        // Each row ends the dialog a different way: the close box, reject() as Escape does, or
        // accept() called from outside the dialog.
        std::function<void(TPasswordForm&)> close;
        int result;
    } cases[] = {
        {"close box, nothing typed", "", [](TPasswordForm& f) { f.close(); }, QDialog::Rejected},
        {"close box, wrong password", "lotos", [](TPasswordForm& f) { f.close(); }, QDialog::Rejected},
        {"escape, wrong password", "lotos", [](TPasswordForm& f) { f.reject(); }, QDialog::Rejected},
        {"close box, right password", "lotus", [](TPasswordForm& f) { f.close(); }, QDialog::Accepted},
        {"accepted from outside, wrong password", "x", [](TPasswordForm& f) { f.accept(); },
         QDialog::Rejected},
    };
    for (const auto& c : cases) {
        TPasswordForm form;
        form.ExpectedPassword = MakePasswordRecord(QStringLiteral("lotus"));
        form.show();
        form.PasswordEdit->setText(QLatin1String(c.typed));
        c.close(form);
        // Only the typed text decides the result. Closing with the right password counts as
        // accepted, and even an outside accept() with a wrong password ends as rejected.
        EXPECT_EQ(form.result(), c.result) << c.name;
    }
}

// The whole start-up with a password stored: the dialog is answered from a
// timer while the start-up waits for it.
class StartUpWithPassword : public StartPassword {
protected:
    void SetUp() override {
        StartPassword::SetUp();
        // The connection prefix lets a test tell whether the start-up got as far as reading the
        // connection settings; CreateForms builds the program's forms, PasswordForm among them,
        // and TearDown destroys them.
        writeOptions(QStringLiteral("[settings]\nConnectionPrefix=test-prefix-\n[password]\nhash=%1\ndo=1\n")
                         .arg(MakePasswordRecord(QStringLiteral("lotus"))));
        CreateForms();
    }
    void TearDown() override { DestroyForms(); }

    // Types `typed`, presses Accept and, when the dialog is still open, closes it.
    bool startWith(const QString& typed) {
        // The timer fires once the start-up's dialog runs its event loop, so this answers the
        // dialog from inside ShowMainForm; because the lambda is bound to PasswordForm, Qt drops
        // it if that form is destroyed first. After a wrong Accept the dialog is still visible, so
        // close() ends it as a refusal.
        QTimer::singleShot(0, PasswordForm, [typed] {
            PasswordForm->PasswordEdit->setText(typed);
            PasswordForm->Accept->click();
            if (PasswordForm->isVisible())
                PasswordForm->close();
        });
        // Cleared so that only the messages of this start-up are counted.
        dialogs.shown.clear();
        return ShowMainForm();
    }
};

TEST_F(StartUpWithPassword, AWrongPasswordEndsTheProgramBeforeAnythingElseRuns) {
    EXPECT_FALSE(startWith(QStringLiteral("lotos")));
    EXPECT_EQ(dialogs.Texts(), QStringList{LocalizedText(QStringLiteral("IncorrectPassword"))});
    EXPECT_FALSE(Form1->StartUpSucceeded);
    EXPECT_FALSE(Form1->isVisible());
    // Neither the connection settings were read nor the database opened,
    // and no later step ran.
    EXPECT_TRUE(Form1->DatabasePrefix.isEmpty());
    EXPECT_FALSE(DataModule2->IBDatabase1->Connected());
    EXPECT_EQ(Form1->PanelId, 0);
    EXPECT_TRUE(Form1->CurrentPassword.isEmpty());
}

TEST_F(StartUpWithPassword, TheRightPasswordLetsTheStartUpGoOn) {
    startWith(QStringLiteral("lotus"));
    EXPECT_FALSE(dialogs.Texts().contains(LocalizedText(QStringLiteral("IncorrectPassword"))));
    // The prefix from Options.INI shows that the connection settings were read once the dialog
    // accepted.
    EXPECT_EQ(Form1->DatabasePrefix, QStringLiteral("test-prefix-"));
}
