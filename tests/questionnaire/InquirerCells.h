// The cells above the answers in every workbook the questionnaire tests
// export: the client Anna Smith (Z61) and the questionnaire's date and time.
#pragma once

#include "DateText.h"

#include <QDateTime>
#include <QMap>
#include <QString>

inline QMap<QString, QString> AnnaSmithCells(const QDateTime& saved) {
    return {
        {"A1", "Questionnaire results"},
        {"A3", "Client ID"},
        {"B3", "Z61"},
        {"A4", "Questionnaire date"},
        {"B4", DateText::FormatDate(saved.date())},
        {"A5", "Questionnaire time"},
        {"B5", DateText::FormatTime(saved.time())},
        {"A7", "Client Name"},
        {"B7", "Anna"},
        {"A8", "Surname"},
        {"B8", "Smith"},
        {"A9", "Birth date"},
        {"B9", DateText::FormatDate(QDate(1980, 4, 2))},
        {"A10", "Country"},
        {"B10", "Norway"},
        {"A11", "City"},
        {"B11", "Bergen"},
        {"A12", "Zip code"},
        {"B12", "5003"},
        {"A13", "Phone"},
        {"B13", "55 11 22"},
        {"A14", "Cell phone"},
        {"B14", "900 11 222"},
        {"A15", "Fax"},
        {"A16", "E-mail"},
        {"B16", "anna@example.org"},
        {"A18", "ANSWERS"},
    };
}
