/*
 * Tests TMemIniFile, which keeps the file in memory and writes it back only on UpdateFile, and
 * TIniFile, whose every write reaches the disk at once. Reads follow Windows profile rules:
 * section and key names match in any case, the first of repeated entries wins, and blanks around
 * keys and values are trimmed. Writes keep the other lines, write LF line ends and UTF-8, and put
 * a new owner-only file in place of the old one. A file the user cannot read is left untouched,
 * and writing to it fails with the EACCES text.
 */
#include "FileModesHold.h"
#include "FileReplace.h"
#include "IniFile.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every test writes the same name under its own TempHome, so no test sees another's file.
QString writeFile(const TempHome& home, const QByteArray& bytes) {
    return WriteFile(home.File(QStringLiteral("t.ini")), bytes);
}

// The read tests rely on each line here: CRLF ends, a comment, a key repeated in another case, a
// padded key and value with "=" inside, an empty value, a non-number and a padded flag.
const QByteArray Sample = "; a comment\r\n"
                          "[Settings]\r\n"
                          "Prefix=localhost:\r\n"
                          "prefix=second\r\n"
                          "  Spaced Key  =  value with = sign  \r\n"
                          "Empty=\r\n"
                          "Number=42\r\n"
                          "Bad=4x\r\n"
                          "Flag= 1 \r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "a=1\r\n";

// One ReadString call: section, key and default as passed, and the value it must return.
struct ReadCase {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
};

} // namespace

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsAsWindowsProfilesDo) {
    TempHome home;
    const TMemIniFile ini(writeFile(home, Sample));
    const ReadCase c = GetParam();
    EXPECT_EQ(
        ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.def)),
        QString::fromUtf8(c.expected));
}

// The last case matches section "Other" and key "a" through the other case of each.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    testing::Values(ReadCase{"settings", "PREFIX", "d", "localhost:"}, // case-insensitive, first wins
                    ReadCase{"SETTINGS", "spaced key", "d", "value with = sign"}, // blanks trimmed, "=" kept
                    ReadCase{"Settings", "Empty", "d", ""},                       // present but empty
                    ReadCase{"Settings", "Missing", "d", "d"},                    // missing key
                    ReadCase{"Nowhere", "Prefix", "d", "d"},                      // missing section
                    ReadCase{"other", "A", "d", "1"}));

TEST(IniFile, NumbersAndFlags) {
    TempHome home;
    const TMemIniFile ini(writeFile(home, Sample));
    // "4x" is not a whole number, so the default 7 comes back; " 1 " is read as true after
    // trimming.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("settings"), QStringLiteral("number"), 7), 42);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("settings"), QStringLiteral("bad"), 7), 7);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("settings"), QStringLiteral("flag"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("settings"), QStringLiteral("missing"), false));
}

