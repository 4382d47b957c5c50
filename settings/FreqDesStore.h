// The rows of FREQ_DES, the disease frequency lists, reached by their
// database key: the table has no key of its own, names may repeat, and the
// filtered table of the frequency page hides some rows.
#pragma once

#include "FreqImport.h"

#include <QList>
#include <QString>
#include <optional>

struct FreqDesRow {
    QString key; // the row's database key as text
    QString name;
    QString freq;
    QString comment;
};

// Every row (names and keys only), ordered by name.
QList<FreqDesRow> ListFreqDes();
std::optional<FreqDesRow> ReadFreqDes(const QString& key);
// Stores a new row; returns its key.
QString InsertFreqDes(const QString& name, const QString& freq);
void SetFreqDesFreq(const QString& key, const QString& freq);
void SetFreqDesComment(const QString& key, const QString& comment);
void DeleteFreqDes(const QString& key);

struct FreqImportFailure {
    int line = 0; // counted from 1
    QString reason;
};
// Stores one row per entry in one transaction: either every entry is stored,
// or none and the failure names the entry that was refused.
std::optional<FreqImportFailure> StoreFreqImport(const QList<FreqImportEntry>& entries);

// The list text of frequencies: each followed by "&", the list by "#".
QString FreqListText(const QStringList& frequencies);
