// Every screen a practitioner opens, in English and in Russian, at the
// default window size, at a larger one and maximised on a netbook's 1024x600
// screen and on a laptop's 1280x800 screen, each with a title bar: each
// showing text fits its control, no control reaches out of its parent, no two
// controls lie over each other, every button and link is in sight without
// scrolling the window, the client form's inputs show an address or an
// e-mail, and every window stays on its screen. TAVIK_SCREENSHOT_DIR=<folder>
// saves a picture of each screen (the build's screens/ when the suite runs).
#include "MainUnit.h"
#include "NetbookScreen.h"
#include "ScreenFaults.h"
#include "ScreenWalker.h"

#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Faults that are meant, each with the reason. Scrolled content is never a
// fault of its own (its scroll area shows it), nor are Qt's own parts of a
// control (scroll bars, headers, the edit of a spin box).
struct Allowed {
    const char* screen;  // a pattern of screen names
    const char* rule;    // a pattern of rules: "text", "cell", "header", "painted", "outside", "overlap" ...
    const char* control; // a pattern of control paths
    const char* reason;
};

const std::vector<Allowed> allowed = {
    {"Panel\\.Test|Test\\.Measured", "overlap", ".*/DotsGrid1",
     "the right hand's meridian names are a grid of their own over the measurement grid's middle column"},
    {"Dialog\\.LangFormMain", "cell|painted", "Strings",
     "the language editor's table holds whole messages; a cell shows their start and the editor the whole "
     "text"},
};

bool isAllowed(const QString& screen, const ScreenFault& fault) {
    for (const Allowed& a : allowed) {
        if (!QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(a.rule)))
                 .match(fault.rule)
                 .hasMatch())
            continue;
        if (QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(a.screen)))
                .match(screen)
                .hasMatch() &&
            QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(a.control)))
                .match(fault.control)
                .hasMatch())
            return true;
    }
    return false;
}

struct ScreenCase {
    const char* language;
    QSize size; // empty: maximised on a screen of `screen`
    QSize screen = {};
    // The average characters each input of the client form shows at least.
    int inputCharacters = 20;
};

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void PrintTo(const ScreenCase& c, std::ostream* os) {
    if (c.size.isEmpty())
        *os << c.language << " maximised on a " << sizeText(c.screen).toStdString() << " screen";
    else
        *os << c.language << " " << sizeText(c.size).toStdString();
}

class ScreenCheck : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenCheck, EveryTextFitsAndNoControlIsCutOrCovered) {
    const ScreenCase& c = GetParam();
    const bool maximised = c.size.isEmpty();
    const QString tag = QLatin1String(c.language) + QLatin1Char('-') +
                        (maximised ? QStringLiteral("screen") + sizeText(c.screen) : sizeText(c.size));
    if (qEnvironmentVariableIsEmpty("TAVIK_SCREENSHOT_DIR"))
        qputenv("TAVIK_SCREENSHOT_DIR", TAVIK_SCREENS_DIR);
    std::optional<ReplacedScreen> screen;
    if (maximised)
        screen.emplace(QRect(QPoint(0, 0), c.screen));
    QStringList found;
    VisitScreens(QLatin1String(c.language), c.size, [&](const QString& name, QWidget* window) {
        SaveScreenshot(name + QLatin1Char('-') + tag, window);
        QList<ScreenFault> faults = FindScreenFaults(window);
        faults << FindOutOfSightFaults(window);
        if (maximised)
            faults << FindOffScreenFaults(window);
        if (window != Form1)
            faults << FindTitleFaults(window);
        if (name.startsWith(QLatin1String("Clients.")))
            faults << FindNarrowInputFaults(window->findChild<QWidget*>(QStringLiteral("CorrectPanel")),
                                            c.inputCharacters);
        for (const ScreenFault& fault : faults)
            if (!isAllowed(name, fault))
                found << QStringLiteral("%1 %2 %3: %4").arg(name, fault.rule, fault.control, fault.detail);
    });
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenCheck,
    testing::Values(ScreenCase{"English", {1020, 600}}, ScreenCase{"English", {1920, 1080}, {}, 30},
                    ScreenCase{"Russian", {1020, 600}}, ScreenCase{"Russian", {1920, 1080}, {}, 30},
                    ScreenCase{"English", {}, {1024, 600}}, ScreenCase{"Russian", {}, {1024, 600}},
                    ScreenCase{"English", {}, {1280, 800}, 30}, ScreenCase{"Russian", {}, {1280, 800}, 30}),
    [](const auto& info) {
        const ScreenCase& c = info.param;
        return std::string(c.language) + "_" +
               (c.size.isEmpty() ? "Maximised" + std::to_string(c.screen.width())
                                 : std::to_string(c.size.width()));
    });

} // namespace
