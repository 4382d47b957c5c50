/*
 * Tests drive the language editor through its button slots and check the .lang files and
 * Options.INI it writes in a temporary home. SetUp writes English.lang and Deutsch.lang, builds
 * the main window, editor, selection form and value form, and points the program's globals at
 * them. It also swaps the file dialog for a lambda that records the proposed path and mode and
 * returns `chosen`. Each test opens a language with `open`, edits grid cells, presses a button,
 * then compares file bytes or values read back. ScriptedDialogs hands out queued message-box
 * answers and records each dialog shown.
 */
#include "LangFormMain.h"

#include "FormSelect.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "LanguageDownload.h"
#include "LoopbackHttpServer.h"
#include "MainUnit.h"
#include "RedactorForm.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "TempHome.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The messages stand in a section of their own, so the grid does not list them.
const QByteArray english = "[language]\nA=Alpha\nB=Bravo fr\nC=Charlie Fr\n\n[settings]\nname=English\n\n"
                           "[messages]\nLanguageLoaded=loaded\nDownloadError=download failed\n";
// The spaced "A = Anton", the key X that English lacks, the comment line and the [Font] section
// let the tests see that an accept keeps a file's layout and unknown lines as they stand.
const QByteArray deutsch = "[settings]\nname=Deutsch\n\n[Font]\nname=Face\nsize=10\ncharset=0\n\n"
                           "[language]\nA = Anton\nB=Berta\nX=only here\n; a note\n";

// A loopback web server that answers each path with a fixed reply.
// Closes a modal dialog as soon as it shows, so its exec() returns.
class CloseWhenShown {
public:
    // Polls the dialog on a timer and rejects it once visible, so a modal exec() started later
    // returns and the test goes on; the closer must be built before the call that shows the
    // dialog.
    explicit CloseWhenShown(QDialog* dialog) {
        QObject::connect(&timer, &QTimer::timeout, dialog, [dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        // The timer fires inside the nested event loop of the modal exec(), which is what lets it
        // reach a dialog that blocks the test.
        timer.start(5);
    }

private:
    QTimer timer;
};

// Builds the windows afresh for every test against a temporary home, so each test starts from the
// two files written in SetUp.
class LangEditorTest : public testing::Test {
protected:
    void SetUp() override {
        // The languages folder is taken from where English.lang would live, with a trailing slash
        // so that file names can simply be appended.
        languages = QFileInfo(LanguageFilePath(QStringLiteral("English"))).path() + QLatin1Char('/');
        WriteFile(languages + QStringLiteral("English.lang"), english);
        WriteFile(languages + QStringLiteral("Deutsch.lang"), deutsch);
        window = std::make_unique<TForm1>();
        Form1 = window.get();
        editor = new TLangFormMain(window.get());
        LangFormMain = editor;
        select = std::make_unique<TFormSelect>();
        FormSelect = select.get();
        value = std::make_unique<TRedactorForm>();
        RedactorForm = value.get();
        // `chosen` starts empty, and a test sets it before a save-as to pick the target path;
        // `proposals` and `modes` keep every call in order.
        SetLanguageFileDialog([this](QWidget*, LanguageFileDialogMode mode, const QString& proposed) {
            proposals << proposed;
            modes << mode;
            return chosen;
        });
    }
    void TearDown() override {
        // The hook captures `this`, so it is cleared before the fixture dies and cannot be called
        // by a later test.
        SetLanguageFileDialog({});
        Form1 = nullptr;
        FormSelect = nullptr;
        RedactorForm = nullptr;
    }

    // Opens the editor on the language named `name`.
    void open(const char* name) {
        // The list is rebuilt first so a file written by the test itself is found; an unknown name
        // gives findText -1, which leaves nothing selected before LanguagesChange loads the
        // choice.
        FillLanguageList(editor, -1);
        editor->Languages->setCurrentIndex(editor->Languages->findText(QLatin1String(name)));
        editor->LanguagesChange();
    }
    // Row 0 holds the language names; from row 1 on, column 0 is the key, 1 the English text and 2
    // the translation. A missing item reads "(none)" so a compare fails instead of dereferencing
    // null.
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = editor->Strings->item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    }
    // Column 2 is the translation of the language being edited.
    void edit(int row, const char* text) { editor->Strings->item(row, 2)->setText(QString::fromUtf8(text)); }
    QByteArray file(const char* name) const { return ReadFile(languages + QString::fromUtf8(name)); }

    TempHome home;
    ScriptedDialogs dialogs;
    QString languages;
    std::unique_ptr<TForm1> window;
    TLangFormMain* editor = nullptr;
    std::unique_ptr<TFormSelect> select;
    std::unique_ptr<TRedactorForm> value;
    QString chosen;
    QStringList proposals;
    QList<LanguageFileDialogMode> modes;
};

} // namespace

