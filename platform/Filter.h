// A row filter made of SQL text with bound parameters. Values never become
// part of the SQL text, so a quote in a name cannot change the statement,
// and "%" or "_" typed by the user match themselves.
#pragma once

#include <QString>
#include <QVariantList>

// A column name as the statement needs it: upper case, in double quotes, so
// that names Firebird reserves (DAY) still work. Only letters, digits and "_".
QString QuoteIdentifier(const QString& name);

struct TFilter {
    QString where;      // a condition with "?" placeholders; empty: no filter
    QVariantList binds; // one value per placeholder, in order

    bool IsEmpty() const { return where.isEmpty(); }
    TFilter And(const TFilter& other) const;

    // Rows whose field starts with value, ignoring case.
    static TFilter StartsWith(const QString& field, const QString& value);
    // Rows whose field is the whole value, ignoring case (and trailing blanks).
    static TFilter SameText(const QString& field, const QString& value);
    static TFilter Equal(const QString& field, const QVariant& value);
    static TFilter NotEqual(const QString& field, const QVariant& value);
};
