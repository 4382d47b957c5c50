#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of `key` in a firebird.conf the way the engine takes a plain
// one (the roots made here hold no include and no quotes): the first line
// that sets it wins, names in any case, "#" starts a comment.
QString confValue(const QByteArray& text, const QString& key) {
    for (QByteArray line : text.split('\n')) {
        if (const qsizetype comment = line.indexOf('#'); comment >= 0)
            line.truncate(comment);
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && QString::fromUtf8(line.left(equals).trimmed()).compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return QString();
}

} // namespace

// A system file that sets every key the program's root sets: the program's
// values (and the test server's) are the ones the engine reads.
TEST(EngineRoot, TheProgramRootsSettingsWinOverTheSystemFilesOwn) {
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
        EXPECT_EQ(confValue(made, QLatin1String(key)), QLatin1String(value)) << key;
}

// The root the build lays out next to the program offers the server only the
// login that never sends the password.
TEST(EngineRoot, TheProgramsOwnRootOffersOnlyTheSrpLogin) {
    const QByteArray made =
        readAll(qEnvironmentVariable("TAVIK_PROGRAM_DIR") + QStringLiteral("/firebird/firebird.conf"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(confValue(made, QStringLiteral("AuthClient")), QStringLiteral("Srp"));
    EXPECT_EQ(confValue(made, QStringLiteral("ServerMode")), QStringLiteral("SuperClassic"));
}

// The root the build lays out hands a file path to the engine in this
// process alone: no loopback client takes a file the engine cannot open to
// whatever listens on the server port.
TEST(EngineRoot, TheProgramsOwnRootHandsAPathToTheEngineAlone) {
    const QByteArray made =
        readAll(qEnvironmentVariable("TAVIK_PROGRAM_DIR") + QStringLiteral("/firebird/firebird.conf"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(confValue(made, QStringLiteral("Providers")), QStringLiteral("Engine12, Remote"));
    // Its own databases.conf gives no database a block but the security
    // database's, and reads no other file.
    const QString databases = qEnvironmentVariable("TAVIK_PROGRAM_DIR") + QStringLiteral("/firebird/databases.conf");
    EXPECT_FALSE(QFileInfo(databases).isSymLink());
    const QByteArray text = readAll(databases);
    EXPECT_EQ(confValue(text, QStringLiteral("security.db")), QStringLiteral("$(dir_secDb)/security3.fdb"));
    EXPECT_FALSE(text.contains("include"));
    EXPECT_EQ(text.count('{'), 1);
}
