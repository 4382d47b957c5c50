// The report page in the embedded browser: it lays out what result.js
// gives, and every value shows as the text it is, never as markup.
#include "ReportPage.h"
#include "ReportScript.h"
#include "ReportWriter.h"
#include "TempHome.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString shownText(TWebBrowser* browser, const QString& waitFor) {
    QString text;
    const QDeadlineTimer deadline(60000);
    while (!text.contains(waitFor) && !deadline.hasExpired()) {
        bool ready = false;
        browser->PageText([&](const QString& t) {
            text = t;
            ready = true;
        });
        while (!ready && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return text;
}

void write(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// The text the browser shows of the report page laid out from `c` (whose
// footer is "Footer line"), in a fresh home folder.
QString shownReport(const ReportContent& c) {
    TempHome home;
    const QString folder = home.File(QStringLiteral("report"));
    QDir().mkpath(folder);
    write(QDir(folder).filePath(QStringLiteral("print.html")), ReportPageTemplate());
    write(QDir(folder).filePath(QStringLiteral("result.js")), ReportScriptLines(c).join(u'\n'));

    QWidget host;
    host.resize(800, 600);
    host.show();
    TWebBrowser* browser = CreateWebBrowser(&host);
    if (!browser) {
        ADD_FAILURE() << WebBrowserError().toStdString();
        return QString();
    }
    browser->resize(800, 600);
    browser->show();
    browser->Navigate(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("print.html"))));
    return shownText(browser, QStringLiteral("Footer line"));
}

TEST(ReportPage, TheBrowserShowsEveryValueAsLiteralText) {
    ReportContent c;
    for (int s : {SectionName, SectionTestDate, SectionRecommendations, SectionSymptoms})
        c.enabled[s] = true;
    c.nameCap = QStringLiteral("Name");
    c.name = QStringLiteral("O'Hara \"Jo\" C:\\temp <i>x</i>");
    c.testDateCap = QStringLiteral("Testing date");
    c.testDate = QStringLiteral("Дата 05.06.2024");
    c.recommendationsCap = QStringLiteral("Advice");
    c.recommendations = {{QStringLiteral("</script><script>document.title='owned'</script>"), true,
                          QStringLiteral("first line\nsecond \\n line")},
                         {QStringLiteral("Hidden advice"), false, QStringLiteral("never shown")},
                         {QStringLiteral("Empty advice"), true, QString()}};
    c.symptomsCap = QStringLiteral("Symptoms");
    c.symptomsKnown = true;
    c.symptoms = {{QStringLiteral("<b>Lung</b>"), QStringLiteral("LU9"), {QStringLiteral("Кашель")}}};
    c.acceptStencil = true;
    c.header = {{QStringLiteral("Clinic <u>header</u>")}, 2, QStringLiteral("font-weight: bolder;")};
    c.footer = {{QStringLiteral("Footer line")}, 0, QString()};
    const QString text = shownReport(c);

    for (const QString& literal :
         {QStringLiteral("O'Hara \"Jo\" C:\\temp <i>x</i>"), QStringLiteral("Дата 05.06.2024"),
          QStringLiteral("</script><script>document.title='owned'</script>:"),
          QStringLiteral("second \\n line"), QStringLiteral("Empty advice:"),
          QStringLiteral("<b>Lung</b> (LU9)"), QStringLiteral("Кашель"),
          QStringLiteral("Clinic <u>header</u>")})
        EXPECT_TRUE(text.contains(literal)) << literal.toStdString() << "\n---\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("never shown")));
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden advice")));
    // The header comes first, the footer last, the sections in number order.
    EXPECT_LT(text.indexOf(QStringLiteral("Clinic")), text.indexOf(QStringLiteral("O'Hara")));
    EXPECT_LT(text.indexOf(QStringLiteral("O'Hara")), text.indexOf(QStringLiteral("Дата")));
    EXPECT_LT(text.indexOf(QStringLiteral("Кашель")), text.indexOf(QStringLiteral("Footer line")));
}

// The acupuncture result as the treatment page lays it out: a heading with
// its points beside it reads as words apart in the report.
TEST(ReportPage, AHeadingStandsApartFromItsPoints) {
    QWidget box;
    const auto label = [&box](const char* text, QPoint at, bool bold) {
        auto* l = new QLabel(QLatin1String(text), &box);
        QFont font = l->font();
        font.setBold(bold);
        l->setFont(font);
        l->move(at);
        return l;
    };
    const QList<QLabel*> labels = {label("Ht7", {3, 3}, true), label("Shenmen, at the wrist", {40, 3}, false),
                                   label("Back-shu points", {3, 25}, false), label("Bl15", {120, 25}, true),
                                   label("Bl20", {160, 25}, true)};
    ReportContent c;
    c.enabled[SectionAcupressure] = true;
    c.acupressureCap = QStringLiteral("Acupressure");
    c.acupressureKnown = true;
    c.acupressure = AcupressureEntries(labels);
    c.acceptStencil = true;
    c.footer = {{QStringLiteral("Footer line")}, 0, QString()};
    const QString text = shownReport(c);
    EXPECT_TRUE(text.contains(QStringLiteral("Back-shu points Bl15 Bl20"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ht7 Shenmen, at the wrist"))) << text.toStdString();
}

} // namespace