// Four rows are one name row plus B, C and A: English lists A first and the grid moves it last, C
// has no Deutsch text so shows empty, and X, which only Deutsch has, gets no row. CharsetNumber 0
// comes from [Font] charset.
TEST_F(LangEditorTest, TheGridShowsEveryEnglishKeyWithTheFirstOneLast) {
    open("Deutsch");
    ASSERT_EQ(editor->Strings->rowCount(), 4);
    const char* rows[][3] = {{"B", "Bravo fr", "Berta"}, {"C", "Charlie Fr", ""}, {"A", "Alpha", "Anton"}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(cell(row, column), QString::fromUtf8(rows[row - 1][column])) << row << column;
    EXPECT_EQ(cell(0, 1), QStringLiteral("English"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Deutsch"));
    EXPECT_EQ(editor->CharsetNumber, 0);
}

// An accept with no edits must leave both files byte for byte, spacing and comment included, and
// still make Deutsch the language in use and in Options.INI.
TEST_F(LangEditorTest, LoadAndAcceptChangeNothing) {
    open("Deutsch");
    editor->SpeedButton2Click();
    EXPECT_EQ(file("Deutsch.lang"), deutsch);
    EXPECT_EQ(file("English.lang"), english);
    EXPECT_EQ(TIniFile(UserDataFile(QStringLiteral("Options.INI")))
                  .ReadString(QStringLiteral("language"), QStringLiteral("value"), QString()),
              QStringLiteral("Deutsch"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("Deutsch"));
}

// B is rewritten on its own line, C is appended after the last line of [language] (past the
// comment), and the English column edit lands only in English.lang, changing the A line alone.
TEST_F(LangEditorTest, AcceptReplacesChangedTextsInPlaceAndKeepsTheRest) {
    open("Deutsch");
    edit(1, "Bruno");
    edit(2, "Cäsar");
    editor->Strings->item(3, 1)->setText(QStringLiteral("Alpha edited"));
    editor->SpeedButton2Click();
    EXPECT_EQ(file("Deutsch.lang"),
              QByteArray("[settings]\nname=Deutsch\n\n[Font]\nname=Face\nsize=10\ncharset=0\n\n"
                         "[language]\nA = Anton\nB=Bruno\nX=only here\n; a note\nC=Cäsar\n"));
    QByteArray edited = english;
    edited.replace("A=Alpha\n", "A=Alpha edited\n");
    EXPECT_EQ(file("English.lang"), edited);
}

// The same failing write is tried through accept and through save-as onto the open file itself;
// FullDisk makes writes fail only inside its block.
TEST_F(LangEditorTest, AFullDiskNamesTheFileAndTheReasonAndKeepsTheEdits) {
    open("Deutsch");
    editor->show();
    edit(1, "Bruno");
    for (const auto& write :
         {std::function<void()>([this] { editor->SpeedButton2Click(); }), std::function<void()>([this] {
              // Saving onto the file already open asks no overwrite question, which is why exactly
              // one dialog, the error, is expected.
              chosen = languages + QStringLiteral("Deutsch.lang");
              editor->SpeedButton3Click();
          })}) {
        dialogs.shown.clear();
        {
            FullDisk full;
            write();
        }
        // The one dialog must be an error naming the native path, the reason and that the edits
        // remain, while the file, the open editor and the cell text are all unchanged.
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
        const QString text = dialogs.shown[0].text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(languages + QStringLiteral("Deutsch.lang"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("no room left on the disk"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("edits are still in the editor"))) << text.toStdString();
        EXPECT_EQ(file("Deutsch.lang"), deutsch);
        EXPECT_TRUE(editor->isVisible()) << "the editor stays open";
        EXPECT_EQ(cell(1, 2), QStringLiteral("Bruno"));
    }
    // With room again the same edit is stored.
    editor->SpeedButton2Click();
    EXPECT_TRUE(file("Deutsch.lang").contains("B=Bruno\n"));
}

// The value form edits the current cell in a memo; each line break becomes one blank so the text
// cannot start a new line, and thus a new key, in the file.
TEST_F(LangEditorTest, ALineBreakInAValueBecomesABlank) {
    open("Deutsch");
    editor->Strings->setCurrentCell(1, 2);
    value->FormShow();
    EXPECT_EQ(value->ValueMemo->toPlainText(), QStringLiteral("Berta"));
    // "two\nlines\r\nC=false key" becomes "two lines C=false key": "\n" and "\r\n" each turn into
    // a single blank.
    value->ValueMemo->setPlainText(QStringLiteral("two\nlines\r\nC=false key"));
    value->EnterButtonClick();
    EXPECT_EQ(cell(1, 2), QStringLiteral("two lines C=false key"));
    editor->SpeedButton2Click();
    const TMemIniFile stored(languages + QStringLiteral("Deutsch.lang"));
    EXPECT_EQ(stored.ReadString(QStringLiteral("language"), QStringLiteral("B"), QString()),
              QStringLiteral("two lines C=false key"));
    // A "\nC=false" in the file would mean the break had produced a line that reads as key C.
    EXPECT_FALSE(file("Deutsch.lang").contains("\nC=false"));
    // An empty text shows the English one to start from.
    open("Deutsch");
    // Row 2 is key C, which Deutsch leaves empty.
    editor->Strings->setCurrentCell(2, 1);
    value->FormShow();
    EXPECT_EQ(value->ValueMemo->toPlainText(), QStringLiteral("Charlie Fr"));
}

// The dialog is offered the languages folder plus "Deutsch" with no extension; the choice
// "My.Lang.lang" elsewhere becomes My.lang in the languages folder with settings name "My",
// keeping the texts and charset, and nothing is written where the user pointed.
TEST_F(LangEditorTest, SaveAsWritesTheNameBeforeItsFirstPointIntoTheLanguagesFolder) {
    open("Deutsch");
    QTemporaryDir elsewhere;
    chosen = elsewhere.filePath(QStringLiteral("My.Lang.lang"));
    editor->SpeedButton3Click();
    EXPECT_EQ(proposals.value(0), languages + QStringLiteral("Deutsch"));
    const TMemIniFile saved(languages + QStringLiteral("My.lang"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("settings"), QStringLiteral("name"), QString()),
              QStringLiteral("My"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("language"), QStringLiteral("B"), QString()),
              QStringLiteral("Berta"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("Font"), QStringLiteral("charset"), QString()),
              QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(editor->Languages->currentText(), QStringLiteral("Deutsch"));
}

// Each of the three casings is refused with one dialog, so three in all, and English.lang keeps
// its bytes.
TEST_F(LangEditorTest, EnglishIsNeverOverwrittenWithAnotherLanguage) {
    open("Deutsch");
    for (const char* name : {"English.lang", "english.lang", "ENGLISH.Lang"}) {
        chosen = languages + QLatin1String(name);
        editor->SpeedButton3Click();
        EXPECT_EQ(file("English.lang"), english) << name;
    }
    EXPECT_EQ(dialogs.shown.size(), 3);
    // A typed new name "English" is refused on accept as well.
    editor->Languages->setCurrentIndex(-1);
    editor->Languages->setEditText(QStringLiteral("English"));
    editor->LanguagesChange();
    editor->SpeedButton2Click();
    EXPECT_EQ(file("English.lang"), english);
    // The typed "English" brings a fourth dialog on accept, and no language becomes current.
    EXPECT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(CurrentLanguage(), QString()); // nothing accepted
}

// The queued No keeps Other.lang byte for byte; the queued Yes lets the save-as overwrite it with
// the Deutsch texts.
TEST_F(LangEditorTest, SavingOverAnotherExistingFileAsksFirst) {
    WriteFile(languages + QStringLiteral("Other.lang"), "[language]\nB=kept\n");
    open("Deutsch");
    chosen = languages + QStringLiteral("Other.lang");
    dialogs.Queue(QMessageBox::No);
    editor->SpeedButton3Click();
    EXPECT_EQ(file("Other.lang"), QByteArray("[language]\nB=kept\n"));
    dialogs.Queue(QMessageBox::Yes);
    editor->SpeedButton3Click();
    EXPECT_EQ(TMemIniFile(languages + QStringLiteral("Other.lang"))
                  .ReadString(QStringLiteral("language"), QStringLiteral("B"), QString()),
              QStringLiteral("Berta"));
}

// A typed name with no file leaves CurrentFile empty; the accept then creates Svenska.lang with
// its settings name and the edit, and makes it current.
TEST_F(LangEditorTest, ANewTypedLanguageIsCreatedOnAccept) {
    open("Deutsch");
    editor->Languages->setCurrentIndex(-1);
    editor->Languages->setEditText(QStringLiteral("Svenska"));
    editor->LanguagesChange();
    EXPECT_FALSE(editor->CurrentFile);
    edit(1, "Bertil");
    editor->SpeedButton2Click();
    const TMemIniFile created(languages + QStringLiteral("Svenska.lang"));
    EXPECT_EQ(created.ReadString(QStringLiteral("settings"), QStringLiteral("name"), QString()),
              QStringLiteral("Svenska"));
    EXPECT_EQ(created.ReadString(QStringLiteral("language"), QStringLiteral("B"), QString()),
              QStringLiteral("Bertil"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("Svenska"));
}

// Typing searches column 1 only, ignoring case, so "FR" finds "Bravo fr" at row 1; SpeedButton6
// looks on over columns 1 and 2 and reaches "Charlie Fr" at row 2, and with no match after it the
// cell ends at row 1, column 1.
TEST_F(LangEditorTest, TheTwoSearches) {
    open("Deutsch");
    editor->ToFind->setText(QStringLiteral("FR")); // the English column only, in any case
    EXPECT_EQ(editor->Strings->currentRow(), 1);
    EXPECT_EQ(editor->Strings->currentColumn(), 1);
    editor->SpeedButton6Click(); // the next cell of columns 1 and 2
    EXPECT_EQ(editor->Strings->currentRow(), 2);
    EXPECT_EQ(editor->Strings->currentColumn(), 1);
    editor->SpeedButton6Click(); // none after it
    EXPECT_EQ(editor->Strings->currentRow(), 1);
    EXPECT_EQ(editor->Strings->currentColumn(), 1);
    // No English text holds "ant", so typing leaves row 1 current; the next search finds "Anton"
    // in row 3, column 2.
    editor->ToFind->setText(QStringLiteral("ant")); // "Anton" is in column 2 only
    EXPECT_EQ(editor->Strings->currentRow(), 1);
    editor->SpeedButton6Click();
    EXPECT_EQ(editor->Strings->currentRow(), 3);
    EXPECT_EQ(editor->Strings->currentColumn(), 2);
}

// A listed name maps to its number (RUSSIAN_CHARSET gives 204) and a plain number is taken
// silently; "abc" becomes 1, is shown as "1" and brings one dialog.
TEST_F(LangEditorTest, TheCharacterSet) {
    open("Deutsch");
    editor->BoxCharset->setCurrentText(QStringLiteral("RUSSIAN_CHARSET"));
    EXPECT_EQ(editor->CharsetNumber, 204);
    editor->BoxCharset->setCurrentText(QStringLiteral("186"));
    EXPECT_EQ(editor->CharsetNumber, 186);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    editor->BoxCharset->setCurrentText(QStringLiteral("abc"));
    EXPECT_EQ(editor->CharsetNumber, 1);
    EXPECT_EQ(editor->BoxCharset->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dialogs.shown.size(), 1);
    // A stored text that is no number loads as 1 and shows as it stands.
    WriteFile(languages + QStringLiteral("Deutsch.lang"), "[settings]\nname=Deutsch\n[Font]\ncharset=cyr\n");
    open("Deutsch");
    EXPECT_EQ(editor->CharsetNumber, 1);
    EXPECT_EQ(editor->BoxCharset->currentText(), QStringLiteral("cyr"));
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// A listed character set shows by its name, and languages and character
// sets are named in the language in use; what is stored stays the number.
TEST_F(LangEditorTest, ListedCharacterSetsAndLanguagesShowTheirNames) {
    const QByteArray russian = "[settings]\nname=Russian\n[Font]\ncharset=204\n"
                               "[language]\nB=Bravo\nLanguageNameRussian=Русский\nCharset204=Кириллица\n";
    WriteFile(languages + QStringLiteral("Russian.lang"), russian);
    open("Deutsch");
    editor->BoxCharset->setEditText(QStringLiteral("204"));
    // Opening the Russian file shows its stored 204 by the listed name.
    open("Russian");
    EXPECT_EQ(editor->BoxCharset->currentText(), QStringLiteral("RUSSIAN_CHARSET"));
    EXPECT_EQ(editor->CharsetNumber, 204);

    // With Russian in use, the language list and the charset box take their names from the
    // LanguageNameRussian and Charset204 keys; accept still stores the number 204.
    SetCurrentLanguage(QStringLiteral("Russian"));
    FillLanguageList(editor, -1);
    EXPECT_NE(editor->Languages->findText(QStringLiteral("Русский")), -1);
    editor->Languages->setCurrentIndex(editor->Languages->findText(QStringLiteral("Русский")));
    editor->LanguagesChange();
    editor->show();
    EXPECT_EQ(editor->BoxCharset->currentText(), QStringLiteral("Кириллица"));
    EXPECT_EQ(editor->CharsetNumber, 204);
    editor->SpeedButton2Click();
    EXPECT_EQ(TMemIniFile(languages + QStringLiteral("Russian.lang"))
                  .ReadString(QStringLiteral("Font"), QStringLiteral("charset"), QString()),
              QStringLiteral("204"));
    // The language in use is cleared here so the next tests do not start in Russian.
    SetCurrentLanguage(QString());
}

// The queued No keeps the edit; the queued Yes reloads Berta from the file.
TEST_F(LangEditorTest, RevertAsksAndReloadsTheStoredTexts) {
    open("Deutsch");
    edit(1, "changed");
    dialogs.Queue(QMessageBox::No);
    editor->SpeedButton4Click();
    EXPECT_EQ(cell(1, 2), QStringLiteral("changed"));
    dialogs.Queue(QMessageBox::Yes);
    editor->SpeedButton4Click();
    EXPECT_EQ(cell(1, 2), QStringLiteral("Berta"));
}

// The list at the folder path has blank lines, CRLF, padded blanks, a "../" path and a hidden
// name; only two entries, Deutsch and the trimmed French name, reach the list.
TEST_F(LangEditorTest, TheServersListAndDownloads) {
    LoopbackHttpServer server;
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("Internet"), QStringLiteral("WebServer"), server.Address());
    const QString folder = QStringLiteral("/doneANSI/Programms/Z6/");
    server.Serve(folder, "Deutsch\r\n\r\n  Fran\xC3\xA7"
                         "ais  \n../evil\n.hidden\n");
    const QByteArray french = "[settings]\nname=Fran\xC3\xA7"
                              "ais\n[language]\nB=Bon\n";
    server.Serve(folder + QStringLiteral("Français.lang"), french);
    // The raw reply promises 1000 bytes and sends far fewer, so the download ends cut off.
    server.ServeRaw(folder + QStringLiteral("Cut.lang"),
                    "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n[language]\nB=");

    open("Deutsch");
    // The selection form is closed as soon as it shows, so SpeedButton5Click returns with its list
    // still filled for the test to drive.
    CloseWhenShown closing(FormSelect);
    editor->SpeedButton5Click();
    ASSERT_EQ(FormSelect->List->count(), 2);
    EXPECT_EQ(FormSelect->List->item(1)->text(), QStringLiteral("Français"));

    FormSelect->List->setCurrentRow(1);
    FormSelect->OkButtonClick();
    EXPECT_EQ(file("Français.lang"), french);
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("loaded"));
    // The new file is listed in the editor's language box at once, without a reopen.
    EXPECT_GE(editor->Languages->findText(QStringLiteral("Français")), 0); // listed at once

    // A missing file, a cut-off answer and a name that leads elsewhere leave
    // the stored files as they were.
    WriteFile(languages + QStringLiteral("Cut.lang"), "old");
    WriteFile(languages + QStringLiteral("Missing.lang"), "old");
    // Answers are used in turn: Missing.lang exists, so Yes, then Ok for its failure; Cut.lang
    // exists, so Yes. "../Deutsch" is refused before any question or request.
    dialogs.Queue(QMessageBox::Yes); // replace Missing.lang
    dialogs.Queue(QMessageBox::Ok);  // its download failed
    dialogs.Queue(QMessageBox::Yes); // replace Cut.lang
    for (const char* name : {"Missing", "Cut", "../Deutsch"}) {
        FormSelect->List->clear();
        FormSelect->List->addItem(QLatin1String(name));
        FormSelect->List->setCurrentRow(0);
        FormSelect->OkButtonClick();
        EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("download failed")) << name;
    }
    EXPECT_EQ(file("Cut.lang"), QByteArray("old"));
    EXPECT_EQ(file("Missing.lang"), QByteArray("old"));
    EXPECT_EQ(file("Deutsch.lang"), deutsch);
    for (const LoopbackHttpServer::Request& request : server.requests)
        EXPECT_FALSE(request.target.contains("Deutsch.lang")) << request.target.toStdString();
    // Five files remain, English, Deutsch, Français, Cut and Missing, so no failed download left a
    // partial file.
    EXPECT_EQ(QDir(languages).entryList(QDir::Files).size(), 5); // no half-written file is left

    // No server at all: the list cannot be fetched.
    server.Close();
    // With the server closed, fetching the list fails with the download error.
    editor->SpeedButton5Click();
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("download failed"));
}

// English.lang is changed on disk after the editor loaded it; the accept writes only the edited
// English key C, so the new A text and key D survive.
TEST_F(LangEditorTest, EnglishChangedWhileTheEditorIsOpenIsNeverLost) {
    open("Deutsch");
    // A download (or another copy of the program) changes English.lang meanwhile.
    QByteArray newer = english;
    newer.replace("A=Alpha\n", "A=Alpha newer\nD=Delta\n");
    WriteFile(languages + QStringLiteral("English.lang"), newer);
    editor->Strings->item(2, 1)->setText(QStringLiteral("Charlie edited"));
    edit(1, "Bruno");
    editor->SpeedButton2Click();
    QByteArray expected = newer;
    expected.replace("C=Charlie Fr\n", "C=Charlie edited\n");
    EXPECT_EQ(file("English.lang"), expected);
    EXPECT_EQ(TMemIniFile(languages + QStringLiteral("Deutsch.lang"))
                  .ReadString(QStringLiteral("language"), QStringLiteral("B"), QString()),
              QStringLiteral("Bruno"));

    // The next opening shows English as it stands now, with its new key.
    QByteArray third = expected;
    third.replace("D=Delta\n", "D=Delta\nE=Echo\n");
    WriteFile(languages + QStringLiteral("English.lang"), third);
    // The settings panel opens the editor modally, so the closer is made first to let
    // LangEditButtonClick return.
    CloseWhenShown closing(editor);
    window->Panel<TSettingsPanel>()->LangEditButtonClick();
    // The file now lists A, D, E, B, C; moving A last gives rows D, E, B, C, A, so E is row 2, C
    // row 4 and A row 5.
    ASSERT_EQ(editor->Strings->rowCount(), 6);
    EXPECT_EQ(cell(5, 1), QStringLiteral("Alpha newer")); // the first key stands last
    EXPECT_EQ(cell(2, 1), QStringLiteral("Echo"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("Charlie edited"));
}

// Opened on English, column 1 and column 2 both refer to English.lang, and an edit in either must
// be kept.
TEST_F(LangEditorTest, EditingEnglishItselfKeepsBothColumnsEdits) {
    open("English");
    editor->Strings->item(1, 1)->setText(QStringLiteral("Bravo one"));
    editor->Strings->item(2, 2)->setText(QStringLiteral("Charlie two"));
    editor->SpeedButton2Click();
    const TMemIniFile stored(languages + QStringLiteral("English.lang"));
    EXPECT_EQ(stored.ReadString(QStringLiteral("language"), QStringLiteral("B"), QString()),
              QStringLiteral("Bravo one"));
    EXPECT_EQ(stored.ReadString(QStringLiteral("language"), QStringLiteral("C"), QString()),
              QStringLiteral("Charlie two"));
}

// The display name "Deutsch (Schweiz)" differs from the file name; accept must store the file's
// base name, so the path built from the language in use is Deutsch.lang.
TEST_F(LangEditorTest, AcceptStoresTheFileNameOfALanguageWhoseDisplayNameDiffers) {
    WriteFile(languages + QStringLiteral("Deutsch.lang"),
              "[settings]\nname=Deutsch (Schweiz)\n[language]\nB=Berta\n");
    open("Deutsch (Schweiz)");
    editor->SpeedButton2Click();
    EXPECT_EQ(TIniFile(UserDataFile(QStringLiteral("Options.INI")))
                  .ReadString(QStringLiteral("language"), QStringLiteral("value"), QString()),
              QStringLiteral("Deutsch"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("Deutsch"));
    EXPECT_EQ(LanguageFilePath(CurrentLanguage()), languages + QStringLiteral("Deutsch.lang"));
}
