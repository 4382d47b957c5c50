/*
 * Turns the lines of an import file into FREQ_DES entries; the position where the name ends is
 * where the frequency scan starts.
 */
#include "FreqImport.h"

#include "TextEncoding.h"

#include <QRegularExpression>

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

int ParseDiseaseName(const QString& line, QString& name) {
    int i = 0;
    while (i < line.size() && isDigit(line[i]))
        ++i;
    int end = line.indexOf(QLatin1Char('#'), i);
    if (end < 0)
        end = line.size();
    name = line.mid(i, end - i).trimmed();
    return end;
}

QString ParseFrequencies(const QString& line, int position, QChar separator) {
    QString result;
    int i = position;
    while (i < line.size()) {
        QString number;
        while (i < line.size() && line[i] != separator) {
            if (isDigit(line[i]) || line[i] == QLatin1Char('.'))
                number += line[i];
            ++i;
        }
        result += number + QLatin1Char('&');
        while (i < line.size() && !isDigit(line[i]))
            ++i;
    }
    return result.trimmed();
}

FreqImportEntry ParseFreqImportLine(const QString& line, QChar separator) {
    FreqImportEntry entry;
    // For "12Influenza#7.83,10, 20" with ',' the name is "Influenza" and the scan starts at the
    // "#" (index 11). The "#" is dropped as no digit, the scan gives "7.83&10&20&", and the freq
    // becomes "7.83&10&20&#". A line with no "#" gives just "#".
    const int position = ParseDiseaseName(line, entry.name);
    entry.freq = ParseFrequencies(line, position, separator) + QLatin1Char('#');
    return entry;
}

QStringList ReadFreqImportFile(const QString& path, bool* ok) {
    const QString text = ReadTextFile(path, ok);
    if (ok && !*ok)
        return {};
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Only the empty piece after a final break is dropped, so "a\nb\n" gives two lines and an
    // empty file none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
