// A pull of the client table from the shared base.
#pragma once

#include "UniformRows.h"

// Makes the local clients equal to the shared ones, but for the codes in
// `protectedKeys`; in the callers' transactions on both databases.
void PullSharedClients(const UniformRows::Side& local, const UniformRows::Side& general,
                       const QStringList& protectedKeys, QList<ClientCodeChange>& moved,
                       QList<LostChange>& lost);
