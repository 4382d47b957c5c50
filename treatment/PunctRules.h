// The diagnosis rule and recipe files under main/ next to the program:
// lo01.txt (pairing rules per meridian), <language>/diag_m.txt (the
// nosological groups), <language>/diag03.txt (the symptoms with their
// meridian weights) and <language>/<n>.txt (the point recipes). Meridians
// are numbered 1 Lu, 2 Pc, 3 Ht, 4 Lv, 5 Sp, 6 Ki, 7 Li, 8 Th, 9 Si, 10 St,
// 11 Gb, 12 Bl. Every reader takes what it can and never fails on bad text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Field n (from 1) of `text` cut at `separator`: the text between the
// (n-1)-th and the n-th separator, or the text after the last one when the
// text has fewer.
QString RuleField(const QString& text, QChar separator, int n);

// One line of lo01.txt: the switch and the three partner meridians, the
// point to stimulate when the meridian is low and the one to disperse when
// it is high.
struct LoRule {
    std::array<int, 4> numbers{};
    QString stimulation;
    QString dispersion;
};
// The 12 rows, missing lines as zeros; nothing when the file is missing or
// one of its first 12 lines holds a number that is not an integer. A
// partner number outside 1 to 12 reads as 0 (none).
std::optional<std::array<LoRule, 12>> ParseLoRules(const QString& text);
std::optional<std::array<LoRule, 12>> ReadLoRules(const QString& path);

// One nosological group: the number of its recipe and its caption.
struct ChoiceLine {
    int number = 0;
    QString caption;
};
// Lines whose number is not 0 to 65535 are left out.
QList<ChoiceLine> ParseChoiceLines(const QString& text);

// One symptom: its caption, its weights text and the title of the group it
// opens, or "*" when it belongs to the group of the line before.
struct SymptomLine {
    QString caption;
    QString weights;
    QString group;
};
QList<SymptomLine> ParseSymptomLines(const QString& text);

// The lines of a text file without their line ends, empty lines dropped;
// nothing when the file cannot be read.
std::optional<QStringList> ReadRuleLines(const QString& path);

// The sums of the weights per meridian 1 to 12 (index 0 unused). A weights
// text is a count n and n pairs "m,w", all separated by ";"; pairs for a
// meridian outside 1 to 12 and texts that are not integers are left out.
std::array<int, 13> SumMeridianWeights(const QStringList& weightTexts);

// One session of a recipe: its points with their descriptions (`value`) and
// a heading with more points (`value2`).
struct RecipeSession {
    int number = 0;
    QList<std::pair<QString, QString>> points;
    QString heading;
    QStringList morePoints;
};
struct Recipe {
    QString title;
    QList<RecipeSession> sessions; // only the sessions that have a value or value2
};
// A recipe file (INI: [General] name, sections 1 to 10 with value and
// value2); a missing file gives the title "1" and no sessions. A list
// without its closing "#" is read to its end.
Recipe ReadRecipe(const QString& path);
