// A short note in the status bar where an action cannot do what was asked
// or did something the user does not see: it covers the probe's state and
// the free room before the clock for a while, as a status bar's passing
// message does, and goes by itself.
#pragma once

#include <QString>

class QLabel;
class TShell;

// Shows `text` (already in the current language) in the status bar.
void ShowStatusNote(TShell* Form, const QString& text);
// The note's label; null before the first note.
QLabel* StatusNoteLabel(const TShell* Form);
