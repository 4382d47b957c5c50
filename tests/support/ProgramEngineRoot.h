// A program folder like the build's whose Firebird root is another: the
// program always reads the root of its own folder, so a test that needs the
// client library configured otherwise (a server port, more patience) gives
// the program such a folder. Set before the process's first connection, when
// the library reads its configuration.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ProgramEngineRoot {
public:
    // A root laid out by tools/make-firebird-root.sh with `settings`
    // ("KEY=VALUE"), or, when `existing` is given, that folder itself.
    explicit ProgramEngineRoot(const QStringList& settings, const QString& existing = QString());
    ~ProgramEngineRoot();
    ProgramEngineRoot(const ProgramEngineRoot&) = delete;
    ProgramEngineRoot& operator=(const ProgramEngineRoot&) = delete;

    // Whether the folder and its root could be made.
    bool Made() const { return made_; }

private:
    QTemporaryDir program_;
    QByteArray saved_;
    bool made_ = false;
};
