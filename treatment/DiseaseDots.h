// The points of a disease: the DOTS text stored in DESEASE ("name&section&"
// per point, then "#") and the list the user types in the disease dialog.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

// The (name, section) pairs of a stored DOTS text, up to its "#"; a
// section that is not a number reads as -1.
QList<std::pair<QString, int>> ParseStoredDots(const QString& dots);

// The typed list: names of Latin letters, each followed by its digits (the
// first of them 1 to 9), separated by anything else ("St36, Sp6").
enum class DotsListResult {
    Accepted,
    Empty,           // nothing typed
    NoLeadingLetter, // the list does not begin with a Latin letter
    Malformed,       // a name whose digits are missing, begin with 0 or stand apart
    Unknown,         // a name `find` does not know
};
// `find` gives the section of a name, or -1, and may put the name into the
// spelling the point file uses, which is what `dots` then holds; `dots` gets
// the DOTS text without its closing "#" when the list is accepted.
DotsListResult ParseDotsList(const QString& typed, const std::function<int(QString&)>& find, QString& dots);
