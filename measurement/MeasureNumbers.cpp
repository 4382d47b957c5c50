#include "MeasureNumbers.h"

#include <cmath>

namespace {

// Rows 1 to 6 of the grid: LU/LI, PC/TH, HT/SI, LV/ST, SP/GB, KI/BL.
constexpr int YinFactors[6] = {86, 94, 112, 94, 82, 92};
constexpr int YangFactors[6] = {100, 128, 100, 109, 127, 115};

// A typed value beyond any valid one never needs more digits than this.
constexpr int MaxCheckedDigits = 9;

} // namespace

int ConvertRawReading(int raw) {
    const double r = raw;
    const double v =
        (2.0384019 * r - 1.0301419 + 0.030242527 * r * r) / (0.032656913 * r + 1.0 + 0.00012756338 * r * r);
    const double t = std::trunc(v);
    if (t > 200)
        return 200;
    if (t < 0)
        return 0;
    return static_cast<int>(t);
}

int MeridianFactorHundredths(int row, bool yin) {
    if (row < 1 || row > 6)
        return 0;
    return yin ? YinFactors[row - 1] : YangFactors[row - 1];
}

int PointFactor(int value, int row, bool yin) {
    // Integer division truncates toward zero, also for a negative corrected value.
    return static_cast<int>(static_cast<long long>(value) * MeridianFactorHundredths(row, yin) / 100);
}

int TraceY(int value) {
    return static_cast<int>((15500LL - 77LL * value) / 100);
}

int TraceX(int sample) {
    return sample * 18;
}

bool IsDigitText(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool IsValidPointText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !IsDigitText(t) || t.size() > MaxCheckedDigits)
        return false;
    const int n = t.toInt();
    return n > 0 && n <= 200;
}

QString CheckedPointText(const QString& text) {
    // One character at a time, as typed; a pasted text is shortened until it fits.
    QString t = text;
    while (!t.isEmpty() && !(IsDigitText(t) && IsValidPointText(t)))
        t.chop(1);
    return t;
}
