#include "TreatmentUnit.h"

// The treatment panel is not built yet; until it is, there are no date frames
// to build and no colour or frequency treatment to store.
void FreeColorDateFrames() {}
void BuildColorDateFrames(bool) {}
void FreeFreqDateFrames() {}
void BuildFreqDateFrames(bool) {}
void FillTestDateList(QListWidget*) {}
void SaveColorTreatment() {}
void SaveFreqTreatment() {}
void ResetTreatmentPage() {}
