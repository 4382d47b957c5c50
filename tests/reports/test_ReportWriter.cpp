// Every section of a report tells what is stored for the client and test,
// in a program just started whose first step is the print panel: no page
// that shows the data was opened before.
#include "DataUnit.h"
#include "DateText.h"
#include "IniFile.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "MeanCorridor.h"
#include "Paths.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "ReportScript.h"
#include "ReportWriter.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "ULocalization.h"
#include "UserDataFolder.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// What a program of the past stored for client Z61 and its test 1 (client
// Z62 has test 2, with nothing stored): the card, the test, a
// recommendation, both treatments, the answers of the acupuncture page (the
// first nosological group) and the symptoms of the Ryodoraku page (left Lu
// below the mean, right Lu above it).
QStringList storedRows() {
    QStringList values;
    for (int i = 0; i < 24; ++i)
        values << QStringLiteral("\"%1\" = %2").arg(TestValueColumn(i)).arg(i == 0 ? 10 : i == 12 ? 190 : 100);
    QString symptoms;
    for (int k = 0; k < 24; ++k)
        symptoms += k == 0    ? QStringLiteral("H1&0100&001&%")
                    : k == 12 ? QStringLiteral("H1&10000&%%")
                              : QStringLiteral("P&%%%");
    return {
        QStringLiteral("UPDATE CLIENTS SET NAME = 'Anna', SURNAME = 'Berg', BIRTHDAY = '1970-02-01', "
                       "DATECREATE = '2020-04-03' WHERE CODE_CLIENT = 'Z61'"),
        QStringLiteral("UPDATE TESTS SET TEST_DATE = '2024-06-05 10:11:12', %1 WHERE CODE_TEST = 1")
            .arg(values.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO RECOMENDATION VALUES ('Walk', 'An hour a day', 'English')"),
        QStringLiteral("INSERT INTO COLOR_TREATMENT VALUES ('Z61', '1', '%1', '')")
            .arg(QStringLiteral("255/0/0/0/0/255/&") + QStringLiteral("0/0/0/0/0/0/&").repeated(23)),
        QStringLiteral("INSERT INTO FREQ_TREATMENT VALUES ('Z61', '1', '%1', '')")
            .arg(QStringLiteral("7.83&") + QStringLiteral("0&").repeated(23)),
        QStringLiteral("INSERT INTO PUNCT_TREATMENT VALUES ('Z61', '1', '%1', '')")
            .arg(QStringLiteral("1") + QStringLiteral("0").repeated(43)),
        QStringLiteral("INSERT INTO SYMPTOMS VALUES ('Z61', '1', '%1')").arg(symptoms),
    };
}

struct SectionCase {
    ReportSection section;
    // The lines of result.js that tell the stored data.
    QStringList (*lines)();
    // The pictures written for it.
    QStringList pictures;
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << "section " << c.section;
}

QString recipeTitle() {
    return TMemIniFile(ProgramFolder() + QStringLiteral("main/English/1.txt"))
        .ReadString(QStringLiteral("General"), QStringLiteral("name"), QString());
}

const SectionCase sectionCases[] = {
    {SectionName, [] { return QStringList{QStringLiteral("var name='Anna Berg';")}; }, {}},
    {SectionBirthDay,
     [] {
         return QStringList{QStringLiteral("var birth_day='%1';").arg(DateText::FormatDate(QDate(1970, 2, 1)))};
     },
     {}},
    {SectionRegistration,
     [] {
         return QStringList{QStringLiteral("var date_reg='%1';").arg(DateText::FormatDate(QDate(2020, 4, 3)))};
     },
     {}},
    {SectionTestDate,
     [] {
         return QStringList{QStringLiteral("var diag_date='%1';")
                                .arg(DateText::FormatDateTime(QDateTime(QDate(2024, 6, 5), QTime(10, 11, 12))))};
     },
     {}},
    {SectionCircle, [] { return QStringList{QStringLiteral("var test='1'")}; }, {QStringLiteral("circle.bmp")}},
    {SectionHistogram, [] { return QStringList{QStringLiteral("var test='1'")}; }, {QStringLiteral("hist.bmp")}},
    {SectionGeneralGraph,
     [] { return QStringList{QStringLiteral("var test='1'")}; },
     {QStringLiteral("graph1.bmp")}},
    {SectionRecommendations,
     [] {
         return QStringList{QStringLiteral("var recom_name0='Walk';"),
                            QStringLiteral("var recom_desc0_0='An hour a day';"),
                            QStringLiteral("var recom_count='1';")};
     },
     {}},
    // The section has no data and no block on the page: its mark alone.
    {SectionMonitoring, [] { return QStringList(); }, {}},
    {SectionTreatment,
     [] {
         return QStringList{QStringLiteral("var freq_treat_val='1';"), QStringLiteral("var color_treat_val='1';")};
     },
     {QStringLiteral("color_treat.bmp"), QStringLiteral("freq_treat.bmp")}},
    {SectionAcupressure,
     [] {
         return QStringList{QStringLiteral("var acupress_cap='Acupressure';"),
                            QStringLiteral("='%1';").arg(recipeTitle())};
     },
     {}},
    {SectionSymptoms,
     [] {
         return QStringList{QStringLiteral("var symptom_cap='Symptoms';"),
                            QStringLiteral("var sympt_val_0_0='Shortness of breath on exertion';"),
                            QStringLiteral("var sympt_mer_0='Lung meridian (LU), left side';"),
                            QStringLiteral("var sympt_val_1_0='Cough with thick phlegm';"),
                            QStringLiteral("var sympt_count='2';")};
     },
     {}},
};

// How many colours a picture shows, up to a few.
int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 8; y += 4)
        for (int x = 0; x < image.width(); x += 4)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

