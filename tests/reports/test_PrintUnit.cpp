// The report writer in the started program: the one test it describes, the
// files it writes, what it leaves as it was, and printing without a printer.
#include "DataUnit.h"
#include "MainUnit.h"
#include "Navigation.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "ReportWriter.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "UserDataFolder.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ReportWriterTest : public testing::Test {
protected:
    void SetUp() override {
        // No printer is ever reached: the print system sees none.
        qputenv("CUPS_SERVER", "/nonexistent/tavik-cups.sock");
        program = std::make_unique<StartedProgram>();
        ASSERT_TRUE(program->started);
        sql({QStringLiteral("UPDATE TESTS SET TEST_DATE = '2024-06-05 10:11:12' WHERE CODE_TEST = 1"),
             QStringLiteral("UPDATE TESTS SET TEST_DATE = '2024-07-01 08:00:00' WHERE CODE_TEST = 2"),
             QStringLiteral("UPDATE TESTS SET TEST_DATE = '2023-01-01 09:00:00' WHERE CODE_TEST = 3"),
             QStringLiteral("UPDATE CLIENTS SET SURNAME = 'O''Hara \"Jo\"' WHERE CODE_CLIENT = 'Z61'")});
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
        LocateClient(Form1, code);
        ShowPrintPanel(Form1);
    }
    void check(std::initializer_list<QCheckBox*> boxes) {
        for (QCheckBox* box : boxes)
            box->setChecked(true);
    }
    QString script() {
        QFile f(UserDataFile(QStringLiteral("result.js")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    QStringList everything() {
        QStringList rows;
        for (const char* table : {"CLIENTS", "TESTS", "STENCILS", "RECOMENDATION", "COLOR_TREATMENT",
                                  "FREQ_TREATMENT", "PUNCT_TREATMENT", "SYMPTOMS"})
            rows << SqlRows(DataModule2->IBDatabase1->Sql(),
                            QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table)), {},
                            SqlRowText::NullMarked);
        return rows;
    }
    TPrintPanel* panel() { return Form1->PrintPanel; }

    std::unique_ptr<StartedProgram> program;
};

TEST_F(ReportWriterTest, AClientWithoutTestsGetsNoDataNeverAnotherClientsTest) {
    pickClient(QStringLiteral("Z61"));
    // The tests table still shows the first client's tests.
    ASSERT_FALSE(DataModule2->TestsTable->Eof());
    LocateClient(Form1, QStringLiteral("Z63"));
    const ReportTestKey key = FixReportTest();
    EXPECT_EQ(key.client, QStringLiteral("Z63"));
    EXPECT_TRUE(key.test.isEmpty());
    check({panel()->FIOBox, panel()->TestingDateBox, panel()->CircleDiagBox, panel()->AcupressBox,
           panel()->SymptomBox});
    QFile::remove(UserDataFile(QStringLiteral("print_pict/circle.bmp")));
    ShowReportWindow(PrintForm);
    const QString js = script();
    EXPECT_TRUE(js.contains(QStringLiteral("var name='N2 ';")));
    EXPECT_TRUE(js.contains(QStringLiteral("var diag_date='';")));
    EXPECT_TRUE(js.contains(QStringLiteral("\nvar test='0'\n")));
    EXPECT_TRUE(js.contains(QStringLiteral("var acupress_cap='Acupressure (no data available)';")))
        << js.toStdString();
    EXPECT_TRUE(js.contains(QStringLiteral("var symptom_cap='Symptoms (no data available)';")));
    EXPECT_FALSE(QFileInfo::exists(UserDataFile(QStringLiteral("print_pict/circle.bmp"))));
}

TEST_F(ReportWriterTest, TheChosenTestElseTheNewestIsDescribed) {
    pickClient(QStringLiteral("Z61"));
    TIBTable* tests = DataModule2->TestsTable;
    ASSERT_TRUE(tests->Locate(QStringLiteral("CODE_TEST"), 1));
    EXPECT_EQ(FixReportTest().test, QStringLiteral("1"));
    check({panel()->TestingDateBox, panel()->CircleDiagBox, panel()->HistogramBox, panel()->GeneralGraphBox});
    ShowReportWindow(PrintForm);
    EXPECT_TRUE(script().contains(QStringLiteral("2024 10:11:12';"))) << script().toStdString();
    EXPECT_TRUE(script().contains(QStringLiteral("\nvar test='1'\n")));
    for (const char* picture : {"circle.bmp", "hist.bmp", "graph1.bmp"})
        EXPECT_GT(QFileInfo(UserDataFile(QStringLiteral("print_pict/") + QLatin1String(picture))).size(),
                  1000);

    // The tests table names another client: that client's newest test.
    LocateClient(Form1, QStringLiteral("Z62"));
    LocateClient(Form1, QStringLiteral("Z61"));
    tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z62")));
    tests->First();
    EXPECT_EQ(FixReportTest().test, QStringLiteral("2"));
}

TEST_F(ReportWriterTest, BuildingWritesNothingAndPutsTheViewBack) {
    pickClient(QStringLiteral("Z61"));
    TIBTable* tests = DataModule2->TestsTable;
    // A stale filter: the report moves the table to its test and back.
    tests->SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z62")));
    tests->First();
    Form1->GraphKind = 2;
    const QStringList before = everything();
    for (QCheckBox* box : panel()->SectionBoxes())
        box->setChecked(true);
    ShowReportWindow(PrintForm);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(Form1->PanelId, 15);
    EXPECT_TRUE(panel()->isVisibleTo(Form1->FonePanel));
    EXPECT_EQ(Form1->GraphKind, 2);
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
    PrintForm->PrintButton1->click();
    const QDeadlineTimer printed(60000);
    while (program->dialogs.shown.isEmpty() && !printed.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    EXPECT_TRUE(program->dialogs.shown[0].text.contains(QDir::toNativeSeparators(pdf)));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

} // namespace
