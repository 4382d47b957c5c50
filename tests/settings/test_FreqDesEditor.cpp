// The disease frequency editor of the settings page and the import of a
// file of lists, in the started program.
#include "DataUnit.h"
#include "DecimalSpinEdit.h"
#include "FreqDesEditor.h"
#include "IBTable.h"
#include "IniFile.h"
#include "LoadFreqUnit.h"
#include "MainUnit.h"
#include "SettingsPanel.h"
#include "SettingsUnit.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Starts a fresh program for each test with the one client Z61 and destroys it in TearDown, so
// each test sees only the rows it inserts.
class FreqDesEditor : public testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<StartedProgram>(QStringList{QStringLiteral("Z61")}, QList<int>{0});
        ASSERT_TRUE(program->started);
    }
    void TearDown() override { program.reset(); }
    TSettingsPanel* page() const { return Form1->Panel<TSettingsPanel>(); }
    // Runs SQL on the program's database and returns each row as one string, with fields joined by
    // '|', trimmed, and NULL marked.
    QStringList query(const QString& sql, const QVariantList& binds = {}) {
        return SqlRows(DataModule2->IBDatabase1->Sql(), sql, binds, SqlRowText::TrimmedNullMarked);
    }
    // Orders by name and then by frequency text, so expectations hold whatever order the rows were
    // stored in.
    QStringList rows() {
        return query(
            QStringLiteral("SELECT DESEASE, FREQ, \"COMMENT\" FROM FREQ_DES ORDER BY DESEASE, FREQ"));
    }
    // Values go in column order DESEASE, FREQ, COMMENT, and the comment defaults to an empty
    // string.
    void insert(const QString& name, const QString& freq, const QString& comment = QStringLiteral("")) {
        query(QStringLiteral("INSERT INTO FREQ_DES VALUES (?, ?, ?)"), {name, freq, comment});
    }
    QStringList items(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void enterSettings() { Form1->SettingsBtnClick(); }
    // Sets the current row and then calls the list's click handler, which loads that disease into
    // the editor.
    void choose(int index) {
        page()->DeseaseList->setCurrentRow(index);
        Form1->Panel<TSettingsPanel>()->DeseaseListClick();
    }
    QString storedInfo() {
        return TMemIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .ReadString(QStringLiteral("treatment"), QStringLiteral("info"), QStringLiteral("<none>"));
    }

    std::unique_ptr<StartedProgram> program;
};

} // namespace

TEST_F(FreqDesEditor, TheListShowsEveryDiseaseAndAChosenOnesFrequenciesAndComment) {
    // FREQ holds frequencies joined by '&' and closed by '#'. The comment is padded so that
    // trimming on display is checked.
    insert(QStringLiteral("Influenza"), QStringLiteral("7.83&10&#"), QStringLiteral("  fever  "));
    insert(QStringLiteral("Flu"), QStringLiteral("&#")); // hidden from the frequency page, listed here
    insert(QStringLiteral("Cold"), QStringLiteral("#"));
    enterSettings();
    // The list is sorted by name.
    EXPECT_EQ(items(page()->DeseaseList),
              (QStringList{QStringLiteral("Cold"), QStringLiteral("Flu"), QStringLiteral("Influenza")}));
    // Influenza shows its two frequencies with the first one selected.
    choose(2);
    EXPECT_EQ(SelectedDiseaseIndex(), 2);
    EXPECT_EQ(items(page()->FreqListBox), (QStringList{QStringLiteral("7.83"), QStringLiteral("10")}));
    EXPECT_EQ(page()->FreqListBox->currentRow(), 0);
    EXPECT_EQ(page()->DesCommentMemo->toPlainText(), QStringLiteral("fever"));
    EXPECT_EQ(page()->AddDeseaseEdit->text(), QStringLiteral("Influenza"));
    // The disease of one empty item is shown and worked on as well.
    choose(1);
    // "&#" gives one empty item, while "#" alone gives none and no selection.
    EXPECT_EQ(items(page()->FreqListBox), QStringList{QString()});
    choose(0);
    EXPECT_TRUE(items(page()->FreqListBox).isEmpty());
    EXPECT_EQ(page()->FreqListBox->currentRow(), -1);
}

