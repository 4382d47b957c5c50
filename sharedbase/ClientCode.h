// Client codes: "Z6" followed by the counter kept in Options.INI [Client] Id.
#pragma once

#include <QString>

class TIBDatabase;

// The highest n of the codes "Z6<n>" (n decimal digits without leading
// zeros) in `table` of the database, -1 when there is none. Reads a few rows
// through the table's code-number index where it has one, the whole table
// where not.
qint64 HighestClientNumber(TIBDatabase* database, const QString& table);

// The name of `table`'s code-number index, and the statement that makes it.
QString ClientNumberIndexName(const QString& table);
QString ClientNumberIndexStatement(const QString& table);

// Takes the next client code: the counter, moved past every code of the
// same form already in CLIENTS (`local`) and in the shared base (`general`,
// TABLE1, when not null), and taken from the shared base's own code counter
// so that no other program using that base can hand out the same code. The
// counter is advanced in Options.INI at once; the number is used up whether
// the client is stored or not.
QString ReserveClientCode(TIBDatabase* local, TIBDatabase* general);

// ReserveClientCode with the shared base when it can be reached.
QString TakeNextClientCode(TIBDatabase* database);
