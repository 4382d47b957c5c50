// The data module: the one connection to BASE.FDB, its transaction, the
// twelve tables with their data sources, two queries and TEST_PROC.
#pragma once

#include "DataSource.h"
#include "Database.h"
#include "IBQuery.h"
#include "IBTable.h"

#include <QObject>
#include <QStringList>

class TShell;

class TDataModule2 : public QObject {
public:
    explicit TDataModule2(QObject* parent = nullptr);
    ~TDataModule2() override;

    TIBDatabase* IBDatabase1;
    TIBTransaction* IBTransaction1;
    TIBTable* ClientsTable;
    TDataSource* ClientsDataSource;
    TIBTable* TestsTable;
    TDataSource* TestsDataSource; // shows IBQuery1, not TestsTable
    TIBTable* ReminderTable;
    TDataSource* ReminderDataSource;
    TIBTable* InquirerTable;
    TDataSource* InquirerDataSource;
    TDataSource* DeseaseDataSource;
    TIBTable* DeseaseTable;
    TDataSource* SymptomDataSource;
    TIBTable* SymptomTable;
    TDataSource* ColorTreatmentDataSource;
    TIBTable* ColorTreatmentTable;
    TDataSource* FreqTreatmentDataSource;
    TIBTable* FreqTreatmentTable;
    TIBStoredProc* IBStoredProc1;
    TDataSource* FreqDesDataSource;
    TIBTable* FreqDesTable;
    TDataSource* RecomendationDataSource;
    TIBTable* RecomendationTable;
    TDataSource* StencilDataSource;
    TIBTable* StencilTable;
    TIBQuery* IBQuery1;
    TIBQuery* IBQuery2;
    TIBTable* PunctTreatmentTable;
    TDataSource* PunctTreatmentDataSource;

    bool StencilScrollLock = false;

    // The tables in the order start-up opens them, each with its data source.
    QList<QPair<TIBTable*, TDataSource*>> TablesInOpenOrder() const;

    // The open tables that hold rows of clients (tests, symptoms, answers,
    // treatments, reminders) read anew, after clients went or changed codes.
    void RefreshClientRowTables();

    void ClientsTableAfterScroll(TDataSet* DataSet);
    void ClientsTableBeforeScroll(TDataSet* DataSet);
    void TestsTableAfterScroll(TDataSet* DataSet);
    void IBQuery1AfterScroll(TDataSet* DataSet);
    void FreqDesTableAfterScroll(TDataSet* DataSet);
    void StencilTableAfterScroll(TDataSet* DataSet);
};

extern TDataModule2* DataModule2;

// Connects `Database` to `Path`, first as Prefix + Path, then as Path alone.
// Returns 1 when the first form connected and 0 when the second did; the
// second attempt's EDatabaseError goes to the caller. Form is not used.
// The route of each file is decided at its first connection in this process
// and kept: a file opened through the server is not opened by this
// process's engine as well (the EDatabaseError of the server goes to the
// caller then), and a file opened here is not opened through the server.
// A prefix where no server answered is not tried again in this process: a
// server that does not answer would keep every later connection waiting.
int ConnectDatabase(TShell* Form, TIBDatabase* Database, const QString& Prefix, const QString& Path);

// Whether a connection through `Prefix` would ask its server: not when the
// prefix is empty, when no server answered on it before, or when it names
// this machine and nothing listens there or the listener belongs to another
// account than root, the packaged server's (firebird) or this user
// (CheckLocalServer; such a server is noted for ServerRefusal).
bool ServerMayBeAsked(const QString& Prefix);

// Why the server named by `Prefix` was not used by this process although it
// listened: it refused the login or a file it may not open, or it belongs
// to another account. In the current language; empty when it was not asked,
// connected, or did not answer.
QString ServerRefusal(const QString& Prefix);

// The user and password for a database server, from Options.INI
// [settings] DatabaseUser and DatabasePassword (SYSDBA and the installer's
// default when not set). The embedded engine does not check them.
void ApplyDatabaseCredentials(TIBDatabase* Database);
