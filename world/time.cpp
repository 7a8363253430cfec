// Time: keeps the calendar, shows the clock panel and sets the field's light.
#include "world/time.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "engine/math.h"
#include "engine/ot.h"
#include "engine/prim.h"
#include "engine/scene.h"
#include "engine/str.h"
#include "engine/task.h"
#include "world/field.h"

int32_t g_year = 1;
int32_t g_month = 1;
int32_t g_day = 1;
int32_t g_time = 0;
int32_t g_minute = 0;
int32_t g_second = 0;
int32_t g_gold = 0;

namespace {

constexpr int kTimeTextCount = 12;

struct TimeWork {
    static constexpr uint32_t kWorkBlock = 1'600; // the arena block the task takes
    PrimTile panel;                               // the panel's background
    int16_t px, py;                               // the panel's top-left corner
    int32_t shown;                                // 1 = the panel is drawn
    int32_t running;                              // 1 = the calendar advances
    PrimText texts[kTimeTextCount];
};
static_assert(std::is_standard_layout_v<TimeWork>);
static_assert(sizeof(TimeWork) == 720);

// The panel: a dark box blended at half strength over the picture.
constexpr int16_t kPanelW = 314;
constexpr int16_t kPanelH = 42;
constexpr Rgba kPanelColor = {1, 1, 1, 128};
constexpr uint32_t kPanelTag =
    uint32_t{GFX_BLEND_INVSRCALPHA} << 20 | uint32_t{GFX_BLEND_SRCALPHA} << 16 | 0u << 8 | 2u | 1u;
constexpr int32_t kPanelDepth = 490;
constexpr int32_t kTextDepth = 491;

// The digit font lays every cell 16 pixels apart and draws nothing for a
// blank, so the three-digit fields overlap where their leading blanks fall:
// the numbers read as year, month/day, hour:minute and gold.
enum TimeTextSource {
    TEXT_YEAR,
    TEXT_MONTH,
    TEXT_DAY,
    TEXT_HOUR,
    TEXT_MINUTE,
    TEXT_GOLD,
    TEXT_FIXED
};

struct TimeTextRow {
    int32_t font; // 3 the 16 by 24 digits, 1 the proportional font
    int16_t dx, dy;
    TimeTextSource source;
    const char* text; // TEXT_FIXED only
};

constexpr std::array<TimeTextRow, kTimeTextCount> time_text_tbl = {{
    {3, 4, 4, TEXT_YEAR, nullptr},
    {3, 36, 4, TEXT_MONTH, nullptr},
    {3, 84, 4, TEXT_FIXED, "/"},
    {3, 68, 4, TEXT_DAY, nullptr},
    {3, 116, 4, TEXT_HOUR, nullptr},
    {3, 164, 4, TEXT_FIXED, ":"},
    {3, 164, 4, TEXT_MINUTE, nullptr},
    {3, 228, 4, TEXT_GOLD, nullptr},
    {1, 16, 26, TEXT_FIXED, "year"},
    {1, 64, 26, TEXT_FIXED, "mon/day"},
    {1, 176, 26, TEXT_FIXED, "time"},
    {1, 276, 26, TEXT_FIXED, "gold"},
}};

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
    if (++g_second < kTimeTicksPerMinute) return;
    g_second = 0;
    if (++g_minute < kTimeMinutesPerHour) return;
    g_minute = 0;
    if (++g_time < kTimeHoursPerDay) return;
    g_time = 0;
    if (++g_day <= kTimeDaysPerMonth) return;
    g_day = 1;
    if (++g_month <= kTimeMonthsPerYear) return;
    g_month = 1;
    g_year = static_cast<int32_t>(static_cast<uint32_t>(g_year) + 1);
}

// The text of one panel field; numbers are written into `buf` (6 bytes).
const char* TimeText(const TimeTextRow& row, char* buf) {
    switch (row.source) {
    case TEXT_YEAR: StrDec3Abs(buf, g_year); break;
    case TEXT_MONTH: StrDec3Abs(buf, g_month); break;
    case TEXT_DAY: StrDec3Abs(buf, g_day); break;
    case TEXT_HOUR: StrDec3Abs(buf, g_time); break;
    case TEXT_MINUTE: StrDec3Abs(buf, g_minute); break;
    case TEXT_GOLD: StrDec5(buf, g_gold); break; // its low 16 bits
    case TEXT_FIXED: return row.text;
    }
    return buf;
}

void TimeDrawPanel(TimeWork* w) {
    const int16_t x = w->px;
    const int16_t y = w->py;
    PrimTile& panel = w->panel;
    panel.head.tag = kPanelTag;
    panel.color = kPanelColor;
    panel.x = x;
    panel.y = y;
    panel.w = kPanelW;
    panel.h = kPanelH;
    OtAdd(&g_ot, PRIM_TILE, &panel.head, kPanelDepth);
    for (int i = 0; i < kTimeTextCount; ++i) {
        const TimeTextRow& row = time_text_tbl[static_cast<size_t>(i)];
        char buf[6];
        PolyTextSet(&w->texts[i], row.font, static_cast<int16_t>(x + row.dx),
                    static_cast<int16_t>(y + row.dy), TimeText(row, buf));
        OtAdd(&g_ot, PRIM_TEXT, &w->texts[i].head, kTextDepth);
    }
}

TimeWork* Work() {
    Gtsk* task = TaskFind(TASK_TIME);
    return task != nullptr ? TaskWork<TimeWork>(task) : nullptr;
}

} // namespace

TimeLightRgb TimeLight() {
    if (g_mode == SCENE_TITLE) return kTitleLight;
    // Widened and clamped as MathClamp(.., 0, 1024) would: any minute a save holds stays in range.
    const int64_t ramp = 4 * (kTimeTicksPerMinute * int64_t{g_minute} + g_second);
    const int32_t t = static_cast<int32_t>(std::clamp<int64_t>(ramp, 0, 1023));
    const int32_t hour = MathClamp(g_time, 0, kTimeHoursPerDay);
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
    if (w->shown == 1) TimeDrawPanel(w);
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