// A missing file is no error: every read gives its default and there are no sections.
TEST(IniFile, MissingFileGivesDefaults) {
    TempHome home;
    const TMemIniFile ini(home.File(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST(IniFile, SectionKeysAndValues) {
    TempHome home;
    const TMemIniFile ini(writeFile(home, Sample));
    // Keys come back in file order, as first written and trimmed; the repeated "prefix" line adds
    // no second entry.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("settings")),
              QStringList({"Prefix", "Spaced Key", "Empty", "Number", "Bad", "Flag"}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("other")), QStringList({"a=1"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Settings", "Other"}));
}

TEST(IniFile, EveryWriteReachesTheDiskAndKeepsTheRest) {
    TempHome home;
    const QString path = writeFile(home, Sample);
    {
        TIniFile ini(path);
        // The section and key are named in another case than in the file. The check of the file's
        // start below shows the existing line was updated in place, keeping "Prefix" and its
        // position.
        ini.WriteString(QStringLiteral("SETTINGS"), QStringLiteral("prefix"), QStringLiteral("server:"));
        ini.WriteInteger(QStringLiteral("New"), QStringLiteral("Id"), 5);
        // A second object sees the write at once, before this one is gone.
        const TIniFile other(path);
        EXPECT_EQ(other.ReadString(QStringLiteral("settings"), QStringLiteral("Prefix"), QString()),
                  QStringLiteral("server:"));
        EXPECT_EQ(other.ReadInteger(QStringLiteral("new"), QStringLiteral("id"), 0), 5);
    }
    const TMemIniFile reread(path);
    EXPECT_EQ(reread.ReadString(QStringLiteral("Other"), QStringLiteral("a"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("Settings"), QStringLiteral("Spaced Key"), QString()),
              QStringLiteral("value with = sign"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Sample's CRLF line ends come back as LF, and the comment line is kept.
    EXPECT_TRUE(f.readAll().startsWith("; a comment\n[Settings]\nPrefix=server:\n"));
}

TEST(IniFile, EraseSectionAndDeleteKey) {
    TempHome home;
    const QString path = writeFile(home, Sample);
    TIniFile ini(path);
    ini.EraseSection(QStringLiteral("OTHER"));
    ini.DeleteKey(QStringLiteral("settings"), QStringLiteral("NUMBER"));
    const TMemIniFile reread(path);
    EXPECT_FALSE(reread.SectionExists(QStringLiteral("Other")));
    EXPECT_FALSE(reread.ValueExists(QStringLiteral("Settings"), QStringLiteral("Number")));
    EXPECT_TRUE(reread.ValueExists(QStringLiteral("Settings"), QStringLiteral("Bad")));
}

TEST(IniFile, SectionsAreFoundAfterOthersAreErasedOrAdded) {
    TempHome home;
    TMemIniFile ini(writeFile(home, "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n[C]\nk=4\n"));
    const auto read = [&](const char* section) {
        return ini.ReadString(QLatin1String(section), QStringLiteral("k"), QStringLiteral("none"));
    };
    EXPECT_EQ(read("a"), QStringLiteral("1")) << "a repeated name is read from its first section";
    // Both "[A]" and "[a]" go: afterwards neither 1 nor 3 is found, and ReadSections lists only B,
    // C and D.
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_EQ(read("A"), QStringLiteral("none"));
    EXPECT_EQ(read("B"), QStringLiteral("2"));
    EXPECT_EQ(read("c"), QStringLiteral("4"));
    // "D" is a new section and goes at the end. "b" updates the existing "B" rather than adding a
    // section, as the three names from ReadSections show.
    ini.WriteString(QStringLiteral("D"), QStringLiteral("k"), QStringLiteral("5"));
    ini.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("6"));
    EXPECT_EQ(read("d"), QStringLiteral("5"));
    EXPECT_EQ(read("B"), QStringLiteral("6"));
    EXPECT_EQ(ini.ReadSections(),
              QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
}

TEST(IniFile, MemIniWritesOnlyOnUpdate) {
    TempHome home;
    const QString path = writeFile(home, Sample);
    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("2"));
    // Before UpdateFile the change lives only in this object, so a second reader still sees the
    // old value.
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("Other"), QStringLiteral("a"), QString()),
              QStringLiteral("1"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("Other"), QStringLiteral("a"), QString()),
              QStringLiteral("2"));
}

TEST(IniFile, WritesOwnerOnlyThroughAFileThatReplacesTheOldOne) {
    constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // QFile::permissions also sets the User flags, which describe the running account rather than
    // the file's mode. They are masked out so only owner, group and other bits are compared.
    const auto mode = [](const QString& path) {
        return QFile::permissions(path) &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    const auto inode = [](const QString& path) {
        struct stat s {};
        // Inode 0 stands for a file that could not be found.
        return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : ino_t{0};
    };
    TempHome home;
    const QString folder = home.File(QStringLiteral("settings"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // A new file, and an existing one that others could read.
    const QString created = folder + QStringLiteral("/new.ini");
    // A file that did not exist is created by TIniFile readable and writable by its owner alone.
    TIniFile(created).WriteString(QStringLiteral("password"), QStringLiteral("hash"), QStringLiteral("h"));
    EXPECT_EQ(mode(created), OwnerOnly);

    const QString existing = WriteFile(folder + QStringLiteral("/Options.ini"), Sample);
    // Group and other are first given read access, so the check below shows the save narrows the
    // mode.
    ASSERT_TRUE(QFile::setPermissions(existing, OwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const auto before = inode(existing);
    TMemIniFile ini(existing);
    ini.WriteString(QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("2"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(mode(existing), OwnerOnly);
    // Replaced by another file, not rewritten in place; nothing else is left behind.
    EXPECT_NE(inode(existing), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"new.ini", "Options.ini"}));
    EXPECT_EQ(TMemIniFile(existing).ReadString(QStringLiteral("Other"), QStringLiteral("a"), QString()),
              QStringLiteral("2"));
}

namespace {

// A settings file the user cannot read, in a folder the user may write.
struct UnreadableCase {
    const char* name;
    std::function<void(const QString& path)> shut;
    bool needsRoot; // another account's file can only be made by root
};

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

const UnreadableCase UnreadableCases[] = {
    {"ModeNone", [](const QString& path) { setMode(path, 0); }, false},
    {"WriteOnly", [](const QString& path) { setMode(path, 0200); }, false},
    {"AnotherAccountsAlone",
     [](const QString& path) {
         // Owned by another account at mode 0600, the file can be read only by that account, not
         // by the test's account once root's power is held back.
         ASSERT_EQ(chown(QFile::encodeName(path).constData(), 65534, 65534), 0) << std::strerror(errno);
         setMode(path, 0600);
     },
     true},
};

// Comparing contents, owner, mode and inode together shows the file was neither rewritten, nor
// replaced by another inode, nor given a new mode or owner.
struct FileState {
    QByteArray bytes;
    uid_t owner = 0;
    mode_t mode = 0;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
};

// Read with root's power over modes: what is on the disk, whatever the mode.
FileState stateOf(const QString& path) {
    struct stat s {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &s), 0);
    return {ReadFile(path), s.st_uid, mode_t(s.st_mode & 07777), s.st_ino};
}

} // namespace

class UnreadableIniTest : public testing::TestWithParam<UnreadableCase> {};

// Nothing of a file that could not be read is known, so a change written in
// its place would lose every other setting (the password among them): the
// file is left as it was, and the write says why it was refused.
TEST_P(UnreadableIniTest, IsNeverReplacedByTheKeysWrittenThisRun) {
    if (GetParam().needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another account";
    TempHome home;
    const QString path = WriteFile(home.File(QStringLiteral("Z6/Options.ini")), Sample);
    GetParam().shut(path);
    // Taken outside the FileModesHold block, it is compared with the state taken after that block
    // ends.
    const FileState before = stateOf(path);

    QString thrownFor;
    QString reason;
    bool updated = true;
    QString updateError;
    {
        // Inside this block the checks run without root's power over modes and owners, so root
        // sees the refusal any other account would.
        FileModesHold modes;
        TIniFile ini(path);
        // The unreadable file reads as empty: the default comes back and no error is raised.
        EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("default")),
                  QStringLiteral("default"));
        try {
            // TIniFile refuses by throwing EFileWriteError carrying the path and the system's
            // reason text.
            ini.WriteString(QStringLiteral("language"), QStringLiteral("value"), QStringLiteral("Russian"));
        } catch (const EFileWriteError& failure) {
            thrownFor = failure.Path;
            reason = failure.Reason;
        }
        TMemIniFile mem(path);
        mem.WriteString(QStringLiteral("Update"), QStringLiteral("Port"), QStringLiteral("8080"));
        mem.EraseSection(QStringLiteral("Other"));
        // TMemIniFile both adds a key and erases a section, yet UpdateFile returns false and fills
        // updateError instead of throwing.
        updated = mem.UpdateFile(&updateError);
    }
    EXPECT_EQ(thrownFor, path);
    EXPECT_EQ(reason, SystemErrorText(EACCES));
    EXPECT_FALSE(updated);
    EXPECT_EQ(updateError, SystemErrorText(EACCES));
    // The file must be exactly as before: neither a file holding only this run's keys nor one with
    // the section erased.
    EXPECT_TRUE(stateOf(path) == before)
        << "the settings file was replaced: " << ReadFile(path).toStdString();
    // No temporary file may be left in the folder after either refused write.
    EXPECT_EQ(QDir(home.File(QStringLiteral("Z6"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Options.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableIniTest, testing::ValuesIn(UnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, ReadsACp1251FileAndWritesUtf8) {
    TempHome home;
    // "[Names]\nLU=Лёгкие" in windows-1251
    const QString path = writeFile(home, QByteArray("[Names]\r\nLU=\xCB\xB8\xE3\xEA\xE8\xE5\r\n"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("names"), QStringLiteral("lu"), QString()),
              QStringLiteral("Лёгкие"));
    // After this one write the whole file, the key read from the windows-1251 bytes included, must
    // be stored as UTF-8 with LF line ends.
    ini.WriteString(QStringLiteral("Names"), QStringLiteral("PC"), QStringLiteral("Перикард"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("[Names]\nLU=Лёгкие\nPC=Перикард\n"));
}
