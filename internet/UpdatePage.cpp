#include "UpdatePage.h"

#include "InternetPanel.h"
#include "MainUnit.h"
#include "SettingsPanel.h"
#include "ULocalization.h"

TUpdateUn* UpdateUn = nullptr;

TUpdateUn::TUpdateUn(QWidget* owner) : TWebPageFrame("UpdateUn", owner) {}

TUpdateUn::~TUpdateUn() {
    if (UpdateUn == this)
        UpdateUn = nullptr;
}

void TUpdateUn::FormShow(QWidget*) {
    if (Form1->ProgramFont) {
        ApplyFont(this, *Form1->ProgramFont);
        setFont(*Form1->ProgramFont);
    }
    TClickLabel* tab = Form1->Panel<TInternetPanel>()->InetUpdateLabel;
    tab->setText(tab->text() + QStringLiteral(" (v.") + Form1->VersionText + QLatin1Char(')'));
    LoadServerPage(QStringLiteral("/update/Z6"));
}
