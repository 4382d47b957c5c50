/*
 * Tests how language files are found, read and applied. Localization looks texts up in a chosen
 * .lang file and falls back to English.lang, and LanguageFilePath turns a plain language name into
 * a path in the user's languages folder. Apply and ApplyFont set the texts and fonts of a form's
 * controls by their design class. Each LocalizationTest runs with a temporary home whose languages
 * folder holds copies of the fixture files, and MainWindowTest adds a TForm1 published as the
 * global Form1. Message boxes are checked both as ScriptedDialogs records them and as really
 * shown.
 */
#include "ULocalization.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "MainWindowLanguage.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "TextEncoding.h"
#include "UserDataFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A home whose languages folder holds the fixture language and its own English.lang.
class LocalizationTest : public testing::Test {
protected:
    // Each copy is asserted, and a fatal failure in SetUp keeps the test body from running.
    // QFile::copy does not overwrite, so the folder must not already hold these names.
    void SetUp() override {
        languages = GetUserDataFolder() + QStringLiteral("languages/");
        QDir().mkpath(languages);
        for (const char* name : {"Fixture.lang", "English.lang", "Cyrillic.lang"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/localization/") +
                                        QLatin1String(name),
                                    languages + QLatin1String(name)));
    }

    // Builds the path a test expects, the languages folder plus the name plus .lang, to compare
    // with what LanguageFilePath and Localization report. The folder string ends with a slash for
    // this.
    QString language(const char* name) const {
        return languages + QLatin1String(name) + QStringLiteral(".lang");
    }

    TempHome home;
    QString languages;
};

// Form1 for the lookups that read the current language from it.
class MainWindowTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        window = std::make_unique<TForm1>();
        // TearDown clears this global before the unique_ptr member destroys the window, so no
        // later test sees a pointer to a deleted form.
        Form1 = window.get();
    }
    void TearDown() override { Form1 = nullptr; }

    std::unique_ptr<TForm1> window;
};

} // namespace

// Texts are looked up one at a time; a file changed on disk, the way the
// editor writes it or in its place, is read anew at the next lookup, by the
// dialogs' reader and by the main window's, which keeps the file indexed.
TEST_F(LocalizationTest, ALanguageFileChangedOnDiskIsReadAnew) {
    // Changing.lang is not among the copied files, and each write below creates or replaces it.
    const QString path = language("Changing");
    // Each check builds a fresh Localization and a fresh MainWindowLanguage for the same path. The
    // main window's reader is handed built-in as its fallback, which must not appear while the
    // file holds Word.
    const auto expectWord = [&path](const char* word) {
        EXPECT_EQ(Localization(path).Text(QStringLiteral("Word")), QLatin1String(word));
        EXPECT_EQ(MainWindowLanguage(path).Text("Word", "built-in"), QLatin1String(word));
    };
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("[language]\nWord=first\n")));
    expectWord("first");
    // first and other are both five letters, so the two files have the same size and a reader
    // comparing sizes alone would miss this change.
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("[language]\nWord=other\n")));
    expectWord("other");
    // Writing through a truncated open keeps the same file rather than replacing it, and the
    // longer value also shows that a comma stays part of the text.
    QFile inPlace(path);
    ASSERT_TRUE(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
    inPlace.write("[language]\nWord=third, longer\n");
    inPlace.close();
    expectWord("third, longer");
    // With the file gone, Localization records no current file and the main window's reader
    // returns the fallback it was handed.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(Localization(path).CurrentFileName, QString());
    EXPECT_EQ(MainWindowLanguage(path).Text("Word", "built-in"), QStringLiteral("built-in"));
}

