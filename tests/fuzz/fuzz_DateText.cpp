// Dates and times typed by the user or stored as text, in the locales whose
// short formats differ most.
#include "DateText.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Russian, QLocale::Russia),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    DateText::SetLocale(locales[data[0] % 4]);
    const QString text = fuzz::Latin1OrUtf8(data + 1, size - 1);
    const QDate date = DateText::ParseDate(text);
    if (date.isValid())
        DateText::FormatDate(date);
    DateText::ParseTime(text);
    const QDateTime moment = DateText::ParseDateTime(text);
    if (moment.isValid())
        DateText::FormatDateTime(moment);
    return 0;
}
