/*
 * Trims the stored value, then maps "0" to male and "1" or "2" to female; anything else is
 * NotGiven.
 */
#include "ClientSex.h"

ClientSex StoredClientSex(const QString& stored) {
    const QString value = stored.trimmed();
    if (value == QLatin1String("0"))
        return ClientSex::Male;
    if (value == QLatin1String("1") || value == QLatin1String("2"))
        return ClientSex::Female;
    return ClientSex::NotGiven;
}
