/*
 * Update page frame of the internet panel: FormShow applies the program font, appends the running
 * version to the update tab's caption and loads the server's update page. The destructor clears
 * UpdateUn only while it points here.
 */
#include "UpdatePage.h"

#include "InternetPanel.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "ULocalization.h"

TUpdateUn* UpdateUn = nullptr;

TUpdateUn::TUpdateUn(QWidget* owner) : TWebPageFrame("UpdateUn", owner) {}

TUpdateUn::~TUpdateUn() {
    if (UpdateUn == this)
        UpdateUn = nullptr;
}

void TUpdateUn::FormShow(QWidget*) {
    if (Shell()->ProgramFont) {
        ApplyFont(this, *Shell()->ProgramFont);
        setFont(*Shell()->ProgramFont);
    }
    TClickLabel* tab = Shell()->Panel<TInternetPanel>()->InetUpdateLabel;
    tab->setText(tab->text() + QStringLiteral(" (v.") + Shell()->VersionText + QLatin1Char(')'));
    LoadServerPage(QStringLiteral("/update/Z6"));
}
