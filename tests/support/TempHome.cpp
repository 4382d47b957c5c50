/*
 * Helpers for tests that need a private home folder, files on disk and Firebird databases.
 * ensureFirebirdFolders sets the program-folder, lock and temp variables unless the caller already
 * set them, and creates those folders; TempHome and CreateDatabaseFromScript both call it before
 * the engine is used. CreateDatabaseFromScript pipes a CREATE DATABASE line and then the script
 * into isql-fb. CreateProgramDatabase builds the schema database once per process and copies that
 * file for each caller.
 */
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// One lock folder for the whole test process: the embedded engine keeps its
// lock files open between connections.
void ensureFirebirdFolders() {
    // Being static, the folder is made on the first call and removed only when the process exits,
    // so every test in the process shares the same lock and temp folders.
    static const QTemporaryDir lockRoot(QDir::tempPath() + QStringLiteral("/tavik-fb-XXXXXX"));
    // Tests see the program folder of the build, run by ctest or by hand.
    if (qEnvironmentVariableIsEmpty("TAVIK_PROGRAM_DIR"))
        qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR);
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockRoot.path() + QStringLiteral("/lock")));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_TMP"))
        qputenv("FIREBIRD_TMP", QFile::encodeName(lockRoot.path() + QStringLiteral("/tmp")));
    QDir().mkpath(qEnvironmentVariable("FIREBIRD_LOCK"));
    QDir().mkpath(qEnvironmentVariable("FIREBIRD_TMP"));
}

} // namespace

// The old $HOME is kept so the destructor can put it back. dir_ is declared before oldHome_, so
// the temporary folder already exists when $HOME is pointed at it.
TempHome::TempHome() : oldHome_(qgetenv("HOME")) {
    ensureFirebirdFolders();
    qputenv("HOME", QFile::encodeName(dir_.path()));
}

TempHome::~TempHome() {
    qputenv("HOME", oldHome_);
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString CreateDatabaseFromScript(const QString& databasePath, const QString& scriptPath) {
    ensureFirebirdFolders();
    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + scriptPath;
    // The database is created in the same isql session that then runs the script, so the script's
    // statements work on the new database.
    const QByteArray sql = "CREATE DATABASE '" + QFile::encodeName(databasePath) +
                           "' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n" + script.readAll();
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"),
                                           QStringLiteral("-ch"), QStringLiteral("UTF8")});
    if (!isql.waitForStarted())
        return QStringLiteral("isql-fb is not installed");
    isql.write(sql);
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    const QByteArray err = isql.readAllStandardError();
    // Success needs both a zero exit code and an empty error stream. With -bail, isql stops at the
    // first failing statement.
    return isql.exitCode() == 0 && err.trimmed().isEmpty() ? QString() : QString::fromLocal8Bit(err);
}

QString SchemaScript() {
    return QStringLiteral(TAVIK_SOURCE_DIR "/data/sql/base.sql");
}

QString SharedBaseScript() {
    return QStringLiteral(TAVIK_BUILD_DIR "/sql/uniform.sql");
}

QString BuildProgramFolder() {
    return QStringLiteral(TAVIK_BUILD_DIR "/");
}

QString CreateProgramDatabase(const QString& path) {
    static const QTemporaryDir cache;
    static const QString cached = cache.filePath(QStringLiteral("schema.fdb"));
    // The static initialiser runs only on the first call. A schema that failed to build returns
    // the same error to every later call, without trying again.
    static const QString error = CreateDatabaseFromScript(cached, SchemaScript());
    if (!error.isEmpty())
        return error;
    // QFile::copy does not overwrite, so `path` must not exist yet.
    return QFile::copy(cached, path) ? QString() : QStringLiteral("cannot copy the database to ") + path;
}