TEST_F(LocalizationTest, LookupRules) {
    // Each expected text below, with its trailing comment, states the rule that the matching line
    // in Fixture.lang exercises.
    Localization texts(LanguageFilePath(QStringLiteral("Fixture")));
    const std::pair<const char*, const char*> cases[] = {
        {"Greeting", "Hello from the fixture"}, // the first matching line wins
        {"gREETING", "Hello from the fixture"}, // case does not count
        {"Spaced", "English spaced"},           // "Spaced =" is another key
        {"Spaced ", "a blank before the equals sign"},
        {"Padded", "  blanks on both sides  "}, // the value as it stands
        {"Formula", "a=b"},                     // split at the first "=" only
        {"OnlyEnglish", "From English"},        // an empty value falls back
        {"size", "11"},                         // sections play no part
        {"name", "Fixture"},                    // [settings] comes before [Font]
        {"Nowhere", ""},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(texts.Text(QLatin1String(key)), QString::fromUtf8(text)) << key;
}

TEST_F(LocalizationTest, MissingAndUnreadableFilesFallBack) {
    // No Klingon.lang exists, so the current list stays empty while the default is English.lang
    // from the same languages folder, whose Greeting is Hello.
    Localization missing(language("Klingon"));
    EXPECT_TRUE(missing.CurrentFileName.isEmpty());
    EXPECT_TRUE(missing.CurrentTexts.isEmpty());
    EXPECT_EQ(missing.DefaultFileName, language("English"));
    EXPECT_EQ(missing.Text(QStringLiteral("Greeting")), QStringLiteral("Hello"));

    // Something that stands at the path but cannot be read counts as missing,
    // for every user, root included: a folder of that name, and a file whose
    // reading fails (the process's own memory at address 0 gives an I/O error).
    ASSERT_TRUE(QDir().mkpath(language("Folder")));
    ASSERT_TRUE(QFile::exists(QStringLiteral("/proc/self/mem")));
    // The link makes a path that QFileInfo reports as a file, so the fallback has to come from the
    // failed read and not from a check of the file's kind.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), language("Unreadable")));
    ASSERT_TRUE(QFileInfo(language("Unreadable")).isFile());
    for (const char* name : {"Folder", "Unreadable"}) {
        Localization unreadable(language(name));
        EXPECT_TRUE(unreadable.CurrentFileName.isEmpty()) << name;
        EXPECT_TRUE(unreadable.CurrentTexts.isEmpty()) << name;
        EXPECT_EQ(unreadable.Text(QStringLiteral("Greeting")), QStringLiteral("Hello")) << name;
    }

    // Without English.lang there is nothing to fall back to: no default file is recorded and a
    // lookup gives an empty string.
    QFile::remove(language("English"));
    Localization neither(language("Klingon"));
    EXPECT_TRUE(neither.DefaultFileName.isEmpty());
    EXPECT_EQ(neither.Text(QStringLiteral("Greeting")), QString());
}

TEST_F(LocalizationTest, EnglishAsTheCurrentLanguageFillsBothLists) {
    // English is both the current and the default language here, so both names and both text lists
    // must match and be filled.
    Localization english(LanguageFilePath(QStringLiteral("English")));
    EXPECT_EQ(english.CurrentFileName, english.DefaultFileName);
    EXPECT_EQ(english.CurrentTexts, english.DefaultTexts);
    EXPECT_FALSE(english.CurrentTexts.isEmpty());
}

TEST_F(LocalizationTest, ACyrillicLanguageFileDecodes) {
    EXPECT_EQ(Localization(LanguageFilePath(QStringLiteral("Cyrillic"))).Text(QStringLiteral("Greeting")),
              QStringLiteral("Здравствуйте"));
}

TEST_F(LocalizationTest, OnlyPlainNamesBecomeLanguagePaths) {
    EXPECT_EQ(LanguageFilePath(QStringLiteral("Fixture")), language("Fixture"));
    EXPECT_EQ(LanguageFilePath(QStringLiteral("fixture")), language("Fixture")); // as Windows finds it
    // Anything but a plain name falls back to English.lang: a path part, a parent folder, a
    // leading dot or nothing at all.
    for (const char* name : {"../Z6/languages/Fixture", "..", "", ".Fixture", "languages/Fixture"})
        EXPECT_EQ(LanguageFilePath(QLatin1String(name)), language("English")) << name;
}

TEST_F(MainWindowTest, LocalizedTextReadsTheCurrentLanguageAnew) {
    // The stored name is read again at each lookup, so an edit made between two calls shows in the
    // second.
    SetCurrentLanguage(QStringLiteral("Fixture"));
    EXPECT_EQ(LocalizedText(QStringLiteral("Greeting")), QStringLiteral("Hello from the fixture"));
    ASSERT_TRUE(
        WriteTextFile(language("Fixture"), QStringLiteral("[language]\nGreeting=Edited meanwhile\n")));
    EXPECT_EQ(LocalizedText(QStringLiteral("Greeting")), QStringLiteral("Edited meanwhile"));

    // A stored name that leads out of the languages folder reads English.
    SetCurrentLanguage(QStringLiteral("../languages/Fixture"));
    EXPECT_EQ(LocalizedText(QStringLiteral("Greeting")), QStringLiteral("Hello"));
}

TEST_F(MainWindowTest, ErrorBoxesAreTitledInTheCurrentLanguage) {
    // ScriptedDialogs records each box instead of showing it. An error box under Fixture takes the
    // fixture's error caption, a caption passed in is kept, and a warning box gets no caption.
    // Under the missing Klingon language the error caption falls back to English.
    ScriptedDialogs dialogs;
    SetCurrentLanguage(QStringLiteral("Fixture"));
    Dialogs::MessageDlg(QStringLiteral("failed"), DialogKind::Error, QMessageBox::Ok);
    Dialogs::MessageBox(QStringLiteral("failed"), QStringLiteral("Own caption"), QMessageBox::Ok);
    Dialogs::MessageDlg(QStringLiteral("careful"), DialogKind::Warning, QMessageBox::Ok);
    SetCurrentLanguage(QStringLiteral("Klingon"));
    Dialogs::MessageDlg(QStringLiteral("failed"), DialogKind::Error, QMessageBox::Ok);
    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Fixture error"));
    EXPECT_EQ(dialogs.shown[1].caption, QStringLiteral("Own caption"));
    EXPECT_TRUE(dialogs.shown[2].caption.isEmpty());
    EXPECT_EQ(dialogs.shown[3].caption, QStringLiteral("Error"));
}

namespace {

// The caption and the button texts of a real message box as the program
// shows it, the box answered by its first button once it is up.
QStringList shownErrorBox(QMessageBox::StandardButtons buttons) {
    // MessageDlg blocks in the box's own event loop, so a timer firing every 10 ms looks for the
    // modal box and answers it from inside that loop.
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The first ticks can come before the box is up or visible. They do nothing, and the timer
        // keeps polling.
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QStringList texts;
        for (QAbstractButton* button : box->buttons())
            texts << button->text();
        // Button texts are sorted so the result does not depend on the order the box lays out its
        // buttons, and the caption goes first.
        texts.sort();
        shown << box->windowTitle() << texts;
        // Clicking a button closes the box, which ends the modal loop and lets MessageDlg return.
        box->buttons().constFirst()->click();
    });
    poll.start(10);
    Dialogs::MessageDlg(QStringLiteral("failed"), DialogKind::Error, buttons);
    return shown;
}

} // namespace

