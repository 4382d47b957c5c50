// The spreadsheet of one questionnaire: the client's data and the questions
// with their marked answers, on a worksheet named "Client answers", written
// as an .xlsx workbook. Every cell is text.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

struct InquirerWorkbook {
    QString clientId;
    QDateTime inquirerDate;
    QString name;
    QString surname;
    QDate birthDate; // invalid: left empty
    QString country;
    QString city;
    QString zipCode;
    QString phone;
    QString cellPhone;
    QString email;
    // The questions of the questionnaire in order, each with the text of its
    // marked answer (empty when none is marked).
    QList<QPair<QString, QString>> answers;
};

// Writes the workbook to `path`, replacing a file of that name only once
// the new one is complete. Empty on success, else why not.
QString WriteInquirerWorkbook(const InquirerWorkbook& book, const QString& path);
