/*
 * Tests the settings page and the functions behind it. ReadOptionsIni fills the page from
 * Options.INI, SaveSettingsClick checks the page and writes it back, RefreshOrderClick puts the
 * default measuring order into the grid, and IsOrderGridValid and IsOrderDuplicate judge the 24
 * order cells. SettingsPage gives each test a fresh TForm1 on a temporary home without
 * Options.INI, and restart stands for a new program run that reads the file again.
 * SettingsPassword adds password changes and asks NeedStartPassword whether the start-up would
 * accept a text. Saved values are read back through TMemIniFile, and messages through
 * ScriptedDialogs.
 */
#include "FullDisk.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "PasswordHash.h"
#include "PasswordUnit.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "TempHome.h"
#include "TextEncoding.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The default measuring order, column 3 then column 4, rows 1 to 12.
const int DefaultLeft[12] = {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18};
// Read row by row, column 3 holds 1 to 6 and then 13 to 18, and column 4 holds 7 to 12 and then 19
// to 24; row 7 reads 13 and 19.
const int DefaultRight[12] = {7, 8, 9, 10, 11, 12, 19, 20, 21, 22, 23, 24};

} // namespace

// The settings page of a main window, on a fresh home with the shipped
// language files and no Options.INI.
class SettingsPage : public testing::Test {
protected:
    void SetUp() override {
        SeedUserData();
        // Removing the seeded Options.INI makes the page start from its built-in defaults.
        QFile::remove(options());
        start();
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
    }

    void start() {
        // The old window is deleted first, so a new run never shares a panel with the previous
        // one.
        delete Form1;
        Form1 = nullptr;
        Form1 = new TForm1;
        // PanelId 14 makes the settings page current; RepeatedOrderNumbersArePaintedRed shows that
        // the red marks depend on it.
        Form1->PanelId = 14;
    }
    // A new run of the program: a new window that reads the file.
    void restart() {
        start();
        // restart reads the options only; the language list is filled only where a test calls
        // InitLanguages.
        ReadOptionsIni();
    }

    QString options() const { return UserDataFile(QStringLiteral("Options.INI")); }
    void writeOptions(const QString& text) const { ASSERT_TRUE(WriteTextFile(options(), text)); }
    QString fileText() const { return ReadTextFile(options()); }
    QString stored(const char* section, const char* key) const {
        return TMemIniFile(options()).ReadString(QLatin1String(section), QLatin1String(key),
                                                 QStringLiteral("<none>"));
    }

    TSettingsPanel* page() const { return Form1->Panel<TSettingsPanel>(); }
    QString cell(int col, int row) const {
        // Rows 1 to 12 hold the meridians and row 0 the titles; a cell without an item reads as
        // empty.
        const QTableWidgetItem* item = page()->MeridianNameGrid->item(row, col);
        return item ? item->text() : QString();
    }
    void setCell(int col, int row, const QString& text) const {
        // The item must already exist, so tests call ReadOptionsIni or RefreshOrderClick first.
        page()->MeridianNameGrid->item(row, col)->setText(text);
    }

    // What the measurement reads: the 24 order cells, column 3 then 4.
    QStringList orderCells() const {
        // Column 3 top to bottom, then column 4, in the same order as keys 1 to 24 of [Order]:
        // cell (3,1) is key 1, and cell (4,12) is key 24.
        QStringList cells;
        for (int col : {3, 4})
            for (int row = 1; row <= 12; ++row)
                cells << cell(col, row);
        return cells;
    }

    void save() {
        // Cleared so each check sees only the messages of this save.
        dialogs.shown.clear();
        Form1->Panel<TSettingsPanel>()->SaveSettingsClick();
    }

    TempHome home;
    ScriptedDialogs dialogs;
};

