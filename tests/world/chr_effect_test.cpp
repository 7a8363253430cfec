// Effect slots: the walk step, effective stats and the slot timers.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <ostream>

#include "world/chr.h"
#include "world/chr_effect.h"

namespace {

struct Slot {
    int32_t kind, val, time;
};

// Fills the slots from 0 upwards and leaves the rest zero, which means free. The list must not be
// longer than kChrEfctSlots, as the index is not checked.
Chr WithSlots(std::initializer_list<Slot> slots) {
    Chr c{};
    int i = 0;
    for (const Slot& s : slots) {
        c.efct_kind[i] = s.kind;
        c.efct_val[i] = s.val;
        c.efct_time[i] = s.time;
        ++i;
    }
    return c;
}

// The speed and the step are whole units, while a speed effect's value is in 4096ths: -12288 takes
// 3 off.
struct StepCase {
    const char* name;
    int32_t speed;
    std::initializer_list<Slot> slots;
    int32_t step;
};

// The fraction is dropped from the sum, not from the effect alone: 8 - 0.5 = 7.5 gives 7, and 8 +
// 2.5 = 10.5 gives 10.
TEST(ChrGetStep, AddsTheFirstSpeedSlotAndStaysWithin0To31) {
    const StepCase cases[] = {
        {"Plain", 8, {}, 8},
        {"Slowed", 8, {{EFCT_SPEED, -12288, 10}}, 5},
        {"Partial unit truncates", 8, {{EFCT_SPEED, 10240, 10}}, 10},
        {"Partial slow truncates", 8, {{EFCT_SPEED, -2048, 10}}, 7},
        {"Stopped and slowed", 0, {{EFCT_SPEED, -4096, 10}}, 0},
        {"Too fast", 40, {}, 31},
        {"Only the first slot counts",
         8,
         {{EFCT_STR, 40960, 1}, {EFCT_SPEED, 4096, 1}, {EFCT_SPEED, 40960, 1}},
         9},
    };
    for (const StepCase& k : cases) {
        SCOPED_TRACE(k.name);
        Chr c = WithSlots(k.slots);
        c.speed = k.speed;
        EXPECT_EQ(ChrGetStep(&c), k.step);
    }
}

using StatGetter = int32_t (*)(const Chr*);

// Ties a getter to the field it reads and the effect kind that raises it, so each test below runs
// unchanged for all four stats.
struct StatCase {
    const char* name;
    StatGetter get;
    int32_t Chr::*field;
    int32_t bonus_kind;
};

void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

const StatCase kStats[] = {
    {"Str", ChrGetStr, &Chr::str, EFCT_STR},
    {"Iq", ChrGetIq, &Chr::iq, EFCT_IQ},
    {"Vit", ChrGetVit, &Chr::vit, EFCT_VIT},
    {"Dex", ChrGetDex, &Chr::dex, EFCT_DEX},
};

class ChrStat : public ::testing::TestWithParam<StatCase> {
  protected:
    int32_t Effective(int32_t stat, std::initializer_list<Slot> slots) const {
        Chr c = WithSlots(slots);
        c.str = c.iq = c.vit = c.dex = 7 * 4096; // the other stats must not leak in
        // Written after the shared 7.0, which would otherwise overwrite the stat under test.
        c.*GetParam().field = stat;
        return GetParam().get(&c);
    }
};

TEST_P(ChrStat, AddsItsOwnBonusKindOnly) {
    const int32_t kind = GetParam().bonus_kind;
    // Any kind but the stat's own will do, so strength is tested against the dexterity bonus and
    // the others against strength.
    const int32_t other = kind == EFCT_STR ? EFCT_DEX : EFCT_STR;
    EXPECT_EQ(Effective(40960, {}), 40960);
    EXPECT_EQ(Effective(40960, {{kind, 8192, 5}}), 49152);
    EXPECT_EQ(Effective(40960, {{other, 8192, 5}}), 40960);
    EXPECT_EQ(Effective(40960, {{0, 0, 0}, {kind, 8192, 5}, {kind, 12288, 5}}), 49152)
        << "only the first slot of a kind counts";
    EXPECT_EQ(Effective(40960, {{kind, -8192, 5}}), 32768);
}

// The bonus goes in first even when the weakening sits in an earlier slot: (40960 + 8192) * 2 / 3
// = 32768. A negative result is raised to 0.
TEST_P(ChrStat, WeakeningCutsToTwoThirdsAfterTheBonus) {
    const int32_t kind = GetParam().bonus_kind;
    EXPECT_EQ(Effective(40960, {{EFCT_WEAKEN, 0, 5}, {kind, 8192, 5}}), 32768);
    EXPECT_EQ(Effective(10000, {{EFCT_WEAKEN, 0, 5}}), 6666);
    EXPECT_EQ(Effective(-10000, {{EFCT_WEAKEN, 0, 5}}), 0);
}

// The upper limit is 1000 * 4096 - 1 = 4095999. In the last case the sum wraps to a negative
// number, which the lower limit turns into 0.
TEST_P(ChrStat, StaysWithinZeroAndJustUnderOneThousand) {
    const int32_t kind = GetParam().bonus_kind;
    EXPECT_EQ(Effective(4096000, {}), 4095999);
    EXPECT_EQ(Effective(4000000, {{kind, 200000, 5}}), 4095999);
    EXPECT_EQ(Effective(4096, {{kind, -8192, 5}}), 0);
    EXPECT_EQ(Effective(2147483647, {{kind, 1, 5}}), 0)
        << "a damaged record wraps, it does not trap";
}

INSTANTIATE_TEST_SUITE_P(Stats, ChrStat, ::testing::ValuesIn(kStats),
                         [](const auto& param_info) { return param_info.param.name; });

// ChrFindEffect gives the slot's index or -1, ChrHasEffect just 1 or 0. Asking for kind 0
// therefore tells whether a slot is free, and fails once all are taken.
TEST(ChrHasEffect, FindsAnyKindAndKindZeroMeansAFreeSlot) {
    Chr c = WithSlots({{0, 0, 0}, {EFCT_HALF, 0, 9}});
    EXPECT_EQ(ChrHasEffect(&c, EFCT_HALF), 1);
    EXPECT_EQ(ChrHasEffect(&c, EFCT_HOLD), 0);
    EXPECT_EQ(ChrFindEffect(&c, EFCT_HALF), 1);
    EXPECT_EQ(ChrFindEffect(&c, EFCT_HOLD), -1);
    EXPECT_EQ(ChrHasEffect(&c, 0), 1);
    for (int i = 0; i < kChrEfctSlots; ++i) c.efct_kind[i] = EFCT_HP;
    EXPECT_EQ(ChrHasEffect(&c, 0), 0);
    EXPECT_EQ(ChrHasEffect(&c, EFCT_HP), 1);
}

// The per-frame rule of the unit and enemy tasks: every used slot counts
// down once a frame, in slot order.
TEST(ChrEffectCountDown, ASlotLastsItsTimerInFramesThenEmpties) {
    Chr c = WithSlots({{EFCT_STR, 8192, 3}, {EFCT_HP, -100, 1}, {EFCT_SUMMON, 0, 5}});
    int ended_at[3] = {};
    int32_t ended_kind[3] = {};
    for (int frame = 1; frame <= 8; ++frame) {
        for (int i = 0; i < 3; ++i) {
            // Free slots are skipped by the caller. The loop runs past the longest timer of 5, so
            // a slot ending twice would overwrite its recorded frame.
            if (c.efct_kind[i] == 0) continue;
            const int32_t ended = ChrEffectCountDown(&c, i);
            // Zero means still running; otherwise the kind is returned, since the slot itself has
            // already been cleared.
            if (ended == 0) continue;
            ended_at[i] = frame;
            ended_kind[i] = ended;
            EXPECT_EQ(c.efct_kind[i], 0);
            EXPECT_EQ(c.efct_val[i], 0);
        }
        if (frame == 2) { EXPECT_EQ(c.efct_val[0], 8192) << "a running slot keeps its value"; }
    }
    EXPECT_EQ(ended_at[0], 3);
    EXPECT_EQ(ended_at[1], 1);
    EXPECT_EQ(ended_at[2], 5);
    EXPECT_EQ(ended_kind[0], EFCT_STR);
    EXPECT_EQ(ended_kind[1], EFCT_HP);
    EXPECT_EQ(ended_kind[2], EFCT_SUMMON) << "the caller ends the summoned creature";
}

// The timer is lowered first and then tested for zero or less, so 0 ends at -1 and -7 at -8. A
// test for exactly zero would miss both.
TEST(ChrEffectCountDown, ATimerAlreadyRunOutEndsOnTheNextFrame) {
    for (int32_t time : {0, -7}) {
        SCOPED_TRACE(time);
        Chr c = WithSlots({{EFCT_BARRIER, 4096, time}});
        EXPECT_EQ(ChrEffectCountDown(&c, 0), EFCT_BARRIER);
        EXPECT_EQ(c.efct_kind[0], 0);
        EXPECT_EQ(c.efct_time[0], time - 1) << "the timer is left where it fell";
    }
}

TEST(ChrClearEffects, EmptiesAllSixteenSlots) {
    Chr c{};
    for (int i = 0; i < kChrEfctSlots; ++i) {
        c.efct_kind[i] = i + 1;
        c.efct_val[i] = 5;
        c.efct_time[i] = 9;
    }
    c.cost = 3;
    ChrClearEffects(&c);
    // Comparing whole records shows that the timers are cleared too and that nothing outside the
    // slots, such as the cost, is touched.
    Chr expect{};
    expect.cost = 3;
    EXPECT_EQ(std::memcmp(&c, &expect, sizeof(Chr)), 0);
}

} // namespace
