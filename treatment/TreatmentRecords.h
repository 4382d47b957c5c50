// The colour page's per-point records and the state the three treatment
// pages share.
#pragma once

#include <QString>
#include <array>

// One measuring point of the selected test. Records 0..11 are the left
// points, 12..23 the right ones, each side in the grids' meridian order
// (Lu Pc Ht Lv Sp Ki Li Th Si St Gb Bl).
struct TTreatRecord {
    int value = 0;
    QString deviation; // "+n%", "-n%" or "0%" against the test's mean
    QString label;     // the meridian label shown for the point
    QString color1 = QStringLiteral("0/0/0/");
    QString color2 = QStringLiteral("0/0/0/");
    QString pointName;
    QString shortName;
    // The point's meridian row (0..11) on its side. A sort moves records, and
    // two meridians may carry the same label; the stored text follows this.
    int meridian = 0;
};

extern std::array<TTreatRecord, 24> TTreat_vect;
// The mean of the selected test's 24 values (integer division).
extern int TreatmentMean;
// The selected test's place among the client's tests, shared by the pages.
extern int SelectedFrameIndex;

// The test the pages show, remembered when they load it: every save of the
// pages and the comments are stored under it, wherever the tests table's
// cursor stands.
struct TreatmentTestKey {
    QString clientCode;
    QString testCode;
    bool IsEmpty() const { return testCode.isEmpty(); }
};
extern TreatmentTestKey ShownTreatmentTest;

// "" as the treatment tables store it: an empty text, not NULL.
inline const QString EmptyText = QStringLiteral("");
