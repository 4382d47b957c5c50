// The language download as the user meets it: a file of their own is
// replaced only when they agree, a hostile answer is refused in plain words,
// and without a web server the setting to fill in is named.
#include "FormSelect.h"
#include "IniFile.h"
#include "LangFormMain.h"
#include "LanguageDownload.h"
#include "LanguageFile.h"
#include "LoopbackHttpServer.h"
#include "MainUnit.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The [messages] texts are what the tests match dialogs against: loaded, download failed, exists
// already and the fallback refusal.
const QByteArray English =
    "[language]\nA=Alpha\n\n[settings]\nname=English\n\n"
    "[messages]\nLanguageLoaded=loaded\nDownloadError=download failed\n"
    "LanguageFileExists=exists already\nEnglishIsFallback=English is every language's fallback\n";
const QByteArray OwnTranslation = "[settings]\nname=Deutsch\n[language]\nA=Meine Übersetzung\n";
const QByteArray Served = "[settings]\nname=Deutsch\n[language]\nA=vom Server\n";
// The list is fetched from this folder path and each file from the folder plus the name and
// ".lang".
const QString Folder = QStringLiteral("/doneANSI/Programms/Z6/");

class LanguageDownloadTest : public testing::Test {
protected:
    // Only English.lang exists at the start; the editor's language list is filled so a finished
    // download can be added to it.
    void SetUp() override {
        languages = QFileInfo(LanguageFilePath(QStringLiteral("English"))).path() + QLatin1Char('/');
        WriteFile(languages + QStringLiteral("English.lang"), English);
        window = std::make_unique<TForm1>();
        Form1 = window.get();
        editor = new TLangFormMain(window.get());
        LangFormMain = editor;
        select = std::make_unique<TFormSelect>();
        FormSelect = select.get();
        FillLanguageList(editor, -1);
    }
    void TearDown() override {
        Form1 = nullptr;
        FormSelect = nullptr;
        // Unlike the editor tests, this fixture also clears the editor global.
        LangFormMain = nullptr;
    }
    // The download reads its server from [Internet] WebServer in Options.INI.
    void useServer(const QString& address) {
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("Internet"), QStringLiteral("WebServer"), address);
    }
    // Puts a single name in the selection list and confirms it, as if the user picked it, without
    // fetching the list from the server.
    void choose(const char* name) {
        FormSelect->List->clear();
        FormSelect->List->addItem(QString::fromUtf8(name));
        FormSelect->List->setCurrentRow(0);
        FormSelect->OkButtonClick();
    }

    TempHome home;
    ScriptedDialogs dialogs;
    QString languages;
    std::unique_ptr<TForm1> window;
    TLangFormMain* editor = nullptr;
    std::unique_ptr<TFormSelect> select;
};

} // namespace

// With No, only the "exists already" question is shown and the server gets no request for the
// file, so the question comes before any download.
TEST_F(LanguageDownloadTest, AnExistingLanguageFileIsReplacedOnlyWhenTheUserAgrees) {
    LoopbackHttpServer server;
    useServer(server.Address());
    server.Serve(Folder + QStringLiteral("Deutsch.lang"), Served);
    const QString own = WriteFile(languages + QStringLiteral("Deutsch.lang"), OwnTranslation);

    dialogs.Queue(QMessageBox::No);
    choose("Deutsch");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("exists already Deutsch"));
    EXPECT_EQ(ReadFile(own), OwnTranslation);
    EXPECT_EQ(server.RequestsFor(Folder + QStringLiteral("Deutsch.lang")), 0);

    // With Yes the served file replaces the user's own and the loaded message follows.
    dialogs.Queue(QMessageBox::Yes);
    choose("Deutsch");
    EXPECT_EQ(ReadFile(own), Served);
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("loaded"));

    // A language the user does not have comes without a question.
    server.Serve(Folder + QStringLiteral("Eesti.lang"), "[settings]\nname=Eesti\n[language]\nA=tere\n");
    dialogs.shown.clear();
    // Eesti is not on disk, so the only dialog is the loaded message.
    choose("Eesti");
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("loaded")});
}

TEST_F(LanguageDownloadTest, WhatIsNoLanguageFileIsNeitherStoredNorCalledDownloaded) {
    LoopbackHttpServer server;
    useServer(server.Address());
    // 300 KiB of bytes mixed from the index by a multiply and shift, so the body is no INI text.
    QByteArray noise(300 * 1024, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 24);
    WriteFile(languages + QStringLiteral("Deutsch.lang"), OwnTranslation);
    struct Case {
        const char* name;
        QByteArray body;
    };
    // Random bytes, an HTML page and a file without a [language] section must each be refused.
    const Case cases[] = {
        {"Klingon", noise},
        {"Deutsch", "<html><body>Not Found</body></html>"},
        {"Eesti", "[settings]\nname=Eesti\n"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        server.Serve(Folder + name + QStringLiteral(".lang"), c.body);
        dialogs.shown.clear();
        if (name == QStringLiteral("Deutsch"))
            dialogs.Queue(QMessageBox::Yes); // the user agrees to replace the file there
        choose(c.name);
        // Every message shown is joined; it must never say loaded and must name the server address
        // and the file.
        const QString text = dialogs.Texts().join(QLatin1Char('|'));
        EXPECT_FALSE(text.contains(QStringLiteral("loaded"))) << c.name;
        EXPECT_TRUE(text.contains(server.Address())) << text.toStdString();
        EXPECT_TRUE(text.contains(name + QStringLiteral(".lang"))) << text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(languages + QStringLiteral("Klingon.lang")));
    EXPECT_FALSE(QFileInfo::exists(languages + QStringLiteral("Eesti.lang")));
    EXPECT_EQ(ReadFile(languages + QStringLiteral("Deutsch.lang")), OwnTranslation);
    // Hidden files are listed too, so no temporary file may remain; Deutsch.lang stays the user's
    // file even though they agreed to replace it.
    EXPECT_EQ(QDir(languages).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Deutsch.lang"), QStringLiteral("English.lang")}));
}

TEST_F(LanguageDownloadTest, TheFallbackLanguageIsNeverReplacedByADownloadWhateverItsCase) {
    LoopbackHttpServer server;
    useServer(server.Address());
    const QByteArray served = "[settings]\nname=English\n[language]\nA=from the server\n";
    for (const char* name : {"ENGLISH", "English", "english"}) {
        server.Serve(Folder + QString::fromLatin1(name) + QStringLiteral(".lang"), served);
        dialogs.shown.clear();
        choose(name);
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("English is every language's fallback")})
            << name;
        EXPECT_EQ(server.RequestsFor(Folder + QString::fromLatin1(name) + QStringLiteral(".lang")), 0)
            << name;
        EXPECT_EQ(ReadFile(languages + QStringLiteral("English.lang")), English) << name;
    }
    EXPECT_EQ(QDir(languages).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("English.lang")});
}