class ReportOnFreshStart : public testing::TestWithParam<SectionCase> {
protected:
    void SetUp() override { qputenv("CUPS_SERVER", "/nonexistent/tavik-cups.sock"); }
    void TearDown() override {
        if (PrintForm)
            PrintForm->hide();
    }
};

TEST_P(ReportOnFreshStart, TheSectionTellsWhatIsStored) {
    const SectionCase& c = GetParam();
    StartedProgram program({QStringLiteral("Z61"), QStringLiteral("Z62")}, {1, 1}, storedRows());
    ASSERT_TRUE(program.started);
    ASSERT_FALSE(recipeTitle().isEmpty());
    for (const QString& picture : c.pictures)
        QFile::remove(UserDataFile(QStringLiteral("print_pict/") + picture));

    // Straight to Print: none of the pages that show the data was opened.
    Form1->PrintBtnClick();
    ASSERT_EQ(Form1->PanelId, 15);
    for (PanelButton page : {PanelButton::Graph, PanelButton::Ridoraku, PanelButton::Treatment})
        ASSERT_EQ(Form1->BuiltPanel(page), nullptr) << "a page of the data was built at the start";
    TPrintPanel* panel = Form1->Panel<TPrintPanel>();
    panel->SectionBoxes()[c.section]->setChecked(true);
    if (c.section == SectionRecommendations) {
        ASSERT_EQ(PrintForm->RecommendationChecks.size(), 1);
        PrintForm->RecommendationChecks[0]->setChecked(true);
    }
    panel->PrintData->click();
    ASSERT_TRUE(PrintForm->isVisible());

    QFile file(UserDataFile(QStringLiteral("result.js")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList script = QString::fromUtf8(file.readAll()).split(u'\n');
    const auto has = [&script](const QString& wanted) {
        for (const QString& line : script)
            if (line == wanted || (wanted.startsWith(u'=') && line.endsWith(wanted)))
                return true;
        return false;
    };
    EXPECT_TRUE(has(QStringLiteral("enable%1='1';").arg(c.section)));
    for (const QString& wanted : c.lines())
        EXPECT_TRUE(has(wanted)) << wanted.toStdString() << "\n---\n" << script.join(u'\n').toStdString();
    for (const QString& line : script)
        EXPECT_FALSE(line.contains(QStringLiteral("(no data available)"))) << line.toStdString();
    for (const QString& picture : c.pictures) {
        const QImage image(UserDataFile(QStringLiteral("print_pict/") + picture));
        ASSERT_FALSE(image.isNull()) << picture.toStdString();
        EXPECT_GT(colours(image), 2) << picture.toStdString() << " shows nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySection, ReportOnFreshStart, testing::ValuesIn(sectionCases),
                         [](const testing::TestParamInfo<SectionCase>& info) {
                             return "Section" + std::to_string(info.param.section);
                         });

// The report as printed, in each language, with a stored stencil of five
// sections and with all twelve: the stencil's header grows line by line
// group until it fills more than a page, so that every section's start
// passes every place on a page, its foot too. On every page a heading (a
// section's, a recipe's, a session's, a recommendation's, a meridian's) has
// what it heads below it, and each recipe, title and sessions, stands on
// one page.
struct PrintedCase {
    const char* language;
    bool fiveSections;
};

void PrintTo(const PrintedCase& c, std::ostream* os) {
    *os << c.language << (c.fiveSections ? " five sections" : " all sections");
}

// Whitespace made single blanks.
QString plain(const QString& text) {
    return text.simplified();
}

class ReportPageFeet : public testing::TestWithParam<PrintedCase> {
protected:
    void SetUp() override {
        qputenv("CUPS_SERVER", "/nonexistent/tavik-cups.sock");
        // Lu and Li above and below the mean, the Lu-Li rule fires, Lu tops:
        // the rule points, the group's recipe and Lu's recipe.
        QStringList rows = storedRows();
        rows.removeIf([](const QString& r) { return r.contains(QStringLiteral("PUNCT_TREATMENT")) ||
                                                    r.contains(QStringLiteral("RECOMENDATION")); });
        rows << QStringLiteral("INSERT INTO PUNCT_TREATMENT VALUES ('Z61', '1', '%1', '')")
                    .arg(QStringLiteral("10000000") + QStringLiteral("1101001") + QStringLiteral("0").repeated(29));
        program = std::make_unique<StartedProgram>(QStringList{QStringLiteral("Z61"), QStringLiteral("Z62")},
                                                   QList<int>{1, 1}, rows);
    }
    void TearDown() override {
        if (PrintForm)
            PrintForm->hide();
        program.reset();
    }
    void sql(const QString& statement, const QVariantList& binds = {}) {
        SqlRows(DataModule2->IBDatabase1->Sql(), statement, binds);
    }
    TPrintPanel* panel() { return Form1->Panel<TPrintPanel>(); }

    // The text of each printed page of the report, opened with `button`, whose header ends with `last`.
    QStringList printedPages(QPushButton* button, const QString& last) {
        button->click();
        EXPECT_TRUE(PrintForm->isVisible());
        if (!PrintForm->PrintBrowser) {
            ADD_FAILURE() << WebBrowserError().toStdString();
            return {};
        }
        QString text;
        const QDeadlineTimer loaded(60000);
        while (!text.contains(last) && !loaded.hasExpired()) {
            bool ready = false;
            PrintForm->PrintBrowser->PageText([&](const QString& t) {
                text = t;
                ready = true;
            });
            while (!ready && !loaded.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        EXPECT_TRUE(text.contains(last)) << text.toStdString();
        program->dialogs.shown.clear();
        PrintForm->PrintButton1->click();
        const QDeadlineTimer printed(60000);
        while (program->dialogs.shown.isEmpty() && !printed.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        PrintForm->hide();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), UserDataFile(QStringLiteral("report.pdf")), QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
        EXPECT_EQ(pdftotext.exitCode(), 0);
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    std::unique_ptr<StartedProgram> program;
};

TEST_P(ReportPageFeet, NoHeadingEndsAPageAndNoRecipeIsSplit) {
    const PrintedCase& c = GetParam();
    ASSERT_TRUE(program->started);
    TIniFile(UserDataFile(QStringLiteral("Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(c.language));
    ApplyLanguage(Form1);
    ASSERT_EQ(CurrentLanguage(), QLatin1String(c.language));
    for (int r = 1; r <= 3; ++r)
        sql(QStringLiteral("INSERT INTO RECOMENDATION VALUES (?, ?, ?)"),
            {QStringLiteral("Counsel %1").arg(r), QStringLiteral("advice %1.1\nadvice %1.2\nadvice %1.3").arg(r),
             CurrentLanguage()});
    DataModule2->RecomendationTable->Refresh();

    Form1->PrintBtnClick();
    const std::array<QCheckBox*, 12> boxes = panel()->SectionBoxes();
    if (c.fiveSections) {
        // A stored stencil, chosen: the test date, the treatment, the
        // recommendations, the acupressure and the symptoms, in this order.
        QString queue;
        for (int s : {SectionTestDate, SectionTreatment, SectionRecommendations, SectionAcupressure,
                      SectionSymptoms, SectionName, SectionBirthDay, SectionRegistration, SectionCircle,
                      SectionHistogram, SectionGeneralGraph})
            queue += boxes[s]->text() + (s == SectionName || s == SectionBirthDay || s == SectionRegistration ||
                                                 s == SectionCircle || s == SectionHistogram ||
                                                 s == SectionGeneralGraph
                                             ? QStringLiteral("#0#")
                                             : QStringLiteral("#1#"));
        sql(QStringLiteral("INSERT INTO STENCILS (NAME, PRIORITY, LANGUAGE, QUEUE, RECOMENDATION) "
                           "VALUES ('Five', 1, ?, ?, ?)"),
            {CurrentLanguage(), queue + u'&', QStringLiteral("Counsel 1#Counsel 2#Counsel 3#&")});
        DataModule2->StencilTable->Refresh();
        ShowPrintPanel(Form1);
        ASSERT_EQ(panel()->StencilsBox->currentText().trimmed(), QStringLiteral("Five"));
        ASSERT_TRUE(boxes[SectionAcupressure]->isChecked());
        ASSERT_FALSE(boxes[SectionCircle]->isChecked());
    } else {
        for (QCheckBox* box : boxes)
            box->setChecked(true);
        for (QCheckBox* box : PrintForm->RecommendationChecks)
            box->setChecked(true);
    }
    // The stored stencil prints with its header; the default one with the
    // button that always adds the header.
    QPushButton* print = c.fiveSections ? panel()->PrintData : panel()->sButton10;
    print->click();
    PrintForm->hide();

    // What the report holds, as the report window gathered it.
    const ReportContent content = GatherReport(Form1, PrintForm, FixReportTest(), GetUserDataFolder());
    ASSERT_TRUE(content.acupressureKnown);
    ASSERT_EQ(content.recommendations.size(), 3);
    // The captions of the treatment pictures are left out: the text of a
    // page ends with them when their pictures, which hold no text in the
    // PDF, end it.
    QStringList headings;
    for (const QString& caption : {content.circleCap, content.histogramCap, content.generalCap,
                                   content.recommendationsCap, content.treatmentCap, content.acupressureCap,
                                   content.symptomsCap,
                                   LocalizedText(QStringLiteral("AcupunctureRecipe")),
                                   LocalizedText(QStringLiteral("LoItem")), LocalizedText(QStringLiteral("PmerPass"))})
        headings << caption;
    for (const ReportRecommendation& r : content.recommendations)
        headings << r.name + u':';
    for (const ReportSymptomRow& row : content.symptoms)
        headings << row.meridian + QStringLiteral(" (") + row.point + u')';
    // Each recipe: its title and its last entry.
    QList<std::pair<QString, QString>> recipes;
    for (const ReportAcupressEntry& e : content.acupressure) {
        if (e.type == 1 || e.type == 2)
            headings << e.text;
        if (e.type == 1)
            recipes.append({plain(e.text), QString()});
        else if (!recipes.isEmpty() && !plain(e.text).isEmpty())
            recipes.last().second = plain(e.text);
    }
    ASSERT_EQ(recipes.size(), 2) << "the group's recipe and the top meridian's";
    for (QString& h : headings)
        h = plain(h);
    headings.removeAll(QString());

    const auto isHeading = [&headings](const QString& line) {
        for (const QString& h : headings)
            if (line == h || (line.size() >= 4 && h.startsWith(line)))
                return true;
        return false;
    };
    constexpr int step = 3;
    int lines = 0;
    for (bool overAPage = false; !overAPage; lines += step) {
        QStringList header;
        for (int i = 1; i <= lines; ++i)
            header << QStringLiteral("Header line %1").arg(i);
        header << QStringLiteral("Header end %1").arg(lines);
        panel()->HeaderRich->setPlainText(header.join(u'\n'));
        const QStringList pages = printedPages(print, header.last());
        ASSERT_GE(pages.size(), 2);
        QStringList plainPages;
        for (const QString& page : pages)
            plainPages << plain(page);
        const QString all = plainPages.join(u'\f');
        const auto pageAt = [&all](qsizetype at) { return all.left(at).count(u'\f'); };
        const QString shown = QStringLiteral("header of %1 lines:\n").arg(lines + 1) +
                              pages.join(QStringLiteral("\n=== page ===\n"));

        for (int p = 0; p + 1 < pages.size(); ++p) {
            QStringList pageLines = pages[p].split(u'\n');
            pageLines.replaceInStrings(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
            for (QString& l : pageLines)
                l = l.trimmed();
            pageLines.removeAll(QString());
            ASSERT_FALSE(pageLines.isEmpty()) << shown.toStdString();
            EXPECT_FALSE(isHeading(pageLines.last()))
                << "page " << p + 1 << " ends with the heading \"" << pageLines.last().toStdString() << "\"\n"
                << shown.toStdString();
        }
        for (qsizetype r = 0; r < recipes.size(); ++r) {
            const qsizetype title = all.indexOf(recipes[r].first);
            ASSERT_GE(title, 0) << recipes[r].first.toStdString() << "\n" << shown.toStdString();
            const qsizetype next = r + 1 < recipes.size() ? all.indexOf(recipes[r + 1].first, title) : all.size();
            const qsizetype last = all.lastIndexOf(recipes[r].second, next);
            ASSERT_GT(last, title) << recipes[r].second.toStdString() << "\n" << shown.toStdString();
            EXPECT_EQ(pageAt(title), pageAt(last))
                << "the recipe " << recipes[r].first.toStdString() << " is split\n" << shown.toStdString();
        }
        // The header alone fills the first page: every place of a page was tried.
        overAPage = !plainPages[0].contains(content.testDateCap) && !plainPages[0].contains(content.nameCap);
        ASSERT_LT(lines, 200) << "the header never filled a page";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ReportPageFeet,
                         testing::Values(PrintedCase{"English", true}, PrintedCase{"English", false},
                                         PrintedCase{"Russian", true}, PrintedCase{"Russian", false}),
                         [](const testing::TestParamInfo<PrintedCase>& info) {
                             return std::string(info.param.language) +
                                    (info.param.fiveSections ? "FiveSections" : "AllSections");
                         });

} // namespace
