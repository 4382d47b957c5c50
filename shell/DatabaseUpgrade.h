// Brings a BASE.FDB made by an older version of the program up to the
// schema of this one.
#pragma once

class TIBDatabase;

// Adds what an older database lacks: the index that finds one client's tests
// newest first, and the table in which the shared-base synchronisation
// remembers its position. Runs outside any transaction of the connection;
// each check is one catalog query.
void UpgradeProgramDatabase(TIBDatabase* database);
