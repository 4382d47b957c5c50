// The acupuncture-points page on its own widget in the started program, with
// rule files of the test's: the questionnaire, the diagnosis and its result
// labels, the stored answers and the locator opened from a point label.
#include "BodyForm.h"
#include "DataUnit.h"
#include "IBTable.h"
#include "MainUnit.h"
#include "PunctPage.h"
#include "SettingsPanel.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "ULocalization.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

QList<QAbstractButton*> answersOf(TSymptomFrame* frame) {
    QList<QAbstractButton*> list;
    for (QObject* child : frame->Box->Content->children())
        if (auto* b = qobject_cast<QAbstractButton*>(child))
            list << b;
    return list;
}

// Copies the tree recursively so each test can delete or overwrite rule files in its own copy.
// QFile::copy does not overwrite an existing file, and its failures are ignored here.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            copyFolder(info.filePath(), to + u'/' + info.fileName());
        else
            QFile::copy(info.filePath(), to + u'/' + info.fileName());
    }
}

} // namespace

// Each test gets a fresh copy of the rule files under the started program's home, with
// TAVIK_PROGRAM_DIR pointing at it. The language is English, the tests table is filtered to client
// Z61 at its first row, and a shown page is ready before any test code runs.
class PunctPageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.started);
        // Kept so TearDown can put the environment back for later tests in the same process.
        oldProgramDir = qgetenv("TAVIK_PROGRAM_DIR");
        folder = program.home.File(QStringLiteral("program"));
        copyFolder(QStringLiteral(TREATMENT_DATA "/main"), folder + QStringLiteral("/main"));
        qputenv("TAVIK_PROGRAM_DIR", folder.toUtf8());
        SetCurrentLanguage(QStringLiteral("English"));
        // Only client Z61's tests stay visible, so First and Next move among that client's tests.
        TIBTable* tests = DataModule2->TestsTable;
        tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z61")));
        tests->SetFiltered(true);
        tests->First();
        // The pages show the client's first test.
        ShownTreatmentTest = {QStringLiteral("Z61"),
                              tests->FieldByName(QStringLiteral("CODE_TEST")).AsString()};
        // Created only after ShownTreatmentTest is set, so the page starts on that key.
        page = std::make_unique<TPunctPage>();
        page->show();
    }
    // Destroys the page before clearing the shown test key and restoring the environment variable.
    void TearDown() override {
        page.reset();
        ShownTreatmentTest = {};
        qputenv("TAVIK_PROGRAM_DIR", oldProgramDir);
    }

    void build() { BuildSymptomQuestionnaire(page.get(), true, true); }

    // Returns one string per row. Judging by the expected rows below, fields are joined with '|',
    // and a row with an empty comment ends in a bare '|'.
    QStringList sql(const QString& text, const QVariantList& binds = {}) {
        return SqlRows(DataModule2->IBDatabase1->Sql(), text, binds, SqlRowText::NullMarked);
    }

    // Clicks the answers with these captions, as the user does.
    void answer(const QStringList& captions) {
        // Every frame is searched and null frames are skipped, so a caption found in several
        // frames is clicked in each. A click toggles a checkable box, so clicking a caption twice
        // unchecks it.
        for (TSymptomFrame* frame : page->SymptomFrames)
            if (frame)
                for (QAbstractButton* b : answersOf(frame))
                    if (captions.contains(b->text()))
                        b->click();
    }

    // Texts come in the order Labels() returns them; the expected lists below depend on that
    // order.
    QStringList resultTexts() {
        QStringList texts;
        for (QLabel* l : page->PunctResultBox->Labels())
            texts << l->text();
        return texts;
    }

    // Returns the first match only. For example, "1-session" appears twice in the recipe list, and
    // this finds the earlier one. Returns null when no label has the text.
    QLabel* resultLabel(const QString& text) {
        for (QLabel* l : page->PunctResultBox->Labels())
            if (l->text() == text)
                return l;
        return nullptr;
    }

    StartedProgram program;
    QByteArray oldProgramDir;
    QString folder;
    std::unique_ptr<TPunctPage> page;
};

