#include "LanguageUnit.h"

#include "MainUnit.h"
#include "OpenPointPanel.h"

// The language application is not built yet: the built-in captions stay, but
// for the open-points panel's, which take the current language already.
void ApplyLanguage(TForm1* Form) {
    ApplyOpenPointCaptions(Form->OpenPointPanel);
}
