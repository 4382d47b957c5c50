// The search of the clients list: one of eight fields, matched from its
// start and ignoring case, with the typed text bound as a parameter, so a
// quote, "%" or "_" in it match themselves.
#pragma once

#include "Filter.h"

#include <QDate>

enum class ClientSearchField { Id, Name, Surname, Birth, City, Address, Phone, Mail };

// The condition on CLIENTS for `text` (upper-cased with the locale's rules)
// or, for the birth date, the day `birth`. The second address line matches
// the text anywhere in it; every phone number is searched.
TFilter ClientSearchFilter(ClientSearchField field, const QString& text, const QDate& birth);
