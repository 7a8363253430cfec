/*
 * Steps the Time task by hand and checks what each frame leaves behind: the calendar globals, the
 * light given to the field, and the date panel on the draw list. TimeRun starts and stops the
 * calendar and TimeShow switches the panel, while the light is handed over either way. TimeLight
 * is also tested alone, since it needs only the calendar globals and g_mode. These globals outlive
 * a test, so each test sets the ones it depends on, and the draw list has to be reset before a
 * frame whose primitives are inspected.
 */
#include "world/time.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/mem.h"
#include "engine/ot.h"
#include "engine/prim.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "world/field.h"
#include "world/field_work.h"

namespace {

// One static block serves all tests; MemInit takes it over again in each SetUp.
alignas(128) uint8_t arena[kMemBufferSize];

using Moment = std::array<int32_t, 6>; // year, month, day, hour, minute, tick

// The names differ from their use: g_time holds the hour and g_second the tick, which runs from 0
// to 11.
void Set(const Moment& m) {
    g_year = m[0];
    g_month = m[1];
    g_day = m[2];
    g_time = m[3];
    g_minute = m[4];
    g_second = m[5];
}

Moment Now() { return {g_year, g_month, g_day, g_time, g_minute, g_second}; }

class TimeTest : public testing::Test {
  protected:
    // Memory comes before the task pool, and the pool before any task. The root serves only as a
    // parent and is never stepped here. The one TaskCall runs TimeInit, so Frames counts from the
    // first real frame. The mode is set to the town because the title would force the light to
    // white.
    void SetUp() override {
        MemInit(arena);
        TaskInitPool();
        Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
        task = TaskCreate(root, root, TimeInit, TASK_TIME);
        TaskCall(task);
        g_mode = SCENE_TOWN;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) TaskCall(task);
    }
    Gtsk* task = nullptr;
};

struct CarryCase {
    const char* name;
    Moment from;
    int frames;
    Moment to;
};

void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class TimeCarry : public TimeTest, public testing::WithParamInterface<CarryCase> {};

