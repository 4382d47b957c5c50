#include "UserDataFolder.h"

#include "FileReplace.h"
#include "IniFile.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace {

const char* const MakerFolderName = "Quorvane";
const char* const DataFolderName = "Z6";

// What the seeding could not do, gathered as it goes.
struct SeedTrouble {
    QStringList unreadable;
    QHash<QString, QString> unwritten;
};

// Copies a shipped file the user lacks; one that is there but cannot be read
// (no read permission, or no file at all but a folder) is added to the
// unreadable ones, one that could not be written with the system's reason.
void copySeed(const QString& source, const QString& destination, bool ownerOnly, SeedTrouble& trouble) {
    QString error;
    if (CopyWhenMissing(source, destination, ownerOnly, &error) || !QFileInfo::exists(source))
        return;
    QFile file(source);
    if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly))
        trouble.unreadable << QDir::toNativeSeparators(source);
    else
        trouble.unwritten.insert(destination, error);
}

void copyMatching(const QString& sourceDir, const QString& pattern, const QString& destinationDir,
                  SeedTrouble& trouble) {
    const QDir dir(sourceDir);
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden))
        copySeed(dir.filePath(name), ResolvePath(destinationDir, name), false, trouble);
}

// Moves a settings file over LargestSettingsFile to a free name beside it;
// reading and rewriting it at every step of the start would hold the
// program for minutes. Returns where it went.
QString setAsideOversized(const QString& settings) {
    const QFileInfo file(settings);
    if (!file.isFile() || file.size() <= LargestSettingsFile)
        return QString();
    QString aside = settings + QStringLiteral(".too-large");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = settings + QStringLiteral(".too-large-%1").arg(n);
    if (!QFile::rename(settings, aside))
        return QString();
    KeepToOwner(aside);
    return aside;
}

} // namespace

bool CopyWhenMissing(const QString& source, const QString& destination, bool ownerOnly, QString* error) {
    if (QFileInfo::exists(destination))
        return true;
    QFile seed(source);
    if (!QFileInfo(source).isFile() || !seed.open(QIODevice::ReadOnly))
        return false;
    // Through the one writer of whole files: a copy that fails leaves no
    // file, and says why in the system's words.
    if (!ReplaceFile(destination, seed.readAll(), ownerOnly ? FileAccess::OwnerOnly : FileAccess::AsBefore,
                     error))
        return QFileInfo::exists(destination);
    if (!ownerOnly)
        QFile::setPermissions(destination,
                              seed.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void KeepToOwner(const QString& path) {
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions mode = QFile::permissions(path);
    if (mode & others)
        QFile::setPermissions(path, mode & ~others);
}

void KeepFromOthers(const QString& path) {
    constexpr QFileDevice::Permissions others =
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    constexpr QFileDevice::Permissions group =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
    const QFileDevice::Permissions mode = QFile::permissions(path);
    // A copy of a shipped file carries the group's read bit from the
    // program folder, never its write bit: a group that may write was let
    // in by the user (a database server's), any other group access was not.
    QFileDevice::Permissions kept = mode & ~others;
    if (!(mode & QFileDevice::WriteGroup))
        kept &= ~group;
    if (kept != mode)
        QFile::setPermissions(path, kept);
}

QString UserDataFolderPath() {
    return ResolvePath(ProfileFolder(), QString::fromLatin1(MakerFolderName) + QLatin1Char('/') +
                                            QString::fromLatin1(DataFolderName) + QLatin1Char('/'));
}

QString GetUserDataFolder() {
    const QString path = UserDataFolderPath();
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return path;
}

QString UserDataFile(const QString& name) {
    return ResolvePath(GetUserDataFolder(), name);
}

QString OptionsFile() {
    return UserDataFile(QStringLiteral("Options.ini"));
}

QString SeedUserData(QStringList* unreadableSeeds, QString* setAside,
                     QHash<QString, QString>* unwrittenSeeds) {
    const QString maker = ResolvePath(ProfileFolder(), QString::fromLatin1(MakerFolderName));
    const QString data = ResolvePath(maker, QString::fromLatin1(DataFolderName)) + QLatin1Char('/');
    QDir().mkpath(data);
    const QString aside = setAsideOversized(ResolvePath(data, QStringLiteral("Options.ini")));
    if (setAside)
        *setAside = aside;

    const QString program = ProgramFolder();
    const QString seed = ResolvePath(program, QStringLiteral("Z6")) + QLatin1Char('/');
    SeedTrouble trouble;
    for (const char* file :
         {"Options.ini", "BASE.fdb", "Remember.ini", ReportPageFile, "Result.js", "print-copy.html"})
        copySeed(ResolvePath(seed, QLatin1String(file)), ResolvePath(data, QLatin1String(file)),
                 QLatin1String(file) == QLatin1String("BASE.fdb"), trouble);
    // Options.ini holds the database password and the password hash: a copy
    // made before the program kept it owner-only (or by hand) loses its group
    // and other bits here. BASE.fdb holds the clients' health data: it loses
    // what others and the group may do, but a group the user let in to write
    // (the database server's) keeps its access.
    KeepToOwner(ResolvePath(data, QStringLiteral("Options.ini")));
    KeepFromOthers(ResolvePath(data, QStringLiteral("BASE.fdb")));
    // A save killed halfway leaves its temporary copy, which may hold the
    // database password.
    RemoveReplacementLeftovers(data);
    RemoveReplacementLeftovers(ResolvePath(data, QStringLiteral("languages")));

    const QString deviceFolder = ResolvePath(maker, QStringLiteral("Data"));
    for (const QString& folder :
         {deviceFolder, ResolvePath(data, QStringLiteral("Data")),
          ResolvePath(data, QStringLiteral("print_pict")), ResolvePath(data, QStringLiteral("languages"))})
        QDir().mkdir(folder);

    copyMatching(ResolvePath(seed, QStringLiteral("languages")), QStringLiteral("*.lang"),
                 ResolvePath(data, QStringLiteral("languages")), trouble);
    copyMatching(ResolvePath(seed, QStringLiteral("print_pict")), QStringLiteral("*.bmp"),
                 ResolvePath(data, QStringLiteral("print_pict")), trouble);
    copyMatching(ResolvePath(seed, QStringLiteral("Data")), QStringLiteral("*.dat"),
                 ResolvePath(data, QStringLiteral("Data")), trouble);
    copyMatching(ResolvePath(program, QStringLiteral("DeviceData")), LibraryFileName(QStringLiteral("*.dll")),
                 deviceFolder, trouble);
    if (unreadableSeeds)
        *unreadableSeeds = trouble.unreadable;
    if (unwrittenSeeds)
        *unwrittenSeeds = trouble.unwritten;
    return maker;
}
