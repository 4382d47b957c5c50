/*
 * Scans a schema's text with two expressions: one takes each CREATE TABLE name and its body up to
 * a closing parenthesis followed by a semicolon, the other the name and length of each body line
 * that starts with a column name and CHAR(n) or VARCHAR(n).
 */
#include "ColumnLengths.h"

#include <QRegularExpression>

extern const char* const BuiltInSchema;

QHash<QString, int> ReadTextColumnLengths(const QString& schema) {
    QHash<QString, int> lengths;
    static const QRegularExpression table(QStringLiteral(R"re(CREATE\s+TABLE\s+"?(\w+)"?\s*\((.*?)\)\s*;)re"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral(R"re(^\s*"?(\w+)"?\s+(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))re"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::MultilineOption);
    for (auto t = table.globalMatch(schema); t.hasNext();) {
        const QRegularExpressionMatch tm = t.next();
        const QString name = tm.captured(1).toUpper();
        for (auto c = column.globalMatch(tm.captured(2)); c.hasNext();) {
            const QRegularExpressionMatch cm = c.next();
            // For CREATE TABLE "Client" with a line NAME VARCHAR(40), the key is CLIENT.NAME and
            // the value 40.
            lengths.insert(name + QLatin1Char('.') + cm.captured(1).toUpper(), cm.captured(2).toInt());
        }
    }
    return lengths;
}

int TextColumnLength(const QString& table, const QString& column) {
    // Parsed once, on the first call; a name not in the hash gives 0.
    static const QHash<QString, int> lengths = ReadTextColumnLengths(QString::fromUtf8(BuiltInSchema));
    return lengths.value(table.toUpper() + QLatin1Char('.') + column.toUpper());
}
