// The operations of the print panel: stencils, recommendations, the
// section check boxes and the order list.
#pragma once

#include "ReportScript.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QTextEdit;
class TForm1;
class TPrintPanel;

// One item of a stencil's QUEUE: its text and check mark.
struct QueueItem {
    QString text;
    bool checked = false;
};
// QUEUE "<text>#<0|1>#...&": reading stops at "&" or the end of the text.
QList<QueueItem> ParseQueue(const QString& queue);
QString BuildQueue(const QList<QueueItem>& items);
// RECOMENDATION "<name>#...&".
QStringList ParseRecommendationNames(const QString& text);

// Connects the panel's controls to these operations.
void ConnectPrintPanel(TPrintPanel* panel);

void FillRecommendationCombo(TForm1* Form);
void SelectRecommendation(TForm1* Form);
void AddRecommendation(TForm1* Form);
void SaveRecommendationText(TForm1* Form);
void DeleteRecommendation(TForm1* Form);
void FillStencilList(TForm1* Form);
void StencilsBoxChange(TForm1* Form);
void SelectStencil(TForm1* Form);
void ApplyStencilRecommendations(TForm1* Form, const QString& recommendations);
void CreateStencil(TForm1* Form);
void UpdateStencil(TForm1* Form);
void DeleteStencil(TForm1* Form);
void NewStencil(TForm1* Form);
void ClearSectionChecks(TForm1* Form);
void FIOBoxClick(TForm1* Form, QCheckBox* Sender);
void BuildRecommendationChecks(TForm1* Form);
void FreeRecommendationChecks(TForm1* Form);
void MoveOrderItem(TForm1* Form, int step);
void OrderBoxClickCheck(TForm1* Form);
// Runs the report window with or without the stencil's header and footer.
void PrintDataClick(TForm1* Form);
void PrintWithStencilClick(TForm1* Form);

// The localized name of the built-in default stencil.
QString DefaultStencilName();

// For the report: the recommendation rows of the language paired with the
// generated check boxes by name; the header or footer of an editor; the
// order of the sections (empty for the default stencil).
QList<ReportRecommendation> ReportRecommendations(TForm1* Form);
ReportFrame ReportFrameOf(QTextEdit* editor, bool header, const QFont& programFont);
QList<int> ReportStencilOrder(TForm1* Form);

// The print panel's texts of the current language (the order list, the
// default stencil and the report window's button).
void ApplyPrintLanguage(TForm1* Form);
