/*
 * Drives the questionnaire panel through its widgets. The tests cover which questions each kind
 * builds, how saving stores one token per shown question, and how entering the panel reloads the
 * newest stored questionnaire. They also cover how opening a question shifts the ones below it,
 * and how a bad date or a missing client is refused. Each test works on the InquirerProgram
 * fixture's database and program folder, clicks through ShownQuestions and answers dialogs from
 * the ScriptedDialogs queue.
 */
#include "DateText.h"
#include "InquirerProgram.h"

#include <QDateTime>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Each parameter holds the questionnaire file, the kind index chosen in the DiagnosticType combo,
// and the 1-based question numbers expected on show.
struct RangeCase {
    const char* file;
    int type;
    int first; // the questions shown, counted from 1; first > last: none
    int last;
};

} // namespace

class InquirerRanges : public InquirerProgram, public testing::WithParamInterface<RangeCase> {};

// Each kind builds its own questions of the file, cut at the file's count,
// each with the answers the file gives it; 18 and 25 only under "All".
TEST_P(InquirerRanges, EachKindBuildsItsQuestionsWithTheirAnswers) {
    const RangeCase c = GetParam();
    // The file is swapped after SetUp has built the panel, so the questions are freed and built
    // again from the new file.
    useQuestionnaire(c.file);
    FreeInquirer();
    BuildInquirer();
    selectType(c.type);
    const QStringList expected = c.first <= c.last ? questionTexts(c.first, c.last) : QStringList();
    EXPECT_EQ(shownTexts(), expected);
    for (const TInquirerQuestion* q : ShownQuestions()) {
        // The question number is the second word of its label, so "Question 19" gives 19. The
        // fixture files give question n exactly n % 3 + 2 answers, the last being Answer n.(n % 3
        // + 2).
        const int n = q->label->text().section(QLatin1Char(' '), 1).toInt();
        ASSERT_EQ(q->answers.size(), n % 3 + 2) << n;
        EXPECT_EQ(q->answers.last()->text(), QStringLiteral("Answer %1.%2").arg(n).arg(n % 3 + 2));
        EXPECT_EQ(q->comments.first(), QStringLiteral("Comment %1.1").arg(n));
        EXPECT_TRUE(q->answerPanel->isHidden()) << "questions start closed";
    }
    // The count is the file's own, 30 or 20, whatever the kind shows.
    EXPECT_EQ(InquirerQuestionCount(), QString::fromLatin1(c.file).contains(QLatin1String("30")) ? 30 : 20);
}

// Inquirer20.INI with kind 2 shows nothing, since that kind starts at question 26.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InquirerRanges,
    testing::Values(RangeCase{"Inquirer30.INI", 0, 1, 17}, RangeCase{"Inquirer30.INI", 1, 19, 24},
                    RangeCase{"Inquirer30.INI", 2, 26, 30}, RangeCase{"Inquirer30.INI", 3, 1, 30},
                    RangeCase{"Inquirer20.INI", 0, 1, 17}, RangeCase{"Inquirer20.INI", 1, 19, 20},
                    RangeCase{"Inquirer20.INI", 2, 1, 0}, RangeCase{"Inquirer20.INI", 3, 1, 20}));

using InquirerUnit = InquirerProgram;

TEST_F(InquirerUnit, SavingStoresOneTokenPerShownQuestionAndAsksAboutTheExport) {
    // Kind 1 shows six questions. Answer 3 of the second, question 20, gives the token 3 in second
    // place.
    selectType(1);
    answer(1, 3);
    // No to the save question skips the export, so only that one dialog appears, and the date
    // combo gains the saved questionnaire.
    dialogs.Queue(QMessageBox::No);
    click(p->sBitBtn1);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Z61|1|0&3&0&0&0&0&#")});
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Save file"));
    EXPECT_TRUE(dialogs.shown[0].caption.isEmpty());
    EXPECT_EQ(p->SymptomDate->count(), 1);
}

