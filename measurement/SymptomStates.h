// The symptom answers of a test: per point, the check states of its lists,
// kept as text ("1" ticked, "0" not, each list ended by "&") and stored
// together in the DATA column of SYMPTOMS.
#pragma once

#include <QString>
#include <array>

class TCheckList;

struct TSymptInfo {
    QString name;
    QString firstStates; // empty: no state known
    QString secondStates;
    QString otherStates;
};

using TSymptInfoArray = std::array<TSymptInfo, 24>;

// The state string of one check list: a character per item, then "&".
QString CheckStatesText(const TCheckList* list);
// The lower lists' states interleaved by item position, then "&".
QString InterleavedCheckStates(const TCheckList* first, const TCheckList* second, const TCheckList* third);
// Ticks `list` from a state string; characters past the last item are
// ignored, items past the string's end keep their state.
void ApplyCheckStates(TCheckList* list, const QString& states);

// DATA: per point in section order, its name, "&", then its three state
// strings, each as it stands or "%" when empty (P1&0100&10&&, P1&%%%).
QString BuildSymptomData(const TSymptInfoArray& info);
// Reads DATA into the states of `info` (the stored names are not used). The
// points read before a malformed entry keep what was read, the rest keep
// their states. Returns the number of points read.
int ParseSymptomData(const QString& data, TSymptInfoArray& info);