// Rows 0 to 2 exist and row 3 is null: the choice group plus two symptom groups from the test's
// rule files. The weights count the answers of the symptom frames only, so 4 in frame 1 plus 3 in
// frame 2 gives 7.
TEST_F(PunctPageTest, TheQuestionnaireHasTheChoiceGroupAndOneFramePerSymptomGroup) {
    build();
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
    ASSERT_NE(page->SymptomGroupRows[2], nullptr);
    EXPECT_EQ(page->SymptomGroupRows[3], nullptr);
    EXPECT_EQ(page->SymptomGroupRows[0]->lab->text(), QStringLiteral("Nosological group"));
    EXPECT_EQ(page->SymptomGroupRows[1]->lab->text(), QStringLiteral("Lung"));
    EXPECT_EQ(page->SymptomGroupRows[2]->lab->text(), QStringLiteral("Heart"));
    // The Lung row must start below the choice row's bottom edge, so the rows do not overlap.
    EXPECT_GT(page->SymptomGroupRows[1]->y(), page->SymptomGroupRows[0]->geometry().bottom());
    const QList<QAbstractButton*> choices = answersOf(page->SymptomFrames[0]);
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[1]->text(), QStringLiteral("Cold"));
    EXPECT_EQ(choices[1]->property("Tag").toInt(), 6 + 65536);
    EXPECT_EQ(answersOf(page->SymptomFrames[1]).size(), 4);
    EXPECT_EQ(answersOf(page->SymptomFrames[2]).size(), 3);
    EXPECT_EQ(page->SymptomWeights.size(), 7);
    EXPECT_EQ(page->LoRuleTable[0], (std::array<int, 5>{1, 7, 12, 5, 0}));
}

// Headache gives the recipe list, Lung plus two makes meridian 1 high, and Large intestine minus
// three makes meridian 7 low. That high and low pair produces the LO text between the two dashed
// separators.
TEST_F(PunctPageTest, AHighMeridianWithItsLowPartnerFiresTheRuleAndListsTheRecipes) {
    build();
    answer({QStringLiteral("Headache"), QStringLiteral("Lung plus two"),
            QStringLiteral("Large intestine minus three")});
    page->TreatmentCount2->click();
    EXPECT_TRUE(page->PunctResultBox->isVisible());
    const QString line(36, u'-');
    EXPECT_EQ(resultTexts(), (QStringList{line,
                                          "1 to 3 sessions of acupuncture at the LO points",
                                          "paired meridians and points-associates",
                                          "Lu7",
                                          "Dispersion",
                                          "Li4",
                                          "Stimulation",
                                          line,
                                          "Acupuncture recipe",
                                          "Headache recipe",
                                          "1-session",
                                          "Li4",
                                          "hand",
                                          "THX",
                                          "not a point",
                                          "More",
                                          "Gb20",
                                          "Lv3",
                                          "3-session",
                                          "Only heading",
                                          "Lung excess",
                                          "1-session",
                                          "Lu5",
                                          "sedation",
                                          ""}));
    EXPECT_TRUE(resultLabel(QStringLiteral("Headache recipe"))->font().underline());
    EXPECT_TRUE(resultLabel(QStringLiteral("1-session"))->styleSheet().contains(QStringLiteral("ff0000")));
    EXPECT_TRUE(resultLabel(QStringLiteral("Lu7"))->font().bold());
    EXPECT_TRUE(resultLabel(QStringLiteral("Lu7"))->property("clickable").toBool());
    EXPECT_TRUE(resultLabel(QStringLiteral("THX"))->font().bold());
    EXPECT_FALSE(resultLabel(QStringLiteral("THX"))->property("clickable").toBool());
    // The point and its description share a line.
    EXPECT_EQ(resultLabel(QStringLiteral("hand"))->y(),
              resultLabel(QStringLiteral("THX"))->y() - resultLabel(QStringLiteral("hand"))->height() - 2);
    // Meridian 1 is both top and high, and meridian 7 is low, which matches the pair that fired
    // the rule above.
    EXPECT_TRUE(MeridianMark(page.get(), 1, TPunctPage::MarkKind::Top, false, false));
    EXPECT_TRUE(MeridianMark(page.get(), 1, TPunctPage::MarkKind::High, false, false));
    EXPECT_TRUE(MeridianMark(page.get(), 7, TPunctPage::MarkKind::Low, false, false));
}

