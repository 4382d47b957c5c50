// The client questionnaire.
#pragma once

class TForm1;

void ResetQuestionArray();
void BuildInquirer();
// Enters the questionnaire panel.
void ShowInquirerPanel(TForm1* Form);
