// The language of the month names in date texts, which follows the language
// the user chose while the order of a date's parts stays the desktop's.
#pragma once

#include <QLocale>

namespace DateText {

// The locale whose month and day names the texts use (the C locale's English
// names by default); the order of the parts stays the one of Locale().
void SetNamesLocale(const QLocale& locale);
QLocale NamesLocale();

} // namespace DateText
