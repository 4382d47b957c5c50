// The acupuncture page on the treatment panel of the started program, with the
// rule files the program ships: the questionnaire built when its page shows, the test
// chosen in the date list, and the answers stored for the test they belong to.
#include "DataUnit.h"
#include "DateText.h"
#include "IniFile.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "MainWindowLanguage.h"
#include "PunctPage.h"
#include "SettingsPanel.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

class PunctPanel : public TreatmentProgram {
protected:
    TPunctPage* page() const { return panel()->PunctPage; }

    QList<QAbstractButton*> answersOf(int group) const {
        QList<QAbstractButton*> list;
        if (TSymptomFrame* frame = page()->SymptomFrames[group])
            for (QObject* child : frame->Box->Content->children())
                if (auto* b = qobject_cast<QAbstractButton*>(child))
                    list << b;
        return list;
    }

    // Chooses the first nosological group and the first symptom of group 1, as the user does.
    void answerSome() {
        ASSERT_FALSE(answersOf(0).isEmpty());
        ASSERT_FALSE(answersOf(1).isEmpty());
        ShowSymptomGroup(page(), 0);
        answersOf(0)[0]->click();
        ShowSymptomGroup(page(), 1);
        answersOf(1)[0]->click();
    }

    // Clicks the date at `row` of the points page's list.
    void clickDate(int row) {
        QListWidget* list = panel()->TestDateList2;
        const QRect item = list->visualItemRect(list->item(row));
        ASSERT_TRUE(item.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    }

    QStringList punctRows() {
        return query(QStringLiteral("SELECT CODE_CLIENT, CODE_TEST, TREATMENT, '[' || \"COMMENT\" || ']' "
                                    "FROM PUNCT_TREATMENT ORDER BY CODE_TEST"));
    }
};

// What a questionnaire shows: each group's title, with a check mark when it
// has answers, then each answer's caption with its state.
QStringList questionnaire(const TPunctPage* page) {
    QStringList shown;
    for (const TSymptomGroupFrame* row : page->SymptomGroupRows)
        if (row)
            shown << row->lab->text() + (row->CheckImage->isHidden() ? QString() : QStringLiteral(" \u2713"));
    for (const TSymptomFrame* frame : page->SymptomFrames)
        if (frame)
            for (QObject* child : frame->Box->Content->children())
                if (auto* b = qobject_cast<QAbstractButton*>(child))
                    shown << b->text() + (b->isChecked() ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    return shown;
}

} // namespace

TEST_F(PunctPanel, ThePointsPageBuildsTheQuestionnaireBesideTheDatesOnceUntilTheLanguageChanges) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    ASSERT_TRUE(Form1->Panel<TTreatmentPanel>()->TreatmentTextsStale);
    enterTreatment(QStringLiteral("Z61"));
    TTreatmentPanel* p = panel();
    // Entering the panel leaves the questionnaire to its page.
    EXPECT_TRUE(p->TreatmentTextsStale);
    EXPECT_EQ(p->InqScrollBox2Tag, 0);
    EXPECT_FALSE(p->PunctPageMade());
    p->EnsurePunctPage();
    EXPECT_EQ(page()->SymptomFrames[0], nullptr);

    p->PunktLabelClick();
    EXPECT_FALSE(p->TreatmentTextsStale);
    EXPECT_EQ(p->InqScrollBox2Tag, 1);
    ASSERT_NE(page()->SymptomFrames[0], nullptr);
    EXPECT_NE(page()->SymptomFrames[1], nullptr);
    EXPECT_TRUE(p->TestDateList2->isEnabled());
    EXPECT_TRUE(page()->InqScrollBox2->isEnabled());
    EXPECT_EQ(page()->parentWidget(), p->PunctPanel);
    EXPECT_GT(page()->x(), p->TestDateList2->geometry().right());
    EXPECT_TRUE(program->dialogs.shown.isEmpty());

