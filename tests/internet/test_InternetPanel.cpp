// The internet panel in the main window: its pages come from the configured
// web server (a loopback server here) into the embedded browser, once each.
#include "AboutForm.h"
#include "ClientPanel.h"
#include "IniFile.h"
#include "InternetPanel.h"
#include "InternetUnit.h"
#include "LanguageUnit.h"
#include "LoopbackHttpServer.h"
#include "MainUnit.h"
#include "ManualUnit.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "TempHome.h"
#include "UpdatePage.h"
#include "UserDataFolder.h"
#include "WebBrowser.h"
#include "help.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until `done` holds; false when a minute passed first.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The text of the page `browser` shows, once it has loaded.
QString pageText(TWebBrowser* browser) {
    QString text;
    bool ready = false;
    browser->PageText([&](const QString& t) {
        text = t;
        ready = true;
    });
    waitFor([&] { return ready; });
    return text;
}

bool waitForText(TWebBrowser* browser, const QString& part) {
    return waitFor([&] { return pageText(browser).contains(part); });
}

// The colour in the middle of a tab's left edge, as drawn.
QColor tabColour(QWidget* tab) {
    return QColor(tab->grab().toImage().pixel(1, tab->height() / 2));
}

} // namespace

TEST(InternetPanel, ShowsEachPageOfTheConfiguredServerOnceAndOpensOtherServersOutside) {
    TempHome home;
    SeedUserData();
    LoopbackHttpServer server;
    server.Serve(QStringLiteral("/update/Z6"), "<html><body><h1>Update page</h1></body></html>");
    server.Serve(QStringLiteral("/manual/Z6"), "<html><body><h1>Manual page</h1></body></html>");
    // The help page follows a link of its own server, then one to another.
    server.Serve(
        QStringLiteral("/help/help.php"),
        "<html><body><h1>Help page</h1><a id='inside' href='/help/more.php'>more</a>"
        "<script>window.onload = function () { document.getElementById('inside').click(); };</script>"
        "</body></html>");
    const QByteArray outside = "http://localhost:" + QByteArray::number(server.Port()) + "/outside";
    server.Serve(QStringLiteral("/help/more.php"),
                 "<html><body><h1>More help</h1><a id='out' href='" + outside +
                     "'>out</a><script>window.onload = function () { document.getElementById('out').click(); "
                     "};</script></body></html>");
    {
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        ini.WriteString(QStringLiteral("Internet"), QStringLiteral("WebServer"), server.Address());
        ASSERT_TRUE(ini.UpdateFile());
    }
    QList<QUrl> openedOutside;
    SetUserBrowserHandler([&](const QUrl& url) { openedOutside << url; });

    Form1 = new TForm1;
    Form1->VersionText = QStringLiteral("1.1.0");
    Form1->PanelId = 3;
    Form1->show();
    TInternetPanel* panel = Form1->Panel<TInternetPanel>();

    // The first entry opens the update page and marks its tab.
    ShowInternetPanel(Form1);
    ASSERT_NE(UpdateUn, nullptr);
    ASSERT_NE(UpdateUn->CppWebBrowser1, nullptr) << WebBrowserError().toStdString();
    EXPECT_TRUE(waitForText(UpdateUn->CppWebBrowser1, QStringLiteral("Update page")));
    EXPECT_EQ(server.RequestsFor(QStringLiteral("/update/Z6")), 1);
    EXPECT_EQ(Form1->PanelId, 3);
    EXPECT_TRUE(panel->InetUpdateLabel->text().endsWith(QStringLiteral("Update (v.1.1.0)")));
    EXPECT_EQ(tabColour(panel->InetUpdateLabel), QColor(255, 0, 0));
    EXPECT_EQ(tabColour(panel->InetManualLabel), QColor(212, 212, 212));

    // Leaving and entering again shows the same page, not loaded again.
    ShowOnlyPanel(Form1, Form1->Panel<TClientPanel>());
    ShowInternetPanel(Form1);
    EXPECT_TRUE(UpdateUn->isVisible());
    EXPECT_EQ(server.RequestsFor(QStringLiteral("/update/Z6")), 1);
    EXPECT_EQ(panel->InetUpdateLabel->text().count(QStringLiteral("(v.")), 1);

    // The manual tab, clicked twice, makes and loads its page once.
    panel->InetManualLabel->OnClick();
    ASSERT_NE(Manual, nullptr);
    EXPECT_TRUE(waitForText(Manual->CppWebBrowser1, QStringLiteral("Manual page")));
    TManual* manual = Manual;
    panel->InetManualLabel->OnClick();
    EXPECT_EQ(Manual, manual);
    EXPECT_EQ(server.RequestsFor(QStringLiteral("/manual/Z6")), 1);
    EXPECT_TRUE(Manual->isVisible());
    EXPECT_FALSE(UpdateUn->isVisible());
    EXPECT_EQ(tabColour(panel->InetManualLabel), QColor(255, 0, 0));
    EXPECT_EQ(tabColour(panel->InetUpdateLabel), QColor(212, 212, 212));

    // A link within the server stays in the panel; one to another server
    // goes to the user's own browser and is not loaded here.
    panel->InetHelpLabel->OnClick();
    ASSERT_NE(HelpForm, nullptr);
    EXPECT_TRUE(waitFor([&] { return !openedOutside.isEmpty(); }));
    EXPECT_EQ(openedOutside.value(0), QUrl(QString::fromLatin1(outside)));
    EXPECT_TRUE(waitForText(HelpForm->CppWebBrowser1, QStringLiteral("More help")));
    EXPECT_EQ(server.RequestsFor(QStringLiteral("/outside")), 0);

    delete Form1;
    Form1 = nullptr;
    SetUserBrowserHandler(nullptr);
}

