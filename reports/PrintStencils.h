// The operations of the print panel: stencils, the section check boxes and
// the order list.
#pragma once

#include "ReportScript.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class TShell;
class TPrintForm;
class TPrintPanel;

// One item of a stencil's QUEUE: its text and check mark.
struct QueueItem {
    QString text;
    bool checked = false;
};
// QUEUE "<text>#<0|1>#...&": reading stops at "&" or the end of the text.
QList<QueueItem> ParseQueue(const QString& queue);
QString BuildQueue(const QList<QueueItem>& items);

// Connects the panel's controls to these operations.
void ConnectPrintPanel(TPrintPanel* panel);

void FillStencilList(TShell* Form);
void StencilsBoxChange(TShell* Form);
void SelectStencil(TShell* Form);
void CreateStencil(TShell* Form);
void UpdateStencil(TShell* Form);
void DeleteStencil(TShell* Form);
void NewStencil(TShell* Form);
void ClearSectionChecks(TShell* Form);
// A section box's tick changed: the order list's item follows it.
void FIOBoxClick(TShell* Form, QCheckBox* Sender);
void MoveOrderItem(TShell* Form, int step);
// The user ticked the order list's current item: its section box follows it.
void OrderBoxClickCheck(TShell* Form);
// Runs the report window with or without the stencil's header and footer.
void PrintDataClick(TShell* Form);
void PrintWithStencilClick(TShell* Form);

// The localized name of the built-in default stencil.
QString DefaultStencilName();

// For the report: the order of the sections (empty for the default stencil).
QList<int> ReportStencilOrder(TShell* Form);

// The print panel's texts of the current language (the order list, the
// default stencil and the report window's button).
void ApplyPrintLanguage(TShell* Form);
// The report window's button in the current language, also for a window
// made after the language was applied.
void ApplyPrintFormLanguage(TPrintForm* Form);