    TSymptomFrame* built = page()->SymptomFrames[0];
    Form1->TreatmentBtnClick();
    p->PunktLabelClick();
    EXPECT_EQ(page()->SymptomFrames[0], built);
    ApplyLanguage(Form1);
    EXPECT_TRUE(p->TreatmentTextsStale);
    Form1->TreatmentBtnClick();
    EXPECT_EQ(page()->SymptomFrames[0], built);
    p->PunktLabelClick();
    EXPECT_NE(page()->SymptomFrames[0], built);
    EXPECT_FALSE(p->TreatmentTextsStale);
}

// Made when first needed, the points page shows what one made on entering
// the panel showed: the meridian grid's values, the client's test dates with
// their tests, none picked yet, and the captions of the language in use.
TEST_F(PunctPanel, ThePointsPageMadeWhenFirstNeededShowsWhatThePanelHolds) {
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int newer = addTest(QStringLiteral("Z61"), day(2), 100, 50);
    const int other = addTest(QStringLiteral("Z62"), day(3), 20, 20);
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("Russian"));
    ApplyLanguage(Form1);
    enterTreatment(QStringLiteral("Z61"));
    TTreatmentPanel* p = panel();
    ASSERT_FALSE(p->PunctPageMade());
    EXPECT_EQ(p->TestDateList2, nullptr);
    QStringList meridians;
    for (int row = 0; row <= 12; ++row)
        for (int column = 0; column < 3; ++column)
            meridians << GridCell(p->MeridianGrid, column, row);
    ASSERT_EQ(meridians[1 * 3 + 1], QStringLiteral("100"));

    p->EnsurePunctPage();
    ASSERT_TRUE(p->PunctPageMade());
    QStringList copied;
    for (int row = 0; row <= 12; ++row)
        for (int column = 0; column < 3; ++column)
            copied << GridCell(page()->PunctGrid, column, row);
    EXPECT_EQ(copied, meridians);
    const auto dates = [p] {
        QStringList shown;
        for (int row = 0; row < p->TestDateList2->count(); ++row) {
            const QListWidgetItem* item = p->TestDateList2->item(row);
            shown << QStringLiteral("%1|%2|%3")
                         .arg(item->text(), item->data(Qt::UserRole).toString(),
                              item->data(Qt::UserRole + 1).toString().trimmed());
        }
        return shown;
    };
    EXPECT_EQ(dates(),
              (QStringList{QStringLiteral("%1|Z61|%2").arg(DateText::FormatDateTime(day(2))).arg(newer),
                           QStringLiteral("%1|Z61|%2").arg(DateText::FormatDateTime(day(1))).arg(older)}));
    EXPECT_EQ(p->TestDateList2->currentRow(), -1);
    const QString calculate =
        MainWindowLanguage(LanguageFilePath(CurrentLanguage())).Text("Calculate", "Calculate");
    ASSERT_NE(calculate, QStringLiteral("Calculate"));
    EXPECT_EQ(page()->TreatmentCount2->text(), calculate);
    EXPECT_EQ(page()->parentWidget(), p->PunctPanel);
    EXPECT_GT(page()->x(), p->TestDateList2->geometry().right());
    EXPECT_EQ(page()->width(), p->PunctPanel->width() - page()->x() - 8);
    // Made aside, it leaves the colour page shown and the questionnaire to its page.
    EXPECT_TRUE(p->ColorPanel->isVisible());
    EXPECT_TRUE(p->TreatmentTextsStale);
    EXPECT_EQ(page()->SymptomFrames[0], nullptr);

    p->PunktLabelClick();
    EXPECT_EQ(p->TestDateList2->currentRow(), 0);
    EXPECT_EQ(GridCell(page()->PunctGrid, 1, 1), QStringLiteral("100"));
    // Once made, the page follows the client.
    pickClient(QStringLiteral("Z62"));
    EXPECT_EQ(dates(),
              QStringList{QStringLiteral("%1|Z62|%2").arg(DateText::FormatDateTime(day(3))).arg(other)});
}

