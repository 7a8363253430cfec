/*
 * Holds the fixed skill data and the two lookups that lead from a character to a row. A row's
 * position is its skill id, so inserting or removing one renumbers the rows after it; unused ids
 * are filled with kEmpty to hold the places. A row left off the end would still compile but be
 * zero-filled, with power 0 instead of kEmpty's 4096. ChrCurrentSkillId turns a character's
 * current slot into an id, and SklGet turns an id into a row. Both answer bad input with the empty
 * skill, so callers get no error to test. The data is constant, so the lookups need no set-up
 * call.
 */
#include "world/skl_tbl.h"

#include "world/chr.h"

namespace {
// A row the table does not list: no category, full power.
constexpr Skl kEmpty{SKL_CAT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4096};
} // namespace

// cat, sub, ground, drop, ally, icon_u, icon_v, range, cool, cost, power
const std::array<Skl, kSklCount> skl_tbl = {{
    kEmpty,                                                           // 0
    {SKL_CAT_WAIT, 0, 1, 0, 0, 16, 0, 384, 8, 0, 4096},               // 1 wait
    {SKL_CAT_NO_EFFECT, 0, 1, 0, 0, 32, 0, 292, 80, 0, 4096},         // 2 no effect
    kEmpty,                                                           // 3
    kEmpty,                                                           // 4
    {SKL_CAT_SWORD, 0, 0, 0, 0, 64, 0, 200, 100, 0, 4096},            // 5 Sword
    {SKL_CAT_SWORD, 1, 0, 0, 0, 64, 0, 200, 80, 0, 4096},             // 6 Sword
    {SKL_CAT_SWORD, 2, 0, 0, 0, 96, 0, 200, 40, 0, 768},              // 7 Sword
    {SKL_CAT_SWORD, 3, 0, 0, 0, 80, 0, 200, 120, 0, 4096},            // 8 Sword
    {SKL_CAT_SWORD, 4, 0, 0, 0, 112, 0, 200, 100, 0, 2048},           // 9 two Swords
    {SKL_CAT_SWORD, 5, 0, 64, 0, 80, 0, 200, 60, 0, 4096},            // 10 Sword
    {SKL_CAT_SWORD, 6, 0, 0, 0, 80, 0, 200, 120, 0, 4096},            // 11 Sword
    {SKL_CAT_NONE, 7, 0, 0, 0, 0, 0, 200, 0, 0, 4096},                // 12
    {SKL_CAT_NONE, 8, 0, 0, 0, 0, 0, 200, 0, 0, 4096},                // 13
    {SKL_CAT_SWORD, 9, 0, 64, 0, 64, 0, 200, 180, 0, 2048},           // 14 Sword
    {SKL_CAT_SWORD, 10, 0, 0, 0, 64, 0, 200, 160, 0, 4096},           // 15 Sword
    {SKL_CAT_SWORD, 11, 0, 0, 0, 80, 0, 200, 150, 0, 4096},           // 16 Sword
    {SKL_CAT_SWORD, 12, 0, 0, 0, 80, 0, 200, 150, 0, 4096},           // 17 Sword
    {SKL_CAT_SWORD, 13, 0, 0, 0, 64, 0, 200, 140, 0, 4096},           // 18 Sword
    {SKL_CAT_SWORD, 14, 0, 0, 0, 64, 0, 200, 180, 0, 4096},           // 19 Sword
    {SKL_CAT_SWORD, 15, 0, 0, 0, 80, 0, 200, 110, 0, 4096},           // 20 Sword
    {SKL_CAT_SWORD, 16, 0, 0, 0, 64, 0, 200, 130, 0, 4096},           // 21 Sword
    {SKL_CAT_SWORD, 17, 0, 0, 0, 112, 0, 200, 200, 0, 2048},          // 22 two Swords
    {SKL_CAT_SWORD, 18, 0, 1024, 0, 64, 0, 200, 110, 0, 4096},        // 23 Sword
    {SKL_CAT_SWORD, 19, 0, 768, 0, 64, 0, 200, 80, 0, 2048},          // 24 Sword
    {SKL_CAT_SWORD, 20, 0, 768, 0, 240, 0, 200, 150, 0, 4096},        // 25 Sword
    kEmpty,                                                           // 26
    kEmpty,                                                           // 27
    {SKL_CAT_MISSILE, 0, 0, 512, 0, 0, 16, 1280, 40, 1, 1024},        // 28 FireBall
    {SKL_CAT_MISSILE, 1, 0, 256, 0, 32, 16, 1280, 220, 3, 1024},      // 29 LightBall
    {SKL_CAT_MISSILE, 2, 0, 128, 0, 16, 16, 1280, 110, 2, 4096},      // 30 ThunderBall
    {SKL_CAT_MISSILE, 3, 0, 512, 0, 160, 0, 1280, 40, 0, 600},        // 31 Arrow
    {SKL_CAT_MISSILE, 4, 0, 64, 0, 192, 0, 1280, 16, 0, 384},         // 32 Arrow
    {SKL_CAT_MISSILE, 5, 0, 8, 0, 192, 48, 1280, 600, 20, 256},       // 33 Croud
    {SKL_CAT_MISSILE, 6, 0, 0, 0, 0, 16, 960, 6, 1, 256},             // 34 FireBall
    {SKL_CAT_MISSILE, 7, 0, 0, 0, 240, 0, 768, 40, 1, 256},           // 35 Shot
    {SKL_CAT_MISSILE, 8, 0, 0, 0, 0, 16, 1300, 30, 1, 1024},          // 36 FireBall
    {SKL_CAT_MISSILE, 9, 0, 0, 0, 128, 48, 1480, 50, 1, 1024},        // 37 Arrow
    {SKL_CAT_MISSILE, 10, 0, 32, 0, 176, 48, 1480, 150, 1, 4096},     // 38 Arrow
    {SKL_CAT_MISSILE, 11, 0, 0, 0, 0, 16, 512, 30, 0, 1024},          // 39 FireBall
    {SKL_CAT_MISSILE, 12, 0, 128, 0, 64, 16, 1024, 160, 3, 128},      // 40 WaveShot
    {SKL_CAT_MISSILE, 13, 0, 32, 0, 208, 48, 512, 320, 10, 1500},     // 41 RingBlast
    {SKL_CAT_MISSILE, 14, 0, 0, 0, 208, 48, 512, 320, 16, 2800},      // 42 RingBlast
    {SKL_CAT_MISSILE, 15, 0, 128, 0, 176, 0, 768, 60, 0, 1024},       // 43 Arrow
    {SKL_CAT_MISSILE, 16, 0, 64, 0, 208, 0, 768, 80, 0, 2048},        // 44 Arrow
    {SKL_CAT_MISSILE, 17, 0, 8, 0, 80, 16, 1024, 120, 5, 4096},       // 45 two CurveShots
    {SKL_CAT_MISSILE, 18, 0, 8, 0, 192, 48, 512, 600, 8, 512},        // 46 Croud
    {SKL_CAT_MISSILE, 19, 0, 0, 0, 0, 16, 1024, 180, 3, 768},         // 47 FireBall
    {SKL_CAT_SUMMON, 0, 1, 16, 0, 0, 48, 1024, 300, 6, 4096},         // 48 SpellSummon
    {SKL_CAT_SUMMON, 1, 1, 8, 0, 16, 48, 1024, 400, 6, 4096},         // 49 SpellSummon
    {SKL_CAT_SUMMON, 2, 1, 16, 0, 32, 48, 1024, 200, 6, 4096},        // 50 SpellSummon
    {SKL_CAT_SUMMON, 3, 1, 0, 0, 48, 48, 1024, 200, 6, 4096},         // 51 SpellSummon
    {SKL_CAT_SUMMON, 4, 1, 0, 0, 64, 48, 1024, 200, 6, 4096},         // 52 SpellSummon
    {SKL_CAT_SUMMON, 5, 1, 0, 0, 80, 48, 1024, 200, 6, 4096},         // 53 SpellSummon
    {SKL_CAT_SUMMON, 6, 1, 0, 0, 96, 48, 1024, 200, 6, 4096},         // 54 SpellSummon
    kEmpty,                                                           // 55
    kEmpty,                                                           // 56
    kEmpty,                                                           // 57
    kEmpty,                                                           // 58
    {SKL_CAT_WATER, 0, 0, 8, 0, 208, 16, 16384, 400, 12, 4096},       // 59 Water
    kEmpty,                                                           // 60
    {SKL_CAT_DASH, 0, 1, 8, 0, 192, 16, 8192, 400, 12, 4096},         // 61 dash
    {SKL_CAT_SWORD_MISSILE, 0, 0, 8, 0, 144, 48, 1024, 100, 4, 2048}, // 62 Sword and FireBall
    {SKL_CAT_SWORD_MISSILE, 1, 0, 8, 0, 128, 48, 1024, 80, 4, 4096},  // 63 Sword and ThunderBall
    kEmpty,                                                           // 64
    kEmpty,                                                           // 65
    {SKL_CAT_STATUS, 0, 0, 512, 0, 0, 32, 2048, 120, 2, 4096},        // 66 SpellSlow
    {SKL_CAT_STATUS, 1, 0, 512, 1, 16, 32, 512, 100, 2, 4096},        // 67 SpellSlow
    {SKL_CAT_STATUS, 2, 0, 2048, 0, 32, 32, 1024, 100, 10, 4096},     // 68 SpellSlow
    {SKL_CAT_STATUS, 3, 0, 2048, 1, 48, 32, 1024, 100, 10, 4096},     // 69 SpellSlow
    {SKL_CAT_STATUS, 4, 0, 1024, 0, 64, 32, 1024, 100, 10, 4096},     // 70 SpellSlow
    {SKL_CAT_STATUS, 5, 0, 1024, 1, 80, 32, 1024, 100, 10, 4096},     // 71 SpellSlow
    {SKL_CAT_STATUS, 6, 0, 1024, 0, 96, 32, 1024, 100, 5, 4096},      // 72 SpellSlow
    {SKL_CAT_STATUS, 7, 0, 1024, 1, 112, 32, 1024, 100, 5, 4096},     // 73 SpellSlow
    {SKL_CAT_STATUS, 8, 0, 1024, 0, 128, 32, 1024, 100, 5, 4096},     // 74 SpellSlow
    {SKL_CAT_STATUS, 9, 0, 1024, 1, 144, 32, 1024, 100, 5, 4096},     // 75 SpellSlow
    {SKL_CAT_STATUS, 10, 0, 256, 0, 160, 32, 512, 400, 25, 4096},     // 76 SpellSlow
    {SKL_CAT_STATUS, 11, 0, 128, 0, 176, 32, 384, 400, 30, 4096},     // 77 SpellSlow
    {SKL_CAT_STATUS, 12, 0, 512, 0, 192, 32, 512, 400, 20, 4096},     // 78 SpellSlow
    {SKL_CAT_STATUS, 13, 0, 256, 1, 208, 32, 1280, 200, 4, 4096},     // 79 SpellBarrior
    {SKL_CAT_STATUS, 14, 0, 64, 1, 224, 32, 0, 100, 14, 4096},        // 80 Shield
    {SKL_CAT_HEAL, 0, 0, 16, 1, 128, 16, 768, 180, 5, 4096},          // 81 heal
    {SKL_CAT_HEAL, 1, 0, 0, 1, 128, 16, 768, 220, 12, 4096},          // 82 heal
    {SKL_CAT_RESURRECTION, 0, 0, 0, 1, 176, 16, 1280, 300, 32, 4096}, // 83 Resrection
    {SKL_CAT_CURE, 0, 0, 2048, 1, 144, 16, 512, 200, 12, 4096},       // 84 cure
    kEmpty,                                                           // 85
    kEmpty,                                                           // 86
    kEmpty,                                                           // 87
    kEmpty,                                                           // 88
    kEmpty,                                                           // 89
    {SKL_CAT_ATTACK, 0, 0, 512, 0, 128, 0, 192, 40, 0, 3000},         // 90 Attack
    {SKL_CAT_ATTACK, 1, 0, 0, 0, 128, 0, 192, 50, 0, 3000},           // 91 Attack
    {SKL_CAT_ATTACK, 2, 0, 0, 0, 128, 0, 256, 100, 0, 3000},          // 92 Attack
    {SKL_CAT_ATTACK, 3, 0, 0, 0, 128, 0, 192, 60, 0, 512},            // 93 Attack
    {SKL_CAT_ATTACK, 4, 0, 0, 0, 128, 0, 224, 100, 0, 1024},          // 94 Attack
    {SKL_CAT_ATTACK, 5, 0, 0, 0, 128, 0, 280, 200, 0, 2048},          // 95 Attack
    {SKL_CAT_ATTACK, 6, 0, 0, 0, 128, 0, 192, 200, 0, 384},           // 96 Attack
    {SKL_CAT_ATTACK, 7, 0, 0, 0, 128, 0, 384, 80, 0, 4096},           // 97 Attack
    {SKL_CAT_ATTACK, 8, 0, 0, 0, 128, 0, 512, 60, 0, 7192},           // 98 Attack
    kEmpty,                                                           // 99
    kEmpty,                                                           // 100
    kEmpty,                                                           // 101
    kEmpty,                                                           // 102
    kEmpty,                                                           // 103
    kEmpty,                                                           // 104
    kEmpty,                                                           // 105
    kEmpty,                                                           // 106
    kEmpty,                                                           // 107
    kEmpty,                                                           // 108
    {SKL_CAT_HEAL_SPRING, 0, 0, 0, 1, 160, 16, 512, 100, 2, 4096},    // 109 HealSpring
    kEmpty,                                                           // 110
    kEmpty,                                                           // 111
    kEmpty,                                                           // 112
    kEmpty,                                                           // 113
    kEmpty,                                                           // 114
    {SKL_CAT_MINE, 0, 1, 0, 0, 224, 16, 768, 250, 4, 4096},           // 115 Mine
    kEmpty,                                                           // 116
    kEmpty,                                                           // 117
    kEmpty,                                                           // 118
    kEmpty,                                                           // 119
    kEmpty,                                                           // 120
    kEmpty,                                                           // 121
    kEmpty,                                                           // 122
    kEmpty,                                                           // 123
    kEmpty,                                                           // 124
    kEmpty,                                                           // 125
    kEmpty,                                                           // 126
    kEmpty,                                                           // 127
}};

