#include "EngineFolders.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Clears the engine's variables for one test and puts them back afterwards.
class EngineVariables {
public:
    EngineVariables() {
        for (const char* name : Names)
            saved_ << qgetenv(name);
        for (const char* name : Names)
            qunsetenv(name);
    }
    ~EngineVariables() {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i].isNull())
                qunsetenv(Names[i]);
            else
                qputenv(Names[i], saved_[i]);
        }
    }

private:
    static constexpr const char* Names[3] = {"FIREBIRD_LOCK", "FIREBIRD_TMP", "XDG_RUNTIME_DIR"};
    QList<QByteArray> saved_;
};

mode_t modeOf(const QString& path) {
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(EngineFolders, TheLockAndTemporaryFoldersAreTheUsersOwnInTheRuntimeFolder) {
    TempHome home;
    EngineVariables variables;
    const QString runtime = home.File(QStringLiteral("run"));
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    const QString lock = UseOwnEngineFolders();
    EXPECT_EQ(lock, runtime + QStringLiteral("/tavik-firebird/lock"));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), lock);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_TMP"), runtime + QStringLiteral("/tavik-firebird/tmp"));
    for (const QString& folder :
         {runtime + QStringLiteral("/tavik-firebird"), lock, qEnvironmentVariable("FIREBIRD_TMP")}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        EXPECT_EQ(modeOf(folder), mode_t(0700)) << folder.toStdString();
    }
}

TEST(EngineFolders, WithoutARuntimeFolderTheyLieInTheMakerFolder) {
    TempHome home;
    EngineVariables variables;
    EXPECT_EQ(UseOwnEngineFolders(), home.File(QStringLiteral("Quorvane/firebird/lock")));
    EXPECT_EQ(modeOf(home.File(QStringLiteral("Quorvane/firebird"))), mode_t(0700));
}

TEST(EngineFolders, AFolderOpenToOthersIsClosedAndALinkElsewhereIsPassedOver) {
    TempHome home;
    EngineVariables variables;
    const QString runtime = home.File(QStringLiteral("run"));
    QDir().mkpath(home.File(QStringLiteral("elsewhere")));
    QDir().mkpath(runtime);
    // Another account's folder stands in the way as a link the user does
    // not own in spirit: it must not be taken.
    ASSERT_TRUE(
        QFile::link(home.File(QStringLiteral("elsewhere")), runtime + QStringLiteral("/tavik-firebird")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    QDir().mkpath(home.File(QStringLiteral("Quorvane/firebird")));
    chmod(QFile::encodeName(home.File(QStringLiteral("Quorvane/firebird"))).constData(), 0777);

    EXPECT_EQ(UseOwnEngineFolders(), home.File(QStringLiteral("Quorvane/firebird/lock")));
    EXPECT_EQ(modeOf(home.File(QStringLiteral("Quorvane/firebird"))), mode_t(0700));
}

TEST(EngineFolders, FoldersTheUserSetAreKept) {
    TempHome home;
    EngineVariables variables;
    qputenv("FIREBIRD_LOCK", "/somewhere/chosen");
    EXPECT_EQ(UseOwnEngineFolders(), QStringLiteral("/somewhere/chosen"));
}
