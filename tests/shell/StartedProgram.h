// The program started in a temporary home on a real database with a few
// clients and tests: the forms created, the main window shown.
#pragma once

#include "ScriptedDialogs.h"
#include "TempHome.h"

#include <QString>
#include <QStringList>

class StartedProgram {
public:
    // Creates BASE.fdb in the per-user folder with `clients` (codes) and, for
    // each, as many tests as `testsPerClient` gives, runs `stored` (the rows
    // a program of the past left); then starts.
    explicit StartedProgram(const QStringList& clients = {QStringLiteral("Z61"), QStringLiteral("Z62"),
                                                          QStringLiteral("Z63")},
                            const QList<int>& testsPerClient = {2, 1, 0}, const QStringList& stored = {});
    ~StartedProgram();

    bool started = false;
    TempHome home;
    ScriptedDialogs dialogs;
    QString databasePath;
};

// BASE.fdb of the per-user folder below `home`.
QString UserDatabasePath(const TempHome& home);
