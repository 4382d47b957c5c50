// The data module: the one connection to BASE.FDB, its transaction, the
// twelve tables with their data sources, two queries and TEST_PROC.
#pragma once

#include "DataSource.h"
#include "Database.h"
#include "IBQuery.h"
#include "IBTable.h"

#include <QObject>
#include <QStringList>

class TForm1;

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
// A prefix whose attempt failed once is not tried again in this process:
// a server that does not answer would keep every later connection waiting.
// A prefix naming this machine where nothing listens is skipped at once
// (LoopbackServerAbsent) and asked again next time.
int ConnectDatabase(TForm1* Form, TIBDatabase* Database, const QString& Prefix, const QString& Path);

// Why the server named by `Prefix` refused this process's connection
// through it although it answered (the login, or the file it may not open),
// in the current language; empty when it was not asked, connected, or did
// not answer.
QString ServerRefusal(const QString& Prefix);

// The user and password for a database server, from Options.INI
// [settings] DatabaseUser and DatabasePassword (SYSDBA and the installer's
// default when not set). The embedded engine does not check them.
void ApplyDatabaseCredentials(TIBDatabase* Database);
