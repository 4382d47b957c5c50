#include "TreatmentTexts.h"

#include "ScheduleTexts.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"

#include <QLabel>
#include <QPushButton>

void ApplyTreatmentLanguage(TShell* Form) {
    if (TTreatmentPanel* p = Form->Built<TTreatmentPanel>(PanelButton::Treatment)) {
        // One reading of the language file for all the captions.
        Localization language(LanguageFilePath(CurrentLanguage()));
        const auto text = [&language](const char* key, const char* builtIn) {
            QString found;
            try {
                found = language.Text(QLatin1String(key));
            } catch (...) {
            }
            return found.isEmpty() ? QString::fromUtf8(builtIn) : found;
        };
        const QString gap = QStringLiteral("  ");
        p->ColorLabel->setText(gap + text("ColorLabel", "Color treatment"));
        p->FreqLabel->setText(gap + text("FreqLabel", "Frequency treatment"));
        p->PunktLabel->setText(gap + text("PunctLabel", "Acupuncture"));
        p->HzLabel->setProperty("unit", text("Hertz", "Hz"));
        p->Color_FreqChange(nullptr);
        p->ClientsSheetLable->setText(text("ClientsList", "List of clients"));
        p->Label41->setText(text("TestDate", "Test date"));
        // The questionnaire is built again in this language when the points page next shows.
        p->TreatmentTextsStale = true;
    }
    if (TTreatmentComment* c = TreatmentComment.Built())
        ApplyTreatmentCommentLanguage(c);
}

void ApplyTreatmentCommentLanguage(TTreatmentComment* Comment) {
    Comment->Cansel->setText(ScheduleText("Cancel", "Cancel"));
    Comment->Save->setText(ScheduleText("Save", "Save"));
}
