/*
 * Turns a disease's DOTS text into its points and back: a stored text splits into (name, section)
 * pairs, while a typed list is checked name by name through a caller's lookup and rebuilt from the
 * sections it returns.
 */
#include "DiseaseDots.h"

#include <QStringList>

namespace {

bool isLatinLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QList<std::pair<QString, int>> ParseStoredDots(const QString& dots) {
    QList<std::pair<QString, int>> points;
    const QStringList parts = dots.section(u'#', 0, 0).split(u'&');
    // Parts pair up as name then section, and a name with nothing after it is dropped, so
    // "St36&4&Sp6&x&" gives (St36, 4) and (Sp6, -1).
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        bool ok = false;
        const int section = parts[i + 1].toInt(&ok);
        points.append({parts[i], ok ? section : -1});
    }
    return points;
}

DotsListResult ParseDotsList(const QString& typed, const std::function<int(QString&)>& find, QString& dots) {
    dots.clear();
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return DotsListResult::Empty;
    if (!isLatinLetter(t[0]))
        return DotsListResult::NoLeadingLetter;
    QString built;
    int i = 0;
    while (i < t.size()) {
        QString name;
        while (i < t.size() && isLatinLetter(t[i]))
            name += t[i++];
        // The digits are checked only when text follows the letters: "St 36" is Malformed because
        // a space follows "St".
        if (i < t.size()) {
            if (t[i] < u'1' || t[i] > u'9')
                return DotsListResult::Malformed;
            while (i < t.size() && isDigit(t[i]))
                name += t[i++];
        }
        const int section = find(name);
        if (section < 0)
            return DotsListResult::Unknown;
        built += name + u'&' + QString::number(section) + u'&';
        while (i < t.size() && !isLatinLetter(t[i]))
            ++i;
    }
    dots = built;
    return DotsListResult::Accepted;
}
