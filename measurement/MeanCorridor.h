// The rule shared by the graphs, the Ryodoraku page, the treatment and the
// report: a test's 24 values, their mean, and the corridor of normal values
// around the mean, in exact integer arithmetic.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class TDataSet;

// The 24 values of one test in the order of the TESTS columns
// LLU LPC LHT LSI LTH LLI LSP LLV LKI LBL LGB LST, then the same on the right.
using TTestValues = std::array<int, 24>;

// The meridians in storage order: LU PC HT SI TH LI SP LV KI BL GB ST.
constexpr int MeridianCount = 12;
QString MeridianCode(int meridian);
// The TESTS column of value `index` of TTestValues ("LLU" ... "RST").
QString TestValueColumn(int index);
// The index in TTestValues of a column name, ignoring case; -1 when none.
int TestValueIndex(const QString& column);

// The 24 values of the current row of `tests`.
TTestValues ReadTestValues(TDataSet* tests);
// The 24 values of the test `code` among the rows of `tests`, read without
// moving its cursor; nothing when the data set holds no such test.
std::optional<TTestValues> ReadTestValuesByCode(TDataSet* tests, const QVariant& code);

struct MeanCorridor {
    int mean = 0;
    int corridor = 0;
};

// mean = sum / 24, corridor = percent x mean / 100, both truncated toward zero.
MeanCorridor ComputeMeanCorridor(const TTestValues& values, int percent);

enum class Conduction { Low = 0, High = 1, Normal = 3 };
// Normal within mean +- corridor (the bounds included), else high or low.
Conduction Classify(int value, const MeanCorridor& mc);

// Green inside the corridor, red above it, blue below it.
QColor CorridorColor(int value, const MeanCorridor& mc);

// The corridor percent of the settings page (whole numbers 1 to 99). An
// unusable value is reported once, until a usable one is read again; the
// callers then draw and classify without a corridor.
std::optional<int> MiddlePercentValue();
std::optional<int> ParseMiddlePercent(const QString& text);
