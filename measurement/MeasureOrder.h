// The measuring order and the meridians' short names of the settings page.
// The page's grid holds them once the page is built, with what the user typed
// and has not stored yet; before, they are what the page fills the grid with
// from Options.INI. Building the whole settings page for them was a third of
// the wait on entering the measurement panel.
#pragma once

#include <QString>

// Whether the 24 order cells hold the numbers 1 to 24, each once.
bool MeasureOrderValid();
// The order cell of the settings grid: column 3 (left) or 4 (right), rows 1 to 12.
QString MeasureOrderCell(int orderColumn, int orderRow);
// The short name the user gave the meridian of grid row 1 to 12, else its
// standard name.
QString MeridianGridLabel(int row);
// Whether the probe beeps at each measured point: the settings page's box
// once the page is made, else the stored choice.
bool SoundSignalOn();
