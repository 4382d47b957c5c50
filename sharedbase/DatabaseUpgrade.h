// Brings a BASE.FDB made by an older version of the program up to the
// schema of this one.
#pragma once

class TIBDatabase;

// Adds what an older database lacks: the index that finds one client's tests
// newest first, the index through which a new client's code is reserved,
// the table in which the shared-base synchronisation
// remembers its position, the table of clients waiting for their push
// with the row each was read as, and the notices kept until shown. Runs outside any transaction of the
// connection; each check is one catalog query.
void UpgradeProgramDatabase(TIBDatabase* database);
