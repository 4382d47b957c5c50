// The proxy settings dialog and the about box.
#include "AboutForm.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "SettingsPanel.h"
#include "TempHome.h"
#include "UpdateForm.h"
#include "UserDataFolder.h"
#include "WebBrowser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

// With this, gtest prints QString values in failure messages as quoted text. It is declared in the
// global namespace, where QString is found by argument-dependent lookup in a default Qt build.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Each test starts with Options.INI holding an older password, a login and Check=1 under [Update],
// plus a new global UpdateForm. The tests show the dialog ignores these at construction and drops
// the password key when it stores.
class ProxyDialog : public testing::Test {
protected:
    void SetUp() override {
        SeedUserData();
        writeOptions({{"Update", "Password", "typed-in-an-older-version"},
                      {"Update", "Login", "old login"},
                      {"Update", "Check", "1"}});
        UpdateForm = new TUpdateForm;
    }
    // The global is reset to null after deletion, so later code sees no dangling form.
    void TearDown() override {
        delete UpdateForm;
        UpdateForm = nullptr;
    }

    struct Entry {
        const char* section;
        const char* key;
        const char* value;
    };
    // All entries go through one TMemIniFile and are written once by UpdateFile; the ASSERT
    // returns only from this helper.
    static void writeOptions(std::initializer_list<Entry> entries) {
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        for (const Entry& e : entries)
            ini.WriteString(QLatin1String(e.section), QLatin1String(e.key), QLatin1String(e.value));
        ASSERT_TRUE(ini.UpdateFile());
    }
    static QString stored(const char* key) {
        return TMemIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .ReadString(QStringLiteral("Update"), QLatin1String(key), QStringLiteral("<none>"));
    }
    // The checkbox is clicked only when its state differs, so the change passes through the UI and
    // its handlers run. The same four values are then filled in whether the proxy is on or off.
    static void fill(bool proxy) {
        TUpdateForm* f = UpdateForm;
        if (proxy != f->ProxyCheck->isChecked())
            f->ProxyCheck->click();
        f->LoginEdit->setText(QStringLiteral("nurse"));
        f->PasswordEdit->setText(QStringLiteral("s3cret"));
        f->ServerEdit->setText(QStringLiteral("proxy.clinic.example"));
        f->PortEdit->setValue(3128);
    }

    TempHome home_;
};

// Although the file holds Check=1 and a login, the dialog starts unchecked and empty with all
// eight proxy widgets disabled. One click enables them, and a second disables them again.
TEST_F(ProxyDialog, StartsEmptyWithItsFieldsOffWhateverTheFileHolds) {
    TUpdateForm* f = UpdateForm;
    EXPECT_FALSE(f->ProxyCheck->isChecked());
    EXPECT_EQ(f->LoginEdit->text(), QString());
    EXPECT_EQ(f->PortEdit->value(), 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->LoginLabel, f->LoginEdit, f->PasswordLabel, f->PasswordEdit,
                                         f->ServerLabel, f->ServerEdit, f->PortLabel, f->PortEdit})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    f->ProxyCheck->click();
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->LoginLabel, f->LoginEdit, f->PasswordLabel, f->PasswordEdit,
                                         f->ServerLabel, f->ServerEdit, f->PortLabel, f->PortEdit})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    f->ProxyCheck->click();
    EXPECT_FALSE(f->ServerEdit->isEnabled());
    // The password is never shown, and no port beyond 65535 can be set.
    EXPECT_EQ(f->PasswordEdit->echoMode(), QLineEdit::Password);
    // 70000 is clamped to the spin box maximum, 65535.
    f->PortEdit->setValue(70000);
    EXPECT_EQ(f->PortEdit->value(), 65535);
}

// Closing with the proxy on writes Login, Server, Port and Check=1 and removes the older Password
// key. The typed password lives only in ProxyPassword, and the raw file is searched to be sure it
// is not there.
TEST_F(ProxyDialog, ClosingWithTheProxyOnStoresItsKeysButNeverThePassword) {
    fill(true);
    UpdateForm->show();
    UpdateForm->close();
    EXPECT_EQ(stored("Login"), QStringLiteral("nurse"));
    EXPECT_EQ(stored("Server"), QStringLiteral("proxy.clinic.example"));
    EXPECT_EQ(stored("Port"), QStringLiteral("3128"));
    EXPECT_EQ(stored("Check"), QStringLiteral("1"));
    EXPECT_EQ(stored("Password"), QStringLiteral("<none>"));
    EXPECT_FALSE(ReadFile(UserDataFile(QStringLiteral("Options.INI"))).contains("s3cret"));
    EXPECT_EQ(UpdateForm->ProxyServer, QStringLiteral("proxy.clinic.example"));
    EXPECT_EQ(UpdateForm->ProxyPort, 3128);
    EXPECT_EQ(UpdateForm->ProxyUser, QStringLiteral("nurse"));
    EXPECT_EQ(UpdateForm->ProxyPassword, QStringLiteral("s3cret"));
}

