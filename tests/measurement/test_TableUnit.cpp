// The reference tables: the list and its titles from a fixture folder, the
// search, the language's folder, the text functions and the shipped tables.
#include "IniFile.h"
#include "MainUnit.h"
#include "TablePanel.h"
#include "TableUnit.h"
#include "TempHome.h"
#include "UserDataFolder.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

// Gives googletest a printer for QString, so a failed comparison shows each text in quotes.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Forty-two dashes, the row the list puts after every table entry; rows alternate entry and
// separator, so table n stands at row 2(n-1).
const QString Separator = QString(42, QLatin1Char('-'));

// The main window on a fresh home, its program folder `programFolder`.
class TablesTest : public testing::Test {
protected:
    // Seeds the user data into the temporary home held by home_, records the program folder
    // variable so TearDown can restore it, and makes the window the tables' functions use through
    // Form1.
    void SetUp() override {
        SeedUserData();
        buildFolder_ = qgetenv("TAVIK_PROGRAM_DIR");
        Form1 = new TForm1;
    }
    // Restoring the variable last keeps a fixture folder chosen by one test from reaching the
    // next.
    void TearDown() override {
        FreeTablesIni();
        delete Form1;
        Form1 = nullptr;
        qputenv("TAVIK_PROGRAM_DIR", buildFolder_);
    }

    // Takes effect on the next fill, which reads the tables from the fixture folder under the
    // source tree.
    static void useFixtureFolder() {
        qputenv("TAVIK_PROGRAM_DIR", QByteArray(TAVIK_SOURCE_DIR "/tests/data/measurement/ProgramFolder"));
    }
    // Stores the language in the user data's Options.INI, where the next fill takes it up.
    static void setLanguage(const QString& language) {
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        ini.WriteString(QStringLiteral("language"), QStringLiteral("value"), language);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The language is settled first so the list is read from that language's folder; the fill also
    // opens the first table.
    static void fill() {
        InitTablesLanguage();
        FillTableList();
    }

    static QListWidget* list() { return Form1->Panel<TTablePanel>()->TableList; }
    static QStringList entries() {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    static QString title() { return Form1->Panel<TTablePanel>()->TableLabel->text(); }
    // Only the file name of the page the panel asked for, whether or not a browser shows it.
    static QString openedFile() {
        return QFileInfo(Form1->Panel<TTablePanel>()->PageUrl().toLocalFile()).fileName();
    }
    static void search(const QString& text) {
        Form1->Panel<TTablePanel>()->FoundTableEdit->setText(text);
        FoundTableBtnClick(Form1);
    }
    // Selects the row, then runs the handler that opens the table at the current row.
    static void clickRow(int row) {
        list()->setCurrentRow(row);
        TableListClick(Form1);
    }
    // The browser is made once the shown panel has been drawn.
    static TWebBrowser* waitForBrowser(const QDeadlineTimer& deadline) {
        TTablePanel* panel = Form1->Panel<TTablePanel>();
        // Also stops once the panel has a child label named BrowserMissing, so the wait ends with
        // null at once rather than at the deadline.
        while (!panel->TableBrowser && !deadline.hasExpired() &&
               !panel->findChild<QLabel*>(QStringLiteral("BrowserMissing")))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return panel->TableBrowser;
    }

    // Built before SetUp and removed after TearDown, so all user data a test writes stays in this
    // home.
    TempHome home_;
    QByteArray buildFolder_;
};

TEST_F(TablesTest, ListsEveryFileOfTheFolderByItsTitleOrBaseNameAndOpensTheFirst) {
    useFixtureFolder();
    fill();
    // Five pages, numbered from 1 after two spaces; README has no title and is listed by its base
    // name, and the long Meridians title is kept whole in the item's text.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("  1. Acids and bases"), Separator,
                                      QStringLiteral("  2. The B table"), Separator,
                                      QStringLiteral("  3. Meridians of the hand and of the foot with their "
                                                     "measuring points"),
                                      Separator, QStringLiteral("  4. Notes of the practice"), Separator,
                                      QStringLiteral("  5. README"), Separator}));
    EXPECT_EQ(list()->currentRow(), 0);
    // The title label repeats the title after the same two spaces, without the number.
    EXPECT_EQ(title(), QStringLiteral("  Acids and bases"));
    EXPECT_EQ(openedFile(), QStringLiteral("Acids.htm"));
}

