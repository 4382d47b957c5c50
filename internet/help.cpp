#include "help.h"

#include "MainUnit.h"
#include "ULocalization.h"

THelpForm* HelpForm = nullptr;

THelpForm::THelpForm(QWidget* owner) : TWebPageFrame("HelpForm", owner) {}

THelpForm::~THelpForm() {
    if (HelpForm == this)
        HelpForm = nullptr;
}

void THelpForm::FormShow(QWidget*) {
    if (Form1->ProgramFont) {
        ApplyFont(this, *Form1->ProgramFont);
        setFont(*Form1->ProgramFont);
    }
    Localization localization(LanguageFilePath(CurrentLanguage()));
    localization.Apply(this);
    setWindowTitle(localization.Text(QStringLiteral("Help")));
    LoadServerPage(QStringLiteral("/help/help.php"));
}
