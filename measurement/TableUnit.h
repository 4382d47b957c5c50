// The reference tables browser.
#pragma once

class TForm1;

void InitTablesLanguage();
void FillTableList();
void FreeTablesIni();
// Enters the tables panel.
void ShowTablePanel(TForm1* Form);
