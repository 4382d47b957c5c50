// A row filter made of SQL text with bound parameters. Values never become
// part of the SQL text, so a quote in a name cannot change the statement,
// and in LIKE patterns "%" and "_" typed by the user match themselves.
#pragma once

#include <QString>
#include <QVariantList>

// A column name as the statement needs it: upper case, in double quotes, so
// that names Firebird reserves (DAY) still work. Only letters, digits and "_".
QString QuoteIdentifier(const QString& name);

// Escapes "\", "%" and "_" so LIKE matches them literally (ESCAPE '\').
QString EscapeLike(const QString& value);

struct TFilter {
    QString where;      // a condition with "?" placeholders; empty: no filter
    QVariantList binds; // one value per placeholder, in order

    bool IsEmpty() const { return where.isEmpty(); }
    TFilter And(const TFilter& other) const;

    // UPPER(field) LIKE UPPER(value + "%"): rows whose field starts with value,
    // ignoring case.
    static TFilter StartsWith(const QString& field, const QString& value);
    // UPPER(field) LIKE UPPER(value), without wildcards: the whole value, ignoring case.
    static TFilter SameText(const QString& field, const QString& value);
    static TFilter Equal(const QString& field, const QVariant& value);
    static TFilter NotEqual(const QString& field, const QVariant& value);
};
