// The frequency-range table, section [Algoritm] of Options.INI: "count" and
// one key per range, "1" .. count, each "from#to#percent#" in decimal. The
// program carries it unchanged from one run to the next.
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct AlgoritmRange {
    int from = 0;
    int to = 0;
    int percent = 0;
};

struct AlgoritmEntry {
    int number = 0; // the key, from 1
    QString text;   // as the file holds it
    // The range it reads as; none for a malformed entry, which is kept as it was.
    std::optional<AlgoritmRange> range;
};

struct FrequencyRangeTable {
    bool countPresent = false;
    QString countText; // as the file holds it
    int count = 0;
    // The keys 1 .. count that the file holds, in order.
    QList<AlgoritmEntry> entries;
};

// The three numbers of "from#to#percent#"; none when a "#" is missing or a
// part is no integer.
std::optional<AlgoritmRange> ParseAlgoritmEntry(const QString& text);
QString AlgoritmEntryText(const AlgoritmRange& range);
// The line the window's list shows: "10-20 Hz=50 %"; a malformed entry as it stands.
QString AlgoritmLine(const AlgoritmEntry& entry);

FrequencyRangeTable ReadFrequencyRangeTable(const QString& iniPath);
// Writes the ranges back (the numbers in decimal), malformed entries and a
// malformed count as they were, and "count" = "0" when the file had none.
// False when the file could not be written.
bool WriteFrequencyRangeTable(const QString& iniPath, const FrequencyRangeTable& table);
