// With Russian chosen, every screen a practitioner opens speaks Russian: no
// showing control keeps an English word.
#include "DateText.h"
#include "DateTextNames.h"
#include "ScreenWalker.h"
#include "ShownTexts.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

// Each screen VisitScreens opens in Russian at 1020 by 600 is saved as a screenshot named after it
// and searched for English texts, and the texts from all screens are gathered into one list.
TEST(RussianScreens, NoScreenShowsAnEnglishWord) {
    // Windows without a title of their own carry the program's name.
    const QString testName = QCoreApplication::applicationName();
    // Tavik is a word the check lets pass (see the ShownTextWords cases), so a window titled with
    // it alone reports nothing.
    QCoreApplication::setApplicationName(QStringLiteral("Tavik"));
    QStringList found;
    VisitScreens(
        QStringLiteral("Russian"), QSize(1020, 600),
        [&](const QString& name, QWidget* window) {
            SaveScreenshot(QStringLiteral("Russian-1020-") + name, window);
            found << ForeignTexts(QStringLiteral("Russian"), name, window);
        });
    // The date names and the application name are put back before the check, so later tests run
    // with C month names and the test program's own name.
    DateText::SetNamesLocale(QLocale::c());
    QCoreApplication::setApplicationName(testName);
    // A text seen on several screens is reported once, and the count printed is of distinct texts.
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " English texts:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(RussianScreens, DatesNameTheMonthsInTheLanguage) {
    DateText::SetLocale(QLocale::c()); // a desktop whose dates read "15 Dec 2026"
    // Dates keep the C layout but take their month names from Russian, so the formatted text must
    // hold the Russian abbreviation checked below.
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

// Each case pairs a shown text with the words EnglishWords must report, joined by single blanks,
// and an empty string means none. Point codes, pinyin names, addresses, file filters, paths, key
// names and a version in brackets pass, while a lone v, mail, ID or JPEG counts.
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
        {"Обновление (v.1.1.0)  E-mail: Skype:", ""},
        {"Обновление v  mail  ID", "v mail ID"},
        {"Изображение (*.jpg *.jpeg *.JPG) /tmp/home/Photos", ""},
        {"Изображение JPEG Lu/Pc", "JPEG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnglishWords(QString::fromUtf8(c.text)).join(QLatin1Char(' ')), QLatin1String(c.english))
            << c.text;
}
