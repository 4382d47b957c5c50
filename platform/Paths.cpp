/*
 * Turns the environment and the program's location into folder paths, and joins relative names
 * onto a base the way a case-insensitive file system would. ResolvePath walks the relative name
 * one component at a time and takes the spelling of an existing entry when the written one is
 * absent. It stops looking once a component leads to no existing folder.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProfileFolder() {
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        throw ProfileMissing();
    QString path = QDir::cleanPath(QString::fromLocal8Bit(home));
    return path;
}

QString ProgramFolder() {
    QString dir = qEnvironmentVariable("TAVIK_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    dir = QDir::cleanPath(dir);
    // cleanPath drops a trailing separator except on the root, so "/" is returned as it is and
    // every other folder gets one added.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString ResolvePath(const QString& base, const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool trailing = rel.endsWith(QLatin1Char('/'));
    QString path = base;
    // The size test keeps the root "/" from being emptied.
    if (path.endsWith(QLatin1Char('/')) && path.size() > 1)
        path.chop(1);
    // Once a component is not an existing folder nothing below it can be looked up, so every later
    // component is kept as written.
    bool existing = QFileInfo(path).isDir();
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString chosen = part;
        if (existing && part != QLatin1String(".") && part != QLatin1String("..")) {
            QDir dir(path);
            // An exact match wins; only when it is absent is the first case-insensitive match in
            // the listing taken, e.g. "options.ini" becomes "Options.INI" when only that exists.
            if (!QFileInfo::exists(dir.filePath(part))) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
                for (const QString& e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        chosen = e;
                        break;
                    }
            }
        }
        // Appending to the root this way avoids "//".
        path = path == QLatin1String("/") ? path + chosen : path + QLatin1Char('/') + chosen;
        existing = existing && QFileInfo(path).isDir();
    }
    if (trailing && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString LibraryFileName(const QString& windowsName) {
    QString name = windowsName;
    if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        name = name.left(name.size() - 4) + QLatin1String(".so");
    return name;
}
