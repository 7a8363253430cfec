// The local time of day, the only outside time the game sees.
#pragma once

struct ClockTime {
    int year, month, day;
    int hour, minute, second;
};

void ClockLocalTime(ClockTime* out);
