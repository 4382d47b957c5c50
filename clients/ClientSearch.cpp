/*
 * Builds the WHERE condition and its bound values for the clients-list search. ClientSearchFilter
 * upper-cases the typed text once, then maps each field to one starts-with filter, an exact
 * birth-date match, or an OR of several filters joined by anyOf.
 */
#include "ClientSearch.h"

#include <QLocale>

namespace {

TFilter anyOf(std::initializer_list<TFilter> filters) {
    QStringList conditions;
    QVariantList binds;
    for (const TFilter& f : filters) {
        // Each part is wrapped in parentheses so an OR or AND inside one filter cannot bind to its
        // neighbours.
        conditions << QLatin1Char('(') + f.where + QLatin1Char(')');
        // Binds are appended in the filters' order, so the n-th placeholder of the joined text
        // meets the n-th value.
        binds += f.binds;
    }
    return {conditions.join(QStringLiteral(" OR ")), binds};
}

TFilter containsText(const QString& field, const QString& value) {
    return {
        QStringLiteral("UPPER(%1) CONTAINING UPPER(CAST(? AS VARCHAR(1000)))").arg(QuoteIdentifier(field)),
        {QVariant(value)}};
}

} // namespace

TFilter ClientSearchFilter(ClientSearchField field, const QString& text, const QDate& birth) {
    const QString t = QLocale().toUpper(text);
    const auto starts = [&t](const char* column) { return TFilter::StartsWith(QLatin1String(column), t); };
    switch (field) {
    case ClientSearchField::Id:
        return starts("CODE_CLIENT");
    case ClientSearchField::Name:
        return starts("NAME");
    case ClientSearchField::Surname:
        return starts("SURNAME");
    case ClientSearchField::Birth:
        return TFilter::Equal(QStringLiteral("BIRTHDAY"), birth);
    case ClientSearchField::City:
        return starts("CITY");
    case ClientSearchField::Address:
        return anyOf({starts("ADRESS"), containsText(QStringLiteral("ADRESS2"), t)});
    case ClientSearchField::Phone:
        return anyOf({starts("TEL2"), starts("TEL1"), starts("TEL3")});
    case ClientSearchField::Mail:
        return starts("E_MAIL");
    }
    return {};
}
