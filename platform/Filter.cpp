#include "Filter.h"

#include <QRegularExpression>
#include <stdexcept>

QString QuoteIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a column name: " + name.toStdString());
    return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
}

QString EscapeLike(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

TFilter TFilter::And(const TFilter& other) const {
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    return {QLatin1Char('(') + where + QStringLiteral(") AND (") + other.where + QLatin1Char(')'),
            binds + other.binds};
}

TFilter TFilter::StartsWith(const QString& field, const QString& value) {
    return {QStringLiteral("UPPER(%1) LIKE UPPER(CAST(? AS VARCHAR(1000))) ESCAPE '\\'").arg(QuoteIdentifier(field)),
            {QVariant(EscapeLike(value) + QLatin1Char('%'))}};
}

TFilter TFilter::SameText(const QString& field, const QString& value) {
    return {QStringLiteral("UPPER(%1) LIKE UPPER(CAST(? AS VARCHAR(1000))) ESCAPE '\\'").arg(QuoteIdentifier(field)),
            {QVariant(EscapeLike(value))}};
}

TFilter TFilter::Equal(const QString& field, const QVariant& value) {
    return {QuoteIdentifier(field) + QStringLiteral(" = ?"), {value}};
}

TFilter TFilter::NotEqual(const QString& field, const QVariant& value) {
    return {QuoteIdentifier(field) + QStringLiteral(" <> ?"), {value}};
}
