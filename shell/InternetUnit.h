// The internet panel: manual, help and update pages.
#pragma once

class TForm1;

// Enters the internet panel; the panel id stays that of the panel before.
void ShowInternetPanel(TForm1* Form);