// The served file has A, an empty line and a new messages key N; the merge keeps everything the
// user's file has that the served one lacks.
TEST_F(LanguageDownloadTest, ReplacingALanguageKeepsEveryTextTheNewFileLacks) {
    LoopbackHttpServer server;
    useServer(server.Address());
    // The user's own file, in its code page, knows texts the served one lacks.
    const QByteArray own =
        "[settings]\nname=Russian\n[Font]\ncharset=204\n[language]\n"
        "A=\xc0\xeb\xfc\xf4\xe0\nB=\xc1\xe5\xf2\xe0\n[messages]\nM=\xd1\xee\xee\xe1\xf9\xe5\xed\xe8\xe5\n"
        "[Own]\nX=1\n";
    const QString target = WriteFile(languages + QStringLiteral("Russian.lang"), own);
    server.Serve(Folder + QStringLiteral("Russian.lang"),
                 "[settings]\nname=Russian\n[Font]\ncharset=204\n[language]\nA=\xe0\xeb\xfc\xf4\xe0\n\n"
                 "[messages]\nN=\xed\xee\xe2\xee\xe5\n");
    dialogs.Queue(QMessageBox::Yes);
    choose("Russian");
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("loaded"));
    // The lines are read back decoded, and LanguageValue looks up each section and key in them.
    const QStringList lines = ReadLanguageLines(target);
    struct Expected {
        const char* section;
        const char* key;
        QString text;
    };
    const Expected cases[] = {
        {"language", "A", QStringLiteral("альфа")},     // the new text wins
        {"language", "B", QStringLiteral("Бета")},      // kept: the new file lacks it
        {"messages", "N", QStringLiteral("новое")},     // the new file's own key
        {"messages", "M", QStringLiteral("Сообщение")}, // kept in its section
        {"Own", "X", QStringLiteral("1")},              // a section the new file lacks
        {"Font", "charset", QStringLiteral("204")},
    };
    for (const Expected& c : cases)
        EXPECT_EQ(LanguageValue(lines, QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString()),
                  c.text)
            << c.section << "/" << c.key << "\n"
            << lines.join(QLatin1Char('\n')).toStdString();
    // The running localization also sees B, the kept text.
    EXPECT_EQ(Localization(target).Text(QStringLiteral("B")), QStringLiteral("Бета"));
}

TEST_F(LanguageDownloadTest, AHugeListAndATricklingFileAreRefusedInPlainWordsAndNothingIsStored) {
    LoopbackHttpServer server;
    useServer(server.Address());
    // The list reply has no length and is larger than LanguageDownloadLimit, so only reading past
    // the limit can reveal its size.
    server.ServeRaw(Folder, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                QByteArray(LanguageDownloadLimit + 4096, 'L'));
    editor->SpeedButton5Click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("download failed\n")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("is larger than such a file can be")))
        << dialogs.shown[0].text.toStdString();
    // The refused list opens no selection window.
    EXPECT_FALSE(FormSelect->isVisible());

    // A file sent a byte at a time: Cancel in the waiting window ends it
    // and leaves no file.
    server.ServeTrickle(Folder + QStringLiteral("Slow.lang"),
                        "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n[settings]\n", 50);
    QTimer cancel;
    // Every 20 ms the modal window named DownloadWaiting is closed if it is the active one,
    // standing in for the user's Cancel.
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (QWidget* waiting = QApplication::activeModalWidget();
            waiting && waiting->objectName() == QLatin1String("DownloadWaiting"))
            waiting->close();
    });
    cancel.start(20);
    dialogs.shown.clear();
    choose("Slow");
    cancel.stop();
    // A cancelled download shows no message and leaves no Slow.lang.
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "a cancelled download needs no message";
    EXPECT_FALSE(QFileInfo::exists(languages + QStringLiteral("Slow.lang")));
}

TEST_F(LanguageDownloadTest, WithoutAWebServerTheSettingIsNamedAndNothingIsAsked) {
    SeedUserData(); // the shipped Options.ini names a placeholder server
    // The server exists but its address is never written to Options.INI, so any request reaching
    // it would show the placeholder was used.
    LoopbackHttpServer unused;
    editor->SpeedButton5Click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The one message names the [Internet] section and the WebServer key to fill in.
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("[Internet]")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("WebServer")));
    EXPECT_TRUE(unused.requests.isEmpty());
}