TEST_F(SettingsPage, MissingOptionsFileGivesTheDefaults) {
    ReadOptionsIni();
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(cell(0, row), QString::number(row));
        EXPECT_TRUE(cell(2, row).isEmpty());
        EXPECT_TRUE(cell(3, row).isEmpty());
        EXPECT_TRUE(cell(4, row).isEmpty());
    }
    // Column 1 holds the built-in short meridian names, from "Lu" in row 1 to "Bl" in row 12.
    EXPECT_EQ(cell(1, 1), QStringLiteral("Lu"));
    EXPECT_EQ(cell(1, 12), QStringLiteral("Bl"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Name"));
    // Without a file the normal band is 1; the shipped Options.INI gives 10, as
    // ShippedOptionsGiveAValidOrderInEnglish shows.
    EXPECT_EQ(page()->MiddlePercent->value(), 1);
    // With no stored password the old-password edit is disabled, and only the first of its two
    // marks is shown.
    EXPECT_FALSE(page()->OldPasswordEdit->isEnabled());
    EXPECT_FALSE(page()->OldPasswordImage1->isHidden());
    EXPECT_TRUE(page()->OldPasswordImage2->isHidden());
    EXPECT_FALSE(page()->PasswordBox->isChecked());
    EXPECT_FALSE(page()->SoundSignalCheck->isChecked());
    EXPECT_TRUE(page()->TestDopInfo->toPlainText().isEmpty());
    EXPECT_TRUE(page()->DesCommentMemo->toPlainText().isEmpty());
    EXPECT_TRUE(Form1->CurrentPassword.isEmpty());
    TPasswordForm form;
    EXPECT_FALSE(NeedStartPassword(&form));
}

TEST_F(SettingsPage, MeasuringOrderChecks) {
    ReadOptionsIni();
    struct Edit {
        int col;
        int row;
        const char* text;
    };
    struct Case {
        const char* name;
        QList<Edit> edits; // on the default order
        bool valid;
        QList<QPoint> duplicates; // (column, row) of the cells that repeat
    };
    // Each case edits the default order; duplicates lists the cells expected to be marked. In "a
    // number twice", cell (4,3) set to 2 repeats the 2 that (3,2) holds by default.
    const Case cases[] = {
        {"the default order", {}, true, {}},
        {"another order of 1 to 24", {{3, 1, "24"}, {4, 12, "1"}}, true, {}},
        {"a number twice", {{4, 3, "2"}}, false, {{3, 2}, {4, 3}}},
        {"an empty cell", {{4, 12, ""}}, false, {}},
        {"a gap: 25 in place of 24", {{4, 12, "25"}}, false, {}},
        {"zero", {{3, 1, "0"}}, false, {}},
        {"a letter", {{3, 5, "a"}}, false, {}},
        {"a decimal", {{3, 5, "5.0"}}, false, {}},
        {"01 is not 1, and not a plain number", {{3, 1, "01"}}, false, {}},
        {"a blank before the number", {{3, 1, " 1"}}, false, {}},
        {"the same letter twice", {{3, 1, "x"}, {3, 2, "x"}}, false, {{3, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        // The grid is reset for each case, so the edits of one case never carry into the next.
        Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
        for (const Edit& e : c.edits)
            setCell(e.col, e.row, QLatin1String(e.text));
        // The order is valid only when the 24 cells hold each of 1 to 24 once as a plain number:
        // 0, 25, an empty cell, a letter, "5.0", "01" and " 1" each make it invalid.
        EXPECT_EQ(IsOrderGridValid(), c.valid) << c.name;
        // Cells count as duplicates only when their texts are equal: "01" beside "1" marks
        // nothing, and neither does an emptied cell, while two equal letters are both marked.
        for (int col : {3, 4})
            for (int row = 1; row <= 12; ++row)
                EXPECT_EQ(IsOrderDuplicate(row, col), c.duplicates.contains(QPoint(col, row)))
                    << c.name << " at " << col << "," << row;
    }
}

TEST_F(SettingsPage, NormalBandStaysWithinItsLimits) {
    const struct {
        const char* stored; // nullptr: no key
        int shown;
    } cases[] = {{nullptr, 1}, {"10", 10},  {" 25 ", 25}, {"1", 1},   {"99", 99}, {"0", 1},
                 {"-5", 1},    {"100", 99}, {"150", 99},  {"abc", 1}, {"", 1},    {"12.5", 1}};
    // Values outside 1 to 99 are clamped ("0" and "-5" show 1, "100" and "150" show 99), text that
    // is not an integer falls back to 1, and blanks around a number are ignored.
    for (const auto& c : cases) {
        writeOptions(c.stored ? QStringLiteral("[medium]\nval=%1\n").arg(QLatin1String(c.stored))
                              : QString());
        restart();
        EXPECT_EQ(page()->MiddlePercent->value(), c.shown) << (c.stored ? c.stored : "(missing)");
        // A save writes back the value shown, so a bad stored value is put right at the next save.
        save();
        EXPECT_EQ(stored("medium", "val"), QString::number(c.shown)) << (c.stored ? c.stored : "(missing)");
    }
    // The spin box itself refuses 0 and 100, showing 1 and 99.
    page()->MiddlePercent->setValue(0);
    EXPECT_EQ(page()->MiddlePercent->value(), 1);
    page()->MiddlePercent->setValue(100);
    EXPECT_EQ(page()->MiddlePercent->value(), 99);
}

TEST_F(SettingsPage, EverySettingIsStoredAndComesBackAfterARestart) {
    ReadOptionsIni();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    // Swapping 24 and 1 keeps the order valid but different from the default, so the test can tell
    // a stored order from the default one.
    setCell(3, 1, QStringLiteral("24"));
    setCell(4, 12, QStringLiteral("1"));
    setCell(2, 1, QStringLiteral("Lung"));
    setCell(2, 12, QStringLiteral("Blase"));
    page()->MiddlePercent->setValue(15);
    page()->SoundSignalCheck->setChecked(true);
    // The backslashes, the blank line and the leading spaces exercise the memo encoding.
    page()->TestDopInfo->setPlainText(
        QStringLiteral("Measure after rest.\nFolder C:\\tests\\new\n\n  indented"));
    page()->DesCommentMemo->setPlainText(QStringLiteral("Line one\r\nLine two"));
    save();
    // A successful save shows exactly one message, SettingsChanged.
    EXPECT_EQ(dialogs.Texts(), QStringList{LocalizedText(QStringLiteral("SettingsChanged"))});
    EXPECT_FALSE(LocalizedText(QStringLiteral("SettingsChanged")).isEmpty());

    EXPECT_EQ(stored("meridian", "1"), QStringLiteral("Lung"));
    EXPECT_EQ(stored("meridian", "2"), QString());
    EXPECT_EQ(stored("Order", "1"), QStringLiteral("24"));
    EXPECT_EQ(stored("Order", "24"), QStringLiteral("1"));
    // Key 13 is cell (4,1), which the default order fills with 7.
    EXPECT_EQ(stored("Order", "13"), QStringLiteral("7"));
    EXPECT_EQ(stored("medium", "val"), QStringLiteral("15"));
    EXPECT_EQ(stored("test", "sound"), QStringLiteral("1"));
    // "do" is stored as 0 because the password box was left unticked.
    EXPECT_EQ(stored("password", "do"), QStringLiteral("0"));
    // A memo is one line of the file.
    EXPECT_EQ(stored("test", "info"),
              QStringLiteral("Measure after rest.\\nFolder C:\\\\tests\\\\new\\n\\n  indented"));
    // A CR LF break is stored as a single encoded \n.
    EXPECT_EQ(stored("treatment", "info"), QStringLiteral("Line one\\nLine two"));

    const QStringList order = orderCells();
    restart();
    // Where the measurement, the graphs and the Ryodoraku page take them from.
    EXPECT_EQ(orderCells(), order);
    EXPECT_EQ(cell(3, 1), QStringLiteral("24"));
    EXPECT_EQ(cell(4, 12), QStringLiteral("1"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Lung"));
    EXPECT_EQ(cell(2, 12), QStringLiteral("Blase"));
    EXPECT_EQ(page()->MiddlePercent->value(), 15);
    EXPECT_TRUE(page()->SoundSignalCheck->isChecked());
    EXPECT_EQ(page()->TestDopInfo->toPlainText(),
              QStringLiteral("Measure after rest.\nFolder C:\\tests\\new\n\n  indented"));
    EXPECT_EQ(page()->DesCommentMemo->toPlainText(), QStringLiteral("Line one\nLine two"));

    // And back off again.
    page()->SoundSignalCheck->setChecked(false);
    // Switching the sound off and emptying the memo must also survive a restart, so an empty
    // stored value reads back as empty.
    page()->TestDopInfo->setPlainText(QString());
    save();
    restart();
    EXPECT_FALSE(page()->SoundSignalCheck->isChecked());
    EXPECT_TRUE(page()->TestDopInfo->toPlainText().isEmpty());
}

TEST_F(SettingsPage, StoredValuesAreReadAsTheFileHasThem) {
    writeOptions(
        QStringLiteral("[MERIDIAN]\n1=Lung\n[order]\n1=3\n13=4\n[Medium]\nval=20\n[password]\ndo= 1 \n"
                       "[test]\nsound= 1\ninfo=First\\nSecond  \n[treatment]\ninfo=Comment\n"));
    ReadOptionsIni();
    // Section names are matched without case ([MERIDIAN], [order], [Medium]), and "do= 1 " and
    // "sound= 1" count as on. The info line is decoded and its trailing blanks dropped:
    // "First\nSecond  " becomes two lines.
    EXPECT_EQ(cell(2, 1), QStringLiteral("Lung"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("4"));
    EXPECT_EQ(page()->MiddlePercent->value(), 20);
    EXPECT_TRUE(page()->PasswordBox->isChecked());
    EXPECT_TRUE(page()->SoundSignalCheck->isChecked());
    EXPECT_EQ(page()->TestDopInfo->toPlainText(), QStringLiteral("First\nSecond"));
    EXPECT_EQ(page()->DesCommentMemo->toPlainText(), QStringLiteral("Comment"));
}

TEST_F(SettingsPage, AnInvalidOrderIsNotStoredButEverythingElseIs) {
    // The file holds only keys 1 and 24 of the order. Setting (3,1) to 2 then repeats the default
    // 2 in (3,2), so the order is refused.
    writeOptions(QStringLiteral("[Order]\n1=1\n24=24\n[medium]\nval=10\n"));
    ReadOptionsIni();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    setCell(3, 1, QStringLiteral("2"));
    setCell(2, 3, QStringLiteral("Heart"));
    page()->MiddlePercent->setValue(30);
    page()->SoundSignalCheck->setChecked(true);
    page()->DesCommentMemo->setPlainText(QStringLiteral("kept"));
    save();
    // Said once, and not also "saved".
    EXPECT_EQ(dialogs.Texts(), QStringList{LocalizedText(QStringLiteral("IncorrectOrder"))});
    EXPECT_FALSE(LocalizedText(QStringLiteral("IncorrectOrder")).isEmpty());
    EXPECT_EQ(stored("Order", "1"), QStringLiteral("1"));
    EXPECT_EQ(stored("Order", "24"), QStringLiteral("24"));
    // Key 2 is still missing, so the refused grid wrote none of its cells, while the meridian
    // name, the band, the sound and the memo below were all written.
    EXPECT_EQ(stored("Order", "2"), QStringLiteral("<none>"));
    EXPECT_EQ(stored("meridian", "3"), QStringLiteral("Heart"));
    EXPECT_EQ(stored("medium", "val"), QStringLiteral("30"));
    EXPECT_EQ(stored("test", "sound"), QStringLiteral("1"));
    EXPECT_EQ(stored("treatment", "info"), QStringLiteral("kept"));
}

TEST_F(SettingsPage, DefaultOrderFillsThePageOnly) {
    writeOptions(QStringLiteral("[medium]\nval=10\n"));
    ReadOptionsIni();
    // Snapshot of the file, to show that RefreshOrderClick changes only the page.
    const QString before = fileText();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(cell(3, row), QString::number(DefaultLeft[row - 1]));
        EXPECT_EQ(cell(4, row), QString::number(DefaultRight[row - 1]));
    }
    EXPECT_TRUE(IsOrderGridValid());
    EXPECT_EQ(fileText(), before);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsPage, ShippedOptionsGiveAValidOrderInEnglish) {
    // Seeding again brings back the shipped Options.INI that SetUp removed.
    SeedUserData();
    ReadOptionsIni();
    EXPECT_TRUE(IsOrderGridValid());
    EXPECT_EQ(page()->MiddlePercent->value(), 10);
    EXPECT_EQ(stored("language", "value"), QStringLiteral("English"));
    EXPECT_TRUE(Form1->CurrentPassword.isEmpty());
}

TEST_F(SettingsPage, RepeatedOrderNumbersArePaintedRed) {
    ReadOptionsIni();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    setCell(4, 3, QStringLiteral("2"));
    QTableWidget* grid = page()->MeridianNameGrid;
    // Grows the grid to at least its size hint, so every checked cell is on screen in the grab.
    grid->resize(grid->sizeHint().expandedTo(grid->size()));
    auto colourAt = [grid](const QImage& image, int col, int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        // Samples 4 pixels inside the cell's right edge at its vertical centre, mapped from
        // viewport to grid coordinates, because grab() covers the whole grid, headers included.
        const QPoint p = grid->viewport()->mapTo(grid, QPoint(r.right() - 4, r.center().y()));
        // Scaled by devicePixelRatio, since the grabbed image has that many pixels per logical
        // pixel.
        return image.pixelColor(p * image.devicePixelRatio());
    };
    // Loose thresholds, so that the skin's shading does not decide the result.
    auto isRed = [](const QColor& c) { return c.red() > 200 && c.green() < 180 && c.blue() < 180; };
    auto isWhite = [](const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; };

    const QImage shown = grid->grab().toImage();
    // Both cells of the repeated 2 are red, while a cell whose number is unique and the title
    // cells in row 0 stay white.
    EXPECT_TRUE(isRed(colourAt(shown, 3, 2)));
    EXPECT_TRUE(isRed(colourAt(shown, 4, 3)));
    EXPECT_TRUE(isWhite(colourAt(shown, 3, 1)));
    EXPECT_TRUE(isWhite(colourAt(shown, 3, 0))) << "the title of an order column";
    EXPECT_TRUE(isWhite(colourAt(shown, 4, 0)));

    // With another page current, PanelId 1, the same cell is no longer painted red.
    Form1->PanelId = 1;
    const QImage elsewhere = grid->grab().toImage();
    EXPECT_FALSE(isRed(colourAt(elsewhere, 3, 2)));
}

TEST_F(SettingsPage, AFileThatCannotBeWrittenIsReported) {
    ReadOptionsIni();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    // A directory where Options.INI should be makes the write fail.
    ASSERT_TRUE(QDir().mkpath(options()));
    save();
    // Exactly one message, an error saying SettingsNotSaved, so the save never also says
    // SettingsChanged.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, LocalizedText(QStringLiteral("SettingsNotSaved")));
    EXPECT_FALSE(dialogs.shown[0].text.isEmpty());
}

TEST_F(SettingsPage, AFullDiskKeepsTheStoredSettingsAndNeverSaysSaved) {
    // Keys the page does not show are in the file, so the byte comparison below also shows that a
    // failed save does not lose them.
    writeOptions(QStringLiteral("[settings]\nDatabaseUser=SYSDBA\nDatabasePassword=secret\n"
                                "[medium]\nval=40\n"));
    const QByteArray before = ReadFile(options());
    ReadOptionsIni();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    page()->MiddlePercent->setValue(55);
    {
        // The save runs only while full exists; the block ends before the retry below.
        FullDisk full;
        save();
    }
    EXPECT_EQ(ReadFile(options()), before) << "the settings file changed";
    // No file matching Options.ini.* may be left beside the settings after the failed write.
    EXPECT_EQ(QDir(QFileInfo(options()).path()).entryList({QStringLiteral("Options.ini.*")}, QDir::Files),
              QStringList());
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, LocalizedText(QStringLiteral("SettingsNotSaved")));
    EXPECT_FALSE(
        dialogs.Texts().join(QLatin1Char('|')).contains(LocalizedText(QStringLiteral("SettingsChanged"))));

    // With room again the same save goes through.
    save();
    // The retry stores 55, so the failed attempt left nothing behind that blocks a later save.
    EXPECT_EQ(stored("medium", "val"), QStringLiteral("55"));
}

TEST_F(SettingsPage, LanguageListNamesEachFileAndSelectsTheStoredOne) {
    // The language folder is found from the path English.lang would have.
    const QString languages = QFileInfo(LanguageFilePath(QStringLiteral("English"))).path();
    QDir(languages).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(languages));
    // Two named files, one without a [settings] name, and a .txt file that must be ignored.
    ASSERT_TRUE(WriteTextFile(languages + QStringLiteral("/English.lang"),
                              QStringLiteral("[settings]\nname=English\n")));
    ASSERT_TRUE(WriteTextFile(languages + QStringLiteral("/Deutsch.lang"),
                              QStringLiteral("[settings]\nname=Deutsch\n")));
    ASSERT_TRUE(WriteTextFile(languages + QStringLiteral("/Nameless.lang"),
                              QStringLiteral("[language]\nSave=Save\n")));
    ASSERT_TRUE(
        WriteTextFile(languages + QStringLiteral("/notes.txt"), QStringLiteral("[settings]\nname=Notes\n")));

    const struct {
        const char* stored; // nullptr: no key
        const char* selected;
    } cases[] = {{"Deutsch", "Deutsch"}, {nullptr, "English"}, {"English", "English"}};
    for (const auto& c : cases) {
        writeOptions(c.stored ? QStringLiteral("[language]\nvalue=%1\n").arg(QLatin1String(c.stored))
                              : QString());
        start();
        InitLanguages();
        QStringList items;
        for (int i = 0; i < page()->LanguageBox->count(); ++i)
            items << page()->LanguageBox->itemText(i);
        // Each .lang file gives one item, its [settings] name: Deutsch, English, then an empty
        // entry for the file without a name; notes.txt gives none.
        EXPECT_EQ(items, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"), QString()}));
        // The stored name is selected; with no key, English is selected.
        EXPECT_EQ(page()->LanguageBox->currentText(), QLatin1String(c.selected))
            << (c.stored ? c.stored : "(none)");
    }
    // The name must match the file's name exactly; otherwise the box keeps its place.
    writeOptions(QStringLiteral("[language]\nvalue=english\n"));
    // Index 2 is the empty entry. "english" in lower case matches no item exactly, so
    // FillLanguageBox leaves the index as it was and shows no message.
    page()->LanguageBox->setCurrentIndex(2);
    FillLanguageBox();
    EXPECT_EQ(page()->LanguageBox->currentIndex(), 2);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsPage, NoLanguageFilesIsSaid) {
    QDir(QFileInfo(LanguageFilePath(QStringLiteral("English"))).path()).removeRecursively();
    InitLanguages();
    EXPECT_EQ(page()->LanguageBox->count(), 0);
    // With no language file to read, the message is this fixed English text rather than a
    // localized one.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Language files not found")});
}

TEST(MemoText, LineBreaksAndBackslashesFitOneLine) {
    const struct {
        const char* memo;
        const char* stored;
    } cases[] = {{"", ""},
                 {"one line", "one line"},
                 {"two\nlines", "two\\nlines"},
                 {"windows\r\nbreak", "windows\\nbreak"},
                 {"C:\\new\\text", "C:\\\\new\\\\text"},
                 {"ends with \\", "ends with \\\\"},
                 {"\n\nblank lines", "\\n\\nblank lines"}};
    for (const auto& c : cases) {
        const QString memo = QString::fromUtf8(c.memo);
        // EncodeMemoText doubles each backslash and turns each break, LF or CR LF, into
        // backslash-n, so the memo fits one INI line. Decoding gives back the memo with CR LF
        // turned into LF.
        EXPECT_EQ(EncodeMemoText(memo), QString::fromUtf8(c.stored)) << c.memo;
        EXPECT_EQ(DecodeMemoText(EncodeMemoText(memo)),
                  QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << c.memo;
    }
    // A lone backslash of an older file stays as it is.
    EXPECT_EQ(DecodeMemoText(QStringLiteral("C:\\temp")), QStringLiteral("C:\\temp"));
}

// The password part of the page: only a hash is stored, the old password is
// checked directly at every save, and the page follows what it stored.
class SettingsPassword : public SettingsPage {
protected:
    // With a valid order, so that only the password speaks.
    void save() {
        // The default order passes the order check, so any message comes from the password part
        // alone.
        Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
        SettingsPage::save();
    }
    void change(const QString& oldPassword, const QString& newPassword, const QString& confirmation) {
        page()->OldPasswordEdit->setText(oldPassword);
        page()->NewPasswordEdit->setText(newPassword);
        page()->ConfirmEdit->setText(confirmation);
        save();
    }
    // Whether the start-up would ask and accept `typed`.
    bool startAccepts(const QString& typed) {
        TPasswordForm form;
        // True only when a password is stored and switched on, and the typed text matches it after
        // trimming.
        return NeedStartPassword(&form) && form.IsExpectedPassword(typed);
    }
    QString storedRecord() const { return stored("password", "hash"); }
    QStringList texts(std::initializer_list<const char*> keys) const {
        QStringList out;
        for (const char* key : keys)
            out << LocalizedText(QLatin1String(key));
        return out;
    }
};

TEST_F(SettingsPassword, ANewPasswordIsStoredAsAHashOnly) {
    ReadOptionsIni();
    page()->PasswordBox->setChecked(true);
    // With no password stored yet, no old password is needed.
    change(QString(), QStringLiteral("Lotus 7"), QStringLiteral("Lotus 7"));
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    EXPECT_TRUE(IsPasswordRecord(storedRecord()));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Lotus 7"), storedRecord()));
    // Neither the clear text nor a val key is in the file, and CurrentPassword holds the same
    // record the file holds.
    EXPECT_FALSE(fileText().contains(QStringLiteral("Lotus")));
    EXPECT_EQ(stored("password", "val"), QStringLiteral("<none>"));
    EXPECT_EQ(Form1->CurrentPassword, storedRecord());
    // The page follows: the edits are emptied and the old password is now asked for.
    EXPECT_TRUE(page()->NewPasswordEdit->text().isEmpty());
    EXPECT_TRUE(page()->OldPasswordEdit->isEnabled());
    EXPECT_TRUE(page()->OldPasswordImage1->isHidden());

    // The start-up trims a trailing blank but keeps case.
    EXPECT_TRUE(startAccepts(QStringLiteral("Lotus 7")));
    EXPECT_TRUE(startAccepts(QStringLiteral("Lotus 7 ")));
    EXPECT_FALSE(startAccepts(QStringLiteral("lotus 7")));
    restart();
    EXPECT_EQ(Form1->CurrentPassword, storedRecord());
    EXPECT_TRUE(page()->PasswordBox->isChecked());
}

TEST_F(SettingsPassword, ChangedTwiceInOneRun) {
    ReadOptionsIni();
    page()->PasswordBox->setChecked(true);
    change(QString(), QStringLiteral("first"), QStringLiteral("first"));
    change(QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("second"));
    change(QStringLiteral("second"), QStringLiteral("third"), QStringLiteral("third"));
    // save clears the messages, so this checks only the last change; start-up acceptance shows
    // that only the newest password is kept.
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    EXPECT_TRUE(startAccepts(QStringLiteral("third")));
    EXPECT_FALSE(startAccepts(QStringLiteral("second")));
    EXPECT_FALSE(startAccepts(QStringLiteral("first")));
}

TEST_F(SettingsPassword, RefusedChangesLeaveThePasswordAsItWas) {
    const struct {
        const char* name;
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        const char* message;
    } cases[] = {
        {"wrong old password", "guess", "new", "new", "OldPasswordWrong"},
        {"no old password", "", "new", "new", "OldPasswordWrong"},
        {"confirmation differs", "current", "new", "news", "PasswordNotConfirmed"},
        {"switching off without the old password", "", "", " ", "OldPasswordWrong"},
        {"a blank new password", "current", "  ", "  ", "PasswordBlank"},
    };
    for (const auto& c : cases) {
        QFile::remove(options());
        start();
        ReadOptionsIni();
        // No password is stored yet, so the first change needs no old password; record is what
        // every refused change must leave alone.
        change(QString(), QStringLiteral("current"), QStringLiteral("current"));
        const QString record = storedRecord();
        change(QLatin1String(c.oldPassword), QLatin1String(c.newPassword), QLatin1String(c.confirmation));
        // Exactly one message, this row's reason. A blank new password is refused as PasswordBlank
        // rather than stored.
        EXPECT_EQ(dialogs.Texts(), texts({c.message})) << c.name;
        EXPECT_EQ(storedRecord(), record) << c.name;
        EXPECT_EQ(Form1->CurrentPassword, record) << c.name;
        // What was typed stays, so the user can correct it.
        EXPECT_EQ(page()->NewPasswordEdit->text(), QLatin1String(c.newPassword)) << c.name;
    }
}

TEST_F(SettingsPassword, TheMarksDoNotDecideTheSave) {
    ReadOptionsIni();
    page()->NewPasswordEdit->setText(QStringLiteral("alpha"));
    page()->ConfirmEdit->setText(QStringLiteral("alpha"));
    // ConfirmEditKeyUp shows the match mark because the two texts are equal at this moment.
    Form1->Panel<TSettingsPanel>()->ConfirmEditKeyUp();
    EXPECT_FALSE(page()->ConfirmImage1->isHidden());
    // Changed after the match, without the confirmation's key release.
    page()->NewPasswordEdit->setText(QStringLiteral("alphabet"));
    // IsNewPasswordConfirmed compares the edits' current texts, not the mark, so the save is
    // refused though the mark still shows a match.
    EXPECT_FALSE(IsNewPasswordConfirmed());
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"PasswordNotConfirmed"}));
    EXPECT_TRUE(storedRecord().isEmpty());
}

TEST_F(SettingsPassword, OldPasswordMarkFollowsTheStoredPassword) {
    ReadOptionsIni();
    change(QString(), QStringLiteral("first"), QStringLiteral("first"));
    page()->OldPasswordEdit->setText(QStringLiteral("first"));
    // The marks compare the old-password edit with the stored record: "first" shows mark 1, and
    // "firs" shows mark 2 instead.
    Form1->Panel<TSettingsPanel>()->OldPasswordEditKeyUp();
    EXPECT_FALSE(page()->OldPasswordImage1->isHidden());
    EXPECT_TRUE(page()->OldPasswordImage2->isHidden());
    page()->OldPasswordEdit->setText(QStringLiteral("firs"));
    Form1->Panel<TSettingsPanel>()->OldPasswordEditKeyUp();
    EXPECT_TRUE(page()->OldPasswordImage1->isHidden());
    EXPECT_FALSE(page()->OldPasswordImage2->isHidden());
}

TEST_F(SettingsPassword, SwitchingOffNeedsTheOldPassword) {
    ReadOptionsIni();
    page()->PasswordBox->setChecked(true);
    change(QString(), QStringLiteral("lotus"), QStringLiteral("lotus"));
    ASSERT_EQ(stored("password", "do"), QStringLiteral("1"));
    const QString record = storedRecord();
    ASSERT_TRUE(PasswordMatches(QStringLiteral("lotus"), record));

    // Unticking the box alone does not do it.
    page()->PasswordBox->setChecked(false);
    save();
    // Unticking alone is refused with PasswordOffNeedsOld, and the box is ticked again to match
    // the file.
    EXPECT_EQ(dialogs.Texts(), texts({"PasswordOffNeedsOld"}));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("1"));
    EXPECT_TRUE(page()->PasswordBox->isChecked());
    EXPECT_TRUE(startAccepts(QStringLiteral("lotus")));

    // With the old password it does, and changes nothing else.
    page()->PasswordBox->setChecked(false);
    page()->OldPasswordEdit->setText(QStringLiteral("lotus"));
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("0"));
    // Switching off changes only "do"; the record and CurrentPassword stay as they were.
    EXPECT_EQ(storedRecord(), record);
    EXPECT_EQ(Form1->CurrentPassword, record);
    EXPECT_FALSE(startAccepts(QStringLiteral("lotus")));

    // Ticking it again, with nothing typed, asks for the same password.
    page()->OldPasswordEdit->clear();
    page()->PasswordBox->setChecked(true);
    // The record is still stored, so ticking the box again needs no password typed.
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("1"));
    EXPECT_TRUE(startAccepts(QStringLiteral("lotus")));

    // The old password typed with empty new ones is no change of password.
    page()->OldPasswordEdit->setText(QStringLiteral("lotus"));
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    // The old password alone, with empty new ones, saves without making a new record, so the
    // record keeps its salt.
    EXPECT_EQ(storedRecord(), record);
    EXPECT_TRUE(startAccepts(QStringLiteral("lotus")));
}

