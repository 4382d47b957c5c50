// The spreadsheet export of the questionnaire just saved: the workbook is
// written where the user chooses and then opened with the desktop's
// spreadsheet program when there is one.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Writes the workbook of the current client and questionnaire. The written
// file's path, once it is written; a cancelled dialog or a failure (told to
// the user) gives an empty text.
QString ExportInquirerToExcel();

// Hands a written workbook to the desktop; true when a program took it.
// Only an existing .xlsx file is handed over, so no chosen name can make the
// desktop run something.
bool OpenExportedWorkbook(const QString& path);
// Replaces the desktop's opener (tests record instead); an empty function
// restores it.
void SetWorkbookOpener(std::function<bool(const QUrl&)> opener);
