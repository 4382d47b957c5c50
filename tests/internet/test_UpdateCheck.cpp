// The update check against an HTTP server on loopback: a newer version's
// files are saved and never run, the same or an older one downloads nothing,
// a server that is down or a file that is missing is said, and a proxy
// carries the requests with its credentials.
#include "IniFile.h"
#include "LoopbackHttpServer.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "UpdateCheck.h"
#include "UpdateForm.h"
#include "UserDataFolder.h"
#include "WebServers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// If this script were ever executed, it would create a file named ran beside itself. The tests
// check that this file never appears.
const QByteArray Script = "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
// These bytes are only compared byte for byte after the download; they are never run.
const QByteArray Program = "\x7f"
                           "ELF not really a program";

// Each test gets a temporary home, a recorder for the dialogs, its own loopback server and a fresh
// form. Downloads land in program/UpDate/ under the temporary home.
class UpdateCheckTest : public testing::Test {
protected:
    // Fixture members, home_ included, are constructed before SetUp runs, so the seeded data goes
    // into the temporary home.
    void SetUp() override {
        SeedUserData();
        folder_ = home_.File(QStringLiteral("program/UpDate/"));
        form_ = new TUpdateForm;
    }
    void TearDown() override { delete form_; }

    // An ASSERT inside a void helper returns only from the helper, not from the test.
    static void setLocalVersion(const QString& version) {
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        ini.WriteString(QStringLiteral("settings"), QStringLiteral("version"), version);
        ASSERT_TRUE(ini.UpdateFile());
    }
    static QString localVersion() {
        return TMemIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .ReadString(QStringLiteral("settings"), QStringLiteral("version"), QStringLiteral("<none>"));
    }
    // This serves update.ini with a single [settings] version line. With withFiles false,
    // update.bat and update.exe are left unserved, so requests for them fail.
    void offer(const QString& version, bool withFiles = true) {
        server_.Serve(QStringLiteral("/programs/nimbeo_pro/update/update.ini"),
                      "[settings]\nversion=" + version.toUtf8() + "\n", "text/plain");
        if (withFiles) {
            server_.Serve(QStringLiteral("/programs/nimbeo_pro/update/update.bat"), Script, "text/plain");
            server_.Serve(QStringLiteral("/programs/nimbeo_pro/update/update.exe"), Program,
                          "application/octet-stream");
        }
    }
    QString base() const { return server_.Address() + QStringLiteral("/programs/nimbeo_pro/"); }
    bool run() { return RunUpdate(form_, base(), folder_); }
    // The check relies on folder_ ending in a slash, so the name is joined as a file inside it.
    bool saved(const char* name) const { return QFile::exists(folder_ + QLatin1String(name)); }
    // Only the two payload files are counted, not update.ini, so a run that merely reads the
    // version gives 0.
    int filesAsked() const {
        return server_.RequestsFor(QStringLiteral("/programs/nimbeo_pro/update/update.bat")) +
               server_.RequestsFor(QStringLiteral("/programs/nimbeo_pro/update/update.exe"));
    }

    TempHome home_;
    ScriptedDialogs dialogs_;
    LoopbackHttpServer server_;
    TUpdateForm* form_ = nullptr;
    QString folder_;
};

TEST(Versions, CompareByTheirDottedNumbers) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.10", "1.9", 1},  {"1.9", "1.10", -1}, {"2", "2", 0},  {"2", "2.0", 0},
        {"1.1.0", "1.1", 0}, {"1.2", "1.10", -1}, {"10", "9", 1}, {"1.0a", "1.0b", -1},
        {" 1.2 ", "1.2", 0}, {"1", "1.0.1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order);
    }
}

// 1.10 beats 1.9 only because the comparison is numeric. Exactly one dialog must follow, naming
// the version, the absolute folder and that nothing was started.
TEST_F(UpdateCheckTest, ANewerVersionsFilesAreSavedAndNothingIsRun) {
    setLocalVersion(QStringLiteral("1.9"));
    offer(QStringLiteral("1.10"));
    EXPECT_TRUE(run());
    EXPECT_EQ(form_->RemoteVersion, QStringLiteral("1.10"));
    EXPECT_EQ(ReadFile(folder_ + QStringLiteral("update.bat")), Script);
    EXPECT_EQ(ReadFile(folder_ + QStringLiteral("update.exe")), Program);
    EXPECT_TRUE(saved("update.ini"));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("1.10")));
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QDir(folder_).absolutePath()));
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("nothing was installed or started")));
    // The script was not started, and it is no program of its own.
    EXPECT_FALSE(saved("ran"));
    // The saved script must not carry the execute permission.
    EXPECT_FALSE(QFileInfo(folder_ + QStringLiteral("update.bat")).isExecutable());
}

