// The main window's texts by language key: which component or text member
// each key sets, the English text it has when the language file lacks the
// key, and the form it is set in. ApplyMainWindowTexts applies all of it.
#pragma once

#include "MessageTexts.h"
#include "Navigation.h"

#include <QString>

#include <span>

class MainWindowLanguage;
class TShell;

// The windows whose components the table names.
enum class TextOwner {
    ClientPanel,
    DiagnosticPanel,
    GraphicPanel,
    RidorakuPanel,
    InquirerPanel,
    TreatmentPanel,
    TablePanel,
    DeseasePanel,
    OpenPointPanel,
    PlanPanel,
    PrintPanel,
    SettingsPanel,
    InternetPanel,
    DelForm,
    DeseaseForm,
    Form2,
    Form3,
    LoadFreqForm,
    PasswordForm,
    Player,
    PrintForm,
    RedactorPoint,
    ReminderForm,
    TreatmentComment,
};

// A caption: `before`, the key's text, `after`. A copy has no key and takes
// the caption that the row of the component `builtIn` gives.
struct CaptionRow {
    TextOwner owner;
    const char* component;
    const char* key;
    const char* builtIn;
    const char* before = "";
    const char* after = "";
};

// A list item; a copy (no key) takes the caption of the component `builtIn`.
struct ItemRow {
    TextOwner owner;
    const char* component;
    int index;
    const char* key;
    const char* builtIn;
};

struct TextMemberRow {
    QString TMessageTexts::*member;
    const char* key;
    const char* builtIn;
    const char* after = "";
};

std::span<const CaptionRow> CaptionRows();
std::span<const ItemRow> ItemRows();
std::span<const TextMemberRow> TextMemberRows();

// Applies every row to the windows that exist, and the text members, hints,
// grid headings and label placements that go with them. Components that do
// not exist (yet) are passed over.
void ApplyMainWindowTexts(const MainWindowLanguage& texts, TShell* Form);
// The rows of one form, for a form made after the language was applied.
void ApplyFormTexts(const MainWindowLanguage& texts, TShell* Form, TextOwner owner);
// The rows of one panel, for a panel built after the language was applied.
void ApplyPanelTexts(const MainWindowLanguage& texts, TShell* Form, PanelButton button);
// Labels placed by their captions' widths, again once the skin has set the type.
void PlaceLabelsByCaption(TShell* Form);
