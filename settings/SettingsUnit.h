// The settings page: reading and storing it in Options.INI, its checks, the
// language list and its layout.
#pragma once

#include <QString>

class TShell;
class TMemIniFile;
class TSettingsPanel;

// Sets the folder paths and fills the language list; when the page is built.
void InitLanguages();
// Fills the settings page from Options.INI; once, after the language is applied.
void ReadOptionsIni();
// Whether the stored options ask for a beep at each measured point.
bool StoredSoundSignal(const TMemIniFile& options);
// Stores the page in Options.INI; the save button's work.
void WriteOptionsIni();

// Whether the order cell at (column, row) repeats another non-empty order cell.
bool IsOrderDuplicate(int row, int column);
// Whether a cell's text is a measuring number: 1 to 24 in plain decimal.
bool IsOrderNumber(const QString& text);
// The standard short name of the meridian in row 1 to 12 of the settings grid.
QString StandardMeridianName(int row);
// Whether the 24 order cells hold the numbers 1 to 24, each once.
bool IsOrderGridValid();
// Whether the typed old password is right (or none is stored) and a new
// password, not blank, equals its confirmation.
bool IsNewPasswordConfirmed();

// Lists the language files: each item shows the language's name in the
// current language (key "LanguageName" + file name, else the file's own
// [settings] name) and holds the file name that Options.INI stores.
void FillLanguageBox();
void ClearLanguageBox();
// Names the listed languages in the current language again.
void NameLanguageBoxItems();

// Enters the settings panel.
void ShowSettingsPanel(TShell* Form);
// Places the page's controls for the panel's width; on resize.
void LayoutSettingsPage();
void LayoutSettingsPage(TSettingsPanel* Panel);

// A memo's text in a one-line INI value: line breaks as "\n", a backslash as "\\".
QString EncodeMemoText(const QString& text);
QString DecodeMemoText(const QString& value);
