// Reads a written .xlsx back for the tests: a zip of XML parts, of which the
// workbook (sheet names), the shared strings and the first worksheet are
// read. A small reader of our own, since no zip reader is at hand.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxContent {
    bool read = false; // false when the file is no readable workbook
    QStringList sheetNames;
    QMap<QString, QString> cells; // "B3" -> text of the first worksheet
};

XlsxContent ReadXlsx(const QString& path);
