// The schedule column of the planning panel: one day's appointments sorted by
// begin, or one client's appointments sorted by day; loading a row into the
// editor and deleting a row.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QLabel;
class TDelForm;
class TShell;
class TPlanFrame;

enum class PlanList { Day, Client };

void ResetScheduleLists();
void BuildDaySchedule(const QDate& date);
void FreeDaySchedule();
// Builds the day view of ScheduleDate's day anew; the schedule's events wait meanwhile.
void RebuildDaySchedule(TShell* Form);
void BuildClientAppointments(const QString& code);
void FreeClientAppointments();
// The NAME of the client with this code; empty when there is none.
QString ClientNameByCode(const QString& code);
// The characters before the first "-", the whole text when it has none.
QString FrameTextBeforeDash(const QString& text);
// Hides the visible row at the height of the row holding `image` and moves the rows after it up.
void RemovePlanRow(PlanList list, QLabel* image);
void ResetReminderPanel(TShell* Form);
// The rows of each list in display order, hidden ones included.
QList<TPlanFrame*> PlanRows(PlanList list);

// What a row's caption, double click and close image do.
void PlanRowClientClick(TPlanFrame* row);
void PlanRowClientDblClick(TPlanFrame* row);
void PlanRowCloseClick(TPlanFrame* row);
// Deletes the appointment the delete question was asked about.
void DeletePlannedAppointment(TDelForm* form);
