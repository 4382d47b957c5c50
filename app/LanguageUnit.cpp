#include "LanguageUnit.h"

#include "AlgoritmUnit.h"
#include "BrowserHost.h"
#include "ClientUnit.h"
#include "DataUnit.h"
#include "DateText.h"
#include "DateTextNames.h"
#include "DelForm.h"
#include "DeseaseForm.h"
#include "DeviceUnit.h"
#include "Filter.h"
#include "Form3.h"
#include "GraphicPanel.h"
#include "IBTable.h"
#include "InquirerUnit.h"
#include "InternetPanel.h"
#include "LanguageFile.h"
#include "MainWindowKeyTable.h"
#include "MainWindowLanguage.h"
#include "PanelRegistry.h"
#include "PasswordUnit.h"
#include "Player.h"
#include "PrintStencils.h"
#include "QtTexts.h"
#include "ReminderList.h"
#include "ScheduleTexts.h"
#include "SettingsUnit.h"
#include "Shell.h"
#include "TreatmentTexts.h"
#include "ULocalization.h"
#include "UpdateForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QMainWindow>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

// The recommendations and report templates of the language: rows whose
// LANGUAGE begins with its name, in any case. The name is bound, never
// pasted into the statement. A failure leaves the remaining steps undone.
void restrictToLanguage(const QString& language) {
    if (!DataModule2)
        return;
    try {
        for (TIBTable* table : {DataModule2->RecomendationTable, DataModule2->StencilTable}) {
            table->SetFiltered(false);
            table->SetFilter(TFilter::StartsWith(QStringLiteral("LANGUAGE"), language));
            table->SetFiltered(true);
            table->First();
        }
    } catch (...) {
    }
}

// The toolbar's captions take a smaller type when they would not stand whole
// side by side at the smallest window width.
void fitPanelButtonCaptions(TShell* Form) {
    const QList<QToolButton*> buttons = Form->PanelButtons();
    QWidget* row = buttons.front()->parentWidget();
    const auto* layout = static_cast<const QBoxLayout*>(row->layout());
    const QMargins margins = layout->contentsMargins();
    const int room = Form->Window()->minimumWidth() - margins.left() - margins.right() -
                     layout->spacing() * (int(buttons.size()) - 1);
    // The skin's caption type and its padding on either side; one button,
    // the current panel's, shows its caption in bold.
    QFont type = buttons.front()->font();
    type.setPointSize(9);
    type.setBold(false);
    QFont bold = type;
    bold.setBold(true);
    const QFontMetrics metrics(type);
    const QFontMetrics boldMetrics(bold);
    int need = 0;
    int boldExtra = 0;
    for (const QToolButton* b : buttons) {
        const int plain = metrics.horizontalAdvance(b->text()) + 2 * 6 + 4;
        need += std::max(b->minimumWidth(), plain);
        boldExtra = std::max(boldExtra, boldMetrics.horizontalAdvance(b->text()) + 2 * 6 + 4 -
                                            std::max(b->minimumWidth(), plain));
    }
    need += boldExtra;
    const bool compact = need > room;
    if (row->property("compact").toBool() == compact)
        return;
    row->setProperty("compact", compact);
    for (QToolButton* b : buttons) {
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
}

// How a form takes the program font: on the window alone (its controls keep
// the type they were made with) or on every control too.
enum class FormFont { Window, Controls };

struct FontedForm {
    QWidget* window;
    FormFont font;
};

// The forms that take the program font, those made so far.
std::vector<FontedForm> fontedForms() {
    using enum FormFont;
    std::vector<FontedForm> forms;
    for (FontedForm form : {FontedForm{AlgoritmForm.Built(), Controls}, FontedForm{DelForm.Built(), Controls},
                            FontedForm{DeseaseForm.Built(), Controls}, FontedForm{Form3.Built(), Controls},
                            FontedForm{PasswordForm.Built(), Window}, FontedForm{Player.Built(), Controls},
                            FontedForm{ReminderForm, Window}, FontedForm{UpdateForm.Built(), Controls}})
        if (form.window)
            forms.push_back(form);
    return forms;
}

void formFont(const FontedForm& form, const QFont& font) {
    form.window->setFont(font);
    if (form.font == FormFont::Controls)
        ApplyFont(form.window, font);
}

void panelFont(TShell* Form, PanelButton button) {
    QFrame* panel = Form->BuiltPanel(button);
    if (panel && Form->ProgramFont && button != PanelButton::Internet)
        ApplyFont(panel, *Form->ProgramFont);
}

} // namespace

