/*
 * Converts symptom answers between three forms: the ticks of a row's check lists, the per-list
 * state text in TSymptInfo, and the single DATA text stored for a test. CheckStatesText and
 * InterleavedCheckStates turn lists into state text, and ApplyCheckStates turns it back into
 * ticks. BuildSymptomData joins all points of a TSymptInfoArray into DATA, and ParseSymptomData
 * walks the same layout back, one name and three states per point.
 */
#include "SymptomStates.h"

#include "CheckList.h"

QString CheckStatesText(const TCheckList* list) {
    QString states;
    // One character per item in list order, "1" only for a full tick; a list with no items gives
    // just "&".
    for (int i = 0; i < list->count(); ++i)
        states += list->checkState(i) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    return states + QLatin1Char('&');
}

// With counts 3, 2 and 1 the order is first0 second0 third0 first1 second1 first2 and then "&";
// items of the second and third lists past the first list's count are not written.
QString InterleavedCheckStates(const TCheckList* first, const TCheckList* second, const TCheckList* third) {
    QString states;
    const auto state = [](const TCheckList* list, int p) {
        return list->checkState(p) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    };
    for (int p = 0; p < first->count(); ++p) {
        states += state(first, p);
        if (p < second->count())
            states += state(second, p);
        if (p < third->count())
            states += state(third, p);
    }
    return states + QLatin1Char('&');
}

void ApplyCheckStates(TCheckList* list, const QString& states) {
    if (states.isEmpty())
        return;
    // Any character other than "1" unticks its item; the first "&" ends the string.
    for (int i = 0; i < states.size() && states[i] != QLatin1Char('&'); ++i) {
        if (i >= list->count())
            break;
        list->setCheckState(i, states[i] == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
    }
}

QString BuildSymptomData(const TSymptInfoArray& info) {
    QString data;
    // An empty state becomes "%" so that the parser can tell a point with no known states from an
    // empty list, which is written as "&".
    const auto state = [](const QString& s) { return s.isEmpty() ? QStringLiteral("%") : s; };
    for (const TSymptInfo& point : info)
        data += point.name + QLatin1Char('&') + state(point.firstStates) + state(point.secondStates) +
                state(point.otherStates);
    return data;
}

int ParseSymptomData(const QString& data, TSymptInfoArray& info) {
    // `at` is the read position shared by the name step and the three state reads of each point.
    int at = 0;
    // One state: "%" for none, else the text up to and with the next "&".
    const auto readState = [&](QString& out) {
        if (at >= data.size())
            return false;
        if (data[at] == QLatin1Char('%')) {
            out.clear();
            ++at;
            return true;
        }
        const int end = data.indexOf(QLatin1Char('&'), at);
        if (end < 0)
            return false;
        for (int i = at; i < end; ++i)
            if (data[i] != QLatin1Char('0') && data[i] != QLatin1Char('1'))
                return false;
        // The kept state includes its closing "&", the same form CheckStatesText gives, so
        // "P1&01&%1&" yields "01&", empty and "1&".
        out = data.mid(at, end - at + 1);
        at = end + 1;
        return true;
    };
    // A point's three states are only assigned after all three were read, so a point that fails
    // midway keeps its old states; the stored name is skipped and never compared.
    for (int k = 0; k < static_cast<int>(info.size()); ++k) {
        const int nameEnd = data.indexOf(QLatin1Char('&'), at);
        if (nameEnd < 0)
            return k;
        at = nameEnd + 1;
        QString states[3];
        for (QString& s : states)
            if (!readState(s))
                return k;
        info[k].firstStates = states[0];
        info[k].secondStates = states[1];
        info[k].otherStates = states[2];
    }
    return static_cast<int>(info.size());
}