TEST_F(FreqDesEditor, FrequenciesAreAddedBeforeTheSelectedOneAndDeleted) {
    insert(QStringLiteral("Influenza"), QStringLiteral("7.83&#"));
    enterSettings();
    choose(0);
    // With no frequency selected, the new one goes last, just before the closing '#'.
    page()->FreqListBox->setCurrentRow(-1);
    page()->AddFreqEdit->SetText(QStringLiteral("20"));
    Form1->Panel<TSettingsPanel>()->AddFreqImageClick();
    // A successful add empties the edit.
    EXPECT_EQ(page()->AddFreqEdit->Text(), QString());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|7.83&20&#|")});
    // Row 1 is 20, so 10,5 goes between 7.83 and 20, stored with its comma as typed.
    page()->FreqListBox->setCurrentRow(1);
    page()->AddFreqEdit->SetText(QStringLiteral("10,5"));
    Form1->Panel<TSettingsPanel>()->AddFreqImageClick();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|7.83&10,5&20&#|")});
    // An empty edit, or a lone separator, which is no number, adds nothing.
    Form1->Panel<TSettingsPanel>()->AddFreqImageClick();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|7.83&10,5&20&#|")});
    for (const char* separator : {".", ","}) {
        page()->AddFreqEdit->SetText(QLatin1String(separator));
        Form1->Panel<TSettingsPanel>()->AddFreqImageClick();
        EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|7.83&10,5&20&#|")}) << separator;
        EXPECT_EQ(page()->FreqListBox->count(), 3) << separator;
    }
    // Each pass selects the first frequency, whose click loads it into the edit, and deletes it;
    // three passes leave only '#'.
    for (int i = 0; i < 3; ++i) {
        page()->FreqListBox->setCurrentRow(0);
        Form1->Panel<TSettingsPanel>()->FreqListBoxClick();
        EXPECT_FALSE(page()->AddFreqEdit->Text().isEmpty());
        Form1->Panel<TSettingsPanel>()->DeleteFreqImageClick();
    }
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|#|")});
}

