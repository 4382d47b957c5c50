#include "LanguageUnit.h"

#include "MainUnit.h"

// The language application is not built yet: the built-in captions stay.
void ApplyLanguage(TForm1*) {}