TEST_F(InquirerUnit, SavingTwiceUpdatesTheRowAndNewAddsASecondOne) {
    // Kind 0 shows 17 questions, so each result has 17 tokens.
    answer(0, 2);
    dialogs.Queue(QMessageBox::No);
    click(p->sBitBtn1);
    answer(0, 3);
    dialogs.Queue(QMessageBox::No);
    click(p->sBitBtn1);
    // The second save rewrites the same row rather than adding one.
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored()[0].endsWith(QLatin1String("|0|3&0&0&0&0&0&0&0&0&0&0&0&0&0&0&0&0&#")));

    // Pressed at once, "new" must not land on the second just stored.
    click(p->MakeNewButton);
    // After new, the just-saved answers are no longer marked. The next save inserts a second row,
    // which becomes the combo's second and selected entry.
    EXPECT_FALSE(ShownQuestions()[0]->answers[2]->isChecked());
    answer(2, 1);
    dialogs.Queue(QMessageBox::No);
    click(p->sBitBtn1);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Z61|0|3&0&0&0&0&0&0&0&0&0&0&0&0&0&0&0&0&#"),
                                     QStringLiteral("Z61|0|0&0&1&0&0&0&0&0&0&0&0&0&0&0&0&0&0&#")}));
    EXPECT_EQ(p->SymptomDate->count(), 2);
    EXPECT_EQ(p->SymptomDate->currentIndex(), 1);
}

TEST_F(InquirerUnit, EnteringShowsTheNewestQuestionnaireWithItsSummary) {
    // Stored newest first, with a token that is no number and one beyond the answers.
    exec(QStringLiteral("INSERT INTO INQUIRER (ID, INQDATE, INQTYPE, RESULT) VALUES "
                        "('Z61', TIMESTAMP '2026-03-02 10:00:00', '0', '2&x&1&9&#')"));
    // The panel reloads on entering and picks the newest questionnaire by date, not by insertion
    // order; the combo lists the older one at index 0.
    exec(QStringLiteral("INSERT INTO INQUIRER (ID, INQDATE, INQTYPE, RESULT) VALUES "
                        "('Z61', TIMESTAMP '2026-02-01 09:30:00', '0', '1&1&1&#')"));
    ShowInquirerPanel(form.get());
    ASSERT_EQ(p->SymptomDate->count(), 2);
    EXPECT_EQ(p->SymptomDate->currentText(),
              DateText::FormatDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 0))));
    // Tokens 2, x, 1 and 9 mark answer 2 of question 1, nothing for question 2, answer 1 of
    // question 3, and nothing for question 4, whose answers stop short of 9.
    const auto q = ShownQuestions();
    EXPECT_TRUE(q[0]->answers[1]->isChecked());
    EXPECT_FALSE(q[0]->checkMark->isHidden());
    EXPECT_TRUE(q[1]->checkMark->isHidden()) << "a token that is no number is no answer";
    EXPECT_TRUE(q[2]->answers[0]->isChecked());
    EXPECT_TRUE(q[3]->checkMark->isHidden()) << "answer 9 of a question with 2";
    // The summary lists only answered questions, each with its answer text, a dash and its
    // comment, with a blank line between blocks.
    EXPECT_EQ(
        p->ResultMemo->toPlainText(),
        QStringLiteral(
            "Question 1\n   Answer 1.2-    Comment 1.2\n\nQuestion 3\n   Answer 3.1-    Comment 3.1\n"));

    // Picking the older one shows its answers instead.
    p->SymptomDate->setCurrentIndex(0);
    // Calling the change handler loads the answers of the row now selected in the combo.
    form->Panel<TInquirerPanel>()->SymptomDateChange(p->SymptomDate);
    EXPECT_TRUE(q[1]->answers[0]->isChecked());
    EXPECT_FALSE(q[0]->answers[1]->isChecked());
    EXPECT_TRUE(p->ResultMemo->toPlainText().startsWith(
        QLatin1String("Question 1\n   Answer 1.1-    Comment 1.1\n")));
}

