// The questionnaire panel on a real embedded database in a fresh home folder:
// the main window shown, the data module with CLIENTS and INQUIRER open, a
// program folder of the test's own holding the questionnaire file it names
// (and the program's icons), and scripted answers for every dialog.
#pragma once

#include "DataUnit.h"
#include "IBTable.h"
#include "InquirerPanel.h"
#include "InquirerUnit.h"
#include "MainUnit.h"
#include "Paths.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "SqlRows.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

class InquirerProgram : public testing::Test {
protected:
    void SetUp() override {
        SeedUserData();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), basePath());
        module->IBTransaction1->StartTransaction();
        addClients();
        module->ClientsTable->Open();
        module->InquirerTable->Open();

        // From here on the program folder is the test's own.
        const QString realProgram = ProgramFolder();
        oldProgramDir = qgetenv("TAVIK_PROGRAM_DIR");
        QDir().mkpath(program.filePath(QStringLiteral("icons")));
        for (const char* icon : {"galka.bmp", "close1.bmp", "open.bmp"})
            QFile::copy(realProgram + QStringLiteral("icons/") + QLatin1String(icon),
                        program.filePath(QStringLiteral("icons/")) + QLatin1String(icon));
        qputenv("TAVIK_PROGRAM_DIR", QFile::encodeName(program.path()));
        useQuestionnaire("Inquirer30.INI");

        p = form->Panel<TInquirerPanel>();
        form->resize(1200, 800);
        form->show();
        settle();
        ResetQuestionArray();
        BuildInquirer();
        ShowInquirerPanel(form.get());
        settle();
    }

    void TearDown() override {
        FreeInquirer();
        module.reset();
        DataModule2 = nullptr;
        form.reset();
        Form1 = nullptr;
        qputenv("TAVIK_PROGRAM_DIR", oldProgramDir);
    }

    // The clients the tests work with; Z61 is current (the first by code).
    virtual void addClients() {
        exec(QStringLiteral(
            "INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, BIRTHDAY, COUNTRY, CITY, INDEX1, "
            "TEL2, TEL3, E_MAIL) VALUES ('Z61', 'Anna', 'Smith', DATE '1980-04-02', 'Norway', "
            "'Bergen', '5003', '55 11 22', '900 11 222', 'anna@example.org')"));
        exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('Z610', 'Boris')"));
    }

    // The program folder's Inquirer.INI becomes the fixture `name`.
    void useQuestionnaire(const char* name) {
        const QString target = program.filePath(QStringLiteral("Inquirer.INI"));
        QFile::remove(target);
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/shell/") + QLatin1String(name), target));
    }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    QString basePath() const { return UserDataFile(QStringLiteral("BASE.fdb")); }

    QStringList exec(const QString& sql, const QVariantList& binds = {}) {
        return SqlRows(module->IBDatabase1->Sql(), sql, binds, SqlRowText::Trimmed);
    }

    // "ID|INQTYPE|RESULT" of every stored questionnaire, oldest first.
    QStringList stored() {
        return exec(QStringLiteral("SELECT ID, INQTYPE, RESULT FROM INQUIRER ORDER BY INQDATE, ID"));
    }

    // The texts of the shown questions.
    static QStringList shownTexts() {
        QStringList texts;
        for (const TInquirerQuestion* q : ShownQuestions())
            texts << q->label->text();
        return texts;
    }

    static QStringList questionTexts(int first, int last) {
        QStringList texts;
        for (int n = first; n <= last; ++n)
            texts << QStringLiteral("Question %1").arg(n);
        return texts;
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // Opens shown question `index` (from 0) and clicks its answer `answer` (from 1).
    void answer(int index, int answer) {
        const TInquirerQuestion* q = ShownQuestions().at(index);
        if (q->answerPanel->isHidden())
            click(q->openIcon);
        q->answers.at(answer - 1)->click();
    }

    void selectType(int type) {
        p->DiagnosticType->setCurrentIndex(type);
        settle();
    }

    TempHome home;
    QTemporaryDir program;
    ScriptedDialogs dialogs;
    QByteArray oldProgramDir;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
    TInquirerPanel* p = nullptr;
};
