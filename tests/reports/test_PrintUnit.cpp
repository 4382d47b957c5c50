// The report writer in the started program: the one test it describes, the
// files it writes, what it leaves as it was, and printing without a printer.
#include "ClickShape.h"
#include "DataUnit.h"
#include "FullDisk.h"
#include "GraphicPanel.h"
#include "GraphicsUnit.h"
#include "IniFile.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "MeanCorridor.h"
#include "Navigation.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "ReportPage.h"
#include "ReportScript.h"
#include "ReportWriter.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "TempHome.h"
#include "TreatmentPanel.h"
#include "UserDataFolder.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ReportWriterTest : public testing::Test {
protected:
    void SetUp() override {
        // No printer is ever reached: the print system sees none.
        qputenv("CUPS_SERVER", "/nonexistent/tavik-cups.sock");
        program = std::make_unique<StartedProgram>();
        ASSERT_TRUE(program->started);
        // Fixed dates make the order of tests by date definite: test 2 (July 2024) is newest, then
        // test 1 (June 2024), then test 3 (January 2023). The surname holds a single quote and two
        // double quotes for the escaping checks.
        sql({QStringLiteral("UPDATE TESTS SET TEST_DATE = '2024-06-05 10:11:12' WHERE CODE_TEST = 1"),
             QStringLiteral("UPDATE TESTS SET TEST_DATE = '2024-07-01 08:00:00' WHERE CODE_TEST = 2"),
             QStringLiteral("UPDATE TESTS SET TEST_DATE = '2023-01-01 09:00:00' WHERE CODE_TEST = 3"),
             QStringLiteral("UPDATE CLIENTS SET SURNAME = 'O''Hara \"Jo\"' WHERE CODE_CLIENT = 'Z61'")});
        // The update was made in SQL, so the table is refreshed to show it.
        DataModule2->ClientsTable->Refresh();
    }
    void TearDown() override {
        if (PrintForm)
            PrintForm->hide();
        program.reset();
    }
    void sql(const QStringList& statements) {
        for (const QString& s : statements)
            SqlRows(DataModule2->IBDatabase1->Sql(), s);
    }
    void pickClient(const QString& code) {
        // Picks the client and shows the print panel again, so its state follows that client.
        LocateClient(Form1, code);
        ShowPrintPanel(Form1);
    }
    void check(std::initializer_list<QCheckBox*> boxes) {
        for (QCheckBox* box : boxes)
            box->setChecked(true);
    }
    QString script() {
        // Reads the report's data script. EXPECT reports a file that cannot be opened, and the
        // text returned is then empty.
        QFile f(UserDataFile(QStringLiteral("result.js")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    QStringList everything() {
        QStringList rows;
        // Every row of eight tables, with NULLs marked, so rows taken before and after building
        // show whether anything was written.
        for (const char* table : {"CLIENTS", "TESTS", "STENCILS", "RECOMENDATION", "COLOR_TREATMENT",
                                  "FREQ_TREATMENT", "PUNCT_TREATMENT", "SYMPTOMS"})
            rows << SqlRows(DataModule2->IBDatabase1->Sql(),
                            QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table)), {},
                            SqlRowText::NullMarked);
        return rows;
    }
    TPrintPanel* panel() { return Form1->Panel<TPrintPanel>(); }
    // The text of the page the report window shows, once it holds `wanted` (or when a minute is over).
    QString pageText(const std::function<bool(const QString&)>& wanted) {
        QString text;
        const QDeadlineTimer loaded(60000);
        // The do-while reads the page at least once, so even a condition that is already true of
        // an empty text waits for one real read.
        do {
            bool ready = false;
            PrintForm->PrintBrowser->PageText([&](const QString& t) {
                text = t;
                ready = true;
            });
            // Events are pumped in steps of at most 50 ms until the asynchronous callback has
            // delivered the text or the minute is over.
            while (!ready && !loaded.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
        } while (!wanted(text) && !loaded.hasExpired());
        return text;
    }

    std::unique_ptr<StartedProgram> program;
};

TEST_F(ReportWriterTest, AClientWithoutTestsGetsNoDataNeverAnotherClientsTest) {
    pickClient(QStringLiteral("Z61"));
    // The tests table still shows the first client's tests.
    ASSERT_FALSE(DataModule2->TestsTable->Eof());
    LocateClient(Form1, QStringLiteral("Z63"));
    // Z63 has no tests, so the key names Z63 with an empty test instead of taking a row the tests
    // table still shows for Z61.
    const ReportTestKey key = FixReportTest();
    EXPECT_EQ(key.client, QStringLiteral("Z63"));
    EXPECT_TRUE(key.test.isEmpty());
    check({panel()->FIOBox, panel()->TestingDateBox, panel()->CircleDiagBox, panel()->AcupressBox,
           panel()->SymptomBox});
    // The circle picture is removed first, so its absence afterwards shows that no diagram was
    // drawn.
    QFile::remove(UserDataFile(QStringLiteral("print_pict/circle.bmp")));
    ShowReportWindow(PrintForm);
    const QString js = script();
    EXPECT_TRUE(js.contains(QStringLiteral("var name='N2 ';")));
    EXPECT_TRUE(js.contains(QStringLiteral("var diag_date='';")));
    // The test number falls back to 0, and each ticked section with nothing to show is captioned
    // as having no data.
    EXPECT_TRUE(js.contains(QStringLiteral("\nvar test='0'\n")));
    EXPECT_TRUE(js.contains(QStringLiteral("var acupress_cap='Acupressure (no data available)';")))
        << js.toStdString();
    EXPECT_TRUE(js.contains(QStringLiteral("var symptom_cap='Symptoms (no data available)';")));
    EXPECT_FALSE(QFileInfo::exists(UserDataFile(QStringLiteral("print_pict/circle.bmp"))));
}

TEST_F(ReportWriterTest, TheChosenTestElseTheNewestIsDescribed) {
    pickClient(QStringLiteral("Z61"));
    TIBTable* tests = DataModule2->TestsTable;
    // The chosen row, test 1, is the one described; its date from SetUp, 2024-06-05 10:11:12, ends
    // the script's date value.
    ASSERT_TRUE(tests->Locate(QStringLiteral("CODE_TEST"), 1));
    EXPECT_EQ(FixReportTest().test, QStringLiteral("1"));
    check({panel()->TestingDateBox, panel()->CircleDiagBox, panel()->HistogramBox, panel()->GeneralGraphBox});
    ShowReportWindow(PrintForm);
    EXPECT_TRUE(script().contains(QStringLiteral("2024 10:11:12';"))) << script().toStdString();
    EXPECT_TRUE(script().contains(QStringLiteral("\nvar test='1'\n")));
    // Each picture is over 1000 bytes, which shows it was drawn for the test.
    for (const char* picture : {"circle.bmp", "hist.bmp", "graph1.bmp"})
        EXPECT_GT(QFileInfo(UserDataFile(QStringLiteral("print_pict/") + QLatin1String(picture))).size(),
                  1000);

    // The tests table names another client: that client's newest test.
    LocateClient(Form1, QStringLiteral("Z62"));
    LocateClient(Form1, QStringLiteral("Z61"));
    // Client Z61 is current while the tests table is filtered to Z62, and the cursor stands on
    // test 3. Of Z62's tests, 2 (July 2024) and 3 (January 2023), the newest, 2, must be taken.
    tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z62")));
    tests->First();
    EXPECT_EQ(FixReportTest().test, QStringLiteral("2"));
}

// The graphs panel was never shown in this run: each picture is still drawn
// at the picture's size, its background reaching the picture's corners.
TEST_F(ReportWriterTest, EachGraphFillsItsWholePicture) {
    pickClient(QStringLiteral("Z61"));
    check({panel()->CircleDiagBox, panel()->HistogramBox, panel()->GeneralGraphBox});
    ShowReportWindow(PrintForm);
    for (const char* picture : {"circle.bmp", "hist.bmp", "graph1.bmp"}) {
        const QImage image(UserDataFile(QStringLiteral("print_pict/") + QLatin1String(picture)));
        ASSERT_FALSE(image.isNull()) << picture;
        // The bottom-right pixel must belong to the graph's background and must not be white.
        const QColor corner = image.pixelColor(image.width() - 1, image.height() - 1);
        EXPECT_NE(corner, QColor(Qt::white)) << picture << " ends before its picture's corner";
    }
}

TEST_F(ReportWriterTest, BuildingWritesNothingAndPutsTheViewBack) {
    pickClient(QStringLiteral("Z61"));
    TIBTable* tests = DataModule2->TestsTable;
    // A stale filter: the report moves the table to its test and back.
    tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z62")));
    tests->First();
    // A graph kind set before building must be there again afterwards.
    Form1->Panel<TGraphicPanel>()->GraphKind = 2;
    const QStringList before = everything();
    for (QCheckBox* box : panel()->SectionBoxes())
        box->setChecked(true);
    ShowReportWindow(PrintForm);
    // No table changed, the print panel is still shown, and the tests table has its filter, its
    // row (test 3) and client Z61 back.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(Form1->PanelId, 15);
    EXPECT_TRUE(panel()->isVisibleTo(Form1->FonePanel));
    EXPECT_EQ(Form1->Panel<TGraphicPanel>()->GraphKind, 2);
    EXPECT_EQ(tests->Filter().binds, QVariantList({QStringLiteral("Z62")}));
    EXPECT_EQ(tests->FieldByName(QStringLiteral("CODE_TEST")).AsInteger(), 3);
    EXPECT_EQ(DataModule2->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString().trimmed(),
              QStringLiteral("Z61"));
    // The values went in escaped.
    EXPECT_TRUE(script().contains(QStringLiteral("var name='N0 O\\'Hara \\\"Jo\\\"';")))
        << script().toStdString();
}

TEST_F(ReportWriterTest, WithoutAPrinterTheReportBecomesAPdfAndSaysWhere) {
    pickClient(QStringLiteral("Z61"));
    check({panel()->FIOBox});
    ShowReportWindow(PrintForm);
    ASSERT_NE(PrintForm->PrintBrowser, nullptr) << WebBrowserError().toStdString();
    QString text;
    const QDeadlineTimer loaded(60000);
    // Waits until the page shows the client's surname, so the print button acts on the loaded
    // page.
    while (!text.contains(QStringLiteral("O'Hara")) && !loaded.hasExpired()) {
        bool ready = false;
        PrintForm->PrintBrowser->PageText([&](const QString& t) {
            text = t;
            ready = true;
        });
        while (!ready && !loaded.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(text.contains(QStringLiteral("N0 O'Hara \"Jo\""))) << text.toStdString();
    const QString pdf = UserDataFile(QStringLiteral("report.pdf"));
    // With no printer, the click writes report.pdf in the data folder and names its path in a
    // message; the loop waits up to a minute for that message.
    PrintForm->PrintButton1->click();
    const QDeadlineTimer printed(60000);
    while (program->dialogs.shown.isEmpty() && !printed.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    EXPECT_TRUE(program->dialogs.shown[0].text.contains(QDir::toNativeSeparators(pdf)));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with %PDF.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// The symptom section is read from the ticks stored with the report's test, whether or not the
// Ryodoraku page was opened; each meridian is named with its side.
TEST_F(ReportWriterTest, TheSymptomSectionComesFromTheStoredTicksOfTheReportsTest) {
    // Left Lu below the mean (its deficiency lists), right Lu above it (its excess lists).
    QStringList values;
    // The 24 values sum to 10 + 190 + 22 × 100 = 2400, a mean of 100, so only index 0 (10) and
    // index 12 (190) leave it.
    for (int i = 0; i < 24; ++i)
        values << QStringLiteral("\"%1\" = %2")
                      .arg(TestValueColumn(i))
                      .arg(i == 0    ? 10
                           : i == 12 ? 190
                                     : 100);
    sql({QStringLiteral("UPDATE TESTS SET %1 WHERE CODE_TEST = 1").arg(values.join(QStringLiteral(", ")))});
    QString data;
    for (int k = 0; k < 24; ++k)
        data += k == 0    ? QStringLiteral("H1&0100&001&%")
                : k == 12 ? QStringLiteral("H1&10000&%%")
                          : QStringLiteral("P&%%%");
    // The string is bound as a parameter and stored for client Z61, test 1.
    SqlRows(DataModule2->IBDatabase1->Sql(), QStringLiteral("INSERT INTO SYMPTOMS VALUES ('Z61', '1', ?)"),
            {data});
    pickClient(QStringLiteral("Z61"));
    ASSERT_TRUE(DataModule2->TestsTable->Locate(QStringLiteral("CODE_TEST"), 1));
    check({panel()->SymptomBox});
    ShowReportWindow(PrintForm);
    const QStringList lines = script().split(QLatin1Char('\n'));
    const QStringList expected{
        QStringLiteral("var symptom_cap='Symptoms';"),
        QStringLiteral("var sympt_val_0_0='Shortness of breath on exertion';"),
        QStringLiteral("var sympt_val_0_1='Sadness, low spirits';"),
        QStringLiteral("var sympt_count_0='2';"),
        QStringLiteral("var sympt_mer_0='Lung meridian (LU), left side';"),
        QStringLiteral("var sympt_point_0='H1 LU9 Taiyuan';"),
        QStringLiteral("var sympt_val_1_0='Cough with thick phlegm';"),
        QStringLiteral("var sympt_count_1='1';"),
        QStringLiteral("var sympt_mer_1='Lung meridian (LU), right side';"),
        QStringLiteral("var sympt_point_1='H1 LU9 Taiyuan';"),
        QStringLiteral("var sympt_count='2';"),
    };
    // The expected lines must appear one after another, starting wherever the first of them is
    // found.
    const qsizetype first = lines.indexOf(expected.first());
    ASSERT_GE(first, 0) << script().toStdString();
    EXPECT_EQ(lines.mid(first, expected.size()), expected);

    // The client's other test has nothing stored: no data.
    ASSERT_TRUE(DataModule2->TestsTable->Locate(QStringLiteral("CODE_TEST"), 2));
    ShowReportWindow(PrintForm);
    EXPECT_TRUE(script().contains(
        QStringLiteral("var symptom_cap='Symptoms (no data available)';\nvar sympt_count='0';")))
        << script().toStdString();
}

// Both stored treatments of the report's test appear, the colours as painted on the treatment panel.
TEST_F(ReportWriterTest, EveryStoredTreatmentOfTheReportsTestAppears) {
    LocateClient(Form1, QStringLiteral("Z61"));
    // The treatment panel is opened from the main form, and its id is checked before the panel is
    // used.
    Form1->TreatmentBtnClick();
    ASSERT_EQ(Form1->PanelId, 6);
    TTreatmentPanel* treatment = Form1->Panel<TTreatmentPanel>();
    // Pressing a zone cell and then a slot stores one colour treatment for Z61, whose test is read
    // back below.
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(treatment->ZoneCells[0]);
    Form1->Panel<TTreatmentPanel>()->Shape20MouseDown(treatment->Slots[0]);
    Form1->PrintBtnClick();
    ASSERT_EQ(Form1->PanelId, 15);
    const QStringList stored =
        SqlRows(DataModule2->IBDatabase1->Sql(),
                QStringLiteral("SELECT TRIM(CODE_CLIENT), CODE_TEST FROM COLOR_TREATMENT"));
    ASSERT_EQ(stored.size(), 1);
    // Rows come as client|test, so section 1 is the test.
    const QString test = stored[0].section(QLatin1Char('|'), 1).trimmed();
    SqlRows(DataModule2->IBDatabase1->Sql(),
            QStringLiteral("INSERT INTO FREQ_TREATMENT VALUES ('Z61', ?, ?, '')"),
            {test, QStringLiteral("7.83&") + QStringLiteral("0&").repeated(23)});
    check({panel()->TreatmentBox});
    ShowReportWindow(PrintForm);
    // Each treatment kind is reported with one entry.
    EXPECT_TRUE(script().contains(QStringLiteral("var freq_treat_val='1';")));
    EXPECT_TRUE(script().contains(QStringLiteral("var color_treat_val='1';"))) << script().toStdString();
}

// On a full disk the program says which file could not be written and why,
// and, as it says, shows no report: no report window opens.
TEST_F(ReportWriterTest, AFullDiskIsNamedWithTheFileAndNoReportWindowOpens) {
    pickClient(QStringLiteral("Z61"));
    check({panel()->FIOBox});
    const QString page = UserDataFile(QStringLiteral("print.html"));
    // The page is read first, so it can be shown to be left unchanged by the failed build.
    const QByteArray before = ReadFile(page);
    program->dialogs.shown.clear();
    {
        // The disk counts as full only while `full` lives, which covers the one build inside these
        // braces.
        FullDisk full;
        ShowReportWindow(PrintForm);
    }
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    EXPECT_EQ(program->dialogs.shown[0].kind, DialogKind::Error);
    const QString text = program->dialogs.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("could not be written"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("no room left on the disk"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(page))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No report is shown"))) << text.toStdString();
    // The window stays hidden and printing stays disabled, as the message says.
    EXPECT_FALSE(PrintForm->isVisible()) << "the message says no report is shown";
    EXPECT_FALSE(PrintForm->PrintButton1->isEnabled());
    EXPECT_EQ(ReadFile(page), before) << "the page on disk was left as it was";

    // Once there is room the report opens.
    ShowReportWindow(PrintForm);
    EXPECT_TRUE(PrintForm->isVisible());
    EXPECT_TRUE(PrintForm->PrintButton1->isEnabled());
}

// The report page is one file in the data folder: the one the seeding put
// there, or the one a version before wrote in another case; it is written,
// shown and named in the full-disk message under that one name.
TEST_F(ReportWriterTest, TheReportPageIsOneFileWrittenShownAndNamedByItsName) {
    const QString folder = GetUserDataFolder();
    // The page's name comes from ReportPageFile, and the seeded data folder must already hold it.
    const QString seeded = QDir(folder).filePath(QLatin1String(ReportPageFile));
    ASSERT_TRUE(QFileInfo::exists(seeded)) << "the seeding names the page otherwise";
    pickClient(QStringLiteral("Z61"));
    check({panel()->FIOBox});
    // The folder as seeded, then as a version before left it: only its page
    // of the old name.
    for (const QString& name : {QString::fromLatin1(ReportPageFile), QStringLiteral("print.html")}) {
        const QString page = QDir(folder).filePath(name);
        // In the second round the seeded page is renamed to print.html, which is then the only
        // page in the folder.
        if (name != QLatin1String(ReportPageFile)) {
            ASSERT_TRUE(QFile::rename(seeded, page));
        }
        ShowReportWindow(PrintForm);
        // The page exists under the name in use, holds the charset line, and the browser shows
        // exactly that file.
        EXPECT_EQ(QDir(folder).entryList({name}, QDir::Files), QStringList{name}) << "another page was written";
        EXPECT_TRUE(ReadFile(page).contains(ReportCharsetLine)) << name.toStdString();
        ASSERT_NE(PrintForm->PrintBrowser, nullptr) << WebBrowserError().toStdString();
        EXPECT_EQ(PrintForm->PrintBrowser->Url(), QUrl::fromLocalFile(page));

        program->dialogs.shown.clear();
        {
            FullDisk full;
            ShowReportWindow(PrintForm);
        }
        ASSERT_EQ(program->dialogs.shown.size(), 1);
        // The full-disk message names that same file.
        EXPECT_TRUE(program->dialogs.shown[0].text.contains(QDir::toNativeSeparators(page)))
            << program->dialogs.shown[0].text.toStdString();
    }
}

// A report that cannot be built leaves no older report to print, and its
// window closes.
TEST_F(ReportWriterTest, AFailedBuildClearsTheWindowAndDisablesPrint) {
    pickClient(QStringLiteral("Z61"));
    check({panel()->FIOBox});
    ShowReportWindow(PrintForm);
    ASSERT_NE(PrintForm->PrintBrowser, nullptr) << WebBrowserError().toStdString();
    ASSERT_TRUE(pageText([](const QString& t) {
                    return t.contains(QStringLiteral("O'Hara"));
                }).contains(QStringLiteral("O'Hara")));
    EXPECT_TRUE(PrintForm->PrintButton1->isEnabled());

    // The page cannot be written: a folder stands where it goes.
    const QString page = UserDataFile(QStringLiteral("print.html"));
    // A folder standing at the page's path makes writing the page fail.
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkpath(page));
    // Another client is picked, so any page still showing O'Hara would be the earlier report.
    LocateClient(Form1, QStringLiteral("Z62"));
    program->dialogs.shown.clear();
    ShowReportWindow(PrintForm);
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    EXPECT_EQ(program->dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_TRUE(program->dialogs.shown[0].text.contains(QDir::toNativeSeparators(page)))
        << program->dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(PrintForm->isVisible()) << "the window of the report before stays open";
    EXPECT_FALSE(PrintForm->PrintButton1->isEnabled());
    // Waits until the shown text no longer holds O'Hara; if that never happens, the check fails
    // after a minute.
    EXPECT_FALSE(pageText([](const QString& t) {
                     return !t.contains(QStringLiteral("O'Hara"));
                 }).contains(QStringLiteral("O'Hara")));

    // With the folder gone, the report for Z62 is written and shown again.
    ASSERT_TRUE(QDir(page).removeRecursively());
    ShowReportWindow(PrintForm);
    EXPECT_TRUE(PrintForm->isVisible());
    EXPECT_TRUE(PrintForm->PrintButton1->isEnabled());
    EXPECT_TRUE(pageText([](const QString& t) {
                    return t.contains(QStringLiteral("N1"));
                }).contains(QStringLiteral("N1")));
}

// The meridians' legend under each graph is printed whole in every language:
// as text that wraps to the page, never cut at the picture's edges.
TEST_F(ReportWriterTest, EveryMeridianOfTheLegendIsNamedWholeUnderEachGraph) {
    // The language is switched to Russian through the options file and then applied to the form.
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("Russian"));
    ApplyLanguage(Form1);
    pickClient(QStringLiteral("Z61"));
    check({panel()->CircleDiagBox, panel()->HistogramBox, panel()->GeneralGraphBox});
    const QList<QStringList> legend = GraphLegend();
    // The legend has two lines, and the second line's first and last entries are checked by their
    // Russian endings.
    ASSERT_EQ(legend.size(), 2);
    EXPECT_TRUE(legend[1].first().endsWith(QStringLiteral("-Толстая кишка"))) << legend[1].first().toStdString();
    EXPECT_TRUE(legend[1].last().endsWith(QStringLiteral("-Мочевой пузырь"))) << legend[1].last().toStdString();
    ShowReportWindow(PrintForm);
    ASSERT_NE(PrintForm->PrintBrowser, nullptr) << WebBrowserError().toStdString();
    // Each entry must appear at least three times, once under each of the three graphs; the wait
    // lasts until the last entry reaches that count.
    const QString text = pageText([&](const QString& t) { return t.count(legend[1].last()) >= 3; });
    for (const QStringList& line : legend)
        for (const QString& entry : line)
            EXPECT_GE(text.count(entry), 3) << entry.toStdString() << "\n---\n" << text.toStdString();
}

} // namespace