// Reading each caption as the weight it adds to its meridian, the cases trace like this. +2 gives
// high and top. +2+1-3=0 gives nothing. -3+1=-2 is not below -2, so it is not low. -3 alone is
// low. +1 is top but not high.
TEST_F(PunctPageTest, SumsMarkMeridiansHighFromTwoAndLowBelowMinusTwo) {
    build();
    struct Case {
        QStringList symptoms;
        int top; // 0: none
        QList<int> high;
        QList<int> low;
    } cases[] = {
        {{"Lung plus two"}, 1, {1}, {}},
        {{"Lung plus two", "Lung plus one", "Lung minus three"}, 0, {}, {}},
        {{"Lung minus three", "Lung plus one"}, 0, {}, {}},
        {{"Lung minus three"}, 0, {}, {1}},
        {{"Lung plus one"}, 1, {}, {}},
        // Equal sums: the lower number is top; the pair for meridian 13 counts nowhere.
        {{"Bl plus five and a stray meridian", "Gb plus five"}, 11, {11, 12}, {}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's answers first, because answer() toggles and would otherwise
        // build on them.
        ResetSymptomAnswers(page.get());
        // Cold answers the choice group in every case. Without a chosen group the result stays
        // empty, as the next test shows.
        answer(QStringList{QStringLiteral("Cold")} + c.symptoms);
        page->TreatmentCount2->click();
        // Used in failure messages to tell the case and the meridian apart.
        const std::string name = c.symptoms.join(u'+').toStdString();
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(MeridianMark(page.get(), m, TPunctPage::MarkKind::Top, false, false), m == c.top)
                << name << m;
            EXPECT_EQ(MeridianMark(page.get(), m, TPunctPage::MarkKind::High, false, false),
                      c.high.contains(m))
                << name << m;
            EXPECT_EQ(MeridianMark(page.get(), m, TPunctPage::MarkKind::Low, false, false), c.low.contains(m))
                << name << m;
        }
    }
    // The top meridian Gb is high: its recipe 111 is missing and shows only the title "1".
    EXPECT_EQ(resultTexts().mid(resultTexts().size() - 3), (QStringList{"1", "1", ""}));
}

TEST_F(PunctPageTest, WithoutAChosenGroupTheResultStaysEmptyAndTheChoiceComesForward) {
    build();
    // Frame 1 is brought forward without answering the choice group.
    ShowSymptomGroup(page.get(), 1);
    answer({QStringLiteral("Lung plus two")});
    page->TreatmentCount2->click();
    // Clicking with no chosen group gives no result and swaps the visible frame back to the choice
    // frame.
    EXPECT_TRUE(resultTexts().isEmpty());
    EXPECT_TRUE(page->SymptomFrames[0]->isVisible());
    EXPECT_FALSE(page->SymptomFrames[1]->isVisible());
}

TEST_F(PunctPageTest, AnswersAreStoredForTheTestTheyWereLoadedForAndOnlyWhenChanged) {
    build();
    const TreatmentTestKey first = ShownTreatmentTest;
    // Nine answer slots are encoded: 2 choices, then 4 in frame 1, then 3 in frame 2. Cold, the
    // second choice, Lung minus three and Gb plus five give "01", "0100" and "001", which is
    // "010100001".
    answer({QStringLiteral("Cold"), QStringLiteral("Lung minus three"), QStringLiteral("Gb plus five")});
    EXPECT_TRUE(page->AnswersChanged);
    // A group with an answer shows its check image.
    EXPECT_FALSE(page->SymptomGroupRows[1]->CheckImage->isHidden());
    EXPECT_FALSE(page->SymptomGroupRows[2]->CheckImage->isHidden());
    // The pages move on to another test before the save: the answers still go to
    // the test they were loaded for, and the new row's comment is empty, not NULL.
    DataModule2->TestsTable->Next();
    ShownTreatmentTest.testCode =
        DataModule2->TestsTable->FieldByName(QStringLiteral("CODE_TEST")).AsString();
    ASSERT_NE(ShownTreatmentTest.testCode, first.testCode);
    SavePunctTreatment(page.get());
    EXPECT_EQ(sql(QStringLiteral("SELECT CODE_CLIENT, CODE_TEST, TREATMENT, COMMENT FROM PUNCT_TREATMENT")),
              QStringList{QStringLiteral("Z61|%1|010100001|").arg(first.testCode)});

    ShownTreatmentTest = first;
    // Right after a load AnswersChanged is false, so the following save writes nothing. The
    // hand-set 'behind' value proves that the row was left alone.
    LoadPunctTreatment(page.get());
    EXPECT_FALSE(page->AnswersChanged);
    EXPECT_EQ(EncodeQuestionnaireAnswers(page.get()), QStringLiteral("010100001"));
    sql(QStringLiteral("UPDATE PUNCT_TREATMENT SET TREATMENT = 'behind'"));
    SavePunctTreatment(page.get());
    EXPECT_EQ(sql(QStringLiteral("SELECT TREATMENT FROM PUNCT_TREATMENT")),
              QStringList{QStringLiteral("behind")});

    // The check mark clears its group.
    page->SymptomGroupRows[1]->CheckImageClick();
    EXPECT_EQ(EncodeQuestionnaireAnswers(page.get()), QStringLiteral("010000001"));
    EXPECT_TRUE(page->SymptomGroupRows[1]->CheckImage->isHidden());
    EXPECT_TRUE(page->AnswersChanged);
}