TEST_F(InquirerUnit, AClientSeesOnlyItsOwnQuestionnairesNotThoseOfALongerCode) {
    // Z610 begins with Z61, yet its rows must not count for Z61, so the match is on the whole
    // code.
    exec(QStringLiteral("INSERT INTO INQUIRER (ID, INQDATE, INQTYPE, RESULT) VALUES "
                        "('Z610', TIMESTAMP '2026-03-02 10:00:00', '0', '1&#')"));
    exec(QStringLiteral("INSERT INTO INQUIRER (ID, INQDATE, INQTYPE, RESULT) VALUES "
                        "('Z610', TIMESTAMP '2026-03-02 10:00:00', '2', '1&#')"));
    exec(QStringLiteral("INSERT INTO INQUIRER (ID, INQDATE, INQTYPE, RESULT) VALUES "
                        "('Z61', TIMESTAMP '2026-01-02 10:00:00', '2', '1&#')"));
    // Kind 0 has no row of Z61, so the combo is empty and nothing is marked. The kind-2 row
    // appears only once kind 2 is selected, so rows are also filtered by kind.
    ShowInquirerPanel(form.get());
    EXPECT_EQ(p->SymptomDate->count(), 0);
    EXPECT_TRUE(ShownQuestions()[0]->checkMark->isHidden());
    selectType(2);
    EXPECT_EQ(p->SymptomDate->count(), 1);
    EXPECT_TRUE(ShownQuestions()[0]->answers[0]->isChecked());
}

TEST_F(InquirerUnit, OpeningAndClosingAQuestionMovesTheLaterOnesByItsAnswers) {
    const auto q = ShownQuestions();
    const auto tops = [&q] {
        QList<int> t;
        for (const TInquirerQuestion* x : q)
            t << x->label->y();
        return t;
    };
    const QList<int> closed = tops();
    // Closed questions start at y 20.
    EXPECT_EQ(closed[0], 20);
    click(q[0]->openIcon);
    const int h = q[0]->answerPanel->height();
    // The answer panel's height is 15 plus, for each answer, its height and 5 more. For example,
    // three answers 20 pixels high make 15 + 3 × 25 = 90.
    EXPECT_EQ(h, 15 + q[0]->answers.size() * (q[0]->answers[0]->height() + 5));
    EXPECT_FALSE(q[0]->answerPanel->isHidden());
    for (int i = 1; i < q.size(); ++i) {
        // Every later question moves down by exactly that height. Its open icon and check mark
        // keep their offsets of +3 and −3 from its label.
        EXPECT_EQ(tops()[i], closed[i] + h);
        EXPECT_EQ(q[i]->openIcon->y(), q[i]->label->y() + 3);
        EXPECT_EQ(q[i]->checkMark->y(), q[i]->label->y() - 3);
    }
    EXPECT_EQ(tops()[0], closed[0]);
    click(q[0]->openIcon);
    EXPECT_TRUE(q[0]->answerPanel->isHidden());
    // Closing returns every question to its first position.
    EXPECT_EQ(tops(), closed);
}

TEST_F(InquirerUnit, ClickingTheCheckMarkClearsTheAnswer) {
    answer(0, 2);
    answer(1, 1);
    const TInquirerQuestion* q = ShownQuestions()[0];
    ASSERT_FALSE(q->checkMark->isHidden());
    // The check mark clears every answer of question 1 and hides itself. Question 2's answer
    // stays, so the stored tokens start with 0 and then 1.
    click(q->checkMark);
    EXPECT_TRUE(q->checkMark->isHidden());
    for (const QRadioButton* b : q->answers)
        EXPECT_FALSE(b->isChecked());
    dialogs.Queue(QMessageBox::No);
    click(p->sBitBtn1);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Z61|0|0&1&0&0&0&0&0&0&0&0&0&0&0&0&0&0&0&#")});
    // Saving leaves the summary empty; clicking sBitBtn2 fills it with the answered question 2
    // only.
    EXPECT_EQ(p->ResultMemo->toPlainText(), QString());
    click(p->sBitBtn2);
    EXPECT_EQ(p->ResultMemo->toPlainText(), QStringLiteral("Question 2\n   Answer 2.1-    Comment 2.1\n"));
}

