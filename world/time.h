// The game calendar and the gold, the clock panel that shows them, and the
// field's day and night light.
// One game minute is 12 frames; an hour has 60 minutes, a day 24 hours, a
// month 7 days and a year 3 months.
#pragma once
#include <cstdint>

struct Gtsk;

// The calendar's units: ticks of a minute, minutes of an hour, hours of a
// day, days of a month and months of a year.
inline constexpr int32_t kTimeTicksPerMinute = 12;
inline constexpr int32_t kTimeMinutesPerHour = 60;
inline constexpr int32_t kTimeHoursPerDay = 24;
inline constexpr int32_t kTimeDaysPerMonth = 7;
inline constexpr int32_t kTimeMonthsPerYear = 3;

extern int32_t g_year;   // from 1, no upper bound
extern int32_t g_month;  // 1..3
extern int32_t g_day;    // 1..7
extern int32_t g_time;   // the hour, 0..23
extern int32_t g_minute; // 0..59
extern int32_t g_second; // the frame tick within the minute, 0..11
extern int32_t g_gold;   // the player's gold; the clock panel shows it

struct TimeLightRgb {
    int32_t r, g, b; // 4096 = full light
};

// The light the field takes now: white on the title screen, else by the hour,
// ramping over the first 21 game minutes of the hours of dawn and dusk.
TimeLightRgb TimeLight();

void TimeInit(Gtsk* task);
void TimeMain(Gtsk* task);
// Shows (1) or hides (0) the clock panel.
void TimeShow(int flag);
// Lets the calendar run (1) or stand still (0).
void TimeRun(int flag);
