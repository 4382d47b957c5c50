// Text inputs that write a database column take no more than the column
// holds, read from the schema the databases are made from, and say so when
// a keystroke or a paste does not fit.
#include "ColumnLengths.h"
#include "ColumnLimit.h"
#include "TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The note at the input, once the event loop has shown it.
bool toldFull(int length) {
    return QTest::qWaitFor(
        [length] { return QToolTip::isVisible() && QToolTip::text() == InputFullText(length); }, 5000);
}

// No note stands any more, so the next one is a new one.
void forgetNote() {
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

} // namespace

TEST(ColumnLengths, AreReadFromTheSchemaTheDatabasesAreMadeFrom) {
    const struct {
        const char *table, *column;
        int length;
    } cases[] = {
        {"CLIENTS", "SURNAME", 30},
        {"clients", "tel1", 15},
        {"CLIENTS", "HEIGHT", 10},
        {"REMINDER", "TEXT", 1000},
        {"REMINDER", "COMMENT", 2000},
        {"STENCILS", "NAME", 30},
        {"FREQ_DES", "DESEASE", 200},
        // Blobs, numbers and names the schema does not have hold no text length.
        {"CLIENTS", "COMMENT", 0},
        {"CLIENTS", "SKYPETYPE", 0},
        {"CLIENTS", "NOSUCH", 0},
        {"NOSUCH", "NAME", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextColumnLength(QLatin1String(c.table), QLatin1String(c.column)), c.length)
            << c.table << "." << c.column;
}

TEST(ColumnLengths, ReadEveryTextColumnOfEachTableAndNothingElse) {
    const QHash<QString, int> lengths = ReadTextColumnLengths(QStringLiteral(
        "CREATE TABLE \"A\" (\n  \"X\" VARCHAR(12) NOT NULL,\n  \"Y\" INTEGER,\n  \"Z\" CHAR(3),\n"
        "  CONSTRAINT \"PK_A\" PRIMARY KEY (\"X\")\n);\n"
        "CREATE INDEX \"I\" ON \"A\" (\"X\");\n"
        "CREATE TABLE b (\n  w varchar(7),\n  v BLOB SUB_TYPE 1\n);\n"));
    EXPECT_EQ(lengths, (QHash<QString, int>{{"A.X", 12}, {"A.Z", 3}, {"B.W", 7}}));
}

TEST(ColumnLimit, AnEditTakesNoMoreThanItsColumnAndSaysSoWhenTypingOrAPasteDoesNotFit) {
    QLineEdit edit;
    LimitToColumn(&edit, "CLIENTS", "SURNAME");
    EXPECT_EQ(edit.maxLength(), 30);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // The input of its window; the suite's other windows on the display may
    // hold the display's own focus meanwhile.
    edit.setFocus();
    const QString forty = QStringLiteral("Konstantinopolskaya-Wittelsbach-Hohenzo");
    ASSERT_EQ(forty.size(), 39);
    QTest::keyClicks(&edit, forty.left(30));
    EXPECT_FALSE(QToolTip::isVisible()) << "a field that took all is not said full";
    QTest::keyClicks(&edit, forty.mid(30));
    EXPECT_EQ(edit.text(), forty.left(30));
    EXPECT_TRUE(toldFull(30));

    forgetNote();
    edit.clear();
    QApplication::clipboard()->setText(forty);
    edit.paste();
    EXPECT_EQ(edit.text(), forty.left(30));
    EXPECT_TRUE(toldFull(30));
}

TEST(ColumnLimit, AFormMayAllowLessThanTheColumn) {
    QLineEdit height;
    LimitToColumn(&height, "CLIENTS", "HEIGHT", 4);
    EXPECT_EQ(height.maxLength(), 4);
    QLineEdit wider;
    LimitToColumn(&wider, "CLIENTS", "TEL1", 40);
    EXPECT_EQ(wider.maxLength(), 15);
}

TEST(ColumnLimit, AMemoKeepsWhatFitsOfAnInsertionAndSaysSo) {
    QPlainTextEdit memo;
    LimitToColumn(&memo, "REMINDER", "TEXT");
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    // The input of its window; the suite's other windows on the display may
    // hold the display's own focus meanwhile.
    memo.setFocus();
    memo.setPlainText(QString(990, QLatin1Char('a')));
    EXPECT_FALSE(QToolTip::isVisible());
    // Typed in the middle of the text: what does not fit is the end of the
    // insertion, and the text after it stays.
    QTextCursor at = memo.textCursor();
    at.setPosition(10);
    memo.setTextCursor(at);
    memo.insertPlainText(QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(memo.toPlainText().size(), 1000);
    EXPECT_EQ(memo.toPlainText(),
              QString(10, QLatin1Char('a')) + QStringLiteral("0123456789") + QString(980, QLatin1Char('a')));
    EXPECT_TRUE(toldFull(1000));
    forgetNote();
    QTest::keyClicks(&memo, QStringLiteral("xy"));
    EXPECT_EQ(memo.toPlainText().size(), 1000);
    EXPECT_FALSE(memo.toPlainText().contains(QLatin1Char('x')));
    EXPECT_TRUE(toldFull(1000));

}

TEST(ColumnLimit, ARichMemoIsLimitedToo) {
    QTextEdit rich;
    LimitToColumn(&rich, "RECOMENDATION", "NAME");
    rich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rich));
    // The input of its window; the suite's other windows on the display may
    // hold the display's own focus meanwhile.
    rich.setFocus();
    rich.insertPlainText(QString(250, QLatin1Char('b')));
    EXPECT_EQ(rich.toPlainText(), QString(200, QLatin1Char('b')));
    EXPECT_TRUE(toldFull(200));
}

// What the program puts into a memo is the user's stored text: it is shown
// whole, never cut on the way in.
TEST(ColumnLimit, AStoredTextIsShownWhole) {
    QPlainTextEdit memo;
    LimitToColumn(&memo, "FREQ_DES", "COMMENT");
    memo.setPlainText(QString(2100, QLatin1Char('c')));
    EXPECT_EQ(memo.toPlainText().size(), 2100);
}
