// The answers of one stored questionnaire (INQUIRER.RESULT): per question of
// the questionnaire's range, in order, the number of the marked answer
// counted from 1, or 0 for none, each followed by "&"; "#" ends the list.
#pragma once

#include <QList>
#include <QString>

QString FormatInquirerResult(const QList<int>& answers);

// The tokens of `result` before "#", at most `questions` of them. A token
// that is not a number counts as 0; so does text after the last "&".
QList<int> ParseInquirerResult(const QString& result, int questions);
