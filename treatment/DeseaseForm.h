// The dialog adding a disease to the catalogue.
#pragma once

#include <QDialog>

class TDeseaseForm : public QDialog {
public:
    explicit TDeseaseForm(QWidget* parent = nullptr);
};

extern TDeseaseForm* DeseaseForm;

class TForm1;

// Refills the diseases panel's list from DESEASE; once, after the database is open.
void FillDeseaseList(TDeseaseForm* Form);
void ResetDotLabelList(TDeseaseForm* Form);
// Keeps the body pictures in their aspect; on resize while the diseases panel is shown.
void ScaleDotPictures(TDeseaseForm* Form);
// Enters the diseases panel.
void ShowDeseasePanel(TForm1* Form);
