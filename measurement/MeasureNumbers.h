// The arithmetic of the measurement: a raw probe reading to a value, the
// meridian factors, the trace's scale and the checks of a typed value.
#pragma once

#include <QString>

// The value 0 to 200 of a raw reading 0 to 65535; 0 means no contact.
int ConvertRawReading(int raw);

// The factor of a grid row's yin or yang meridian, in hundredths (0.94 is 94).
int MeridianFactorHundredths(int row, bool yin);
// value × the factor of row's yin or yang meridian, truncated toward zero;
// exact, so 100 at 0.94 gives 94 and 200 at 1.28 gives 256.
int PointFactor(int value, int row, bool yin);

// The trace's y for a plotted value: 155 − value × 0.77, truncated toward zero.
int TraceY(int value);
// The trace's x of sample n (1 to 15).
int TraceX(int sample);

// True when every character is one of "0" to "9"; the empty text gives true.
bool IsDigitText(const QString& text);
// A cell value a test may be stored with: digits only, 1 to 200.
bool IsValidPointText(const QString& text);
// A typed cell text kept within 1 to 200: an invalid text loses its last character.
QString CheckedPointText(const QString& text);
