// Client codes: "Z6" followed by the counter kept in Options.INI [Client] Id.
#pragma once

#include <QString>

class TIBDatabase;

// The highest n of the codes "Z6<n>" (n decimal digits) in `table` of the
// database, -1 when there is none.
qint64 HighestClientNumber(TIBDatabase* database, const QString& table);

// Takes the next client code: the counter, moved past every code of the
// same form already in CLIENTS (`database`) and in the shared base when it
// can be reached, so a new code never collides. The counter is advanced in
// Options.INI at once; the number is used up whether the client is stored
// or not.
QString TakeNextClientCode(TIBDatabase* database);
