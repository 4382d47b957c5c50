// With Russian chosen, every screen a practitioner opens speaks Russian: no
// showing control keeps an English word.
#include "DateText.h"
#include "DateTextNames.h"
#include "ScreenWalker.h"
#include "ShownTexts.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The walk's client, address and disease are the practitioner's own data,
// typed in Latin letters; they are shown as typed in every language.
const QSet<QString>& typedData() {
    static const QSet<QString> words = {
        QStringLiteral("Alexandra"),   QStringLiteral("Konstantinopolskaya"),
        QStringLiteral("Novosibirsk"), QStringLiteral("Long"),
        QStringLiteral("Second"),      QStringLiteral("Street"),
        QStringLiteral("Migraine"),    QStringLiteral("Z61"), // the client's code
    };
    return words;
}

// "screen | control: text <- words" for every shown text with English words.
QStringList englishTexts(const QString& screen, QWidget* window) {
    QStringList found;
    for (const QString& text : ShownTexts(window)) {
        // The language editor's table sets each key and its English text
        // beside the translation: English there is the point.
        if (screen == QLatin1String("Dialog.LangFormMain") && text.startsWith(QLatin1String("Strings: ")))
            continue;
        QStringList words = EnglishWords(text.section(QStringLiteral(": "), 1));
        words.removeIf([](const QString& word) { return typedData().contains(word); });
        if (!words.isEmpty())
            found << screen + QStringLiteral(" | ") + text + QStringLiteral("  <- ") +
                         words.join(QLatin1Char(' '));
    }
    return found;
}

} // namespace

TEST(RussianScreens, NoScreenShowsAnEnglishWord) {
    // Windows without a title of their own carry the program's name.
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tavik"));
    QStringList found;
    int screens = 0;
    VisitScreens(QStringLiteral("Russian"), QSize(1020, 600), [&](const QString& name, QWidget* window) {
        ++screens;
        SaveScreenshot(QStringLiteral("Russian-1020-") + name, window);
        found << englishTexts(name, window);
    });
    DateText::SetNamesLocale(QLocale::c());
    QCoreApplication::setApplicationName(testName);
    EXPECT_GT(screens, 30);
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " English texts:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(RussianScreens, DatesNameTheMonthsInTheLanguage) {
    DateText::SetLocale(QLocale::c()); // a desktop whose dates read "15 Dec 2026"
    DateText::SetNamesLocale(QLocale(QLocale::Russian));
    const QString text = DateText::FormatDate(QDate(2026, 12, 15));
    EXPECT_EQ(DateText::ParseDate(text), QDate(2026, 12, 15)) << text.toStdString();
    // A text written in English names before the language changed still reads.
    EXPECT_EQ(DateText::ParseDate(QStringLiteral("15 Dec 2026")), QDate(2026, 12, 15));
    DateText::SetNamesLocale(QLocale::c());
    DateText::SetLocale(QLocale::system());
    EXPECT_TRUE(EnglishWords(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("дек"))) << text.toStdString();
}

TEST(ShownTextWords, CodesNamesAndNumbersAreNotEnglish) {
    const struct {
        const char* text;
        const char* english;
    } cases[] = {
        {"Точка: LU9  Тайюань", ""},
        {"Точка: SI5 Yanggu", ""},
        {"Сайт: http://tavik.example/help Почта: info@tavik.example English.lang", ""},
        {"Lu-Лёгкие   Pc-Перикард", ""},
        {"H1 F6 GB20 3D 12:30 Ctrl+S", ""},
        {"Элемент: Metal", "Metal"},
        {"Подтверждение пароля Confirm", "Confirm"},
        {"Tavik", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnglishWords(QString::fromUtf8(c.text)).join(QLatin1Char(' ')), QLatin1String(c.english))
            << c.text;
}
