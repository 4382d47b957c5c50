// Every section of a report tells what is stored for the client and test,
// in a program just started whose first step is the print panel: no page
// that shows the data was opened before.
#include "DataUnit.h"
#include "DateText.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "MeanCorridor.h"
#include "Paths.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "ReportScript.h"
#include "StartedProgram.h"
#include "UserDataFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSet>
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

} // namespace
