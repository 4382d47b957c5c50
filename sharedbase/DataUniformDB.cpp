/*
 * Builds the two connection pairs a synchronisation works through, one to the local database and
 * one to the shared base, each with a transaction that commits only when told to and a table over
 * it. Teardown always runs CloseAll before anything is freed.
 */
#include "DataUniformDB.h"

TData* Data = nullptr;

TData::TData(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Data"));
    LokalDatabase = new TIBDatabase();
    LokalTransaction = new TIBTransaction(LokalDatabase);
    GeneralDatabase = new TIBDatabase();
    GeneralTransaction = new TIBTransaction(GeneralDatabase);
    // One synchronisation is stored whole or not at all.
    LokalTransaction->AutoCommit = false;
    GeneralTransaction->AutoCommit = false;
    GeneralTable = new TIBTable(GeneralDatabase, this);
    GeneralTable->setObjectName(QStringLiteral("GeneralTable"));
    GeneralTable->TableName = QStringLiteral("TABLE1");
    LocalTable = new TIBTable(LokalDatabase, this);
    LocalTable->setObjectName(QStringLiteral("LocalTable"));
}

TData::~TData() {
    CloseAll();
    // The tables hold queries of the connections; they go first.
    delete GeneralTable;
    delete LocalTable;
    delete LokalTransaction;
    delete GeneralTransaction;
    delete LokalDatabase;
    delete GeneralDatabase;
}

void TData::CloseAll() {
    LocalTable->Close();
    GeneralTable->Close();
    // Rolling back before the connections close discards whatever a failed synchronisation left
    // uncommitted on either side.
    LokalTransaction->Rollback();
    GeneralTransaction->Rollback();
    LokalDatabase->Close();
    GeneralDatabase->Close();
}