// On a Russian screen no box says "OK": its caption and every standard
// button the program uses speak the chosen language, also in the boxes shown
// before the start-up applies it (a refused database, say).
TEST_F(LocalizationTest, MessageBoxesSpeakTheChosenLanguage) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIK_SOURCE_DIR "/data/program/Z6/languages/Russian.lang"),
                            language("Russian")));
    // The options file, not the current language, names Russian. The empty current name in the
    // loop models the boxes shown before start-up applies it.
    TIniFile(OptionsFile()).WriteString(QStringLiteral("language"), QStringLiteral("value"),
                                        QStringLiteral("Russian"));
    // The expected list has the layout shownErrorBox returns: the caption first, then the four
    // button words sorted.
    QStringList russian = QString::fromUtf8("Да Нет ОК Отмена").split(QLatin1Char(' '));
    russian.sort();
    russian.prepend(QString::fromUtf8("Ошибка"));
    for (const char* current : {"", "Russian"}) {
        SetCurrentLanguage(QLatin1String(current));
        EXPECT_EQ(shownErrorBox(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No),
                  russian)
            << "current language: \"" << current << '"';
    }
    // The current language is cleared so later tests do not inherit Russian.
    SetCurrentLanguage(QString());
}

namespace {

// One control of the window design, as a Qt widget, and how to read back what Apply set.
struct ApplyCase {
    // The design class name that SetControlClass attaches. Apply chooses what to set by this name,
    // not by the Qt type.
    const char* className;
    // Creates the control as a child of the form and may preset a designed text.
    std::function<QObject*(QWidget* form)> make;
    // Reads back the property that Apply is expected to have set.
    std::function<QString(QObject*)> read;
    const char* expected;
};

// Returns a factory that creates a W parented to the form, so it is destroyed with the form, and
// runs the optional prepare step on it.
template <typename W> std::function<QObject*(QWidget*)> make(std::function<void(W*)> prepare = {}) {
    return [prepare](QWidget* form) {
        auto* w = new W(form);
        if (prepare)
            prepare(w);
        return w;
    };
}

template <typename W> std::function<QString(QObject*)> read(QString (W::*getter)() const) {
    // The cast assumes the object is a W, so each case pairs a getter with a factory of the same
    // type.
    return [getter](QObject* o) { return (static_cast<W*>(o)->*getter)(); };
}

} // namespace