TEST_F(TablesTest, AnEntryOpensItsHtmPageWithTheTitleOrEnglish) {
    useFixtureFolder();
    fill();
    clickRow(2);
    EXPECT_EQ(title(), QStringLiteral("  The B table"));
    EXPECT_EQ(openedFile(), QStringLiteral("B.table.htm"));
    // Row 6 is the fourth table, 2 × (4 − 1).
    clickRow(6);
    EXPECT_EQ(title(), QStringLiteral("  Notes of the practice"));
    EXPECT_EQ(openedFile(), QStringLiteral("notes.htm"));
    // No key in the title file: the title bar says English.
    clickRow(8);
    EXPECT_EQ(title(), QStringLiteral("  English"));
    EXPECT_EQ(openedFile(), QStringLiteral("README.htm"));
    // A separator opens nothing.
    clickRow(1);
    EXPECT_EQ(openedFile(), QStringLiteral("README.htm"));
}

TEST_F(TablesTest, SearchIgnoresCaseAndAnEmptySearchRestoresTheList) {
    useFixtureFolder();
    fill();
    search(QStringLiteral("ACI"));
    // 'ACI' matches 'Acids' whatever the case; after a search no row is current.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("  1. Acids and bases"), Separator}));
    EXPECT_EQ(list()->currentRow(), -1);

    search(QStringLiteral("xyz"));
    EXPECT_TRUE(entries().isEmpty());
    // A click with no current row keeps the page already open.
    TableListClick(Form1);
    EXPECT_EQ(openedFile(), QStringLiteral("Acids.htm"));

    // Narrowed and renumbered; the second is chosen.
    search(QStringLiteral("s"));
    // Only Acids, Meridians and Notes contain an s, so three entries with their separators,
    // renumbered 1 to 3.
    ASSERT_EQ(entries().size(), 6);
    EXPECT_EQ(entries()[0], QStringLiteral("  1. Acids and bases"));
    EXPECT_TRUE(entries()[2].startsWith(QStringLiteral("  2. Meridians")));
    EXPECT_EQ(entries()[4], QStringLiteral("  3. Notes of the practice"));
    clickRow(2);
    EXPECT_TRUE(openedFile().startsWith(QStringLiteral("Meridians")));
    // The empty search lists all again and opens the entry at that position,
    // whichever table now stands there.
    search(QString());
    // Row 2 held Meridians in the narrowed list; in the full list of ten rows it is The B table,
    // so that page opens.
    EXPECT_EQ(entries().size(), 10);
    EXPECT_EQ(list()->currentRow(), 2);
    EXPECT_EQ(openedFile(), QStringLiteral("B.table.htm"));
}

TEST_F(TablesTest, TheLanguageNamesTheFolderOnlyWhenItHasTitlesAndAPlainName) {
    useFixtureFolder();
    const struct {
        const char* language;
        const char* used;
    } cases[] = {
        {"French", "French"},           // its own folder with a title file
        {"German", "English"},          // a folder without a title file
        {"Klingon", "English"},         // no folder at all
        {"../TablesFrench", "English"}, // crafted: not a plain name
        {"French/..", "English"},       {"", "English"},
    };
    // A language falls back to English unless Tables plus its name exists, holds a title file and
    // the name is plain, so French gives TablesFrench.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        setLanguage(QLatin1String(c.language));
        fill();
        EXPECT_EQ(TablesLanguage, QLatin1String(c.used));
        EXPECT_EQ(QDir(TablesFolder()).dirName(), QStringLiteral("Tables") + QLatin1String(c.used));
    }
    setLanguage(QStringLiteral("French"));
    fill();
    // The French folder lists its one table under its own title.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("  1. Le tableau"), Separator}));
    EXPECT_EQ(title(), QStringLiteral("  Le tableau"));
}

TEST_F(TablesTest, AMissingFolderGivesAnEmptyListAndOpensNothing) {
    // A program folder without the tables' folders, so fill lists nothing and asks for no page.
    qputenv("TAVIK_PROGRAM_DIR", QByteArray(TAVIK_SOURCE_DIR "/tests/data/measurement"));
    fill();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(Form1->Panel<TTablePanel>()->PageUrl().isEmpty());
}

TEST_F(TablesTest, TheHiddenMoveButtonsTradeATableWithItsNeighbour) {
    useFixtureFolder();
    fill();
    list()->setCurrentRow(2);
    // Up on row 2 trades the second table with the first; the entries keep their old numbers and
    // the current row follows the moved table to 0.
    TableUpClick(Form1);
    EXPECT_EQ(entries().mid(0, 4), (QStringList{QStringLiteral("  2. The B table"), Separator,
                                                QStringLiteral("  1. Acids and bases"), Separator}));
    EXPECT_EQ(list()->currentRow(), 0);
    TableUpClick(Form1); // already first
    EXPECT_EQ(list()->currentRow(), 0);
    list()->setCurrentRow(8);
    TableDownClick(Form1); // already last
    EXPECT_EQ(list()->item(8)->text(), QStringLiteral("  5. README"));
    list()->setCurrentRow(6);
    // Down on row 6 puts Notes after README and moves the current row to 8.
    TableDownClick(Form1);
    EXPECT_EQ(entries().mid(6, 4), (QStringList{QStringLiteral("  5. README"), Separator,
                                                QStringLiteral("  4. Notes of the practice"), Separator}));
    EXPECT_EQ(list()->currentRow(), 8);
    list()->setCurrentRow(1);
    TableDownClick(Form1); // a separator does not move
    EXPECT_EQ(list()->item(1)->text(), Separator);
}

