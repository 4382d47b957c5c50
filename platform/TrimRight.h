// The text without its trailing white space: fixed-width CHAR columns come
// back padded with blanks, and Qt trims only both ends at once.
#pragma once

#include <QString>

inline QString TrimRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}
