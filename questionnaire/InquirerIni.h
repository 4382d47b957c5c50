// Inquirer.INI, the questionnaire delivered with the program: the questions,
// their answers and a comment per answer, and which questions each kind of
// questionnaire shows.
#pragma once

#include <QList>
#include <QString>

struct InquirerAnswer {
    QString text;
    QString comment;
};

struct InquirerQuestion {
    QString text;
    QList<InquirerAnswer> answers;
};

// Questions and answers are counted in the file; a count that is not a
// number, or is below 0, counts as 0. The counts are held to what a stored
// questionnaire can carry: INQUIRER.RESULT keeps up to 1000 characters, one
// token of at most two digits and "&" per question.
inline constexpr int MaxInquirerQuestions = 300;
inline constexpr int MaxInquirerAnswers = 99;

// Every question of the file, in order ([1] to [N]); a missing file or
// section reads as empty.
QList<InquirerQuestion> ReadInquirerIni(const QString& fileName);

// The questionnaire of the current language: Inquirer<language>.INI when
// the program folder has one, else the program's Inquirer.INI.
QString InquirerIniPath();

// The questions a kind of questionnaire shows, zero-based, cut at `count`:
// 0 observation 0-16, 1 hearing and smelling 18-23, 2 inquiry from 25,
// 3 all. Questions 18 and 25 (counted from 1) belong to "all" only.
struct QuestionRange {
    int first = 0;
    int end = 0; // one past the last
    int size() const { return end > first ? end - first : 0; }
};
QuestionRange ShownQuestionRange(int type, int count);
