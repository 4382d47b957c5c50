// A database file as months of use leave it: grown by many clients, with
// pages freed by deletions and the file larger than the pages in use.
#pragma once

#include <QByteArray>
#include <QString>

// Adds `clients` clients with a long comment each to `table` (CLIENTS, or
// TABLE1 of a shared base) of the database at `path`, deletes every third,
// changes the rest, and does it again `rounds` times, each round through a
// connection of its own. The codes are Z6<firstCode>, Z6<firstCode + 1> ...
// Returns the clients left; -1 when the database refused.
int GrowByUse(const QString& path, const QString& table, int clients, int rounds = 3, int firstCode = 1);

// The bytes of the program's database after much use (400 clients grown by
// GrowByUse), made once per test process, since growing takes the engine a
// while.
const QByteArray& UsedProgramDatabase();
