// The class table: 128 rows of constant data that give a character its walk
// speed, sprite, skills, MP regeneration, growth and class-change minimums.
#pragma once
#include <cstdint>

inline constexpr int kClsCount = 128;

// Classes below this are the player's own and the summoned creatures; from it
// on are the enemies.
inline constexpr int32_t kClsPlayerLimit = 64;

// The rows that code names: the starting party's classes, the classes a
// recruit comes as, the summoners with their creatures, and every enemy.
enum ClsId : int32_t {
    CLS_FIGHTER = 0,
    CLS_WIZARD = 1,
    CLS_ELEMENTALER = 6,
    CLS_ELM_MASTER = 14,
    CLS_ARCHER = 16,
    CLS_CLERIC = 17,
    CLS_ALCHEMIST = 26,
    CLS_NECROMANCER = 28,
    CLS_GOLEM = 32, // the summoned creatures, 32..37
    CLS_SKELTON = 33,
    CLS_FIRE_ELM = 34,
    CLS_WATER_ELM = 35,
    CLS_EARTH_ELM = 36,
    CLS_AIR_ELM = 37,
    CLS_ORC = 64,
    CLS_GHOUL = 65,
    CLS_SCORPION = 66,
    CLS_LIZARDMAN = 67,
    CLS_GHOST = 68,
    CLS_CHAOS_TEMLAR = 69,
    CLS_MINOTAUROS = 70,
    CLS_DULLAHAN = 71,
    CLS_BANSHEE = 72,
    CLS_SUCCUBUS = 73,
    CLS_LAMIA = 74,
    CLS_ORC_E = 75,
    CLS_ZOMBIE = 76,
    CLS_BLUE_SCORPION = 77,
    CLS_BASILISK = 78,
    CLS_SPECTER = 79,
    CLS_LICH = 80,
    CLS_GORGON = 81,
    CLS_TERROR = 82,
    CLS_NYMPH = 83,
    CLS_LILITH = 84,
    CLS_ECHIDNA = 85,
    CLS_RED_SLIME = 86,
    CLS_GREEN_SLIME = 87,
    CLS_BLUE_SLIME = 88,
    CLS_WHITE_SLIME = 89,
    CLS_MYCONID = 90,
    CLS_MYCONID_GREEN = 91,
    CLS_MYCONID_BLUE = 92,
    CLS_BAT = 93,
    CLS_RED_BAT = 94,
    CLS_GREEN_BAT = 95,
    CLS_WISP = 96,
    CLS_RED_WISP = 97,
    CLS_MAN_TRAP = 98,
    CLS_WHITE_ROSE = 99,
    CLS_MANDRAKE = 100,
    CLS_ALRAUNE = 101,
    CLS_RED_DRAGON = 102,
    CLS_BLUE_DRAGON = 103,
};

// Whether a class is one of the summoned creatures.
constexpr bool ClsIsSummon(int32_t cls) { return cls >= CLS_GOLEM && cls <= CLS_AIR_ELM; }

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

// The character sheets are texture pages 4 and up: a class's sprite cells
// lie on page Cls.page + kClsSheetPageBase.
inline constexpr int32_t kClsSheetPageBase = 4;

// The row of a class; a class outside 0..127 reads as row 0, so a damaged
// record never reads past the table.
const Cls& ClsGet(int32_t cls);
// The row's 16-byte, zero-terminated name.
const char* ClsGetName(int32_t cls);