TEST_F(FreqDesEditor, TheEditorActsOnTheChosenRowAmongEqualNames) {
    // Two rows share the name Flu, and the name does not decide which sorts second. So the shown
    // frequency is read back and the matching comment picked.
    insert(QStringLiteral("Flu"), QStringLiteral("1&#"), QStringLiteral("first"));
    insert(QStringLiteral("Flu"), QStringLiteral("2&#"), QStringLiteral("second"));
    enterSettings();
    choose(1);
    const QString shown = items(page()->FreqListBox).value(0);
    page()->AddFreqEdit->SetText(QStringLiteral("9"));
    // 9 goes before the selected frequency, giving 9&1&# or 9&2&#.
    Form1->Panel<TSettingsPanel>()->AddFreqImageClick();
    const QStringList after = rows();
    EXPECT_TRUE(after.contains(
        QStringLiteral("Flu|9&%1&#|%2")
            .arg(shown)
            .arg(shown == QLatin1String("1") ? QStringLiteral("first") : QStringLiteral("second"))))
        << after.join(QLatin1Char('\n')).toStdString();
    // The frequency page's grid moving the table does not move the editor.
    DataModule2->FreqDesTable->First();
    // The comment is typed after the table cursor has moved, and leaving the panel still writes it
    // to the chosen row.
    page()->DesCommentMemo->setPlainText(QStringLiteral("changed"));
    Form1->ClientsBtnClick(); // leaving the settings panel stores the comment
    EXPECT_TRUE(rows().contains(QStringLiteral("Flu|9&%1&#|changed").arg(shown)));
    // The edits neither added nor lost a row.
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(FreqDesEditor, TheSettingsTextAndADiseaseCommentAreSeparateValues) {
    insert(QStringLiteral("Influenza"), QStringLiteral("7.83&#"), QStringLiteral("fever"));
    enterSettings();
    // Typed while no disease is chosen, this is the settings text.
    page()->DesCommentMemo->setPlainText(QStringLiteral("general advice"));
    // Choosing the disease shows its comment in the same memo.
    choose(0);
    EXPECT_EQ(page()->DesCommentMemo->toPlainText(), QStringLiteral("fever"));
    page()->DesCommentMemo->setPlainText(QStringLiteral("fever and cough"));
    // Saving settings keeps the text typed before the choice, not the comment now in the memo.
    Form1->Panel<TSettingsPanel>()->SaveSettingsClick();
    EXPECT_EQ(storedInfo(), QStringLiteral("general advice"));
    Form1->ClientsBtnClick();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|7.83&#|fever and cough")});
    // Back on the page nothing is chosen, and the memo is the settings text again.
    enterSettings();
    // Coming back clears the choice and puts the settings text back into the memo.
    EXPECT_EQ(SelectedDiseaseIndex(), -1);
    EXPECT_EQ(page()->DesCommentMemo->toPlainText(), QStringLiteral("general advice"));
    // Saving again writes the same settings text and leaves the comment row unchanged.
    Form1->Panel<TSettingsPanel>()->SaveSettingsClick();
    EXPECT_EQ(storedInfo(), QStringLiteral("general advice"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Influenza|7.83&#|fever and cough")});
}

TEST_F(FreqDesEditor, AddingADiseaseAndDeletingOnlyAfterYes) {
    insert(QStringLiteral("Cold"), QStringLiteral("1&#"));
    enterSettings();
    // A name of blanks only is not added.
    page()->AddDeseaseEdit->setText(QStringLiteral("   "));
    Form1->Panel<TSettingsPanel>()->AddDeseaseImageClick();
    EXPECT_EQ(rows().size(), 1);
    page()->AddDeseaseEdit->setText(QStringLiteral("Asthma"));
    Form1->Panel<TSettingsPanel>()->AddDeseaseImageClick();
    // Empty texts, not NULL, as the other pages store them.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Asthma||"), QStringLiteral("Cold|1&#|")}));
    // The new disease is appended at the end of the list, not sorted in.
    EXPECT_EQ(items(page()->DeseaseList), (QStringList{QStringLiteral("Cold"), QStringLiteral("Asthma")}));
    // The frequency page's list of diseases shows the new one although it has no frequency yet.
    QStringList listed;
    TIBTable* diseases = DataModule2->FreqDesTable;
    // Walks the frequency page's table from its first row and trims each name before comparing.
    for (diseases->First(); !diseases->Eof(); diseases->Next())
        listed << diseases->FieldByName(QStringLiteral("DESEASE")).AsString().trimmed();
    EXPECT_TRUE(listed.contains(QStringLiteral("Asthma"))) << listed.join(QLatin1Char(',')).toStdString();

    // Adding leaves nothing chosen and empties the name edit.
    EXPECT_EQ(SelectedDiseaseIndex(), -1);
    EXPECT_TRUE(page()->AddDeseaseEdit->text().isEmpty());
    // Nothing chosen: delete does nothing and asks nothing.
    const qsizetype before = program->dialogs.shown.size();
    Form1->Panel<TSettingsPanel>()->DeleteDeseaseImageClick();
    EXPECT_EQ(program->dialogs.shown.size(), before);
    choose(0);
    // With No queued, the question is asked, defaults to No and names the disease, and both rows
    // stay.
    program->dialogs.Queue(QMessageBox::No);
    Form1->Panel<TSettingsPanel>()->DeleteDeseaseImageClick();
    ASSERT_EQ(program->dialogs.shown.size(), before + 1);
    EXPECT_EQ(program->dialogs.shown.last().defaultButton, QMessageBox::No);
    EXPECT_TRUE(program->dialogs.shown.last().text.contains(QStringLiteral("Cold")));
    EXPECT_EQ(rows().size(), 2);
    // Yes deletes Cold and its list item, and the choice is cleared again.
    program->dialogs.Queue(QMessageBox::Yes);
    Form1->Panel<TSettingsPanel>()->DeleteDeseaseImageClick();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Asthma||")});
    EXPECT_EQ(items(page()->DeseaseList), QStringList{QStringLiteral("Asthma")});
    EXPECT_EQ(SelectedDiseaseIndex(), -1);
}

TEST_F(FreqDesEditor, TypingSelectsTheFirstMatchWithoutLoadingIt) {
    insert(QStringLiteral("Cold"), QStringLiteral("1&#"));
    insert(QStringLiteral("Influenza"), QStringLiteral("2&#"));
    enterSettings();
    // This is a capitalized prefix of Influenza, the second item.
    page()->AddDeseaseEdit->setText(QStringLiteral("INF"));
    Form1->Panel<TSettingsPanel>()->LitKeyUp();
    EXPECT_EQ(page()->DeseaseList->currentRow(), 1);
    // The match is only highlighted, not chosen, so its frequencies are not loaded.
    EXPECT_EQ(SelectedDiseaseIndex(), -1);
    EXPECT_TRUE(items(page()->FreqListBox).isEmpty());
}

TEST_F(FreqDesEditor, AFileIsImportedWithEitherSeparator) {
    const QString path = program->home.File(QStringLiteral("lists.txt"));
    // Each line is a name, '#', then frequencies split by the chosen separator. The expected rows
    // show a leading number dropped from the name (12Influenza becomes Influenza), blanks dropped,
    // ".5" stored as 5 and "12Hz" as 12. "Flu#" gives one empty frequency, a line without '#'
    // gives none, and the empty line gives a row with an empty name.
    WriteFile(path, "12Influenza#7.83,10, 20\nFlu#\nNo frequencies\n\n3Cold#1,.5,12Hz\n");
    enterSettings();
    LoadFreqForm->FileNameEdit->setText(path);
    // FormShow sets the separator to a comma before OK reads the file.
    LoadFreqForm->FormShow();
    LoadFreqForm->OKClick();
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("|#|"), QStringLiteral("Cold|1&5&12&#|"), QStringLiteral("Flu|&#|"),
                           QStringLiteral("Influenza|7.83&10&20&#|"), QStringLiteral("No frequencies|#|")}));
    // Five rows give five list items, so the import refreshes the disease list.
    EXPECT_EQ(page()->DeseaseList->count(), 5);

    WriteFile(path, "Migraine#7.83'10'20\n");
    // Index 1 of SlashBox selects the apostrophe.
    LoadFreqForm->SlashBox->setCurrentIndex(1);
    EXPECT_EQ(LoadFreqForm->FreqSeparator, QLatin1Char('\''));
    LoadFreqForm->OKClick();
    EXPECT_TRUE(rows().contains(QStringLiteral("Migraine|7.83&10&20&#|")));
    // Shown again, the window is back on the comma.
    LoadFreqForm->FormShow();
    EXPECT_EQ(LoadFreqForm->FreqSeparator, QLatin1Char(','));
}