// Every control is named Caption, the key whose fixture text carries markup. Most classes take
// that text as it stands and TsLabel gets a leading blank. The memos' lines and the chart's
// three-line title are replaced whole, while unlisted classes keep their designed word.
TEST_F(LocalizationTest, ApplySetsEachKindOfControlByItsClass) {
    const char* caption = "<b>Fixture</b> caption";
    const ApplyCase cases[] = {
        {"TLabel", make<QLabel>(), read(&QLabel::text), caption},
        {"TsLabel", make<QLabel>(), read(&QLabel::text), " <b>Fixture</b> caption"},
        {"TGroupBox", make<QGroupBox>(), read(&QGroupBox::title), caption},
        {"TsGroupBox", make<QGroupBox>(), read(&QGroupBox::title), caption},
        {"TsCheckBox", make<QCheckBox>(), read(&QAbstractButton::text), caption},
        {"TsButton", make<QPushButton>(), read(&QAbstractButton::text), caption},
        {"TsPanel", make<QLabel>(), read(&QLabel::text), caption},
        {"TsRadioButton", make<QRadioButton>(), read(&QAbstractButton::text), caption},
        {"TsBitBtn", make<QPushButton>(), read(&QAbstractButton::text), caption},
        {"TsSpeedButton", make<QToolButton>(), read(&QAbstractButton::text), caption},
        {"TsMemo", make<QPlainTextEdit>([](auto* m) { m->setPlainText(QStringLiteral("one\ntwo")); }),
         read(&QPlainTextEdit::toPlainText), caption},
        {"TsMemo", make<QTextEdit>([](auto* m) { m->setPlainText(QStringLiteral("one\ntwo")); }),
         read(&QTextEdit::toPlainText), caption},
        {"TsComboBox", make<QComboBox>([](auto* c) { c->setEditable(true); }), read(&QComboBox::currentText),
         caption},
        {"TMenuItem",
         [](QWidget* form) {
             auto* menu = new QMenu(form);
             return static_cast<QObject*>(menu->addAction(QStringLiteral("designed")));
         },
         read(&QAction::text), caption},
        {"TChart",
         [](QWidget* form) {
             auto* chart = new QWidget(form);
             chart->setProperty("title", QStringLiteral("first\nsecond\nthird"));
             return chart;
         },
         [](QObject* o) { return o->property("title").toString(); }, caption},
        // Classes the table does not name, derived ones included, are left alone.
        {"TsEdit", make<QLineEdit>([](auto* e) { e->setText(QStringLiteral("designed")); }),
         read(&QLineEdit::text), "designed"},
        {"TsLabelFX", make<QLabel>([](auto* l) { l->setText(QStringLiteral("designed")); }),
         read(&QLabel::text), "designed"},
    };
    for (const ApplyCase& c : cases) {
        // A fresh form and a fresh Localization for each case keep one case's control from being
        // found by another case's Apply.
        QWidget form;
        QObject* control = c.make(&form);
        control->setObjectName(QStringLiteral("Caption"));
        SetControlClass(control, c.className);
        Localization texts(LanguageFilePath(QStringLiteral("Fixture")));
        EXPECT_TRUE(texts.Apply(&form));
        EXPECT_EQ(c.read(control), QString::fromUtf8(c.expected)) << c.className;
        // Translated labels are switched to plain text, so the markup in the caption shows as
        // written. TsLabelFX is skipped because Apply leaves it untouched.
        if (auto* label = qobject_cast<QLabel*>(control); label && QByteArray(c.className) != "TsLabelFX") {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.className;
        }
    }
    // An empty path and a null form still report success.
    EXPECT_TRUE(Localization(QString()).Apply(nullptr));
}

