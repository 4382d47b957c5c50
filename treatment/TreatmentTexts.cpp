/*
 * Applies the current language to the treatment panel, the comment dialog and the body form, each
 * only if already built. The page labels get a two-space lead before their caption, and the hertz
 * unit is stored as a property before Color_FreqChange runs. The questionnaire is not rebuilt
 * here, only marked stale for the points page's next showing.
 */
#include "TreatmentTexts.h"

#include "BodyForm.h"
#include "ScheduleTexts.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentPanel.h"

#include <QLabel>
#include <QPushButton>

void ApplyTreatmentLanguage(TShell* Form) {
    if (TTreatmentPanel* p = Form->Built<TTreatmentPanel>(PanelButton::Treatment)) {
        const QString gap = QStringLiteral("  ");
        p->ColorLabel->setText(gap + ScheduleText("ColorLabel", "Color treatment"));
        p->FreqLabel->setText(gap + ScheduleText("FreqLabel", "Frequency treatment"));
        p->PunktLabel->setText(gap + ScheduleText("PunctLabel", "Acupuncture"));
        p->HzLabel->setProperty("unit", ScheduleText("Hertz", "Hz"));
        // Called after the unit property is set, so the handler works with the new unit.
        p->Color_FreqChange(nullptr);
        p->ClientsSheetLable->setText(ScheduleText("ClientsList", "List of clients"));
        p->Label41->setText(ScheduleText("TestDate", "Test date"));
        // The questionnaire is built again in this language when the points page next shows.
        p->TreatmentTextsStale = true;
    }
    if (TTreatmentComment* c = TreatmentComment.Built())
        ApplyTreatmentCommentLanguage(c);
    if (TBodyForm* locator = BodyForm.Built())
        locator->NameWindow();
}

void ApplyTreatmentCommentLanguage(TTreatmentComment* Comment) {
    Comment->Cansel->setText(ScheduleText("Cancel", "Cancel"));
    Comment->Save->setText(ScheduleText("Save", "Save"));
}
