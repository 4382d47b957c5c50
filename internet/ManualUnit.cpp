/*
 * Manual page frame: the global Manual is cleared by the destructor only while it points at this
 * instance, and FormShow loads the server's manual page before applying the program font and
 * localized texts.
 */
#include "ManualUnit.h"

#include "Shell.h"
#include "ULocalization.h"

TManual* Manual = nullptr;

TManual::TManual(QWidget* owner) : TWebPageFrame("Manual", owner) {}

TManual::~TManual() {
    if (Manual == this)
        Manual = nullptr;
}

void TManual::FormShow(QWidget*) {
    LoadServerPage(QStringLiteral("/manual/Z6"));
    if (Shell()->ProgramFont) {
        ApplyFont(this, *Shell()->ProgramFont);
        setFont(*Shell()->ProgramFont);
    }
    Localization localization(LanguageFilePath(CurrentLanguage()));
    localization.Apply(this);
    setWindowTitle(localization.Text(QStringLiteral("Manual")));
}
