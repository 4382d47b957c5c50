// A fresh home folder for one test: $HOME, and Firebird's lock and temporary
// folders, point into a temporary folder that is removed afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempHome {
public:
    TempHome();
    ~TempHome();
    QString Path() const { return dir_.path(); }
    // A path below the home folder.
    QString File(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};

// Writes `bytes` to `path`, creating the missing folders; returns the path.
QString WriteFile(const QString& path, const QByteArray& bytes);
// The bytes of a file; empty when it cannot be read.
QByteArray ReadFile(const QString& path);

// Creates a database file from a SQL script with isql-fb; empty on success,
// otherwise the tool's complaint.
QString CreateDatabaseFromScript(const QString& databasePath, const QString& scriptPath);

// Copies a fresh database with the program's schema to `path` (made once per
// test process from the schema script). Empty on success, else why not.
QString CreateProgramDatabase(const QString& path);

// The schema script of the program's database.
QString SchemaScript();
// The schema script of the shared client base (made by the build).
QString SharedBaseScript();
// The seed folder of the build (build/Z6) and the program folder (build/).
QString BuildProgramFolder();
