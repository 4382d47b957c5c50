// Applying the current language to the main window and its forms.
#pragma once

class TForm1;

// Sets CurrentLanguage and every caption of the main window from the language file.
void ApplyLanguage(TForm1* Form);
