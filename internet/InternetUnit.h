// The internet panel: the update, manual and help pages.
#pragma once

class TForm1;

// Enters the internet panel; the panel id stays that of the panel before.
// The first entry opens the update page.
void ShowInternetPanel(TForm1* Form);
// The tabs' click handlers: the tab's page, made and loaded at the first click.
void InetUpdateLabelClick(TForm1* Form);
void InetManualLabelClick(TForm1* Form);
void InetHelpLabelClick(TForm1* Form);
