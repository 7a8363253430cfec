// The class table: 128 rows of constant data that give a character its walk
// speed, sprite, skills, MP regeneration, growth and class-change minimums.
#pragma once
#include <cstdint>

inline constexpr int kClsCount = 128;

struct Cls {
    int32_t use;   // 1 on a defined row, 0 on a placeholder
    char name[16]; // zero-terminated
    int32_t sex;   // 0 male, 1 female, 2 neither; a class change keeps to the character's
    int32_t speed;
    int16_t sx, sy; // sprite cell size in texels
    int32_t skill[8];
    int32_t mp_c_la;                               // MP regeneration period, frames
    int32_t page;                                  // character sheet, texture page page + 4
    int16_t spr_u, spr_v;                          // texel origin of the class's block of cells
    int16_t walk;                                  // walk-cycle type
    int32_t gr_hp, gr_mp;                          // fixed growth per level, added twice
    int32_t gr_hp_r, gr_mp_r;                      // random growth: a draw below 4 x the value
    int32_t gr_str, gr_iq, gr_vit, gr_dex;         // fixed growth per level
    int32_t gr_str_r, gr_iq_r, gr_vit_r, gr_dex_r; // random growth: a draw below 2 x the value
    int32_t chg;                                   // 1 = may be chosen in a class change
    int32_t min_hp, min_mp, min_str, min_iq, min_vit, min_dex; // whole points
};

// The row of a class; a class outside 0..127 reads as row 0, so a damaged
// record never reads past the table.
const Cls& ClsGet(int32_t cls);
// The row's 16-byte, zero-terminated name.
const char* ClsGetName(int32_t cls);