// Recorded dialogs are cleared on each pass. An offered version that is not newer fetches
// update.ini only, so filesAsked stays 0, and shows one information dialog naming the local
// version.
TEST_F(UpdateCheckTest, TheSameOrAnOlderVersionDownloadsNothing) {
    const struct {
        const char* local;
        const char* remote;
    } cases[] = {{"2", "2"}, {"1.10", "1.9"}, {"1.1.0", "1.1"}, {"3", "2.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " here, " + c.remote + " offered");
        setLocalVersion(QLatin1String(c.local));
        offer(QLatin1String(c.remote));
        dialogs_.shown.clear();
        EXPECT_FALSE(run());
        EXPECT_EQ(form_->RemoteVersion, QLatin1String(c.remote));
        EXPECT_EQ(filesAsked(), 0);
        EXPECT_FALSE(saved("update.exe"));
        ASSERT_EQ(dialogs_.shown.size(), 1);
        EXPECT_EQ(dialogs_.shown[0].kind, DialogKind::Information);
        EXPECT_TRUE(dialogs_.shown[0].text.contains(QLatin1String(c.local)));
    }
}

// 1.0.1 is newer than 1 and downloads; an offered 1 is not newer and downloads nothing.
TEST_F(UpdateCheckTest, WithoutAStoredVersionTheProgramCountsAsVersion1) {
    offer(QStringLiteral("1.0.1"));
    EXPECT_TRUE(run());
    offer(QStringLiteral("1"));
    EXPECT_FALSE(run());
}

// Stale files from an earlier check are placed first. With the server closed, the run fails, both
// files are gone, and one error names the update.ini path it tried.
TEST_F(UpdateCheckTest, AServerThatIsDownIsSaidAndTheOldFilesAreGone) {
    ASSERT_TRUE(QDir().mkpath(folder_));
    WriteFile(folder_ + QStringLiteral("update.exe"), "from an earlier check");
    WriteFile(folder_ + QStringLiteral("update.ini"), "[settings]\nversion=7\n");
    server_.Close();
    EXPECT_FALSE(run());
    EXPECT_FALSE(saved("update.exe"));
    EXPECT_FALSE(saved("update.ini"));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("update/update.ini")));
}

// The shipped setting yields the placeholder server, so the check must stop after one dialog
// naming the [Internet] UpdateServer key, before any update.ini is saved.
TEST_F(UpdateCheckTest, WhileNoUpdateServerIsSetTheCheckNamesTheSettingAndAsksNothing) {
    const QString shipped =
        ServerPage(UpdateServerAddress(), QStringLiteral("/programs/nimbeo_pro/")).toString();
    EXPECT_FALSE(RunUpdate(form_, shipped, folder_));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("[Internet]")));
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("UpdateServer")));
    EXPECT_FALSE(saved("update.ini"));
}

// Only update.bat is served with version 2. RemoteVersion still records 2, because the version is
// read before the files, but the missing update.exe fails the run with an error naming it.
TEST_F(UpdateCheckTest, AMissingFileEndsTheUpdate) {
    setLocalVersion(QStringLiteral("1"));
    offer(QStringLiteral("2"), false);
    server_.Serve(QStringLiteral("/programs/nimbeo_pro/update/update.bat"), Script, "text/plain");
    EXPECT_FALSE(run());
    EXPECT_EQ(form_->RemoteVersion, QStringLiteral("2"));
    EXPECT_FALSE(saved("update.exe"));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs_.shown[0].text.contains(QStringLiteral("update.exe")));
}

TEST_F(UpdateCheckTest, AProxyCarriesTheRequestsWithItsCredentials) {
    setLocalVersion(QStringLiteral("1"));
    offer(QStringLiteral("2"));
    server_.RequireProxyLogin(QStringLiteral("nurse"), QStringLiteral("s3cret"));
    form_->ProxyServer = QStringLiteral("127.0.0.1");
    form_->ProxyPort = server_.Port();
    form_->ProxyUser = QStringLiteral("nurse");
    form_->ProxyPassword = QStringLiteral("s3cret");
    // The update server's name is never looked up here: the proxy is asked.
    EXPECT_TRUE(RunUpdate(form_, QStringLiteral("http://update.clinic.test/programs/nimbeo_pro/"), folder_));
    EXPECT_EQ(ReadFile(folder_ + QStringLiteral("update.exe")), Program);
    ASSERT_FALSE(server_.requests.isEmpty());
    for (const LoopbackHttpServer::Request& request : server_.requests)
        EXPECT_TRUE(request.target.startsWith("http://update.clinic.test/programs/nimbeo_pro/update/"))
            << request.target.toStdString();
    EXPECT_EQ(server_.requests.last().headers.value("proxy-authorization"),
              "Basic " + QByteArray("nurse:s3cret").toBase64());
}

// The dialog's button stores the version found only after the files arrived.
TEST_F(UpdateCheckTest, TheVersionIsRecordedOnlyAfterASuccessfulDownload) {
    // The program folder variable is saved here and written back at the end. Meanwhile it points
    // into the temporary home, whose program/UpDate/ folder is folder_.
    const QByteArray program = qgetenv("TAVIK_PROGRAM_DIR");
    qputenv("TAVIK_PROGRAM_DIR", home_.File(QStringLiteral("program")).toUtf8());
    {
        TMemIniFile ini(UserDataFile(QStringLiteral("Options.INI")));
        ini.WriteString(QStringLiteral("Internet"), QStringLiteral("UpdateServer"), server_.Address());
        ini.WriteString(QStringLiteral("settings"), QStringLiteral("version"), QStringLiteral("1.1"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    offer(QStringLiteral("1.2"), false);
    // Version 1.2 is offered without its files, so the download fails and the stored version stays
    // 1.1.
    form_->DownloadClick();
    EXPECT_EQ(localVersion(), QStringLiteral("1.1"));
    // Now the files are served, so the version becomes 1.2, update.exe is saved and Panel1 is
    // hidden.
    offer(QStringLiteral("1.2"));
    form_->DownloadClick();
    EXPECT_EQ(localVersion(), QStringLiteral("1.2"));
    EXPECT_TRUE(saved("update.exe"));
    EXPECT_FALSE(form_->Panel1->isVisible());
    qputenv("TAVIK_PROGRAM_DIR", program);
}

} // namespace