TEST(InternetPanel, WhileNoWebServerIsSetThePagesAndTheAboutLinkNameTheSetting) {
    TempHome home;
    SeedUserData(); // the shipped settings name placeholder servers
    ScriptedDialogs dialogs;
    QList<QUrl> openedOutside;
    SetUserBrowserHandler([&](const QUrl& url) { openedOutside << url; });

    Form1 = new TForm1;
    Form1->show();
    ShowInternetPanel(Form1);
    Form1->Panel<TInternetPanel>()->InetManualLabel->OnClick();
    Form1->Panel<TInternetPanel>()->InetHelpLabel->OnClick();
    for (QWidget* page : std::initializer_list<QWidget*>{UpdateUn, Manual, HelpForm}) {
        ASSERT_NE(page, nullptr);
        const auto* note = page->findChild<QLabel*>(QStringLiteral("PageNotShown"));
        ASSERT_NE(note, nullptr) << page->objectName().toStdString();
        EXPECT_TRUE(note->text().contains(QStringLiteral("[Internet]")));
        EXPECT_TRUE(note->text().contains(QStringLiteral("WebServer")));
        EXPECT_TRUE(note->text().contains(QStringLiteral("Options.ini")));
    }
    EXPECT_EQ(UpdateUn->CppWebBrowser1, nullptr);
    EXPECT_EQ(Manual->CppWebBrowser1, nullptr);
    EXPECT_EQ(HelpForm->CppWebBrowser1, nullptr);

    TAboutForm about;
    about.spSkinStdLabel2Click(nullptr);
    EXPECT_TRUE(openedOutside.isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("[Internet]")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("WebServer")));

    delete Form1;
    Form1 = nullptr;
    SetUserBrowserHandler(nullptr);
}

// The notes standing where the pages would speak the language chosen while
// the program runs, as every other panel does: switched to Russian, each
// says in Russian which setting to fill in, and back in English again.
TEST(InternetPanel, TheNotesInsteadOfThePagesFollowALanguageSwitch) {
    TempHome home;
    SeedUserData(); // the shipped settings name placeholder servers
    Form1 = new TForm1;
    Form1->show();
    ShowInternetPanel(Form1);
    Form1->Panel<TInternetPanel>()->InetManualLabel->OnClick();
    Form1->Panel<TInternetPanel>()->InetHelpLabel->OnClick();
    const struct {
        const char* language;
        const char* opening; // how the language's note begins
    } cases[] = {
        {"Russian", "Адрес сервера для этого не задан."},
        {"English", "No server address is set for this."},
    };
    for (const auto& c : cases) {
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(c.language));
        ApplyLanguage(Form1);
        for (QWidget* page : std::initializer_list<QWidget*>{UpdateUn, Manual, HelpForm}) {
            ASSERT_NE(page, nullptr);
            const auto* note = page->findChild<QLabel*>(QStringLiteral("PageNotShown"));
            ASSERT_NE(note, nullptr) << page->objectName().toStdString();
            EXPECT_TRUE(note->text().startsWith(QString::fromUtf8(c.opening)))
                << c.language << ": " << note->text().toStdString();
            EXPECT_TRUE(note->text().contains(QStringLiteral("WebServer"))) << c.language;
        }
    }
    delete Form1;
    Form1 = nullptr;
}
