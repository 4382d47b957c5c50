#include "InternetUnit.h"

#include "InternetPanel.h"
#include "MainUnit.h"

// The internet pages are not built yet: the panel shows itself and nothing more.
void ShowInternetPanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->InternetPanel);
}
