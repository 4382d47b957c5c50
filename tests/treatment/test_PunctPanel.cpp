// The acupuncture page on the treatment panel of the started program, with the
// rule files the program ships: the questionnaire built on entering, the test
// chosen in the date list, and the answers stored for the test they belong to.
#include "DataUnit.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "PunctPage.h"
#include "SettingsPanel.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentRecords.h"
#include "TreatmentUnit.h"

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

} // namespace

TEST_F(PunctPanel, EnteringBuildsTheQuestionnaireBesideTheDatesOnceUntilTheLanguageChanges) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    ASSERT_TRUE(Form1->Panel<TTreatmentPanel>()->TreatmentTextsStale);
    enterTreatment(QStringLiteral("Z61"));
    const TTreatmentPanel* p = panel();
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TreatmentTextsStale);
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
    EXPECT_EQ(page()->SymptomFrames[0], built);
    ApplyLanguage(Form1);
    EXPECT_TRUE(Form1->Panel<TTreatmentPanel>()->TreatmentTextsStale);
    Form1->TreatmentBtnClick();
    EXPECT_NE(page()->SymptomFrames[0], built);
    EXPECT_FALSE(Form1->Panel<TTreatmentPanel>()->TreatmentTextsStale);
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
