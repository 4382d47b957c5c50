/*
 * Checks that the program's file writers replace a file whole or not at all. Each writer in a
 * table is run against a disk made full, either by a per-process file size limit or by FullDisk,
 * and the old bytes must survive with no temporary file left beside them. Other tests check that
 * ReplaceFile keeps the old file's mode or narrows it to the owner, writes through a symbolic link
 * to its target, and that RemoveReplacementLeftovers deletes only the names an interrupted save
 * leaves. Each test makes its own TempHome, so tests share no files.
 */
#include "FileReplace.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "TempHome.h"
#include "TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A disk with room for `bytes` more of any one file: writes beyond that size
// fail with EFBIG (the signal that would end the process is ignored), for
// every writer of this process, Qt's included.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with EFBIG
    // instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit changes; the hard limit stays as it was, which lets the destructor
        // raise the soft limit back.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Both the limit and the signal handler are put back, so later tests in the same process write
    // without a limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits, so results compare directly to modes such as 0640.
mode_t modeOf(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

struct WriterCase {
    const char* name;
    std::function<bool(const QString& path, const QString& text)> write;
};

// TIniFile reports a failed write by throwing EFileWriteError, not by returning false. Its lambda
// checks that the exception names the path and gives a reason, then returns false, so the same
// loops can drive all four writers.
const WriterCase Writers[] = {
    {"WriteTextFile", [](const QString& path, const QString& text) { return WriteTextFile(path, text); }},
    {"WriteOwnerOnlyTextFile",
     [](const QString& path, const QString& text) { return WriteOwnerOnlyTextFile(path, text); }},
    {"TMemIniFile::UpdateFile",
     [](const QString& path, const QString& text) {
         TMemIniFile ini(path);
         ini.WriteString(QStringLiteral("settings"), QStringLiteral("value"), text);
         return ini.UpdateFile();
     }},
    {"TIniFile", [](const QString& path, const QString& text) {
         try {
             TIniFile(path).WriteString(QStringLiteral("settings"), QStringLiteral("value"), text);
             return true;
         } catch (const EFileWriteError& e) {
             EXPECT_EQ(e.Path, path);
             EXPECT_FALSE(e.Reason.isEmpty());
             return false;
         }
     }}};

const QByteArray OldContent = "[settings]\nDatabasePassword=secret\nConnectionPrefix=localhost:\n";

// Hidden files are listed too, so a temporary file the writer made and did not remove is caught.
void expectOldFileAlone(const QString& folder, const QString& path, const char* writer) {
    EXPECT_EQ(ReadFile(path), OldContent) << writer;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()})
        << writer << ": a temporary file was left";
}

} // namespace

TEST(FileReplace, AFileLimitLikeAFullDiskLeavesTheOldFileAsItWas) {
    // At 70000 one-byte characters, the new text alone is far past the 4096-byte limit set below.
    const QString text = QStringLiteral("x").repeated(70000);
    for (const WriterCase& writer : Writers) {
        TempHome home;
        const QString folder = home.File(QStringLiteral("z6"));
        const QString path = WriteFile(folder + QStringLiteral("/Options.ini"), OldContent);
        bool written = true;
        {
            FileSizeLimit full(4096);
            written = writer.write(path, text);
        }
        EXPECT_FALSE(written) << writer.name << " reported a write that did not happen";
        expectOldFileAlone(folder, path, writer.name);
    }
}

// The same write is repeated once room is back, so its success shows the first failure came from
// the full disk alone.
TEST(FileReplace, AFullDiskInTheWriterLeavesTheOldFileAsItWas) {
    for (const WriterCase& writer : Writers) {
        TempHome home;
        const QString folder = home.File(QStringLiteral("z6"));
        const QString path = WriteFile(folder + QStringLiteral("/Options.ini"), OldContent);
        bool written = true;
        {
            FullDisk full;
            written = writer.write(path, QStringLiteral("new text"));
        }
        EXPECT_FALSE(written) << writer.name;
        expectOldFileAlone(folder, path, writer.name);
        // With room again, the same write goes through.
        EXPECT_TRUE(writer.write(path, QStringLiteral("new text"))) << writer.name;
        EXPECT_TRUE(ReadFile(path).contains("new text")) << writer.name;
    }
}

// A new file's mode comes from the umask: with 022 set, fresh.txt must end up 0644. OwnerOnly
// gives 0600 even when the old file was 0644.
TEST(FileReplace, ModesFollowTheOldFileOrAreTheOwnersAlone) {
    TempHome home;
    const QString shared = WriteFile(home.File(QStringLiteral("shared.txt")), "old");
    chmod(QFile::encodeName(shared).constData(), 0640);
    ASSERT_TRUE(ReplaceFile(shared, "new"));
    EXPECT_EQ(modeOf(shared), mode_t(0640));

    const QString secret = WriteFile(home.File(QStringLiteral("secret.ini")), "old");
    chmod(QFile::encodeName(secret).constData(), 0644);
    ASSERT_TRUE(ReplaceFile(secret, "new", FileAccess::OwnerOnly));
    EXPECT_EQ(modeOf(secret), mode_t(0600));
    EXPECT_EQ(ReadFile(secret), QByteArray("new"));

    // The umask is process-wide, so the old mask is restored right after the one call it is meant
    // for.
    const mode_t mask = umask(022);
    const QString fresh = home.File(QStringLiteral("fresh.txt"));
    ASSERT_TRUE(ReplaceFile(fresh, "new"));
    umask(mask);
    EXPECT_EQ(modeOf(fresh), mode_t(0644));
}

// Renaming a new file over the link's path would turn the link into a plain file and leave the
// target old; both checks below rule that out.
TEST(FileReplace, ALinkIsReplacedAtItsTarget) {
    TempHome home;
    const QString target = WriteFile(home.File(QStringLiteral("real/Options.ini")), "old");
    const QString link = home.File(QStringLiteral("Options.ini"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(ReplaceFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(target), QByteArray("new"));
}

// Three names made of an existing file's name, a dot and a random-looking suffix are planted as
// leftovers. The others differ by a word suffix, a missing base file or a longer suffix, and must
// survive.
TEST(FileReplace, LeftoversOfAKilledSaveAreRemovedAndNothingElse) {
    TempHome home;
    const QString folder = home.File(QStringLiteral("z6"));
    WriteFile(folder + QStringLiteral("/Options.ini"), OldContent);
    WriteFile(folder + QStringLiteral("/English.lang"), "[language]\n");
    for (const char* name : {"Options.ini.a1B2c3", "Options.ini.XyZ9Q0", "English.lang.Qw3rTy"})
        WriteFile(folder + QLatin1Char('/') + QLatin1String(name), "DatabasePassword=secret\n");
    // A word after the name, and a suffix beside no file, are the user's.
    for (const char* name : {"Options.ini.backup", "Notes.txt.a1B2c3", "Options.ini.toolong1"})
        WriteFile(folder + QLatin1Char('/') + QLatin1String(name), "mine\n");

    EXPECT_EQ(RemoveReplacementLeftovers(folder), 3);
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("English.lang"), QStringLiteral("Notes.txt.a1B2c3"),
                                 QStringLiteral("Options.ini"), QStringLiteral("Options.ini.backup"),
                                 QStringLiteral("Options.ini.toolong1")}));
}
