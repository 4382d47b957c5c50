/*
 * Holds the one shared schedule state for the whole program.
 */
#include "ScheduleState.h"

TScheduleState& ScheduleState() {
    static TScheduleState state;
    return state;
}

void ResetScheduleState() {
    ScheduleState() = TScheduleState{};
}
