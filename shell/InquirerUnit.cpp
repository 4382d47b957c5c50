#include "InquirerUnit.h"

#include "InquirerPanel.h"
#include "MainUnit.h"

// The questionnaire is not built yet: the panel shows itself and nothing more.
void ResetQuestionArray() {}
void BuildInquirer() {}

void ShowInquirerPanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->InquirerPanel);
    Form->PanelId = 5;
}
