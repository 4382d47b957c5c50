#include "UniformSync.h"

#include "IBTable.h"
#include "TextEncoding.h"
#include "UserDataFolder.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

const char* const PendingFile = "UniformPending.txt";

struct Snapshot {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
    QHash<QString, int> byKey; // first row of each key text
};

// Reads every row of an open table; the first column is the key.
Snapshot readAll(TIBTable* table, const QStringList& columns) {
    Snapshot s;
    s.columns = columns;
    for (table->First(); !table->Eof(); table->Next()) {
        std::vector<QVariant> row;
        row.reserve(columns.size());
        for (const QString& c : columns)
            row.push_back(table->FieldByName(c).Value());
        const QString key = row.front().toString();
        if (!s.byKey.contains(key))
            s.byKey.insert(key, int(s.rows.size()));
        s.rows.push_back(std::move(row));
    }
    return s;
}

bool sameValues(TIBTable* table, const QStringList& columns, const std::vector<QVariant>& values) {
    for (int i = 1; i < columns.size(); ++i)
        if (table->FieldByName(columns[i]).Value() != values[i])
            return false;
    return true;
}

void copyInto(TIBTable* table, const QStringList& columns, const std::vector<QVariant>& values, bool withKey) {
    for (int i = withKey ? 0 : 1; i < columns.size(); ++i)
        table->FieldByName(columns[i]).SetValue(values[i]);
}

void writeRow(TIBTable* table, const QStringList& columns, const std::vector<QVariant>& values, bool exists) {
    if (exists) {
        if (sameValues(table, columns, values))
            return;
        table->Edit();
        copyInto(table, columns, values, false);
    } else {
        table->Append();
        copyInto(table, columns, values, true);
    }
    table->Post();
}

bool locateKey(TIBTable* table, const QString& column, const QString& key, bool trimStored) {
    for (table->First(); !table->Eof(); table->Next()) {
        const QString stored = table->FieldByName(column).AsString();
        if ((trimStored ? stored.trimmed() : stored) == key)
            return true;
    }
    return false;
}

void pushAll(TIBTable* LocalTable, TIBTable* GeneralTable, const QStringList& columns) {
    const Snapshot local = readAll(LocalTable, columns);
    for (const auto& row : local.rows)
        writeRow(GeneralTable, columns, row, false);
}

void pull(TIBTable* LocalTable, TIBTable* GeneralTable, const QStringList& columns, const QStringList& protectedKeys) {
    const Snapshot general = readAll(GeneralTable, columns);
    if (general.rows.empty()) {
        pushAll(LocalTable, GeneralTable, columns);
        return;
    }
    // Update or delete the local rows, then add what the shared base has beyond them.
    QSet<QString> present;
    LocalTable->First();
    while (!LocalTable->Eof()) {
        const QString key = LocalTable->FieldByName(columns.front()).AsString();
        const auto found = general.byKey.constFind(key);
        if (found != general.byKey.constEnd()) {
            present.insert(key);
            writeRow(LocalTable, columns, general.rows[*found], true);
            LocalTable->Next();
        } else if (protectedKeys.contains(key.trimmed())) {
            LocalTable->Next();
        } else {
            // The cursor moves on to the next row; after the last one it comes
            // back to a row already done, which is done again without change.
            LocalTable->Delete();
            if (LocalTable->IsEmpty())
                break;
        }
    }
    for (const auto& row : general.rows) {
        const QString key = row.front().toString();
        if (!present.contains(key)) {
            present.insert(key);
            writeRow(LocalTable, columns, row, false);
        }
    }
}

void push(TIBTable* LocalTable, TIBTable* GeneralTable, const QStringList& columns, const QString& key) {
    const bool localFound = locateKey(LocalTable, columns.front(), key, true);
    const bool generalFound = locateKey(GeneralTable, columns.front(), key, false);
    if (localFound) {
        std::vector<QVariant> values;
        for (const QString& c : columns)
            values.push_back(LocalTable->FieldByName(c).Value());
        values[0] = key;
        writeRow(GeneralTable, columns, values, generalFound);
    } else if (generalFound) {
        GeneralTable->Delete();
    }
}

} // namespace

void SyncTableRows(TIBTable* LocalTable, TIBTable* GeneralTable, const QString& key, const QStringList& protectedKeys) {
    const QStringList columns = LocalTable->FieldNames();
    if (columns.isEmpty())
        return;
    if (key.isEmpty() || key == QLatin1String("0"))
        pull(LocalTable, GeneralTable, columns, protectedKeys);
    else
        push(LocalTable, GeneralTable, columns, key);
}

QStringList PendingPushes() {
    return ReadTextFile(UserDataFile(QLatin1String(PendingFile))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void AddPendingPush(const QString& key) {
    QStringList keys = PendingPushes();
    if (keys.contains(key))
        return;
    keys << key;
    WriteTextFile(UserDataFile(QLatin1String(PendingFile)), keys.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void RemovePendingPush(const QString& key) {
    QStringList keys = PendingPushes();
    if (keys.removeAll(key) == 0)
        return;
    WriteTextFile(UserDataFile(QLatin1String(PendingFile)), keys.isEmpty() ? QString() : keys.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
