#include "PrintUnit.h"

#include "MainUnit.h"
#include "PrintPanel.h"

TPrintForm* PrintForm = nullptr;

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PrintForm"));
}

// The print page is not built yet; until it is, a template has nowhere to show.
void LoadStencil(TPrintForm*) {}

void ShowPrintPanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->PrintPanel);
    Form->PanelId = 15;
}

void ClearRecommendationChecks(TPrintForm*) {}
