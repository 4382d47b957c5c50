/*
 * Help page frame: the destructor clears HelpForm only while it points at this instance, and
 * FormShow sets the font and localized title before loading the server's help page.
 */
#include "help.h"

#include "Shell.h"
#include "ULocalization.h"

THelpForm* HelpForm = nullptr;

THelpForm::THelpForm(QWidget* owner) : TWebPageFrame("HelpForm", owner) {}

THelpForm::~THelpForm() {
    if (HelpForm == this)
        HelpForm = nullptr;
}

void THelpForm::FormShow(QWidget*) {
    if (Shell()->ProgramFont) {
        ApplyFont(this, *Shell()->ProgramFont);
        setFont(*Shell()->ProgramFont);
    }
    Localization localization(LanguageFilePath(CurrentLanguage()));
    localization.Apply(this);
    setWindowTitle(localization.Text(QStringLiteral("Help")));
    LoadServerPage(QStringLiteral("/help/help.php"));
}
