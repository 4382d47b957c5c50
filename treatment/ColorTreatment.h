// The colour page: the point-colour cells, the palette, the colours proposed
// from the deviations, and their storage in COLOR_TREATMENT.
#pragma once

#include "TreatmentRecords.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class TIBTable;

// The blinking ticks of the selected point-colour cell, a count of its own.
extern int ZoneBlinkTicks;

// "r/g/b/" of a colour, and the colour of such a text (channels mod 256;
// a missing or unreadable channel counts 0).
QString ColorText(const QColor& color);
QColor ColorFromText(const QString& text);

// Positions `table` (COLOR_TREATMENT, FREQ_TREATMENT or PUNCT_TREATMENT) on
// the row of one client's test; false when there is none.
bool FindTreatmentRow(TIBTable* table, const TreatmentTestKey& key);
// The same for the test the pages show.
bool FindColorTreatmentRow();
// The same for the test whose questionnaire answers the acupuncture page holds.
bool FindPunctTreatmentRow(const TreatmentTestKey& test);
// Stores `text` as the treatment of `test` in `table`, on the row found by
// FindTreatmentRow when `found`, else on a new row with an empty comment. A
// store that fails leaves the table as it was and throws.
void StoreTreatmentRow(TIBTable* table, bool found, const TreatmentTestKey& test, const QString& text);

// The 24 colour pairs in storage order, as TREATMENT holds them.
QString ColorTreatmentText();
// Reads a TREATMENT text into the records' colours, in storage order;
// missing or unreadable items leave "0/0/0/".
void ParseColorTreatment(const QString& treatment);
void LoadColorTreatment();
void DefaultPointColors();
void ApplyPointColors();
void ApplyPointColorPair(const QString& color1, const QString& color2, int record);
// The record that holds the meridian of grid row `row` (0..11) on one side
// (0 left, 1 right).
int FindPointByLabel(int side, int row);
void PickPaletteColor(int red, int green, int blue);
void ClearSelectedZoneColor();
void ClearAllPointColors();

// The colour dialog that redefines a slot: the colour picked, none when the
// user cancels. Tests put their own in its place.
using SlotColorDialog = std::function<std::optional<QColor>(const QColor& current)>;
void SetSlotColorDialog(SlotColorDialog dialog);
