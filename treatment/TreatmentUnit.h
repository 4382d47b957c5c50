// The treatment panel's operations that other parts of the program call.
#pragma once

class QListWidget;

void FreeColorDateFrames();
void BuildColorDateFrames(bool Select);
void FreeFreqDateFrames();
void BuildFreqDateFrames(bool Select);
void FillTestDateList(QListWidget* List);
void SaveColorTreatment();
void SaveFreqTreatment();
void ResetTreatmentPage();
