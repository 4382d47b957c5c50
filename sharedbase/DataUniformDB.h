// The second data module: its own connections to the local database and to
// the shared client base, opened for one synchronisation and closed again.
#pragma once

#include "Database.h"
#include "IBTable.h"

#include <QObject>

class TData : public QObject {
public:
    explicit TData(QObject* parent = nullptr);
    ~TData() override;

    TIBDatabase* LokalDatabase;
    TIBTransaction* LokalTransaction;
    TIBDatabase* GeneralDatabase;
    TIBTransaction* GeneralTransaction;
    TIBTable* GeneralTable; // TABLE1 of the shared base
    TIBTable* LocalTable;   // the synchronised table, named at run time

    // Rolls back what is open and closes both connections.
    void CloseAll();
};

extern TData* Data;
