// Runs one SQL statement for a test and gives its rows as text, so a test
// compares what the database holds with one line per row.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

enum class SqlRowText {
    AsStored,          // each value as the driver gives it
    Trimmed,           // without the blanks that pad CHAR columns
    NullMarked,        // "null" for a NULL, to tell it from an empty text
    TrimmedNullMarked, // both: a NULL is never taken for an empty text
};

// The rows of a select, each as its values joined by "|"; empty for other
// statements. A statement that fails is a test failure and gives no rows.
QStringList SqlRows(QSqlDatabase db, const QString& sql, const QVariantList& binds = {},
                    SqlRowText text = SqlRowText::AsStored);
