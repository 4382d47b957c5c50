// The internet panel: the update, manual and help pages.
#pragma once

class TShell;

// Enters the internet panel; the panel id stays that of the panel before.
// The first entry opens the update page.
void ShowInternetPanel(TShell* Form);
// The tabs' click handlers: the tab's page, made and loaded at the first click.
void InetUpdateLabelClick(TShell* Form);
void InetManualLabelClick(TShell* Form);
void InetHelpLabelClick(TShell* Form);
