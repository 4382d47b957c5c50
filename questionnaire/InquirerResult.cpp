/*
 * Writes answers as "n&" tokens closed by "#" and reads them back, stopping at "#", at the
 * requested count, or when no "&" remains; for example "2&x&#" read for 3 questions gives [2, 0].
 */
#include "InquirerResult.h"

QString FormatInquirerResult(const QList<int>& answers) {
    QString result;
    for (int answer : answers)
        result += QString::number(answer) + QLatin1Char('&');
    return result + QLatin1Char('#');
}

QList<int> ParseInquirerResult(const QString& result, int questions) {
    QList<int> answers;
    qsizetype start = 0;
    while (answers.size() < questions) {
        const qsizetype amp = result.indexOf(QLatin1Char('&'), start);
        const qsizetype hash = result.indexOf(QLatin1Char('#'), start);
        if (amp < 0 || (hash >= 0 && hash < amp))
            break;
        bool ok = false;
        const int value = QStringView(result).mid(start, amp - start).trimmed().toInt(&ok);
        answers.append(ok ? value : 0);
        start = amp + 1;
    }
    return answers;
}
