#include "SinhronizeUnit.h"

#include "ClientCode.h"
#include "DataUniformDB.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "Paths.h"
#include "UniformSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

const char* const BaseFileName = "Uniform.fdb";

void report(const QString& what) {
    std::fprintf(stderr, "Tavik: shared client base: %s\n", qPrintable(what));
    std::fflush(stderr);
}

QString uniformBasePath() {
    return UniformBaseFolder() + QLatin1String(BaseFileName);
}

void connectTo(TIBDatabase* database, const QString& path) {
    database->Close();
    ApplyDatabaseCredentials(database);
    ConnectDatabase(Form1, database, Form1->DatabasePrefix, path);
}

bool isPull(const QString& key) {
    return key.isEmpty() || key == QLatin1String("0");
}

} // namespace

QString UniformBaseFolder() {
    return ResolvePath(Form1->MakerFolder, QStringLiteral("Uniform Base")) + QLatin1Char('/');
}

bool EnsureUniformBase(const QString& folder) {
    const QString target = folder + QLatin1String(BaseFileName);
    if (QFileInfo::exists(target))
        return true;
    if (!QDir().mkpath(folder))
        return false;
    const QString seed = ResolvePath(ProgramFolder(), QStringLiteral("defUniformDB/Uniform.fdb"));
    // Copied under another name first: a half-copied file must never pass
    // for the shared base.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(seed, partial))
        return false;
    QFile::setPermissions(partial,
                          QFile::permissions(partial) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return QFileInfo::exists(target);
    }
    return true;
}

void SyncWithUniformBase(const QString&, const QString& databasePath, const QString&,
                         const QString& tableName, const QString& key) {
    const QString pushed = key.trimmed();
    if (!EnsureUniformBase(UniformBaseFolder())) {
        report(QStringLiteral("no shared base and no seed to make one"));
        if (!isPull(key))
            AddPendingPush(pushed);
        return;
    }
    TData* data = Data;
    QStringList delivered;
    try {
        connectTo(data->LokalDatabase, databasePath);
        connectTo(data->GeneralDatabase, uniformBasePath());
        data->LokalTransaction->StartTransaction();
        data->GeneralTransaction->StartTransaction();
        data->LocalTable->TableName = tableName;
        data->LocalTable->Open();
        data->GeneralTable->Open();
        // Clients that have not reached the shared base yet go there first,
        // so the pull finds them instead of deleting them.
        const QStringList pending = PendingPushes();
        for (const QString& waiting : pending)
            if (waiting != pushed) {
                SyncTableRows(data->LocalTable, data->GeneralTable, waiting);
                delivered << waiting;
            }
        SyncTableRows(data->LocalTable, data->GeneralTable, isPull(key) ? key : pushed, pending);
        if (!isPull(key))
            delivered << pushed;
        data->LocalTable->Close();
        data->GeneralTable->Close();
        // The shared base first: should the local commit fail, the pull is
        // simply done again next time.
        data->GeneralTransaction->Commit();
        data->LokalTransaction->Commit();
        data->CloseAll();
    } catch (const std::exception& e) {
        data->CloseAll();
        if (!isPull(key))
            AddPendingPush(pushed);
        report(QString::fromUtf8(e.what()));
        return;
    }
    for (const QString& done : delivered)
        RemovePendingPush(done);
}

qint64 HighestUniformClientNumber() {
    const QString path = uniformBasePath();
    if (!QFileInfo::exists(path))
        return -1;
    TIBDatabase* database = Data->GeneralDatabase;
    try {
        connectTo(database, path);
        const qint64 highest = HighestClientNumber(database, QStringLiteral("TABLE1"));
        database->Close();
        return highest;
    } catch (const std::exception& e) {
        database->Close();
        report(QString::fromUtf8(e.what()));
        return -1;
    }
}
