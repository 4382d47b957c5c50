// Applying the current language to the main window and the forms made with it.
#pragma once

#include "Navigation.h"

#include <optional>

class MainWindowLanguage;
class QWidget;
class TShell;
enum class TextOwner;

// Reads the language from Options.INI into CurrentLanguage, restricts the
// recommendations and templates to it, sets the program font and every
// text of the main window's key table, for the panels built so far. Running
// it twice gives what running it once gives.
void ApplyLanguage(TShell* Form);

// The current language for a panel built after ApplyLanguage ran: its
// texts, its font and the month names of its date fields.
void ApplyPanelLanguage(TShell* Form, PanelButton button);

// The current language for a form made after ApplyLanguage ran: the program
// font, when the form takes it, and its rows of the key table, when it has
// any. Before the language is applied the form keeps what it was made with,
// as the forms made at start-up do; the result says whether it was given.
bool ApplyLateFormLanguage(TShell* Form, QWidget* window, std::optional<TextOwner> owner);

// The program font from the language file's [Font] section, given to the
// main window's panels built so far and the forms made at start-up.
void ApplyLanguageFont(TShell* Form, const MainWindowLanguage& languageFile);
