/*
 * Reads and parses the text rule files of the acupuncture page: lines split on a separator into
 * fields numbered from 1 by RuleField, with integers read from trimmed text. ReadRuleLines and
 * ReadLoRules give nullopt for a missing or unreadable file. The line parsers skip lines they
 * cannot use, except ParseLoRules, which rejects the whole file on one bad number.
 * SumMeridianWeights totals weight texts per meridian 1 to 12, and ReadRecipe reads a recipe's
 * sessions from an INI file.
 */
#include "PunctRules.h"

#include "IniFile.h"
#include "TextEncoding.h"

#include <QFileInfo>
#include <algorithm>

// n below 1 or past the second-to-last field gives the last field: for "a=b=c", n 1 gives "a"
// while n 3 and n 5 give "c". Text without the separator is its own single field.
QString RuleField(const QString& text, QChar separator, int n) {
    const QStringList parts = text.split(separator);
    if (n >= 1 && n <= parts.size() - 1)
        return parts[n - 1];
    return parts.last();
}

namespace {

std::optional<int> integer(const QString& text) {
    bool ok = false;
    // Surrounding spaces are allowed; empty or other non-numeric text gives nullopt.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QStringList> ReadRuleLines(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    bool ok = false;
    const QString text = ReadTextFile(path, &ok);
    if (!ok)
        return std::nullopt;
    QStringList lines;
    // CR is stripped for CRLF files and whitespace-only lines are dropped; kept lines are not
    // trimmed.
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

std::optional<std::array<LoRule, 12>> ParseLoRules(const QString& text) {
    std::array<LoRule, 12> rules{};
    QStringList lines = text.split(u'\n');
    // Rules go by line position in the first 12 lines: a blank line leaves its rule zeroed, and so
    // do missing lines at the end.
    for (int q = 0; q < 12 && q < lines.size(); ++q) {
        QString line = lines[q];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        for (int k = 0; k < 4; ++k) {
            // A first-four field that is not an integer rejects the whole file; a short line
            // repeats its last field, as RuleField does.
            const auto value = integer(RuleField(line, u'#', k + 1));
            if (!value)
                return std::nullopt;
            // A partner that names no meridian counts as none, so it can never fire a rule.
            rules[q].numbers[k] = k > 0 && (*value < 1 || *value > 12) ? 0 : *value;
        }
        rules[q].stimulation = RuleField(line, u'#', 5);
        rules[q].dispersion = RuleField(line, u'#', 6);
    }
    return rules;
}

std::optional<std::array<LoRule, 12>> ReadLoRules(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    bool ok = false;
    const QString text = ReadTextFile(path, &ok);
    return ok ? ParseLoRules(text) : std::nullopt;
}

QList<ChoiceLine> ParseChoiceLines(const QString& text) {
    QList<ChoiceLine> choices;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const auto number = integer(RuleField(line, u'=', 1));
        // Numbers outside 0 to 65535 are dropped, which keeps them within the low 16 bits of a
        // choice button's Tag; a line without '=' gives its number as its own caption.
        if (!number || *number < 0 || *number > 65535)
            continue;
        choices.append({*number, RuleField(line, u'=', 2)});
    }
    return choices;
}

QList<SymptomLine> ParseSymptomLines(const QString& text) {
    QList<SymptomLine> symptoms;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // The fields are group, caption and weight text; a missing one repeats the last field.
        symptoms.append({RuleField(line, u'=', 1), RuleField(line, u'=', 2), RuleField(line, u'=', 3)});
    }
    return symptoms;
}

std::array<int, 13> SumMeridianWeights(const QStringList& weightTexts) {
    std::array<int, 13> sums{};
    for (const QString& text : weightTexts) {
        // A weight text is a count, then meridian,weight items: "2;3,5;7,-2" adds 5 to meridian 3
        // and -2 to meridian 7. Items past the count or the end are ignored, and index 0 stays
        // unused.
        const QStringList items = text.split(u';');
        const auto count = integer(items.value(0));
        if (!count)
            continue;
        for (int i = 1; i <= *count && i < items.size(); ++i) {
            const auto meridian = integer(RuleField(items[i], u',', 1));
            const auto weight = integer(RuleField(items[i], u',', 2));
            // An item without a comma would read as the same number for meridian and weight, so it
            // is skipped.
            if (!meridian || !weight || *meridian < 1 || *meridian > 12 || !items[i].contains(u','))
                continue;
            // Sums stay far from overflow: each weight is clamped to a sane range.
            sums[*meridian] += std::clamp(*weight, -1000, 1000);
        }
    }
    return sums;
}

Recipe ReadRecipe(const QString& path) {
    const TMemIniFile ini(path);
    Recipe recipe;
    // A missing name gives the title "1"; sections 1 to 10 with neither value are skipped, so
    // session numbers can have gaps.
    recipe.title = ini.ReadString(QStringLiteral("General"), QStringLiteral("name"), QStringLiteral("1"));
    for (int s = 1; s <= 10; ++s) {
        const QString section = QString::number(s);
        const QString value = ini.ReadString(section, QStringLiteral("value"), QString());
        const QString value2 = ini.ReadString(section, QStringLiteral("value2"), QString());
        if (value.isEmpty() && value2.isEmpty())
            continue;
        RecipeSession session;
        session.number = s;
        for (const QString& entry : value.split(u'#', Qt::SkipEmptyParts))
            session.points.append({entry.section(u'&', 0, 0), entry.section(u'&', 1)});
        if (!value2.isEmpty()) {
            session.heading = value2.section(u'&', 0, 0);
            session.morePoints = value2.section(u'&', 1).split(u'#', Qt::SkipEmptyParts);
        }
        recipe.sessions.append(session);
    }
    return recipe;
}