// The range test has to come before the index, because operator[] of std::array checks nothing and
// a negative id would turn into a huge unsigned index. Both branches name objects of the same
// const type that live for the whole program, so the reference is bound to the row itself, not to
// a temporary copy, and callers may keep it. Id 28 gives the FireBall row with range 1280 and cost
// 1; ids -1 and 128 give kEmpty. That kEmpty is a separate object from the empty rows inside the
// table, so test cat for SKL_CAT_NONE rather than comparing addresses or working an id back from
// the reference.
const Skl& SklGet(int32_t id) { return id >= 0 && id < kSklCount ? skl_tbl[id] : kEmpty; }

// Only the slot number is checked here; the id stored in the slot is returned as it stands, even
// if it lies outside the table. Pass the result through SklGet, which does its own range check,
// rather than indexing skl_tbl with it. A result of 0 does not tell the caller why: the slot
// number may have been out of range, or a valid slot may simply hold 0. Either way SklGet(0)
// yields category SKL_CAT_NONE, so both cases lead to the same row. The character is only read, so
// a bad slot number stays in the record and gives 0 again on the next call.
int32_t ChrCurrentSkillId(const Chr& c) {
    // Both bounds are tested before skill is read, since && stops at the first false test and ?:
    // evaluates only the chosen side; a bad slot therefore never touches the array. With eight
    // slots, cr_skl 7 reads the last entry, while 8 and -1 both skip the read and give 0. The
    // upper bound uses kChrSkillSlots, so it must stay no larger than the length of skill. The
    // fallback 0 relies on row 0 of skl_tbl remaining kEmpty: a real skill placed there would
    // become the current skill of any character whose slot number is out of range.
    return c.cr_skl >= 0 && c.cr_skl < kChrSkillSlots ? c.skill[c.cr_skl] : 0;
}
