// The frequency programme: plays the frequency page's 24 point frequencies,
// or the chosen disease's frequency list, through the probe's generator
// (SETFQ), one tick a second.
#pragma once

#include <QString>
#include <functional>
#include <optional>

// The text of slot `slot` (0..23) of FreqCells, the frequency page's spin
// edits in slot order: the 12 left rows top to bottom, then the 12 right rows.
QString FreqCellText(int slot);
// What FreqCellText reads; the frequency page installs its spin edits.
using FreqCellsReader = std::function<QString(int slot)>;
void SetFreqCellsReader(FreqCellsReader reader);
// A click on the spin edit of slot `slot`: the programme starts there.
void FreqCellClick(int slot);
// The spin edit last clicked or played, as its slot; none at start.
std::optional<int> SelectedFreqCell();

// The generator takes hertz written with the user's decimal separator or a
// point; none for a text that is no frequency (or is negative).
std::optional<float> FrequencyOf(const QString& text);

void ArmFreqCountdown();
// The buttons: play, pause (sButton6) and stop (sButton7); FreqTaskTimer's
// tick runs FreqTaskStep.
void FreqPlayClick();
void PauseFreqProgramme();
void FreqStopClick();
void FreqTaskStep();
// The level: the track bar and its edit follow each other.
void PowerBarChange();
void PowerEditChange();
