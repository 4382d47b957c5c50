/*
 * At a change of day, tells the open-points view and moves the schedule date only if it still
 * showed the day that ended.
 */
#include "DayChange.h"

#include "MainUnit.h"
#include "OpenPointUnit.h"
#include "PlanPanel.h"

#include <QDateEdit>

void FollowNewDay(const QDate& previous, const QDate& today) {
    FollowNewOpenPointDay(previous, today);
    QDateEdit* day = Form1->PlanPanel()->ScheduleDate;
    if (day->date() == previous)
        day->setDate(today);
}