// Whenever the questionnaire is built, the points page shows what a page
// built at once for the shown test shows: the groups of the language in use,
// their answers, and the marks of the groups answered.
TEST_F(PunctPanel, ThePointsPageShowsTheSameAfterTheFirstVisitLaterVisitsAndALanguageChange) {
    const int test = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    query(QStringLiteral("INSERT INTO PUNCT_TREATMENT (CODE_CLIENT, CODE_TEST, TREATMENT, \"COMMENT\") "
                         "VALUES ('Z61', ?, '0100000000001', '')"),
          {QString::number(test)});
    const auto shownNow = [] {
        TPunctPage reference;
        BuildSymptomQuestionnaire(&reference, true, true);
        return questionnaire(&reference);
    };
    enterTreatment(QStringLiteral("Z61"));
    panel()->PunktLabelClick();
    const QStringList english = questionnaire(page());
    ASSERT_FALSE(english.isEmpty());
    EXPECT_TRUE(english.first().endsWith(u'\u2713'));
    EXPECT_EQ(EncodeQuestionnaireAnswers(page()).left(13), QStringLiteral("0100000000001"));
    EXPECT_EQ(english, shownNow());

    Form1->ClientsBtnClick();
    enterTreatment(QStringLiteral("Z61"));
    panel()->PunktLabelClick();
    EXPECT_EQ(questionnaire(page()), english);

    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("Russian"));
    ApplyLanguage(Form1);
    Form1->ClientsBtnClick();
    enterTreatment(QStringLiteral("Z61"));
    panel()->PunktLabelClick();
    const QStringList russian = questionnaire(page());
    EXPECT_NE(russian, english);
    EXPECT_EQ(russian, shownNow());
    EXPECT_EQ(EncodeQuestionnaireAnswers(page()).left(13), QStringLiteral("0100000000001"));
    EXPECT_FALSE(program->dialogs.Texts().join(u'|').contains(QStringLiteral("lo01.txt")));
}

TEST_F(PunctPanel, APickedDateShowsThatTestOnEveryPageWithItsDiagnosis) {
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int newer = addTest(QStringLiteral("Z61"), day(2), 100, 50);
    enterTreatment(QStringLiteral("Z61"));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    const TTreatmentPanel* p = panel();
    EXPECT_TRUE(page()->isVisible());
    EXPECT_EQ(p->TestDateList2->currentRow(), 0);
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(newer));
    EXPECT_EQ(GridCell(page()->PunctGrid, 1, 1), QStringLiteral("100"));
    EXPECT_EQ(GridCell(page()->PunctGrid, 0, 12), QStringLiteral("Bl"));

    clickDate(1);
    EXPECT_EQ(SelectedFrameIndex, 1);
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(older));
    EXPECT_EQ(GridCell(page()->PunctGrid, 1, 1), QStringLiteral("10"));
    EXPECT_EQ(GridCell(p->LeftGrid, 2, 0), QStringLiteral("0%"));
    // Only a choice of group gives a diagnosis.
    ShowSymptomGroup(page(), 0);
    answersOf(0)[0]->click();
    EXPECT_FALSE(page()->PunctResultBox->isVisible());
    page()->TreatmentCount2->click();
    EXPECT_TRUE(page()->PunctResultBox->isVisible());
    ASSERT_FALSE(page()->PunctResultBox->Labels().isEmpty());
    EXPECT_EQ(page()->PunctResultBox->Labels()[0]->text(), QString(36, u'-'));

    // The colour page then shows the test picked on the points page.
    Form1->Panel<TTreatmentPanel>()->ColorLabelClick();
    EXPECT_TRUE(row(1)->Date->font().bold());
    EXPECT_FALSE(row(0)->Date->font().bold());
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(older));
}