TEST_F(SettingsPassword, TheQuestionIsNeverOnWithoutAPassword) {
    // No password stored, the box ticked, nothing typed: refused, nothing stored as on.
    ReadOptionsIni();
    page()->PasswordBox->setChecked(true);
    // No password is stored, so ticking the box is refused; "do" is stored as 0 and the box is
    // unticked, which a restart confirms.
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"PasswordOnNeedsPassword"}));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("0"));
    EXPECT_FALSE(page()->PasswordBox->isChecked());
    restart();
    EXPECT_FALSE(page()->PasswordBox->isChecked());

    // A refused new password does not switch it on either; both reasons are said in one message.
    page()->PasswordBox->setChecked(true);
    // The mismatched new password and the box needing a password give one message, both reasons
    // joined by a line break, PasswordNotConfirmed first.
    change(QString(), QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              texts({"PasswordNotConfirmed", "PasswordOnNeedsPassword"}).join(QLatin1Char('\n')));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("0"));

    // An older file that has the question on and no password is put right at the next save.
    writeOptions(QStringLiteral("[password]\ndo=1\n"));
    restart();
    // A file with "do=1" and no hash still shows the box ticked when read; the next save refuses
    // it and stores 0.
    EXPECT_TRUE(page()->PasswordBox->isChecked());
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"PasswordOnNeedsPassword"}));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("0"));
    // Guards against missing translations, which would let the message comparisons pass with empty
    // texts.
    for (const char* key : {"PasswordOnNeedsPassword", "PasswordBlank"})
        EXPECT_FALSE(LocalizedText(QLatin1String(key)).isEmpty()) << key;
}

