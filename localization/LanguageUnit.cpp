#include "LanguageUnit.h"

#include "InquirerUnit.h"
#include "DeseaseForm.h"
#include "MainUnit.h"
#include "OpenPointPanel.h"
#include "ScheduleTexts.h"
#include "TreatmentTexts.h"

// The language application is not built yet: the built-in captions stay, but
// for the schedule's, the open-points panel's and the questionnaire's, which
// apply themselves.
void ApplyLanguage(TForm1* Form) {
    ApplyScheduleLanguage(Form);
    ApplyOpenPointCaptions(Form->OpenPointPanel);
    ApplyTreatmentLanguage(Form);
    ApplyInquirerLanguage(Form);
    ApplyDeseaseLanguage(Form);
}
