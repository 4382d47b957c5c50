// The assessments of the analysis frame as numbers: the element pairs with
// their status, the four ratios and the mean with their ratings, the shares
// of the totals, the values sorted from the highest, and the colours against
// the mean. Everything is exact: ratios and shares are in hundredths, and a
// ratio whose divisor is 0 has no value.
#pragma once

#include "Meridiancollection.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

using Hundredths = std::int64_t;

// The six element rows: a yin meridian against its yang partner.
struct ElementPair {
    const char* key; // the element's text key
    int yin;         // places in MeridianOrder
    int yang;
};
extern const std::array<ElementPair, 6> ElementPairs;

enum class ElementStatus { LowOrImbalanced, Normal, Tolerable, Imbalanced };

struct ElementRow {
    int yinSum = 0;  // left + right of the yin meridian
    int yangSum = 0; // the same of the yang meridian
    double x = 0;    // (yinSum - yangSum) / 2, a whole or half number
    ElementStatus status = ElementStatus::Normal;
    double bar = 0; // the bar's value: x, or 0 below 0
    QColor color;
};
ElementRow AssessElement(int yinSum, int yangSum);
ElementRow AssessElement(const MeridianCollection& m, int row);

enum class Rating { None, Low, Normal, High };
// Low at or below the lower bound, high at or above the upper one; none
// without a value.
Rating RateValue(std::optional<Hundredths> value, Hundredths lower, Hundredths upper);

// num / den in hundredths; nothing when den is 0.
std::optional<Hundredths> RatioHundredths(double num, double den);

struct AnalysisRatios {
    std::optional<Hundredths> leftRight;  // LeftTotal / RightTotal
    std::optional<Hundredths> yinYang;    // YinTotal / YangTotal
    std::optional<Hundredths> upperLower; // UpperTotal / LowerTotal
    std::optional<Hundredths> spread;     // largest / least of the eight group sums
    Hundredths mean = 0;
    // Shares in percent: left, yin and upper of the total, least of largest.
    std::optional<Hundredths> leftShare, yinShare, upperShare, spreadShare;
};
AnalysisRatios ComputeRatios(const MeridianCollection& m);

// The rows of the ratios table: label value and bounds, in hundredths.
struct RatioRow {
    std::optional<Hundredths> value;
    Hundredths lower;
    Hundredths upper;
};
std::array<RatioRow, 5> RatioRows(const AnalysisRatios& r);

// One of the 24 values for the sorted chart.
struct ValueEntry {
    int meridian; // place in MeridianOrder
    bool right;
    int value;
};
// LU left, LU right, PC left ... sorted from the highest down; equal values
// keep that order.
QList<ValueEntry> SortedValues(const MeridianCollection& m);

// Green when the mean is at or above the value, else red.
QColor MeanColor(int value, Hundredths mean);

// The organ clock's scale for a mean: 1, 2 below 50, 6 below 10, 12 below 5.
int ClockScale(Hundredths mean);

// Numbers as the frame shows them: at most 15 significant digits, no
// trailing zeros, the locale's decimal separator.
QString NumberText(double x);
QString HundredthsText(Hundredths h);
// An optional value, or a dash.
QString HundredthsText(std::optional<Hundredths> h);
// "p and 100 - p", or a dash.
QString ShareText(std::optional<Hundredths> p, const QString& joint = QStringLiteral("and"));
extern const QString NoValueText;
