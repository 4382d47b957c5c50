// The comment dialog of a test-date row, answered by working its widgets.
#include "ClickShape.h"
#include "DataUnit.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "SettingsPanel.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentDates.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentProgram.h"
#include "TreatmentUnit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class TreatmentCommentUnit : public TreatmentProgram {
protected:
    // Opens row `index`'s comment, reads what the dialog shows, types
    // `text` (unless null) and presses Save or Cancel.
    QString comment(int index, const char* text, bool save) {
        QString shown;
        QTimer::singleShot(0, [&] {
            TTreatmentComment* d = TreatmentComment;
            shown = d->CommentText->toPlainText();
            if (text) {
                // As the user does: into the memo, then the text.
                d->CommentText->setFocus();
                d->CommentText->setPlainText(QString::fromUtf8(text));
            }
            (save ? d->Save : d->Cansel)->click();
        });
        row(index)->NoCommentClick();
        return shown;
    }
    static bool commentShown(const TTreatmentFrame* r) { return r->Comment->isVisibleTo(r); }
    static bool noCommentShown(const TTreatmentFrame* r) { return r->NoComment->isVisibleTo(r); }
};

} // namespace

TEST_F(TreatmentCommentUnit, ACommentIsStoredForTheRowsTestAndSwitchesItsIcon) {
    const int older = addTest(QStringLiteral("Z61"), day(1), 100, 50);
    addTest(QStringLiteral("Z61"), day(2), 10, 10);
    enterTreatment(QStringLiteral("Z61")); // the newer test is shown, row 0
    EXPECT_TRUE(noCommentShown(row(1)));
    EXPECT_EQ(comment(1, "Feels better", true), QString());
    EXPECT_EQ(colorRows(), QStringList{QStringLiteral("Z61|%1||Feels better").arg(older)});
    // Its treatment is an empty text, not NULL.
    EXPECT_EQ(query(QStringLiteral("SELECT '[' || TREATMENT || ']' FROM COLOR_TREATMENT")),
              QStringList{QStringLiteral("[]")});
    EXPECT_TRUE(commentShown(row(1)));
    EXPECT_FALSE(noCommentShown(row(1)));
    EXPECT_TRUE(noCommentShown(row(0)));
    // The row still shows proposed colours: its treatment is empty.
    row(1)->DateClick();
    EXPECT_NE(panel()->ZoneCells[0]->BrushColor(), QColor(Qt::black));
    // Colours saved later keep the comment.
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(panel()->ZoneCells[1]);
    Form1->Panel<TTreatmentPanel>()->Shape20MouseDown(panel()->Slots[0]);
    Form1->ClientsBtnClick();
    const QStringList rows = colorRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Z61|%1|255/108/0/255/0/0/&").arg(older)))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|Feels better")));
    // Entering again shows the comment icon on the row.
    enterTreatment(QStringLiteral("Z61"));
    EXPECT_TRUE(commentShown(row(1)));
    EXPECT_FALSE(commentShown(row(0)));
}

TEST_F(TreatmentCommentUnit, CancelLeavesTheStoredTextAndClearingBringsBackTheNoCommentIcon) {
    const int code = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    comment(0, "  first  ", true);
    EXPECT_EQ(colorRows(), QStringList{QStringLiteral("Z61|%1||first").arg(code)});
    // The dialog shows the text trimmed; a cancelled edit leaves no trace.
    EXPECT_EQ(comment(0, "changed", false), QStringLiteral("first"));
    EXPECT_EQ(comment(0, nullptr, false), QStringLiteral("first"));
    EXPECT_TRUE(commentShown(row(0)));
    comment(0, "   ", true);
    EXPECT_TRUE(noCommentShown(row(0)));
    EXPECT_FALSE(commentShown(row(0)));
    EXPECT_EQ(query(QStringLiteral("SELECT '[' || \"COMMENT\" || ']' FROM COLOR_TREATMENT")),
              QStringList{QStringLiteral("[   ]")});
    comment(0, "", true);
    EXPECT_EQ(query(QStringLiteral("SELECT '[' || \"COMMENT\" || ']' FROM COLOR_TREATMENT")),
              QStringList{QStringLiteral("[]")});
}

