// The selected test's deviations from its mean, the colour page's grids, and
// the sort of one side by value.
#pragma once

#include "MeanCorridor.h"

#include <QColor>
#include <QString>
#include <optional>

class QPainter;
class TStringGrid;

// The TTestValues index of each grid row (Lu Pc Ht Lv Sp Ki Li Th Si St Gb Bl).
int GridRowValueIndex(int row);

// "+n%" or "-n%" with n = |value - mean| x 100 / mean truncated, "0%" at the
// mean. Against a mean of 0 the percentage has no size: "+>100%" above it,
// "->100%" below it.
QString DeviationText(int value, int mean);

// Reads the 24 values into the records in grid order, computes
// TreatmentMean and every deviation, and sets every label.
void ComputeColorDeviations(const TTestValues& values);
// Gives the records their point names from Dots24.INI, found by side and
// standard meridian abbreviation ("LLU" ... "RBL"); an unknown point keeps none.
void LoadPointNamesFromDots24();
// Writes the records into MeridianGrid, LeftGrid and RightGrid.
void FillColorGrids();
// Orders the rows by the values of one side, (0, 12) left or (12, 24) right;
// the other side's records move with their rows.
void SortColorSide(int from, int to);
void SortColorSideDescending(int from, int to);
// Rewrites LeftGrid, RightGrid and the colour cells from the records.
void RefreshColorRows();

// The colour a deviation grid cell is drawn with, from its key text (the
// deviation, or the meridian label); none for an empty cell.
std::optional<QColor> LeftGridCellColor(int column, int row);
// The same for any deviation grid: cells take the colour of the deviation in
// `deviationColumn` of their row; with `labelColumn`, column 0 holds the
// meridian labels and a text equal to a label takes its pair colour.
std::optional<QColor> DeviationGridCellColor(const TStringGrid* grid, int column, int row,
                                             int deviationColumn, bool labelColumn);
// The colour shared by meridian rows r and r + 6 (rows 1..12).
QColor MeridianPairColor(int row);
// Fills and frames a cell and writes its text 5 pixels in; true (the cell is drawn).
bool DrawTreatmentCell(QPainter* canvas, const QRect& rect, const QString& text, const QColor& color);
std::optional<QColor> RightGridCellColor(int column, int row);