TEST_F(FreqDesEditor, ARefusedLineIsNamedAndNothingOfTheFileIsStored) {
    const QString path = program->home.File(QStringLiteral("lists.txt"));
    // The second line has a 300-character name and is refused.
    WriteFile(path, "Good#1,2\n" + QByteArray(300, 'x') + "#3\nAlso good#4\n");
    enterSettings();
    const qsizetype before = program->dialogs.shown.size();
    LoadFreqForm->FileNameEdit->setText(path);
    LoadFreqForm->OKClick();
    ASSERT_EQ(program->dialogs.shown.size(), before + 1);
    // The message names the refused line by its number, 2.
    EXPECT_TRUE(program->dialogs.shown.last().text.contains(QStringLiteral(" 2 ")))
        << program->dialogs.Texts().join("").toStdString();
    // The good first line is not stored either: the import stores all lines or none.
    EXPECT_TRUE(rows().isEmpty());
    // A file that cannot be read is said, and nothing is stored.
    LoadFreqForm->FileNameEdit->setText(program->home.File(QStringLiteral("missing.txt")));
    // A missing file shows one more box and stores nothing.
    LoadFreqForm->OKClick();
    EXPECT_EQ(program->dialogs.shown.size(), before + 2);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(FreqDesEditor, BrowseShowsThePickedFile) {
    // Replaces the file dialog with a function that returns a fixed path.
    SetFreqFileDialog([] { return QStringLiteral("/tmp/picked.txt"); });
    LoadFreqForm->BrowseClick();
    EXPECT_EQ(LoadFreqForm->FileNameEdit->text(), QStringLiteral("/tmp/picked.txt"));
    // An empty result, as from a cancelled dialog, leaves the shown path unchanged.
    SetFreqFileDialog([] { return QString(); });
    LoadFreqForm->BrowseClick();
    EXPECT_EQ(LoadFreqForm->FileNameEdit->text(), QStringLiteral("/tmp/picked.txt"));
}
