// Database files as the engine leaves them while the program starts: written
// by another process, after that process was killed, after a full disk.
// The writer is isql-fb, another process, through the program's own
// Firebird root (the engine shares the file with other processes there).
#pragma once

#include <QProcess>
#include <QString>

// The errors the engine's own validation (gfix -v -full -n, run on a copy
// of the file at `path`) finds; empty when it finds none, whatever it warns
// of. A file the tool cannot validate at all is said as its complaint.
QString ValidationErrors(const QString& path);

// Runs `sql` through isql-fb on the database at `path`; empty on success,
// else the tool's complaint.
QString RunIsql(const QString& path, const QByteArray& sql);

// Puts the database at `path` into a physical backup whose changes go to
// `changes` (another folder than the file's), with one client added since;
// empty on success, else the tool's complaint.
QString BeginPhysicalBackup(const QString& path, const QString& changes);

class EngineWriter {
public:
    enum class Commits { EachRow, AtEnd };
    // Starts adding `rows` clients with a long comment each to `table`
    // (CLIENTS, or TABLE1 of a shared base) of the database at `path`,
    // with the codes Z7<firstCode>, Z7<firstCode + 1> ... `fileSizeLimit`
    // (bytes) makes the disk full for the writer past that size.
    EngineWriter(const QString& path, const QString& table, Commits commits, int rows, int firstCode,
                 qint64 fileSizeLimit = 0);
    ~EngineWriter();
    EngineWriter(const EngineWriter&) = delete;
    EngineWriter& operator=(const EngineWriter&) = delete;

    // Waits until the writer changed the file (its size or its time), or
    // ended; false when it did neither within a minute.
    bool WaitUntilWriting();
    bool Running() const;
    // Ends the writer as a crash does (SIGKILL), and waits for its end.
    void Kill();
    // Waits for the writer to end by itself; its error output.
    QString Finish();

private:
    QString path_;
    QString script_;
    QProcess process_;
};