TEST_F(InquirerUnit, ADateThatIsNoDateIsRefusedAndNothingIsStored) {
    answer(0, 1);
    // A date text that does not parse is refused with a warning ending in that text, before any
    // save question. Nothing is stored, the INQUIRER table is back in Browse with no pending edit,
    // and no answer is lost.
    p->SymptomDate->setEditText(QStringLiteral("tomorrow"));
    click(p->sBitBtn1);
    EXPECT_TRUE(stored().isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Warning);
    EXPECT_TRUE(dialogs.shown[0].text.endsWith(QLatin1String("tomorrow")));
    EXPECT_EQ(module->InquirerTable->GetState(), TDataSet::State::Browse);
    EXPECT_TRUE(ShownQuestions()[0]->answers[0]->isChecked()) << "the answers stay";
}

TEST_F(InquirerUnit, TypingADateThatIsNotStoredKeepsTheAnswersGiven) {
    answer(0, 1);
    // A partial date that matches no stored questionnaire loads nothing and keeps the answers
    // already marked.
    p->SymptomDate->setEditText(QStringLiteral("01.0"));
    form->Panel<TInquirerPanel>()->SymptomDateChange(p->SymptomDate);
    EXPECT_TRUE(ShownQuestions()[0]->answers[0]->isChecked());
}

class InquirerWithoutClients : public InquirerProgram {
protected:
    // No clients are inserted, so the panel has no current client.
    void addClients() override {}
};

TEST_F(InquirerWithoutClients, WithoutAClientNothingCanBeSaved) {
    EXPECT_FALSE(p->sBitBtn1->isEnabled());
    EXPECT_FALSE(p->sBitBtn1Image->isEnabled());
    answer(0, 1);
    // The handler is called directly, past the disabled button, and must still store nothing and
    // show no dialog.
    form->Panel<TInquirerPanel>()->sBitBtn1Click(p->sBitBtn1);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The delivered Russian questionnaire in the default window: every answer
// shows whole, its long texts on further lines, none cut at the right.
TEST_F(InquirerUnit, EveryAnswerShowsWholeInTheDefaultWindow) {
    const QString target = program.filePath(QStringLiteral("Inquirer.INI"));
    QFile::remove(target);
    // The delivered Russian file replaces the fixture, and the window is shrunk to 1020 by 600
    // before the panel is rebuilt. Kind 3 then shows all the questions.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIK_SOURCE_DIR "/data/program/InquirerRussian.INI"), target));
    form->resize(1020, 600);
    settle();
    FreeInquirer();
    BuildInquirer();
    selectType(3);
    const QWidget* viewport = p->InquirerBox->viewport();
    int answers = 0;
    int wrapped = 0;
    for (const TInquirerQuestion* q : ShownQuestions()) {
        click(q->openIcon);
        for (const QRadioButton* b : q->answers) {
            ++answers;
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            // Each answer's text is wrapped at word boundaries into the width of the radio
            // button's content area. The result must fit that area both ways, and the button's
            // right edge must stay within the scroll area's viewport.
            const QRect room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b);
            const QRect needed =
                b->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, b->text());
            EXPECT_LE(needed.width(), room.width()) << b->text().toStdString();
            EXPECT_LE(needed.height(), room.height()) << b->text().toStdString();
            EXPECT_LE(b->mapTo(viewport, QPoint(b->width(), 0)).x(), viewport->width())
                << b->text().toStdString();
            // A height above one line of the font means the answer wrapped.
            if (needed.height() > b->fontMetrics().height())
                ++wrapped;
        }
        // Closing the question again restores the layout before the next one is opened.
        click(q->openIcon);
    }
    // More than 100 answers shows the file was actually read, and at least one wrap shows the
    // width check met long text.
    EXPECT_GT(answers, 100);
    EXPECT_GT(wrapped, 0) << "the window is narrow enough for a long answer to take two lines";
}
