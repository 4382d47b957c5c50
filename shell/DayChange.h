// The change of day while the program runs: the fields that show today and
// still show the day that ended move to the new day.
#pragma once

#include <QDate>

// The open-points date and the schedule's day view, where they still show
// `previous`, move to `today`; a field the user set to another day stays.
void FollowNewDay(const QDate& previous, const QDate& today);
