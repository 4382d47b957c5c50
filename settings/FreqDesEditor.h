// The disease frequency editor of the settings page: the diseases of
// FREQ_DES, the frequencies and the comment of the disease chosen, and the
// import of a file of lists.
#pragma once

#include <QString>

class TSettingsPanel;

// Connects the editor's controls to their handlers.
void ConnectFreqDesEditor(TSettingsPanel* page);
// Refills the disease list from FREQ_DES; nothing is chosen afterwards.
void LoadFreqDesList();
// The list row of the disease chosen; -1 while none is.
int SelectedDiseaseIndex();
// Shows the chosen disease's frequencies and comment.
void ShowFreqDesFrequencies();
// Stores the memo as the chosen disease's comment.
void SaveFreqDesComment();
void AddFreqDesDisease();
void DeleteFreqDesDisease();
void AddFreqDesFrequency();
void DeleteFreqDesFrequency();

// The memo holds the settings' own text ([treatment] info) while no disease
// is chosen and the chosen disease's comment otherwise; the two are separate
// values. The settings text as the page holds it now:
QString TreatmentInfoText();
// Gives the settings text, shown in the memo while no disease is chosen.
void SetTreatmentInfoText(const QString& text);
