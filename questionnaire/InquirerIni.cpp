/*
 * Reads the questionnaire file into questions and their answers, each answer paired with its
 * comment, and maps a kind of questionnaire to the range of questions it shows. Counts are read
 * through readCount, so neither list can grow past the limits a stored questionnaire carries.
 */
#include "InquirerIni.h"

#include "IniFile.h"
#include "Paths.h"

#include <algorithm>

namespace {

// Example: a count of 500 under [Options] gives 300, one of -3 gives 0.
int readCount(const TMemIniFile& ini, const QString& section, int limit) {
    return std::clamp(ini.ReadInteger(section, QStringLiteral("count"), 0), 0, limit);
}

} // namespace

QList<InquirerQuestion> ReadInquirerIni(const QString& fileName) {
    const TMemIniFile ini(fileName);
    const int count = readCount(ini, QStringLiteral("Options"), MaxInquirerQuestions);
    QList<InquirerQuestion> questions;
    questions.reserve(count);
    for (int j = 1; j <= count; ++j) {
        const QString section = QString::number(j);
        // Section "1a" holds the comments of section "1", under the same answer keys.
        const QString comments = section + QLatin1Char('a');
        InquirerQuestion question;
        question.text = ini.ReadString(section, QStringLiteral("Id"), QString());
        const int answers = readCount(ini, section, MaxInquirerAnswers);
        for (int k = 1; k <= answers; ++k) {
            const QString key = QString::number(k);
            question.answers.append(
                {ini.ReadString(section, key, QString()), ini.ReadString(comments, key, QString())});
        }
        questions.append(question);
    }
    return questions;
}

// Example: kind 1 with 20 questions gives {18, 20}; kind 2 with 20 gives {25, 20}, whose size is
// 0; an unknown kind gives the empty range {0, 0}.
QuestionRange ShownQuestionRange(int type, int count) {
    QuestionRange range;
    switch (type) {
    case 0:
        range = {0, 17};
        break;
    case 1:
        range = {18, 24};
        break;
    case 2:
        range = {25, count};
        break;
    case 3:
        range = {0, count};
        break;
    default:
        return {};
    }
    range.end = std::min(range.end, count);
    return range;
}