TEST_F(PunctPageTest, StoredAnswersOfAnotherLengthAreReadAsFarAsTheyGo) {
    build();
    const QString test = DataModule2->TestsTable->FieldByName(QStringLiteral("CODE_TEST")).AsString();
    // Stores a code of 5 slots for a questionnaire that has 9.
    sql(QStringLiteral("INSERT INTO PUNCT_TREATMENT (CODE_CLIENT, CODE_TEST, TREATMENT, COMMENT) VALUES "
                       "('Z61', ?, ?, '')"),
        {test, QStringLiteral("01001")});
    LoadPunctTreatment(page.get());
    // The 5 stored slots fill positions 0 to 4 and the rest stay 0: "01001" becomes "010010000".
    EXPECT_EQ(EncodeQuestionnaireAnswers(page.get()), QStringLiteral("010010000"));
    // A longer code is cut to the first 9 slots. build() reads the stored row again, so
    // "1000000011111111" gives "100000001".
    sql(QStringLiteral("UPDATE PUNCT_TREATMENT SET TREATMENT = '1000000011111111'"));
    build();
    EXPECT_EQ(EncodeQuestionnaireAnswers(page.get()), QStringLiteral("100000001"));
    // The choice group has an answer and shows its check, while frame 1 is all zeros and stays
    // unchecked.
    EXPECT_FALSE(page->SymptomGroupRows[0]->CheckImage->isHidden());
    EXPECT_TRUE(page->SymptomGroupRows[1]->CheckImage->isHidden());
}

TEST_F(PunctPageTest, APointLabelOpensTheLocatorOnThatPoint) {
    build();
    answer({QStringLiteral("Headache")});
    page->TreatmentCount2->click();
    QLabel* li4 = resultLabel(QStringLiteral("Li4"));
    ASSERT_NE(li4, nullptr);
    // The same left-button release at (2,2) is sent to both labels below.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(li4, &release);
    EXPECT_TRUE(BodyForm->isVisible());
    EXPECT_EQ(BodyForm->CurrentDotName, QStringLiteral("Li4"));
    // The locator opens at the main window's position.
    EXPECT_EQ(BodyForm->pos(), Form1->pos());
    BodyForm->CurrentDotName.clear();
    // THX is bold but not clickable, so the release leaves the locator's point name empty.
    QApplication::sendEvent(resultLabel(QStringLiteral("THX")), &release);
    EXPECT_TRUE(BodyForm->CurrentDotName.isEmpty());
    BodyForm->close();
}

TEST_F(PunctPageTest, MissingPairingRulesSayOneMessageAndTheQuestionnaireStillBuilds) {
    // Only the pairing rules of the copy are removed; the shared test data stays as it is.
    QFile::remove(folder + QStringLiteral("/main/lo01.txt"));
    build();
    // The missing file is reported in exactly one dialog, which names the file.
    ASSERT_EQ(program.dialogs.shown.size(), 1);
    EXPECT_TRUE(program.dialogs.Texts()[0].contains(QStringLiteral("lo01.txt")));
    EXPECT_EQ(page->SymptomWeights.size(), 7);
    answer({QStringLiteral("Headache"), QStringLiteral("Lung plus two"),
            QStringLiteral("Large intestine minus three")});
    page->TreatmentCount2->click();
    // The entry after the first separator is the second separator, so no LO text appears even
    // though the same high and low pair is answered.
    EXPECT_EQ(resultTexts().value(1), QString(36, u'-'));
}

TEST_F(PunctPageTest, GroupsBeyondTheTenthGoOnInTheTenth) {
    // Writes twelve groups with one symptom each, replacing the copied diag03.txt.
    QString lines;
    for (int g = 1; g <= 12; ++g)
        lines += QStringLiteral("Symptom %1=1;1,1=Group %1\n").arg(g);
    QFile f(folder + QStringLiteral("/main/English/diag03.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.toUtf8());
    f.close();
    build();
    // Frame index g holds group g, because index 0 is the choice group. Groups 10, 11 and 12 all
    // land in frame 10, so it has 3 answers, while all 12 symptoms still get weights.
    ASSERT_NE(page->SymptomFrames[10], nullptr);
    EXPECT_EQ(page->SymptomGroupRows[10]->lab->text(), QStringLiteral("Group 10"));
    EXPECT_EQ(answersOf(page->SymptomFrames[10]).size(), 3);
    EXPECT_EQ(page->SymptomWeights.size(), 12);
}

TEST_F(PunctPageTest, OnlyAPlainLanguageNameChoosesTheRuleFolder) {
    SetCurrentLanguage(QStringLiteral("Russian"));
    EXPECT_TRUE(RuleFolder().endsWith(QStringLiteral("main/Russian")));
    // A name with a parent step, a path separator or no text falls back to the English folder.
    for (const char* name : {"../../etc", "a/b", ""}) {
        SetCurrentLanguage(QLatin1String(name));
        EXPECT_TRUE(RuleFolder().endsWith(QStringLiteral("main/English"))) << name;
    }
}