TEST_F(TreatmentCommentUnit, TheCommentGoesToTheRowsTestWhereverTheTestsTableStands) {
    const int older = addTest(QStringLiteral("Z61"), day(1), 10, 10);
    const int newer = addTest(QStringLiteral("Z61"), day(2), 10, 10);
    addTest(QStringLiteral("Z62"), day(3), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    DataModule2->TestsTable->First();
    comment(1, "older", true);
    DataModule2->TestsTable->Last();
    comment(0, "newer", true);
    EXPECT_EQ(colorRows(), (QStringList{QStringLiteral("Z61|%1||older").arg(older),
                                        QStringLiteral("Z61|%1||newer").arg(newer)}));
    // Opening a comment does not change the test the pages show.
    EXPECT_EQ(ShownTreatmentTest.testCode, QString::number(newer));
}

// The comment's column holds 2000 characters: the memo takes as many, and
// no more.
TEST_F(TreatmentCommentUnit, TheMemoTakesAtMostWhatItsColumnHolds) {
    addTest(QStringLiteral("Z61"), day(1), 10, 10);
    enterTreatment(QStringLiteral("Z61"));
    const QString full(2000, QLatin1Char('a'));
    comment(0, QString(full + QStringLiteral("bc")).toUtf8().constData(), true);
    const QStringList rows = query(QStringLiteral("SELECT \"COMMENT\" FROM COLOR_TREATMENT"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], full);
}

TEST_F(TreatmentCommentUnit, LanguageGivesTheButtonsTheirCaptions) {
    TreatmentComment->Save->setText(QString());
    TreatmentComment->Cansel->setText(QString());
    Form1->Panel<TTreatmentPanel>()->ColorLabel->setText(QString());
    ApplyLanguage(Form1);
    EXPECT_EQ(TreatmentComment->Save->text(), QStringLiteral("Save"));
    EXPECT_EQ(TreatmentComment->Cansel->text(), QStringLiteral("Cancel"));
}

TEST_F(TreatmentCommentUnit, EveryRowMarksTheCommentOfItsOwnTestsTreatment) {
    QList<int> tests;
    for (int d = 1; d <= 5; ++d)
        tests << addTest(QStringLiteral("Z61"), day(d), 100, 50);
    addTest(QStringLiteral("Z62"), day(6), 10, 10);
    const QString insertColour = QStringLiteral("INSERT INTO COLOR_TREATMENT VALUES (?, ?, ?, ?)");
    // A comment; a blank one; a client code written in other letters; another
    // client's comment under the same test code; the first row of a test
    // that has two.
    query(insertColour,
          {QStringLiteral("Z61"), tests[0], QStringLiteral("255/0/0/0/0/0/&"), QStringLiteral("note")});
    query(insertColour, {QStringLiteral("Z61"), tests[1], QString(), QStringLiteral("   ")});
    query(insertColour, {QStringLiteral("z61"), tests[2], QString(), QStringLiteral("lower")});
    query(insertColour, {QStringLiteral("Z62"), tests[3], QString(), QStringLiteral("other client")});
    query(insertColour, {QStringLiteral("Z61"), tests[4], QString(), QString()});
    query(insertColour, {QStringLiteral("Z61"), tests[4], QString(), QStringLiteral("second row")});
    query(QStringLiteral("INSERT INTO FREQ_TREATMENT VALUES ('Z61', ?, '', 'freq note')"), {tests[3]});
    // The frequency page's rows are made with its page.
    Form1->Panel<TTreatmentPanel>()->EnsureFreqPage();
    enterTreatment(QStringLiteral("Z61"));

    // Newest first: rows 0 .. 4 list the tests of days 5 .. 1.
    ASSERT_EQ(ColorDateFrames.size(), 5);
    ASSERT_EQ(FreqDateFrames.size(), 5);
    const bool colourMarks[] = {false, false, true, false, true};
    const bool freqMarks[] = {false, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ColorDateFrames[i]->TestCode, QString::number(tests[4 - i])) << i;
        EXPECT_EQ(commentShown(ColorDateFrames[i]), colourMarks[i]) << i;
        EXPECT_EQ(noCommentShown(ColorDateFrames[i]), !colourMarks[i]) << i;
        EXPECT_EQ(commentShown(FreqDateFrames[i]), freqMarks[i]) << i;
    }
    // The oldest test's colours show when its row is picked.
    row(4)->DateClick();
    EXPECT_EQ(cell(QStringLiteral("ML_1"))->BrushColor(), QColor(255, 0, 0));
    EXPECT_EQ(cell(QStringLiteral("ML_2"))->BrushColor(), QColor(Qt::black));
}
