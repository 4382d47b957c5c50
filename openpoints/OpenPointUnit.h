// The open points by time: the clock of the panel, its dial, the list of the
// points open at the chosen date and double hour, and their marker.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

class QObject;

// The chosen double hour 0..11; -1 before any.
extern int OpenPointPeriod;
// The date for which the list is computed.
extern QDate OpenPointDate;
// False until the table store exists; nothing is computed before.
extern bool OpenPointTablesReady;
// The method names in the order of the method group.
extern std::array<QString, 3> OpenPointMethodNames;
// The three methods' names in the current language.
void NameOpenPointMethods();

// The date whose day of the sixty-day cycle LastDay.dat holds.
QDate CycleReferenceDate();
// Fixes the reference day of the open-points clock; once, at the window's
// creation. The date is the one whose row holds the schedule clock's double
// hour: from 23:00:01 on, the next date.
void InitOpenPointClock();
// The panel's date field shows that date when the panel is built.
void StartOpenPointPanel();
// At the change of day: a date field still showing the day that ended moves to the new one.
void FollowNewOpenPointDay(const QDate& previous, const QDate& today);
// The double hour of the start-up time.
int CurrentDoubleHour();
// Puts the method names into the method group and draws the dial; once, at start-up.
void InitOpenPointMethods();
// Draws the dial on Image5 with the double hour `period` in green; nothing for a period below 0.
void DrawHourDial(int cx, int cy, int r, int period);
// Rebuilds the list of open points for the chosen method, date and double hour.
void ComputeOpenPoints();
// The day and double hour beside the dial, once shown, again in the current language.
void RenameOpenPointCycle();
// The text of entry `index` of the list.
QString PointGroupItemText(int index);

// The panel's handlers.
void Image5MouseDown(int x, int y);
void Label5MouseDown(QObject* sender);
void PointDateChange();
void MethodGroupClick();

// Places the marker for entry `index` from the midday-midnight table.
void PlaceMiddayMidnightMarker(int index);
// Keeps the body pictures' widths in proportion and places the marker again.
void ScaleBodyPictures();
