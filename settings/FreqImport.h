// The text file of disease frequency lists that the settings page imports:
// one disease a line, an optional catalogue number, the name, "#", then the
// frequencies separated by the chosen separator ("12Influenza#7.83,10, 20").
#pragma once

#include <QChar>
#include <QList>
#include <QString>

struct FreqImportEntry {
    QString name;
    // The FREQ_DES list: each frequency followed by "&", the list by "#".
    QString freq;
};

// The disease name of a line: the leading digits skipped, the text up to the
// first "#" (or the end) trimmed. Returns the index of that "#", or the
// line's length when there is none.
int ParseDiseaseName(const QString& line, QString& name);
// The frequencies from index `position` on, each followed by "&": of the
// characters up to the next separator only the digits and the point are
// kept, and the characters that are no digit are skipped before the next one.
QString ParseFrequencies(const QString& line, int position, QChar separator);
FreqImportEntry ParseFreqImportLine(const QString& line, QChar separator);

// The lines of the file at `path` (UTF-8, else the Windows code page);
// `ok` false when it cannot be read. A final line break starts no line.
QStringList ReadFreqImportFile(const QString& path, bool* ok);
