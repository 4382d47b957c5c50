/*
 * Builds TFilter conditions whose values travel only as bound parameters, and lets And join two
 * filters so that their texts and binds stay in step. Column names pass through QuoteIdentifier,
 * which throws std::invalid_argument for any name outside the plain pattern.
 */
#include "Filter.h"

#include <QRegularExpression>
#include <stdexcept>

QString QuoteIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a column name: " + name.toStdString());
    // "day" becomes "\"DAY\"".
    return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
}

TFilter TFilter::And(const TFilter& other) const {
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    // Parentheses keep an OR inside either side from spreading. The binds are concatenated in the
    // same order as their placeholders: "A = ?" And "B <> ?" gives "(A = ?) AND (B <> ?)" with [a,
    // b].
    return {QLatin1Char('(') + where + QStringLiteral(") AND (") + other.where + QLatin1Char(')'),
            binds + other.binds};
}

// STARTING WITH and "=" take no wildcards at all, and unlike LIKE with a
// parameter they let Firebird use an index on UPPER(field).
TFilter TFilter::StartsWith(const QString& field, const QString& value) {
    // UPPER on both the column and the parameter makes the comparison ignore case.
    return {
        QStringLiteral("UPPER(%1) STARTING WITH UPPER(CAST(? AS VARCHAR(1000)))").arg(QuoteIdentifier(field)),
        {QVariant(value)}};
}

TFilter TFilter::SameText(const QString& field, const QString& value) {
    return {QStringLiteral("UPPER(%1) = UPPER(CAST(? AS VARCHAR(1000)))").arg(QuoteIdentifier(field)),
            {QVariant(value)}};
}

TFilter TFilter::Equal(const QString& field, const QVariant& value) {
    return {QuoteIdentifier(field) + QStringLiteral(" = ?"), {value}};
}

TFilter TFilter::NotEqual(const QString& field, const QVariant& value) {
    return {QuoteIdentifier(field) + QStringLiteral(" <> ?"), {value}};
}