// Twelve ticks make a minute, so a day is 12 * 60 * 24 = 17280 frames and a year of 3 months of 7
// days is 17280 * 21 = 362880. Days and months count from 1, the smaller units from 0. A field
// past its bound goes back to its start and does not keep the excess: minute 75 becomes 0 of the
// next hour, not 16.
TEST_P(TimeCarry, RunningFramesAdvanceTheCalendar) {
    const CarryCase& c = GetParam();
    Set(c.from);
    TimeRun(1);
    Frames(c.frames);
    EXPECT_EQ(Now(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeCarry,
    testing::Values(
        CarryCase{"TicksWithinTheMinute", {1, 1, 1, 0, 0, 0}, 11, {1, 1, 1, 0, 0, 11}},
        CarryCase{"AMinuteIsTwelveFrames", {1, 1, 1, 0, 0, 0}, 12, {1, 1, 1, 0, 1, 0}},
        CarryCase{"AnHourAfterMinute59", {1, 1, 1, 0, 59, 11}, 1, {1, 1, 1, 1, 0, 0}},
        CarryCase{"ADayAfterHour23", {1, 1, 1, 23, 59, 11}, 1, {1, 1, 2, 0, 0, 0}},
        CarryCase{"AMonthIsSevenDays", {1, 1, 7, 23, 59, 11}, 1, {1, 2, 1, 0, 0, 0}},
        CarryCase{"AYearIsThreeMonths", {1, 3, 7, 23, 59, 11}, 1, {2, 1, 1, 0, 0, 0}},
        CarryCase{"ADayIs17280Frames", {5, 2, 3, 6, 30, 4}, 17280, {5, 2, 4, 6, 30, 4}},
        CarryCase{"AYearIs362880Frames", {1, 1, 1, 0, 0, 0}, 362880, {2, 1, 1, 0, 0, 0}},
        CarryCase{"AMinutePastItsBoundCarriesAtOnce", {1, 1, 1, 0, 75, 11}, 1, {1, 1, 1, 1, 0, 0}}),
    [](const testing::TestParamInfo<CarryCase>& c) { return std::string(c.param.name); });

// Only the six frames between the two TimeRun calls count: tick 6 + 6 = 12 carries into minute 31,
// and the 200 stopped frames add nothing.
TEST_F(TimeTest, AStoppedCalendarStandsStill) {
    Set({3, 2, 5, 12, 30, 6});
    Frames(100);
    EXPECT_EQ(Now(), (Moment{3, 2, 5, 12, 30, 6})) << "a new Time task starts stopped";
    TimeRun(1);
    Frames(6);
    TimeRun(0);
    Frames(100);
    EXPECT_EQ(Now(), (Moment{3, 2, 5, 12, 31, 0}));
}

TEST_F(TimeTest, TheFieldTakesTheLightEveryFrameRunningOrNot) {
    // The field is called once, to set up g_field_work; after that only the Time task is stepped,
    // so each change of the light comes from it.
    Gtsk* field = TaskCreate(task, task, FieldInit, TASK_FIELD);
    TaskCall(field);
    auto light = [] {
        return std::array<int32_t, 3>{g_field_work->light[0], g_field_work->light[1],
                                      g_field_work->light[2]};
    };
    Set({1, 1, 1, 4, 21, 3});
    Frames(1);
    // 21 * 12 + 3 = 255 ticks into the hour: red and green are 2048 + 4 * 255 = 3068, blue 2048 +
    // 8 * 255 = 4088.
    EXPECT_EQ(light(), (std::array<int32_t, 3>{3068, 3068, 4088})) << "stopped at 4:21 tick 3";
    TimeRun(1);
    Frames(1);
    // The calendar steps before the light is taken, so this is already the light of tick 4.
    EXPECT_EQ(light(), (std::array<int32_t, 3>{3071, 3071, 4094}));
    Set({1, 1, 1, 23, 59, 11});
    Frames(1);
    EXPECT_EQ(light(), (std::array<int32_t, 3>{2048, 2048, 2048})) << "midnight";
    g_mode = SCENE_TITLE;
    Frames(1);
    EXPECT_EQ(light(), (std::array<int32_t, 3>{4096, 4096, 4096})) << "the title";
}

// The primitives the frame queued at a depth, in drawing order.
std::vector<Prim*> Queued(int depth) {
    std::vector<Prim*> out;
    for (Prim* p = g_ot.head[depth].next; p != &g_ot.head[depth + 1]; p = p->next) out.push_back(p);
    return out;
}

// A new Time task starts with its panel hidden. Bucket 490 is for the box and 491 for the text.
TEST_F(TimeTest, TheHiddenPanelQueuesNothing) {
    OtReset(&g_ot, kOtSize);
    Frames(1);
    EXPECT_TRUE(Queued(490).empty());
    EXPECT_TRUE(Queued(491).empty());
}

TEST_F(TimeTest, TheShownPanelIsAHalfDarkBoxAtTheBottom) {
    TimeShow(1);
    OtReset(&g_ot, kOtSize);
    Frames(1);
    const std::vector<Prim*> panel = Queued(490);
    ASSERT_EQ(panel.size(), 1u);
    const auto* tile = reinterpret_cast<const PrimTile*>(panel[0]);
    EXPECT_EQ(PrimKind(tile->head.tag), PRIM_TILE);
    EXPECT_EQ(PrimAlpha(tile->head.tag), 1u);
    EXPECT_EQ(PrimSAlp(tile->head.tag), 5u);
    EXPECT_EQ(PrimDAlp(tile->head.tag), 6u);
    EXPECT_EQ(PrimTpage(tile->head.tag), 0u);
    // The colour bytes are widened to int so that a failure prints numbers instead of characters.
    EXPECT_EQ((std::array<int, 4>{tile->color.r, tile->color.g, tile->color.b, tile->color.a}),
              (std::array<int, 4>{1, 1, 1, 128}));
    EXPECT_EQ((std::array<int, 4>{tile->x, tile->y, tile->w, tile->h}),
              (std::array<int, 4>{310, 424, 314, 42}));
    TimeShow(0);
    // Without this reset the box of the earlier frame would still be found on the list.
    OtReset(&g_ot, kOtSize);
    Frames(1);
    EXPECT_TRUE(Queued(490).empty());
}

struct PanelCase {
    const char* name;
    Moment moment;
    int32_t gold;
    std::string digits; // the digit row as it reads, one character per 16-pixel cell
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class TimePanelText : public TimeTest, public testing::WithParamInterface<PanelCase> {};

// Lays every drawn digit-font glyph into its cell; two glyphs in one cell
// would be a fault of the layout.
TEST_P(TimePanelText, TheOverlappingFieldsReadAsTheDate) {
    const PanelCase& c = GetParam();
    Set(c.moment);
    g_gold = c.gold;
    TimeShow(1);
    OtReset(&g_ot, kOtSize);
    Frames(1);
    const std::vector<Prim*> texts = Queued(491);
    ASSERT_EQ(texts.size(), 12u);
    std::string row(19, ' ');
    std::map<int, std::string> labels;
    for (Prim* p : texts) {
        const auto* t = reinterpret_cast<const PrimText*>(p);
        ASSERT_EQ(PrimKind(t->head.tag), PRIM_TEXT);
        const std::string text(reinterpret_cast<const char*>(t->text));
        // Font 1 marks the labels under the digit row; they are gathered by x and compared as a
        // set, so their order on the list does not matter.
        if (t->font == 1) {
            EXPECT_EQ(t->y, 450);
            labels[t->x] = text;
            continue;
        }
        ASSERT_EQ(t->font, 3);
        EXPECT_EQ(t->y, 428);
        for (size_t i = 0; i < text.size(); ++i) {
            // The fields are padded with blanks that reach into their neighbours' cells, so only
            // visible glyphs claim a cell.
            if (text[i] == ' ') continue;
            // Cell n starts at x = 314 + 16 * n, so a glyph at x = 330 belongs to cell 1. A
            // remainder would mean a field is off the grid.
            const int left = t->x + 16 * static_cast<int>(i) - 314;
            ASSERT_EQ(left % 16, 0);
            ASSERT_LT(left / 16, 19);
            char& cell = row[static_cast<size_t>(left / 16)];
            EXPECT_EQ(cell, ' ') << "two glyphs in cell " << left / 16;
            cell = text[i];
        }
    }
    EXPECT_EQ(row, c.digits);
    EXPECT_EQ(labels, (std::map<int, std::string>{
                          {326, "year"}, {374, "mon/day"}, {486, "time"}, {586, "gold"}}));
}

// Gold is cut to 16 bits: 70000 - 65536 = 4464. At most 65535 can show, which just fills the five
// cells at the right end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimePanelText,
    testing::Values(
        PanelCase{"NewGame", {1, 1, 1, 0, 0, 0}, 0, "  1 1/1  0: 0     0"},
        PanelCase{"GoldShowsItsLow16Bits", {12, 2, 7, 12, 5, 3}, 70000, " 12 2/7 12: 5  4464"},
        PanelCase{
            "YearsPast999WrapAtAThousand", {1234, 3, 4, 23, 59, 11}, 65535, "234 3/4 23:59 65535"}),
    [](const testing::TestParamInfo<PanelCase>& c) { return std::string(c.param.name); });

struct LightCase {
    const char* name;
    int32_t mode;
    int32_t hour, minute, tick;
    TimeLightRgb light;
};

void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

// No fixture is needed, because TimeLight is driven by globals alone and no task or memory pool
// takes part.
class TimeLightTable : public testing::TestWithParam<LightCase> {};

TEST_P(TimeLightTable, FollowsTheHour) {
    const LightCase& c = GetParam();
    g_mode = c.mode;
    Set({1, 1, 1, c.hour, c.minute, c.tick});
    const TimeLightRgb l = TimeLight();
    EXPECT_EQ((std::array<int32_t, 3>{l.r, l.g, l.b}),
              (std::array<int32_t, 3>{c.light.r, c.light.g, c.light.b}));
}

// In a changing hour the light moves by 4 a tick, held at 1023, or by twice that for a colour with
// 2048 to cover. At 4:10 tick 8, 128 ticks in, red is 2048 + 512 = 2560 and blue 2048 + 1024 =
// 3072. The hold sets in at tick 256, which is minute 21 tick 4, and the hour after supplies the
// round value. The last two cases cover bad clocks: hour 30 reads as night, and a huge minute,
// whose ticks would overflow 32 bits, still gives the held value.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLightTable,
    testing::Values(
        LightCase{"Midnight", SCENE_TOWN, 0, 0, 0, {2048, 2048, 2048}},
        LightCase{"LastNightTick", SCENE_BATTLE, 3, 59, 11, {2048, 2048, 2048}},
        LightCase{"DawnBegins", SCENE_TOWN, 4, 0, 0, {2048, 2048, 2048}},
        LightCase{"DawnHalfway", SCENE_TOWN, 4, 10, 8, {2560, 2560, 3072}},
        LightCase{"DawnRampEnds", SCENE_TOWN, 4, 21, 4, {3071, 3071, 4094}},
        LightCase{"DawnHeldToTheHourEnd", SCENE_TOWN, 4, 59, 11, {3071, 3071, 4094}},
        LightCase{"Five", SCENE_TOWN, 5, 0, 0, {3072, 3072, 4096}},
        LightCase{"SevenBegins", SCENE_TOWN, 7, 0, 0, {3072, 3072, 4096}},
        LightCase{"SevenRamped", SCENE_TOWN, 7, 30, 0, {4095, 4095, 4096}},
        LightCase{"Eight", SCENE_TOWN, 8, 0, 0, {4096, 4096, 4096}},
        LightCase{"LastDayTick", SCENE_BATTLE, 17, 59, 11, {4096, 4096, 4096}},
        LightCase{"EveningRamped", SCENE_BATTLE, 18, 21, 4, {4096, 3073, 3073}},
        LightCase{"Nineteen", SCENE_TOWN, 19, 0, 0, {4096, 3072, 3072}},
        LightCase{"TwentyOneRamped", SCENE_TOWN, 21, 59, 0, {2050, 2049, 2049}},
        LightCase{"TwentyTwo", SCENE_BATTLE, 22, 0, 0, {2048, 2048, 2048}},
        LightCase{"TitleIsWhiteAtNight", SCENE_TITLE, 2, 0, 0, {4096, 4096, 4096}},
        LightCase{"TitleIsWhiteAtDusk", SCENE_TITLE, 21, 10, 0, {4096, 4096, 4096}},
        LightCase{"HourPastTheDayAsTheLast", SCENE_TOWN, 30, 0, 0, {2048, 2048, 2048}},
        LightCase{"HugeMinuteHoldsTheRamp", SCENE_TOWN, 4, 0x7fffffff, 11, {3071, 3071, 4094}}),
    [](const testing::TestParamInfo<LightCase>& c) { return std::string(c.param.name); });

} // namespace
