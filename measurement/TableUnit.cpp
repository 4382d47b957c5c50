#include "TableUnit.h"

#include "MainUnit.h"
#include "TablePanel.h"

// The reference tables are not built yet: the panel shows itself and nothing more.
void InitTablesLanguage() {}
void FillTableList() {}
void FreeTablesIni() {}

void ShowTablePanel(TForm1* Form) {
    ShowOnlyPanel(Form, Form->TablePanel);
    Form->PanelId = 7;
}
