// The longest text each text column of the program's database holds, as the
// schema the databases are made from declares it (data/sql/base.sql, built
// into the program and read once).
#pragma once

#include <QHash>
#include <QString>

// The length of a VARCHAR or CHAR column; 0 when the schema has no such text
// column (a blob, a number, an unknown name). Names ignore case.
int TextColumnLength(const QString& table, const QString& column);

// The text columns' lengths of a schema's CREATE TABLE statements, by
// "TABLE.COLUMN" in upper case.
QHash<QString, int> ReadTextColumnLengths(const QString& schema);
