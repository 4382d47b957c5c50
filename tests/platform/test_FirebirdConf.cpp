#include "FirebirdConf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FirebirdConf, TheFirstLineThatSetsAKeyWinsInAnyCase) {
    const QByteArray text = "# ServerMode = Classic\n"
                            "  servermode=Super   # the system's\n"
                            "ServerMode = SuperClassic\n"
                            "Providers = Engine12, Remote\n"
                            "RemoteServicePort\n";
    EXPECT_EQ(FirebirdConfValue(text, QStringLiteral("ServerMode")), QStringLiteral("Super"));
    EXPECT_EQ(FirebirdConfValue(text, QStringLiteral("PROVIDERS")), QStringLiteral("Engine12, Remote"));
    EXPECT_EQ(FirebirdConfValue(text, QStringLiteral("RemoteServicePort")), QString());
    EXPECT_EQ(FirebirdConfValue(text, QStringLiteral("AuthClient")), QString());
}

// A system file that sets every key the program's root sets: the program's
// values (and the test server's) are the ones the engine reads.
TEST(FirebirdConf, TheProgramRootsSettingsWinOverTheSystemFilesOwn) {
    QTemporaryDir work;
    const QString system = work.filePath(QStringLiteral("system"));
    QDir().mkpath(system);
    QFile conf(system + QStringLiteral("/firebird.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("ServerMode = Super\nConnectionTimeout = 180\nproviders = Remote\n"
               "AuthClient = Legacy_Auth, Srp\nRemoteServicePort = 3057\nRemoteBindAddress = 0.0.0.0\n"
               "DefaultDbCachePages = 4K\n");
    conf.close();
    QProcess make;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVIK_FIREBIRD_SYSTEM"), system);
    make.setProcessEnvironment(environment);
    const QString root = work.filePath(QStringLiteral("root"));
    make.start(QStringLiteral(MAKE_FIREBIRD_ROOT), {root, QStringLiteral("RemoteServicePort=3051"),
                                                    QStringLiteral("RemoteBindAddress=127.0.0.1")});
    ASSERT_TRUE(make.waitForFinished(30000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().constData();

    const QByteArray made = readAll(root + QStringLiteral("/firebird.conf"));
    for (const auto& [key, value] :
         {std::pair{"ServerMode", "SuperClassic"}, std::pair{"ConnectionTimeout", "3"},
          std::pair{"Providers", "Engine12, Remote"}, std::pair{"AuthClient", "Srp"},
          std::pair{"RemoteServicePort", "3051"}, std::pair{"RemoteBindAddress", "127.0.0.1"},
          std::pair{"DefaultDbCachePages", "4K"}})
        EXPECT_EQ(FirebirdConfValue(made, QLatin1String(key)), QLatin1String(value)) << key;
}

// The root the build lays out next to the program offers the server only the
// login that never sends the password.
TEST(FirebirdConf, TheProgramsOwnRootOffersOnlyTheSrpLogin) {
    const QByteArray made =
        readAll(qEnvironmentVariable("TAVIK_PROGRAM_DIR") + QStringLiteral("/firebird/firebird.conf"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(FirebirdConfValue(made, QStringLiteral("AuthClient")), QStringLiteral("Srp"));
    EXPECT_EQ(FirebirdConfValue(made, QStringLiteral("ServerMode")), QStringLiteral("SuperClassic"));
}

// The root the build lays out hands a file path to the engine in this
// process alone: no loopback client takes a file the engine cannot open to
// whatever listens on the server port.
TEST(FirebirdConf, TheProgramsOwnRootHandsAPathToTheEngineAlone) {
    const QByteArray made =
        readAll(qEnvironmentVariable("TAVIK_PROGRAM_DIR") + QStringLiteral("/firebird/firebird.conf"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(FirebirdConfValue(made, QStringLiteral("Providers")), QStringLiteral("Engine12, Remote"));
    const QByteArray saved = qgetenv("FIREBIRD");
    qputenv("FIREBIRD", QFile::encodeName(qEnvironmentVariable("TAVIK_PROGRAM_DIR") + QStringLiteral("/firebird")));
    EXPECT_EQ(ClientProviders(), QStringList({QStringLiteral("Engine12"), QStringLiteral("Remote")}));
    if (saved.isNull())
        qunsetenv("FIREBIRD");
    else
        qputenv("FIREBIRD", saved);
}