// The tree mixes controls Apply must reach with ones it must skip. A label two containers deep is
// translated, while a frame registered as its own owner, a dialog parented to the form and a key
// with no text anywhere all keep the designed word.
TEST_F(LocalizationTest, ApplyVisitsTheFormsOwnComponentsOnly) {
    QWidget form;
    auto* panel = MakeControl<QWidget>(&form, "ClientPanel", "TsPanel");
    auto* group = MakeControl<QGroupBox>(panel, "Group", "TsGroupBox");
    auto* deep = MakeControl<QLabel>(group, "Greeting", "TLabel", QStringLiteral("designed"));
    auto* frame = MakeControl<QWidget>(&form, "Frame", "TAnalForm");
    SetComponentOwner(frame);
    auto* inFrame = MakeControl<QLabel>(frame, "Greeting", "TLabel", QStringLiteral("designed"));
    auto* dialog = new QDialog(&form);
    auto* inDialog = MakeControl<QLabel>(dialog, "Greeting", "TLabel", QStringLiteral("designed"));
    auto* unknown = MakeControl<QLabel>(&form, "Nowhere", "TLabel", QStringLiteral("designed"));

    EXPECT_TRUE(Localization(LanguageFilePath(QStringLiteral("Fixture"))).Apply(&form));
    EXPECT_EQ(deep->text(), QStringLiteral("Hello from the fixture"));
    EXPECT_EQ(inFrame->text(), QStringLiteral("designed"));
    EXPECT_EQ(inDialog->text(), QStringLiteral("designed"));
    EXPECT_EQ(unknown->text(), QStringLiteral("designed")); // no text anywhere: the design stays

    // The frame translates its own components.
    EXPECT_TRUE(Localization(LanguageFilePath(QStringLiteral("Fixture"))).Apply(frame));
    EXPECT_EQ(inFrame->text(), QStringLiteral("Hello from the fixture"));
}

// ApplyFont gives controls the program font's family and size while each keeps its own bold,
// underline and italic. It enters panels and a scroll box's page but not group boxes, and a
// chart's footFont property takes the family too.
TEST(ApplyFont, KeepsEachControlsStyleAndEntersOnlyPanelsAndScrollBoxes) {
    QFont program(QStringLiteral("Program Face"), 13);
    QWidget form;
    const QFont designed = form.font();
    auto* label = MakeControl<QLabel>(&form, "Bold", "TsLabel");
    QFont bold = label->font();
    bold.setBold(true);
    bold.setUnderline(true);
    label->setFont(bold);
    auto* panel = MakeControl<QLabel>(&form, "Panel", "TsPanel");
    auto* inPanel = MakeControl<QLineEdit>(panel, "InPanel", "TsEdit");
    auto* scroll = MakeControl<QScrollArea>(&form, "Scroll", "TsScrollBox");
    // The page is created without a parent, and setWidget reparents it into the scroll area, so
    // inScroll is reached only through the scroll box's page.
    auto* page = new QWidget;
    auto* inScroll = MakeControl<QLineEdit>(page, "InScroll", "TsEdit");
    scroll->setWidget(page);
    auto* group = MakeControl<QGroupBox>(&form, "Group", "TsGroupBox");
    auto* inGroup = MakeControl<QLineEdit>(group, "InGroup", "TsEdit");
    auto* button = MakeControl<QPushButton>(&form, "Button", "TsBitBtn");
    auto* chart = MakeControl<QWidget>(&form, "Chart", "TDBChart");
    QFont foot(QStringLiteral("Chart Face"), 7);
    foot.setItalic(true);
    // The chart's footer font is a dynamic property, so ApplyFont must reach it through the
    // property and keep its italic.
    chart->setProperty("footFont", foot);

    ApplyFont(&form, program);

    EXPECT_EQ(label->font().family(), QStringLiteral("Program Face"));
    EXPECT_EQ(label->font().pointSize(), 13);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().underline());
    EXPECT_FALSE(label->font().italic());
    for (QWidget* w : {static_cast<QWidget*>(inPanel), static_cast<QWidget*>(inScroll)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Program Face")) << w->objectName().toStdString();
        EXPECT_FALSE(w->font().bold()) << w->objectName().toStdString();
    }
    const QFont chartFoot = chart->property("footFont").value<QFont>();
    EXPECT_EQ(chartFoot.family(), QStringLiteral("Program Face"));
    EXPECT_TRUE(chartFoot.italic());
    // Group boxes are not entered, other classes and the form itself keep their fonts.
    for (QWidget* w : {static_cast<QWidget*>(inGroup), static_cast<QWidget*>(button),
                       static_cast<QWidget*>(panel), static_cast<QWidget*>(&form)})
        EXPECT_EQ(w->font().family(), designed.family()) << w->objectName().toStdString();
}
