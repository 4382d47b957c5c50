// The 3D viewer speaks the language the practitioner chose: its statistics
// table, its legend and its menus, with no English word left in Russian.
#include "AnatomyBinding.h"
#include "ScreenWalker.h"
#include "ScriptedDialogs.h"
#include "ShownTexts.h"
#include "TempHome.h"
#include "ULocalization.h"
#include "Unit4.h"
#include "UserDataFolder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// What the viewer's window shows, its menus' titles and commands included;
// not its caption "3D", by which the program finds the window.
QStringList viewerTexts(QWidget* window) {
    QStringList texts = ShownTexts(window);
    texts.removeAll(window->objectName() + QStringLiteral(": 3D"));
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (const QAction* menu : bar->actions()) {
            texts << QStringLiteral("menu: ") + menu->text();
            if (menu->menu())
                for (const QAction* command : menu->menu()->actions())
                    texts << QStringLiteral("menu command: ") + command->text();
        }
    return texts;
}

} // namespace

TEST(ViewerLanguage, TheViewerShowsTheChosenLanguage) {
    struct Case {
        const char* language;
        QStringList expected; // texts the window must show
        bool noEnglish;
    };
    const Case cases[] = {
        {"Russian",
         {QStringLiteral("Меридиан"), QStringLiteral("Лёгкие"), QStringLiteral("Желудок"),
          QStringLiteral("Норма"), QStringLiteral("Сильная дегенерация"), QStringLiteral("Масштаб"),
          QStringLiteral("Увеличить"), QStringLiteral("Перемещение"), QStringLiteral("Вниз"),
          // The move commands name directions, the statistics columns sides.
          QStringLiteral("menu command: Вправо"), QStringLiteral("menu command: Влево"),
          QStringLiteral("RightHeader: Правая")},
         true},
        {"English",
         {QStringLiteral("Meridian"), QStringLiteral("Lung"), QStringLiteral("Stomach"),
          QStringLiteral("Norm"), QStringLiteral("Strong Degeneration"), QStringLiteral("Scale"),
          QStringLiteral("Enlarge"), QStringLiteral("Navigation"), QStringLiteral("Down"),
          QStringLiteral("menu command: Right"), QStringLiteral("menu command: Left")},
         false},
    };
    TempHome home;
    ScriptedDialogs dialogs;
    SeedUserData();
    const QString before = CurrentLanguage();
    for (const Case& c : cases) {
        const QString language = QLatin1String(c.language);
        SetCurrentLanguage(language);
        TAnalForm frame;
        frame.LeftValues.fill(50);
        frame.RightValues.fill(60);
        ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("0"))) << c.language;
        QWidget* window = FindAnatomyWindow();
        ASSERT_NE(window, nullptr) << c.language;
        SaveScreenshot(QStringLiteral("Viewer-") + language, window);
        const QStringList texts = viewerTexts(window);
        QStringList shown = texts;
        for (const QString& text : texts)
            shown << text.section(QStringLiteral(": "), 1);
        for (const QString& text : c.expected)
            EXPECT_TRUE(shown.contains(text))
                << c.language << ": " << text.toStdString() << " missing in\n"
                << texts.join(QLatin1Char('\n')).toStdString();
        if (c.noEnglish) {
            QStringList english;
            for (const QString& text : texts)
                if (const QStringList words = EnglishWords(text.section(QStringLiteral(": "), 1));
                    !words.isEmpty())
                    english << text + QStringLiteral("  <- ") + words.join(QLatin1Char(' '));
            EXPECT_TRUE(english.isEmpty()) << c.language << ":\n" << english.join(QLatin1Char('\n')).toStdString();
        }
        CloseAnatomyViewer(&frame);
    }
    SetCurrentLanguage(before);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A language chosen while the viewer is open reaches its window at once.
TEST(ViewerLanguage, AnOpenViewerFollowsTheLanguageChosen) {
    TempHome home;
    ScriptedDialogs dialogs;
    SeedUserData();
    const QString before = CurrentLanguage();
    const struct {
        const char* first;
        const char* then;
    } switches[] = {{"English", "Russian"}, {"Russian", "English"}};
    for (const auto& s : switches) {
        const QString then = QLatin1String(s.then);
        SetCurrentLanguage(QLatin1String(s.first));
        TAnalForm frame;
        frame.LeftValues.fill(50);
        frame.RightValues.fill(60);
        ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("0"))) << s.first;
        SetCurrentLanguage(then);
        FollowAnatomyLanguage(&frame);
        QWidget* window = FindAnatomyWindow();
        ASSERT_NE(window, nullptr) << s.then;
        QStringList foreign;
        for (const QString& text : viewerTexts(window)) {
            const QString shown = text.section(QStringLiteral(": "), 1);
            if (const QStringList words =
                    then == QLatin1String("English") ? CyrillicWords(shown) : EnglishWords(shown);
                !words.isEmpty())
                foreign << text;
        }
        EXPECT_TRUE(foreign.isEmpty()) << s.first << " to " << s.then << ":\n"
                                       << foreign.join(QLatin1Char('\n')).toStdString();
        const QString scale = then == QLatin1String("English") ? QStringLiteral("menu: Scale")
                                                               : QStringLiteral("menu: Масштаб");
        EXPECT_TRUE(viewerTexts(window).contains(scale)) << s.then;
        CloseAnatomyViewer(&frame);
    }
    SetCurrentLanguage(before);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}
