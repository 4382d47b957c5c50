// A client's change sent to the shared client base in the background, on a
// thread with connections of its own, so that saving a client does not wait
// for the shared base. What the push finds is said on the main thread, as a
// synchronisation says it.
#pragma once

#include <QString>
#include <functional>

// Sends the clients waiting in the database at `databasePath` (`key` among
// them) to the shared base on the push thread; a push asked for while one
// runs follows it. Once the push is done, the main thread says what it found
// and then calls `delivered` with whether the program's tables were read
// anew. PushStartFault runs here, before the push begins.
void PushToUniformBase(const QString& databasePath, const QString& tableName, const QString& key,
                       std::function<void(bool reread)> delivered = {});

// Waits until no push runs, then says what the pushes found. The shared base
// is then detached and every change either stored there whole or still
// waiting. Called before anything else uses the shared base or writes a
// client, and when the program closes.
void WaitForUniformPush();
