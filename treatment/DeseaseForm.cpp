#include "DeseaseForm.h"

#include "DeseasePanel.h"
#include "MainUnit.h"

TDeseaseForm* DeseaseForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TDeseaseForm::TDeseaseForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DeseaseForm"));
}

void FillDeseaseList(TDeseaseForm*) {}
void ResetDotLabelList(TDeseaseForm*) {}
void ScaleDotPictures(TDeseaseForm*) {}

void ShowDeseasePanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->DeseasePanel);
    Form->PanelId = 8;
}
