// The report window and the print page's templates.
#pragma once

#include <QWidget>

class TPrintForm : public QWidget {
public:
    explicit TPrintForm(QWidget* parent = nullptr);
    // 1 while a template is being created, selected or updated, 2 otherwise.
    int StencilWriteState = 0;
};

extern TPrintForm* PrintForm;

// Shows the current STENCILS row on the print page.
void LoadStencil(TPrintForm* Form);

class TForm1;

// Enters the print panel.
void ShowPrintPanel(TForm1* Form);
// Empties the list of generated recommendation check boxes; once, at start-up.
void ClearRecommendationChecks(TPrintForm* Form);