TEST(TableText, TextFieldAndCountSubText) {
    const QString amp = QStringLiteral("&");
    // Fields count from 1; an index of 0 or past the last field, such as 5, gives the last field.
    EXPECT_EQ(TextField(QStringLiteral("a&b&c"), amp, 1), QStringLiteral("a"));
    EXPECT_EQ(TextField(QStringLiteral("a&b&c"), amp, 2), QStringLiteral("b"));
    EXPECT_EQ(TextField(QStringLiteral("a&b&c"), amp, 3), QStringLiteral("c"));
    EXPECT_EQ(TextField(QStringLiteral("a&b&c"), amp, 5), QStringLiteral("c"));
    EXPECT_EQ(TextField(QStringLiteral("a&b&c"), amp, 0), QStringLiteral("c"));
    // Two separators in a row, or a trailing one, give an empty field.
    EXPECT_EQ(TextField(QStringLiteral("a&&c"), amp, 2), QString());
    EXPECT_EQ(TextField(QStringLiteral("a&b&"), amp, 3), QString());
    EXPECT_EQ(TextField(QString(), amp, 1), QString());
    // '&x' does not occur as a whole in 'a&b', yet field 2 is still 'b'.
    EXPECT_EQ(TextField(QStringLiteral("a&b"), QStringLiteral("&x"), 2), QStringLiteral("b"));

    const QString lf = QStringLiteral("\n");
    // Counts the pieces the separator cuts: separators plus one, except that a trailing separator
    // adds none, so 'x\ny\n' gives 2 and '\n\nz' gives 3.
    EXPECT_EQ(CountSubText(QStringLiteral("xy"), lf), 1);
    EXPECT_EQ(CountSubText(QStringLiteral("x\ny"), lf), 2);
    EXPECT_EQ(CountSubText(QStringLiteral("x\ny\n"), lf), 2);
    EXPECT_EQ(CountSubText(QStringLiteral("\n\nz"), lf), 3);
}

TEST(TableText, ALongEntryWrapsAt45ColumnsAndGrowsByOneLinePerWrap) {
    const QString entry =
        QStringLiteral("  3. Meridians of the hand and of the foot with their measuring points");
    // Worked: '  3. Meridians of the hand and of the foot ' is 43 characters and adding 'with'
    // makes 47, so the break falls before 'with' and the first line ends with its space.
    const QString wrapped = WrapText(entry, 45);
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // Wrapping only inserts line breaks; joining the lines gives back the entry unchanged.
    EXPECT_EQ(lines.join(QString()), entry);
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 45) << line.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char(' ')));
    EXPECT_EQ(WrapText(QStringLiteral("  1. Acids"), 45), QStringLiteral("  1. Acids"));

    const QFont font;
    // A line is the font height plus 2, and an item is its lines times that plus 2: one line for
    // the short entry, two for the wrapped one.
    const int line = QFontMetrics(font).height() + 2;
    EXPECT_EQ(TableListMeasureItem(QStringLiteral("  1. Acids"), font), line + 2);
    EXPECT_EQ(TableListMeasureItem(entry, font), 2 * line + 2);
}

// Every shipped table, in English and Russian, is listed with its own title
// and opens a page of its own that names the same title.
TEST_F(TablesTest, TheShippedTablesAreListedWithTheirTitlesInEnglishAndRussian) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        setLanguage(QLatin1String(language));
        fill();
        EXPECT_EQ(TablesLanguage, QLatin1String(language));
        // Each table row is followed by a separator, so half the rows are tables, and stepping by
        // 2 below visits only tables.
        const int tables = list()->count() / 2;
        EXPECT_GE(tables, 5);
        for (int row = 0; row < list()->count(); row += 2) {
            clickRow(row);
            // Drops the two leading spaces; 'English' here would mean the title file had no key
            // for the page.
            const QString shown = title().mid(2);
            EXPECT_NE(shown, QStringLiteral("English")) << list()->item(row)->text().toStdString();
            QFile page(Form1->Panel<TTablePanel>()->PageUrl().toLocalFile());
            ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
            const QString html = QString::fromUtf8(page.readAll());
            // The page's own title element must carry the same text, HTML-escaped, so list and
            // page agree.
            EXPECT_TRUE(
                html.contains(QStringLiteral("<title>") + shown.toHtmlEscaped() + QStringLiteral("</title>")))
                << page.fileName().toStdString();
        }
    }
}

