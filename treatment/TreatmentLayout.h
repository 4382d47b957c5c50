// The treatment panel's layout, on entering it and on resize.
#pragma once

class TTreatmentPanel;

// Lays the panel out; on entering it and on resize while it is shown.
void LayoutTreatmentPanel();

// Lays the frequency page out, when it is made.
void LayOutTreatmentFreqPage(TTreatmentPanel* p);
// Lays the points page out, when it is made: the test dates on the left, the
// questionnaire and the diagnosis right of them.
void LayOutTreatmentPunctPage(TTreatmentPanel* p);
