// The database work behind storing and deleting a client, on the program's
// connection: each piece in a transaction of its own, tried once more when
// another copy of the program held the same row at that moment.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class TIBDatabase;

// Every column of the client's stored row by name; empty when there is no
// such client. With `lock` the row is locked until the transaction ends, so
// nobody changes it between this read and the write that follows.
QVariantMap StoredClientRow(TIBDatabase* database, const QString& code, bool lock = false);

// How many tests are stored for the client.
int ClientTestCount(TIBDatabase* database, const QString& code);

// Deletes the client and every row that carries its code: tests, symptom
// answers, treatments, questionnaires and appointments.
void DeleteClientRows(TIBDatabase* database, const QString& code);

// Moves every row that carries the client's code in the other tables
// (tests, symptom answers, treatments, questionnaires, appointments) to
// `newCode`; the CLIENTS row is the caller's.
void MoveClientRows(TIBDatabase* database, const QString& code, const QString& newCode);

// Runs `work` in a transaction of its own: committed when it returns,
// rolled back when it throws. A lock conflict (another copy of the program
// writing the same row) runs `work` once more after a short pause; the
// second failure goes to the caller. `undo` runs after each failed attempt.
void RunClientWork(TIBDatabase* database, const std::function<void()>& work,
                   const std::function<void()>& undo = {});
