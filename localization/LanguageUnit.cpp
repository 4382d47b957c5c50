#include "LanguageUnit.h"

#include "DeseaseForm.h"
#include "MainUnit.h"
#include "OpenPointPanel.h"
#include "ScheduleTexts.h"

// The language application is not built yet: the built-in captions stay, but
// for the schedule's and the open-points panel's, which apply themselves.
void ApplyLanguage(TForm1* Form) {
    ApplyScheduleLanguage(Form);
    ApplyOpenPointCaptions(Form->OpenPointPanel);
    ApplyDeseaseLanguage(Form);
}
