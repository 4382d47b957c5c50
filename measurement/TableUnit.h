// The reference tables browser: the HTML pages of the folder Tables<language>
// next to the program, titled from its FullNames/Names.INI. Also two text
// functions other readers share.
#pragma once

#include <QString>

class QFont;
class QPainter;
class QPalette;
class QRect;
class TShell;

// The language whose tables folder is used; empty until InitTablesLanguage.
extern QString TablesLanguage;

// Reads the interface language from Options.INI and keeps the settings file
// open; a language without a tables folder and title file, or whose name is
// not plain, gives English.
void InitTablesLanguage();
// Releases the settings file InitTablesLanguage opened, when it is open.
void FreeTablesIni();
// Lists every table of the folder and opens the selected one.
void FillTableList();
// Lists the tables whose name or title contains `text`, ignoring case; an
// empty text lists them all. Nothing is selected or opened.
void FindTables(const QString& text);
// Shows the page and the title of the table with this base name.
void OpenTable(const QString& key);
// Enters the tables panel.
void ShowTablePanel(TShell* Form);

// The panel's handlers. A click on a table entry opens it; a separator or no
// selection opens nothing.
void TableListClick(TShell* Form);
void FoundTableBtnClick(TShell* Form);
void RefreshTableClick(TShell* Form);
// The move buttons (hidden): trade the selected table with its neighbour.
void TableUpClick(TShell* Form);
void TableDownClick(TShell* Form);

// The tables folder of TablesLanguage, with a trailing separator.
QString TablesFolder();

// Field n (from 1) of `text` split at the first character of `separator`;
// the last field for n beyond the last separator or n of 0 or less.
QString TextField(const QString& text, const QString& separator, int n);
// 1 + the number of places before the text's last character where `part` begins.
int CountSubText(const QString& text, const QString& part);
// `text` wrapped at `maxColumn` columns: a line breaks after the last dot,
// hyphen or blank that keeps it within the width, the line break a line feed.
QString WrapText(const QString& text, int maxColumn);

// The height and the drawing of one list entry.
int TableListMeasureItem(const QString& entry, const QFont& font);
void TableListDrawItem(QPainter* canvas, const QRect& rect, const QString& entry, bool selected,
                       const QFont& font, const QPalette& palette);