// The browser is made only when the panel is shown, and shows the table.
TEST_F(TablesTest, ThePageIsShownInTheEmbeddedBrowserOnceThePanelIsShown) {
    setLanguage(QStringLiteral("Russian"));
    fill();
    // The first Russian table is chosen at fill, yet no browser exists while the panel has not
    // been shown.
    ASSERT_EQ(openedFile(), QStringLiteral("CommandPoints.htm"));
    EXPECT_EQ(Form1->Panel<TTablePanel>()->TableBrowser, nullptr);

    Form1->show();
    ShowTablePanel(Form1);
    EXPECT_EQ(Form1->PanelId, 7);
    const QDeadlineTimer deadline(60000);
    TWebBrowser* browser = waitForBrowser(deadline);
    ASSERT_NE(browser, nullptr) << WebBrowserError().toStdString();
    QString text;
    // Loading is asynchronous, so the page text is asked for again until it holds LU9 or the
    // minute runs out; the inner loop waits for each callback's answer.
    while (!text.contains(QStringLiteral("LU9")) && !deadline.hasExpired()) {
        bool ready = false;
        browser->PageText([&](const QString& t) {
            text = t;
            ready = true;
        });
        while (!ready && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_TRUE(text.contains(QStringLiteral("LU9")));
    EXPECT_TRUE(text.contains(QStringLiteral("Лёгкие")));
    EXPECT_EQ(browser->Url(), Form1->Panel<TTablePanel>()->PageUrl());
}

// The panel is drawn before the browser's engine starts; what it shows
// is the same at its first visit, at later ones and after the language
// changed, in the one browser.
TEST_F(TablesTest, ThePanelIsDrawnBeforeItsBrowserAndShowsTheSameAtEveryVisit) {
    setLanguage(QStringLiteral("Russian"));
    fill();
    TTablePanel* panel = Form1->Panel<TTablePanel>();
    // The list, the title, the page asked for and the page the browser
    // shows once it has taken it.
    const auto shown = [&] {
        const QDeadlineTimer deadline(60000);
        // Waits until the browser has taken the asked-for page, skipped when there is no browser;
        // otherwise the fourth string could still name the previous page.
        while (panel->TableBrowser && panel->TableBrowser->Url() != panel->PageUrl() &&
               !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return QStringList{entries().join(QLatin1Char('|')), title(), panel->PageUrl().toString(),
                           panel->TableBrowser ? panel->TableBrowser->Url().toString() : QString()};
    };
    const auto leave = [&] {
        panel->hide();
        QApplication::processEvents();
    };
    Form1->show();

    // Left before it was drawn: no browser yet, until the next visit is drawn.
    ShowTablePanel(Form1);
    EXPECT_EQ(panel->TableBrowser, nullptr);
    leave();
    EXPECT_EQ(panel->TableBrowser, nullptr);
    ShowTablePanel(Form1);
    // Right after the call the browser is still absent; waitForBrowser lets the visit be drawn so
    // it is made.
    EXPECT_EQ(panel->TableBrowser, nullptr);
    TWebBrowser* browser = waitForBrowser(QDeadlineTimer(60000));
    ASSERT_NE(browser, nullptr) << WebBrowserError().toStdString();
    const QStringList first = shown();
    EXPECT_EQ(QFileInfo(first[2]).fileName(), QStringLiteral("CommandPoints.htm"));
    EXPECT_EQ(first[3], first[2]);

    for (int visit = 0; visit < 3; ++visit) {
        leave();
        ShowTablePanel(Form1);
        QApplication::processEvents();
        // Later visits reuse the browser made on the first and give the same four strings.
        EXPECT_EQ(panel->TableBrowser, browser);
        EXPECT_EQ(shown(), first) << visit;
    }

    // Another language: the list is read anew on a refresh, and its first
    // table opens in the same browser at once.
    leave();
    setLanguage(QStringLiteral("English"));
    // The new language is settled before the refresh, so RefreshTableClick reads the English
    // folder; the browser object is kept and asked for the first English table.
    InitTablesLanguage();
    ShowTablePanel(Form1);
    RefreshTableClick(Form1);
    EXPECT_EQ(panel->TableBrowser, browser);
    const QStringList english = shown();
    EXPECT_NE(english[0], first[0]);
    EXPECT_TRUE(english[2].contains(QStringLiteral("TablesEnglish"))) << english[2].toStdString();
    EXPECT_EQ(english[3], english[2]);
    leave();
    ShowTablePanel(Form1);
    QApplication::processEvents();
    EXPECT_EQ(shown(), english);
}

} // namespace
