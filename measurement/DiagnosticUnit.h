// The 24-point measurement.
#pragma once

class TForm1;

// Enters the measurement panel.
void ShowMeasurePanel(TForm1* Form);
void InitMeasureGrid();
// Empties the measuring trace and whitens its background: a probe was found.
void ResetMeasureTrace(TForm1* Form);
// Redraws the point guide; on resize while the measurement panel is shown.
void RefreshPointGuide();
