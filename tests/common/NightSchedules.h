#pragma once
// Schedules as the schedule dialog would give them, for the tests of both tiers.
#include <initializer_list>

#include "app/ScheduleRules.h"

namespace dttest {

// Switched on, at hour:minute on the given days (0 Sunday .. 6 Saturday).
inline dt::NightSchedule Weekly(int hour, int minute, std::initializer_list<int> days, bool wake = false) {
    dt::NightSchedule schedule;
    schedule.Enabled = true;
    schedule.Hour = hour;
    schedule.Minute = minute;
    for (int day : days) schedule.Days[static_cast<size_t>(day)] = true;
    schedule.Wake = wake;
    return schedule;
}

inline dt::NightSchedule EveryDay(int hour, int minute, bool wake = false) {
    dt::NightSchedule schedule = Weekly(hour, minute, {}, wake);
    schedule.EveryDay = true;
    return schedule;
}

}  // namespace dttest
