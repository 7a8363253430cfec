// Time: keeps the calendar, shows the clock panel and sets the field's light.
#include "world/time.h"

#include <algorithm>
#include <array>

#include "engine/math.h"
#include "engine/task.h"
#include "game/game_globals.h"
#include "world/field.h"

int32_t g_year = 1;
int32_t g_month = 1;
int32_t g_day = 1;
int32_t g_time = 0;
int32_t g_minute = 0;
int32_t g_second = 0;

namespace {

struct TimeWork {
    int16_t px, py;  // the panel's top-left corner
    int32_t shown;   // 1 = the panel is drawn
    int32_t running; // 1 = the calendar advances
};

// The light of a run of hours: `base` plus `ramp` times t, where t climbs
// from 0 to 1023 over the hour's first 256 frames.
struct TimeLightRow {
    int32_t last_hour;
    int32_t base[3];
    int32_t ramp[3];
};

constexpr std::array<TimeLightRow, 9> time_light_tbl = {{
    {3, {2048, 2048, 2048}, {0, 0, 0}}, // night: half light
    {4, {2048, 2048, 2048}, {1, 1, 2}}, // dawn, bluish
    {6, {3072, 3072, 4096}, {0, 0, 0}},
    {7, {3072, 3072, 4096}, {1, 1, 0}},
    {17, {4096, 4096, 4096}, {0, 0, 0}},   // day
    {18, {4096, 4096, 4096}, {0, -1, -1}}, // evening, reddish
    {20, {4096, 3072, 3072}, {0, 0, 0}},
    {21, {4096, 3072, 3072}, {-2, -1, -1}},
    {23, {2048, 2048, 2048}, {0, 0, 0}},
}};

constexpr bool CoversTheDay() {
    int32_t last = -1;
    for (const TimeLightRow& row : time_light_tbl) {
        if (row.last_hour <= last) return false;
        last = row.last_hour;
    }
    return last == 23;
}
static_assert(CoversTheDay());

constexpr TimeLightRgb kTitleLight = {4096, 4096, 4096};

// Each value carries into the next as it reaches its bound. A value already
// past its bound (a damaged save, the debug window) carries at once.
void TimeAdvance() {
    if (++g_second < 12) return;
    g_second = 0;
    if (++g_minute < 60) return;
    g_minute = 0;
    if (++g_time < 24) return;
    g_time = 0;
    if (++g_day < 8) return;
    g_day = 1;
    if (++g_month < 4) return;
    g_month = 1;
    g_year = static_cast<int32_t>(static_cast<uint32_t>(g_year) + 1);
}

TimeWork* Work() {
    Gtsk* task = TaskFind(TASK_TIME);
    return task != nullptr ? TaskWork<TimeWork>(task) : nullptr;
}

} // namespace

TimeLightRgb TimeLight() {
    if (g_mode == 0) return kTitleLight;
    // Widened and clamped as MathClamp(.., 0, 1024) would: any minute a save holds stays in range.
    const int64_t ramp = 4 * (12 * int64_t{g_minute} + g_second);
    const int32_t t = static_cast<int32_t>(std::clamp<int64_t>(ramp, 0, 1023));
    const int32_t hour = MathClamp(g_time, 0, 24);
    const TimeLightRow* row = time_light_tbl.data();
    while (row->last_hour < hour) ++row;
    return {row->base[0] + row->ramp[0] * t, row->base[1] + row->ramp[1] * t,
            row->base[2] + row->ramp[2] * t};
}

void TimeInit(Gtsk* task) {
    auto* w = TaskAllocWork<TimeWork>(task);
    if (w == nullptr) return;
    w->px = 310;
    w->py = 424;
    w->shown = 0;
    w->running = 0;
    task->fn = TimeMain;
}

void TimeMain(Gtsk* task) {
    TimeWork* w = TaskWork<TimeWork>(task);
    if (w->running == 1) TimeAdvance();
    // Whether the calendar runs or not: a stopped clock keeps its hour's light.
    const TimeLightRgb light = TimeLight();
    FieldSetLight(light.r, light.g, light.b);
}

void TimeShow(int flag) {
    if (TimeWork* w = Work()) w->shown = flag;
}

void TimeRun(int flag) {
    if (TimeWork* w = Work()) w->running = flag;
}
