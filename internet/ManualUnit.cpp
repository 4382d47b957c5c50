#include "ManualUnit.h"

#include "MainUnit.h"
#include "ULocalization.h"

TManual* Manual = nullptr;

TManual::TManual(QWidget* owner) : TWebPageFrame("Manual", owner) {}

TManual::~TManual() {
    if (Manual == this)
        Manual = nullptr;
}

void TManual::FormShow(QWidget*) {
    LoadServerPage(QStringLiteral("/manual/Z6"));
    if (Form1->ProgramFont) {
        ApplyFont(this, *Form1->ProgramFont);
        setFont(*Form1->ProgramFont);
    }
    Localization localization(LanguageFilePath(CurrentLanguage()));
    localization.Apply(this);
    setWindowTitle(localization.Text(QStringLiteral("Manual")));
}