TEST_F(PunctPanel, AnswersAreStoredForTheirTestWhenAnotherDateIsPickedAndLoadedBack) {
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int newer = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    answerSome();
    const QString answers = EncodeQuestionnaireAnswers(page());
    ASSERT_TRUE(answers.contains(u'1'));
    clickDate(1);
    EXPECT_EQ(punctRows(), QStringList{QStringLiteral("Z61|%1|%2|[]").arg(newer).arg(answers)});
    // The older test has no answers: none are shown, and the diagnosis brings the choice forward.
    EXPECT_FALSE(EncodeQuestionnaireAnswers(page()).contains(u'1'));
    EXPECT_TRUE(page()->PunctResultBox->Labels().isEmpty());

    clickDate(0);
    EXPECT_EQ(EncodeQuestionnaireAnswers(page()), answers);
    EXPECT_FALSE(page()->SymptomGroupRows[1]->CheckImage->isHidden());
    EXPECT_FALSE(page()->PunctResultBox->Labels().isEmpty());
    // Only looking wrote nothing for the older test.
    EXPECT_EQ(punctRows().size(), 1) << older;
}

TEST_F(PunctPanel, LeavingThePageOrThePanelStoresTheAnswersUnderTheirOwnTest) {
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int newer = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    answerSome();
    const QString answers = EncodeQuestionnaireAnswers(page());
    Form1->Panel<TTreatmentPanel>()->ColorLabelClick();
    EXPECT_EQ(punctRows(), QStringList{QStringLiteral("Z61|%1|%2|[]").arg(newer).arg(answers)});

    // Another test on the colour page, then leaving the panel: the answers
    // still belong to the newer test and nothing goes to the older one.
    query(QStringLiteral("DELETE FROM PUNCT_TREATMENT"));
    row(1)->DateClick();
    ASSERT_EQ(ShownTreatmentTest.testCode, QString::number(older));
    Form1->ClientsBtnClick();
    EXPECT_EQ(punctRows(), QStringList{QStringLiteral("Z61|%1|%2|[]").arg(newer).arg(answers)});

    // From the points page to the frequency page.
    enterTreatment(QStringLiteral("Z61"));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    clickDate(0);
    EXPECT_EQ(EncodeQuestionnaireAnswers(page()), answers);
    answersOf(1)[0]->click();
    Form1->Panel<TTreatmentPanel>()->FreqLabelClick();
    EXPECT_EQ(punctRows(),
              QStringList{QStringLiteral("Z61|%1|%2|[]").arg(newer).arg(EncodeQuestionnaireAnswers(page()))});
    EXPECT_NE(EncodeQuestionnaireAnswers(page()), answers);
}

TEST_F(PunctPanel, AClientWithoutTestsHasTheQuestionnaireDisabledUntilOneWithTestsIsPicked) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z63"));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    EXPECT_EQ(panel()->TestDateList2->count(), 0);
    EXPECT_FALSE(page()->TreatmentCount2->isEnabled());
    EXPECT_FALSE(page()->InqScrollBox2->isEnabled());
    EXPECT_FALSE(page()->PunctResultBox->isVisible());
    EXPECT_EQ(page()->CurrentSymptomGroup, -1);
    // Nothing can be stored without a test.
    page()->AnswersChanged = true;
    SavePunctTreatment();
    EXPECT_TRUE(punctRows().isEmpty());

    Form1->Panel<TTreatmentPanel>()->ColorLabelClick();
    pickClient(QStringLiteral("Z61"));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    EXPECT_TRUE(page()->TreatmentCount2->isEnabled());
    EXPECT_TRUE(page()->InqScrollBox2->isEnabled());
}

// A calculation without a nosological group shows the groups to choose from;
// once one is chosen, the next calculation's result is what the page shows on top.
TEST_F(PunctPanel, TheDiagnosisShowsOnTopAfterACalculationThatAskedForTheGroup) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    // What lies on top is a matter of the shown window.
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->Panel<TTreatmentPanel>()->PunktLabelClick();
    page()->TreatmentCount2Click();
    ASSERT_TRUE(page()->SymptomFrames[0]->isVisible());
    answersOf(0)[0]->click();
    page()->TreatmentCount2Click();
    TPunctBox* result = page()->PunctResultBox;
    ASSERT_FALSE(result->Labels().isEmpty());
    EXPECT_TRUE(result->isVisible());
    QWidget* onTop = page()->childAt(result->geometry().center());
    EXPECT_TRUE(onTop == result || result->isAncestorOf(onTop))
        << (onTop ? onTop->objectName().toStdString() : std::string("nothing"));
}
