// The recommendations of the print panel: the catalogue, the check list a
// stencil ticks and the check boxes among the sections.
#pragma once

#include "ReportScript.h"

#include <QList>
#include <QString>

class TShell;
class TPrintPanel;

void FillRecommendationCombo(TShell* Form);
void SelectRecommendation(TShell* Form);
void AddRecommendation(TShell* Form);
void SaveRecommendationText(TShell* Form);
void DeleteRecommendation(TShell* Form);
// Ticks in the check list the recommendations a stencil names.
void ApplyStencilRecommendations(TShell* Form, const QString& recommendations);
void BuildRecommendationChecks(TShell* Form);
void FreeRecommendationChecks(TShell* Form);
// The last section boxes stand one under the other from `top` down, below the
// recommendation check boxes when they show.
void MoveSectionsBelow(TPrintPanel* p, int top);
// For the report: the recommendation rows of the language paired with the
// generated check boxes by name.
QList<ReportRecommendation> ReportRecommendations();