TEST_F(SettingsPage, FailedChecksAreSaidInOneMessageWithoutSaved) {
    ReadOptionsIni();
    Form1->Panel<TSettingsPanel>()->RefreshOrderClick();
    // An invalid order and an unconfirmed password together: one message naming both,
    // IncorrectOrder first, and no SettingsChanged.
    setCell(3, 1, QStringLiteral("2"));
    page()->NewPasswordEdit->setText(QStringLiteral("one"));
    page()->ConfirmEdit->setText(QStringLiteral("two"));
    page()->MiddlePercent->setValue(30);
    save();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringList({LocalizedText(QStringLiteral("IncorrectOrder")),
                                                  LocalizedText(QStringLiteral("PasswordNotConfirmed"))})
                                         .join(QLatin1Char('\n')));
    // The band is stored even though both checks failed, so failed checks hold back only their own
    // parts.
    EXPECT_EQ(stored("medium", "val"), QStringLiteral("30"));
}

TEST_F(SettingsPassword, AClearPasswordOfAnOlderFileBecomesAHashAtTheNextSave) {
    writeOptions(QStringLiteral("[password]\nval= lotus \ndo=1\n[medium]\nval=10\n"));
    // The start-up reads the clear, blank-padded val straight from the file, before ReadOptionsIni
    // runs.
    EXPECT_TRUE(startAccepts(QStringLiteral("lotus")));
    EXPECT_FALSE(startAccepts(QStringLiteral("lotos")));

    ReadOptionsIni();
    // Reading turns the clear value into a record in memory, so the page asks for the old password
    // as it does for a stored hash.
    EXPECT_TRUE(IsPasswordRecord(Form1->CurrentPassword));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("lotus"), Form1->CurrentPassword));
    EXPECT_TRUE(page()->OldPasswordEdit->isEnabled());

    // A plain save replaces val with a hash, keeps "do=1", and leaves the clear text nowhere in
    // the file.
    save();
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    EXPECT_FALSE(fileText().contains(QStringLiteral("lotus")));
    EXPECT_EQ(stored("password", "val"), QStringLiteral("<none>"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("lotus"), storedRecord()));
    EXPECT_EQ(stored("password", "do"), QStringLiteral("1"));
    EXPECT_TRUE(startAccepts(QStringLiteral("lotus")));

    // Changing it needs the old clear password, as before.
    change(QStringLiteral("lotus"), QStringLiteral("orchid"), QStringLiteral("orchid"));
    // The old clear password matches the record made from it, so it is accepted as the old
    // password.
    EXPECT_EQ(dialogs.Texts(), texts({"SettingsChanged"}));
    EXPECT_TRUE(startAccepts(QStringLiteral("orchid")));
}
