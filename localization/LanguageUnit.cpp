#include "LanguageUnit.h"

#include "MainUnit.h"
#include "ScheduleTexts.h"

// The language application is not built yet: the built-in captions stay,
// but for the schedule's, which it applies itself.
void ApplyLanguage(TForm1* Form) { ApplyScheduleLanguage(Form); }
