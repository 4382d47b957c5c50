// The Ryodoraku analysis page: every point of a test classified high,
// normal or low against the mean and corridor, the rows of the points that
// pass the filters, and the symptom answers stored with the test.
#pragma once

#include "MeanCorridor.h"
#include "SymptomStates.h"

#include <QString>
#include <array>
#include <optional>

class QLabel;
class TCheckList;
class TShell;
class TMemIniFile;
class TRidorakuPanel;
class TRiodoracuFrame;

// A kept point of the current build, in display order.
struct TValue_mass {
    QString text;           // value "/" mean; empty marks an empty entry
    int percent = 0;        // (value - mean) x 100 / mean, truncated
    bool hasPercent = true; // false when the mean is 0
    int conduction = 0;     // 0 low, 1 high, 3 normal
    int filter = 0;
    int index = 0; // the point, 0 to 23
};

extern std::array<TRiodoracuFrame*, 24> RyodorakuFrames;
extern TSymptInfoArray SymptInfo;
extern std::array<TValue_mass, 24> ValueMass;
extern int RyodorakuMean;
extern int RyodorakuCorridor;
extern int RyodorakuValue;
extern int RyodorakuClass;

// The filter codes of the toggles: 1 or 0 for one of the pair, 2 for both, -1
// for none.
struct FilterCodes {
    int side = 2;
    int yinYang = 2;
    int conduction = 2;
};
FilterCodes FilterCodesOf(bool left, bool right, bool in, bool yang, bool high, bool low, bool all);
// Whether a point of side `left` (1/0) and `in` (1/0) in `conduction` passes.
bool PointPasses(const FilterCodes& codes, int left, int in, Conduction conduction);
// (value - mean) x 100 / mean truncated toward zero; nothing when the mean is
// 0.
std::optional<int> PointPercent(int value, int mean);
// Orders the non-empty entries by percent, highest first or lowest first,
// keeping the point order among equals; the empty entries go last.
void SortValueMassEntries(std::array<TValue_mass, 24>& entries, bool highFirst);
// What is wrong with a section of Dots24.INI; empty when it can be shown.
QString PointSectionFault(const TMemIniFile& points, int section);

// Enters the page for the current client.
void ShowRidorakuPanel(TShell* Form);
// Closes the 3D viewer of Model3DFrame and frees the frame.
void FreeAnalysisFrame(TShell* Form);
// Builds the rows of the test chosen in the date box, with the current filters.
void ShowRyodorakuAnalysis();
void ComputeRidorakuCorridor(int percent);
bool ClassifyPoint(int filter, const QString& id);
void SelectTestByDate();
void SortValueMass();
// Creates and fills a row per kept entry of ValueMass.
void BuildRyodorakuFrames(const TMemIniFile& language, const TMemIniFile& points);
// Makes at once the rows of the build that have come into the page's view;
// the rows out of view wait until they come into it.
void MakeRyodorakuRowsInView(TRidorakuPanel* panel);
// Whether rows of the build are still to be made.
bool RyodorakuRowsDue();
// Shows the entries of `keys` in the language, none ticked.
void FillSymptomList(TCheckList* list, const QString& keys, const TMemIniFile& language);
void ApplyPointColor(const QString& color, QLabel* label1, QLabel* label2);
void ClearRyodorakuFrameTable();
void InitSymptomInfo();
void FreeRyodorakuFrames();
void CollectSymptomStates();
void RestoreSymptomChecks();
void ResetSymptomStates();
// Stores the states of the test the rows show in SYMPTOMS and commits.
void SaveSymptoms();
// Positions SYMPTOMS on the row of the test `code` of `client`; false when
// there is none.
bool FindSymptomRow(const QString& client, const QString& code);
// Reads the states of the test chosen in the date box.
void LoadSymptoms();
// Lays out the filter bar; on resize while the Ryodoraku panel is shown.
void LayoutRyodorakuFilters();
void LayoutRyodorakuFilters(TRidorakuPanel* panel);
void UpdateAllCondLabel();

// The code of the test chosen in the date box (invalid when none).
QVariant ChosenTestCode();

// Handlers of the page's controls.
void LeftOrganClick(QLabel* toggle);
void AllCondClick();
void ShowSymptomsClick();
void RidorakuDateChange();
void sLabel8Click();
void AnalysisTabClick();
