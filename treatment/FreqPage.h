// The frequency page of the treatment panel: the selected test's values and
// deviations per meridian and side, one generator frequency per measuring
// point in 24 spin edits, stored per client and test in FREQ_TREATMENT, and
// the disease frequency lists of FREQ_DES with their search.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

class TDBGrid;

// One measuring point of the frequency page. Records 0..11 are the left
// points, 12..23 the right ones, each side in the grids' meridian order.
struct TFreqTreatRecord {
    int value = 0;
    QString deviation;
    QString label;
    QString pointName;
    // The point's frequency as the user typed it, "0" for an empty edit.
    QString frequency = QStringLiteral("0");
    QString shortName;
    // The point's meridian row (0..11): a sort moves records, and two
    // meridians may carry the same label; the stored text follows this.
    int meridian = 0;
};

extern std::array<TFreqTreatRecord, 24> TFreqTreat_vect;

// Positions FREQ_TREATMENT on the row of the test the pages show.
bool FindFreqTreatmentRow();
// Takes the values, deviations, labels and names of the colour page's
// records, which the selection of a test has just computed in storage order.
void ComputeFreqDeviations();
// Fills the panel's FreqCells with LE1 .. LE12 and RE1 .. RE12.
void MapFreqEdits();
// Writes the records into both grids and their frequencies into the edits.
void FillFreqGrids();
// Orders the rows by the values of one side, (0, 12) left or (12, 24) right;
// the frequencies travel with their points.
void SortFreqSide(int first, int last);
void SortFreqSideDescending(int first, int last);
// The 24 frequencies as TREATMENT holds them: the left points of meridian
// rows 1..12, then the right ones, each ended by "&".
QString FreqTreatmentText();
void LoadFreqTreatment();
// Reads a TREATMENT text into the records' frequencies in meridian order; a
// missing item or one that is no frequency reads "0".
void ParseFreqTreatment(const QString& treatment);
void ResetFreqCells();
// The record of side `side` (0 left, 1 right) that holds meridian row `row` (0..11).
int FindFreqPointByLabel(int row, int side);
// The page's share of the panel's layout.
void LayoutFreqPage();
// Shows the disease lists of FREQ_DES in the page's grid.
void BindDiseaseGrid(TDBGrid* grid);
// The frequency text of an edit as it is stored: "0" for an empty one or one
// that is no number (a lone "." or ",").
QString StoredFrequency(const QString& editText);