void ApplyLanguageFont(TShell* Form, const MainWindowLanguage& languageFile) {
    const QStringList& lines = languageFile.Lines();
    if (!Form->ProgramFont)
        return;
    QFont& font = *Form->ProgramFont;
    const QFont chosen = ProgramFontFromLines(lines);
    font.setFamily(chosen.family());
    font.setPointSize(chosen.pointSize());
    Form->Window()->setFont(font);
    for (int i = 0; i < PanelCount; ++i)
        panelFont(Form, static_cast<PanelButton>(i));
    for (const FontedForm& form : fontedForms())
        formFont(form, font);
}

void ApplyLanguage(TShell* Form) {
    SetCurrentLanguage(ChosenLanguage());
    restrictToLanguage(CurrentLanguage());
    // The same file the dialogs read, so the whole program speaks one language.
    const MainWindowLanguage texts(LanguageFilePath(CurrentLanguage()));
    // Month names follow the language: [settings] locale names its locale.
    DateText::SetNamesLocale(LanguageLocale(texts.Lines()));
    Form->DateTimerTimer();
    // Qt's own dialogs (choosing a file) and buttons speak it too.
    UseQtTexts(LanguageLocale(texts.Lines()));
    // Date fields show month names too: in the same language as every other date.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* edit = qobject_cast<QDateTimeEdit*>(w))
            edit->setLocale(DateText::NamesLocale());
    ApplyLanguageFont(Form, texts);
    Form->LanguageApplied = true;
    ApplyMainWindowTexts(texts, Form);
    fitPanelButtonCaptions(Form);
    // What each feature names itself, for its panel when built and for the
    // windows it owns.
    for (int i = 0; i < PanelCount; ++i)
        if (const auto apply = PanelEntryOf(static_cast<PanelButton>(i)).applyLanguage)
            apply(Form);
    // The notes that stand where a web page would (no server set, no browser).
    RenamePageNotes(Form->Window());
    // The client card's captions, in the new language.
    if (Form == Shell() && DataModule2 && DataModule2->ClientsTable && DataModule2->ClientsTable->Active()) {
        TGraphicPanel* graphs = Form->Built<TGraphicPanel>(PanelButton::Graph);
        const int picked = graphs ? graphs->GraphTestPicked : 0;
        FillClientCard();
        if (graphs)
            graphs->GraphTestPicked = picked;
    }
}

void ApplyPanelLanguage(TShell* Form, PanelButton button) {
    QFrame* panel = Form->BuiltPanel(button);
    if (!panel)
        return;
    for (auto* edit : panel->findChildren<QDateTimeEdit*>())
        edit->setLocale(DateText::NamesLocale());
    panelFont(Form, button);
    const MainWindowLanguage texts(LanguageFilePath(CurrentLanguage()));
    ApplyPanelTexts(texts, Form, button);
    if (const auto apply = PanelEntryOf(button).applyLanguage)
        apply(Form);
}

bool ApplyLateFormLanguage(TShell* Form, QWidget* window, std::optional<TextOwner> owner) {
    if (!Form || !Form->LanguageApplied)
        return false;
    if (Form->ProgramFont)
        for (const FontedForm& form : fontedForms())
            if (form.window == window)
                formFont(form, *Form->ProgramFont);
    if (owner) {
        const MainWindowLanguage texts(LanguageFilePath(CurrentLanguage()));
        ApplyFormTexts(texts, Form, *owner);
    }
    return true;
}
