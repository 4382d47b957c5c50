// A language chosen while the program runs reaches every panel and window
// already built, as a start in that language would: no showing control keeps
// a word of the language left.
#include "DateText.h"
#include "DateTextNames.h"
#include "ScreenWalker.h"
#include "ShownTexts.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The texts of the other language that the screens show after the switch.
QStringList textsLeftBehind(const QString& first, const QString& then, QSize size) {
    // Windows without a title of their own carry the program's name.
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tavik"));
    QStringList found;
    const QString shot = first + QStringLiteral("-to-") + then + QStringLiteral("-%1-").arg(size.width());
    VisitScreensAfterSwitch(
        first, then, size,
        [&](const QString& name, QWidget* window) {
            SaveScreenshot(shot + name, window);
            found << ForeignTexts(then, name, window);
        });
    DateText::SetNamesLocale(QLocale::c());
    QCoreApplication::setApplicationName(testName);
    found.removeDuplicates();
    return found;
}

} // namespace

TEST(LanguageSwitch, EnglishToRussianLeavesNoEnglishWord) {
    const QStringList found =
        textsLeftBehind(QStringLiteral("English"), QStringLiteral("Russian"), QSize(1020, 600));
    EXPECT_TRUE(found.isEmpty()) << found.size() << " English texts:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(LanguageSwitch, RussianToEnglishLeavesNoRussianWord) {
    const QStringList found =
        textsLeftBehind(QStringLiteral("Russian"), QStringLiteral("English"), QSize(1280, 800));
    EXPECT_TRUE(found.isEmpty()) << found.size() << " Russian texts:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}