// After one close with the proxy on, a second close by reject with it off stores Check=0. It keeps
// the earlier login and port in the file and empties all four proxy members.
TEST_F(ProxyDialog, ClosingWithTheProxyOffStoresTheTextsAndClearsTheProxy) {
    fill(true);
    UpdateForm->show();
    UpdateForm->close();
    fill(false);
    UpdateForm->show();
    UpdateForm->reject(); // Escape closes it too
    EXPECT_EQ(stored("Check"), QStringLiteral("0"));
    EXPECT_EQ(stored("Login"), QStringLiteral("nurse"));
    EXPECT_EQ(stored("Port"), QStringLiteral("3128"));
    EXPECT_EQ(UpdateForm->ProxyServer, QString());
    EXPECT_EQ(UpdateForm->ProxyPort, 0);
    EXPECT_EQ(UpdateForm->ProxyUser, QString());
    EXPECT_EQ(UpdateForm->ProxyPassword, QString());
}

// Clicking sPanel12 on the settings page opens the dialog titled as proxy settings, with its
// Download button hidden.
TEST_F(ProxyDialog, OpenedFromTheSettingsPageItNeverShowsDownload) {
    Form1 = new TForm1;
    Form1->Panel<TSettingsPanel>()->sPanel12->OnClick();
    EXPECT_TRUE(UpdateForm->isVisible());
    EXPECT_FALSE(UpdateForm->Download->isVisible());
    EXPECT_EQ(UpdateForm->windowTitle(), QStringLiteral("Proxy settings"));
    EXPECT_EQ(UpdateForm->ProxyCheck->text(), QStringLiteral("Use a proxy server"));
    UpdateForm->close();
    delete Form1;
    Form1 = nullptr;
}

// The shown address loses its trailing slash, and one click hands exactly that URL to the
// user-browser handler. AboutLines[0] and [9] are the labels spSkinStdLabel3 and spSkinStdLabel12.
TEST(AboutBox, ShowsItsTextsAndOpensTheMakersSiteInTheUsersBrowser) {
    TempHome home;
    SeedUserData();
    {
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        ini.WriteString(QStringLiteral("Internet"), QStringLiteral("WebServer"),
                        QStringLiteral("https://clinic.test:8443/"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    QList<QUrl> opened;
    SetUserBrowserHandler([&](const QUrl& url) { opened << url; });
    TAboutForm about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.TextAbout->text(), QStringLiteral(" Program for diagnostic and treatment."));
    EXPECT_EQ(about.AboutLines[0]->objectName(), QStringLiteral("spSkinStdLabel3"));
    EXPECT_EQ(about.AboutLines[0]->text(),
              QStringLiteral(" Tavik: Ryodoraku electro-acupuncture diagnostics"));
    EXPECT_EQ(about.AboutLines[9]->objectName(), QStringLiteral("spSkinStdLabel12"));
    EXPECT_EQ(about.AboutLines[9]->text(), QStringLiteral(" Copyright Quorvane. All rights reserved."));
    EXPECT_EQ(about.spSkinStdLabel2->text(), QStringLiteral("https://clinic.test:8443"));
    about.spSkinStdLabel2->OnClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://clinic.test:8443")));
    SetUserBrowserHandler(nullptr);
}

// Each row writes WebServer and expects the shown address. A bare host gets http, scheme and host
// are lowercased, and a trailing slash is dropped while the port is kept. An empty value, another
// scheme, user info, a path or a query each fall back to the default.
TEST(ServerAddresses, AreHttpOrHttpsAddressesOfAHostElseTheDefault) {
    TempHome home;
    SeedUserData();
    const QUrl fallback(QStringLiteral("https://www.quorvane.example"));
    const struct {
        const char* setting;
        const char* address;
    } cases[] = {
        {"", "https://www.quorvane.example"},
        {"clinic.example", "http://clinic.example"},
        {"https://clinic.example:8443/", "https://clinic.example:8443"},
        {"HTTP://Clinic.Example", "http://clinic.example"},
        {"ftp://clinic.example", "https://www.quorvane.example"},
        {"file:///etc", "https://www.quorvane.example"},
        {"https://user:pw@clinic.example", "https://www.quorvane.example"},
        {"https://clinic.example/some/path", "https://www.quorvane.example"},
        {"https://clinic.example/?q=1", "https://www.quorvane.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        ini.WriteString(QStringLiteral("Internet"), QStringLiteral("WebServer"), QLatin1String(c.setting));
        ASSERT_TRUE(ini.UpdateFile());
        TAboutForm about;
        about.FormShow();
        EXPECT_EQ(about.spSkinStdLabel2->text(), QLatin1String(c.address));
    }
}

} // namespace
