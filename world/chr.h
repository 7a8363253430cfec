// Character records: the roster, the characters of the current field, and the
// library that creates, copies, levels and names them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

inline constexpr int kChrSouCount = 64;     // roster records, kept by the save file
inline constexpr int kChrGameCount = 512;   // records of everything on the current field
inline constexpr int32_t kChrNone = 0x2000; // no unit, no free slot
// A summoned creature's sou_id is this plus its master's unit id.
inline constexpr int32_t kChrSummonMaster = 0x4000;
inline constexpr int kChrNameSize = 10; // bytes of Chr.name, its terminator included
inline constexpr int kChrSkillSlots = 8;
inline constexpr int kChrEfctSlots = 16;

// Chr.team: the side a character is on.
enum ChrTeam : int16_t {
    TEAM_PLAYER = 0,  // roster members, dispatched units, summons
    TEAM_RECRUIT = 1, // for hire in town
    TEAM_ENEMY = 2,
};

// Chr.sex, the sex ChrInitNew is given.
enum ChrSex : int32_t {
    SEX_MALE = 0,
    SEX_FEMALE = 1,
    SEX_ENEMY = 2, // enemies and summoned creatures
};

// Chr.mode: a unit's state.
enum ChrMode : int32_t {
    CHR_MODE_NONE = 0,
    CHR_MODE_APPEAR = 2, // appearing on the field; in town walking in
    CHR_MODE_STAND = 3,
    CHR_MODE_ACTIVE = 4, // carrying out its order; in town standing and wandering
    CHR_MODE_DEAD = 8,   // in battle dead; in town a visitor leaving
    CHR_MODE_RUN = 16,   // a forced run
};

// Chr.tmode: a unit's order.
enum ChrTmode : int32_t {
    TMODE_WALK = 0,  // walk to (x1, z1)
    TMODE_UNIT = 1,  // act on unit id1
    TMODE_IDLE = 2,  // stand
    TMODE_POINT = 3, // act on the point (x1, z1)
};

// Chr.alg: an enemy's behaviour; any value not named here is none.
enum ChrAlg : int32_t {
    CHR_ALG_NONE = 0,
    CHR_ALG_HUNT_FIRST = 1, // 1..7 hunt what comes within 512 + 512 alg
    CHR_ALG_HUNT_LAST = 7,
    CHR_ALG_ROAM = 8,       // roams, and fights what comes within 1280
    CHR_ALG_ROAM_BLIND = 9, // roams and never finds a target
};

// Chr.ai_m: the state of an enemy's behaviour; Chr.ai_c counts its frames.
enum ChrAiMode : int32_t {
    CHR_AI_START = 0,
    CHR_AI_IDLE = 1,
    CHR_AI_ROAM = 2, // walking to a point of its own choosing
    CHR_AI_SEARCH = 3,
    CHR_AI_ENGAGE = 4,
    CHR_AI_DEAD = 6,
};

// One character. The save file holds roster records byte for byte, so the
// layout below is a file format: every offset is checked, there is no
// padding, and nothing in it may be a pointer.
struct Chr {
    int32_t f;               // in use; 0 = free slot
    int32_t regist;          // roster: has a copy on the field; field: is a roster copy
    int32_t sou_id;          // field: roster index it copies; kChrNone; kChrSummonMaster + master
    int16_t team;            // ChrTeam
    char name[kChrNameSize]; // zero-terminated unless all 10 bytes are used; read with ChrGetName
    int32_t cls;             // row of the class table
    int32_t sex;             // ChrSex
    int32_t lv;
    int32_t exp;
    int32_t hp; // fixed point, 4096 = 1.0; at or below 1.0 the unit is dead
    int32_t max_hp;
    int32_t mp;
    int32_t max_mp;
    int32_t mp_c0;   // MP regeneration frame counter
    int32_t mp_c_la; // MP regeneration period in frames
    int32_t speed;   // world units per frame
    int16_t sx;      // sprite cell size in texels
    int16_t sy;
    int32_t mode; // ChrMode
    int32_t m0;
    int32_t c0;
    int32_t cr_skl;                // current skill slot
    int32_t skill[kChrSkillSlots]; // skill ids, 0 = empty
    int32_t cool;                  // skill cool-down, frames
    int32_t x;
    int32_t y; // 0 on the ground, negative upward
    int32_t z;
    int32_t yaw;        // 4096 per turn
    int32_t tmode;      // ChrTmode
    int32_t x0, y0, z0; // position before this frame's move
    int32_t x1, y1, z1; // target point
    int32_t id1;        // target unit id
    int32_t dmg_id;     // last attacker
    int32_t dmg;        // pending damage, fixed point
    int32_t r0;
    int32_t r1;
    int32_t alg; // enemy AI algorithm
    int32_t ai_m;
    int32_t ai_c;
    int32_t str, iq, vit, dex;        // fixed point
    int32_t cost;                     // hire price of a recruit
    int32_t efct_kind[kChrEfctSlots]; // 0 = empty
    int32_t efct_val[kChrEfctSlots];
    int32_t efct_time[kChrEfctSlots]; // frames
};

static_assert(std::is_standard_layout_v<Chr> && std::is_trivially_copyable_v<Chr>);
static_assert(std::has_unique_object_representations_v<Chr>, "no padding bytes");
static_assert(sizeof(Chr) == 412);
static_assert(offsetof(Chr, f) == 0x000 && offsetof(Chr, regist) == 0x004);
static_assert(offsetof(Chr, sou_id) == 0x008 && offsetof(Chr, team) == 0x00c);
static_assert(offsetof(Chr, name) == 0x00e && offsetof(Chr, cls) == 0x018);
static_assert(offsetof(Chr, sex) == 0x01c && offsetof(Chr, lv) == 0x020);
static_assert(offsetof(Chr, exp) == 0x024 && offsetof(Chr, hp) == 0x028);
static_assert(offsetof(Chr, max_hp) == 0x02c && offsetof(Chr, mp) == 0x030);
static_assert(offsetof(Chr, max_mp) == 0x034 && offsetof(Chr, mp_c0) == 0x038);
static_assert(offsetof(Chr, mp_c_la) == 0x03c && offsetof(Chr, speed) == 0x040);
static_assert(offsetof(Chr, sx) == 0x044 && offsetof(Chr, sy) == 0x046);
static_assert(offsetof(Chr, mode) == 0x048 && offsetof(Chr, m0) == 0x04c);
static_assert(offsetof(Chr, c0) == 0x050 && offsetof(Chr, cr_skl) == 0x054);
static_assert(offsetof(Chr, skill) == 0x058 && offsetof(Chr, cool) == 0x078);
static_assert(offsetof(Chr, x) == 0x07c && offsetof(Chr, y) == 0x080);
static_assert(offsetof(Chr, z) == 0x084 && offsetof(Chr, yaw) == 0x088);
static_assert(offsetof(Chr, tmode) == 0x08c && offsetof(Chr, x0) == 0x090);
static_assert(offsetof(Chr, y0) == 0x094 && offsetof(Chr, z0) == 0x098);
static_assert(offsetof(Chr, x1) == 0x09c && offsetof(Chr, y1) == 0x0a0);
static_assert(offsetof(Chr, z1) == 0x0a4 && offsetof(Chr, id1) == 0x0a8);
static_assert(offsetof(Chr, dmg_id) == 0x0ac && offsetof(Chr, dmg) == 0x0b0);
static_assert(offsetof(Chr, r0) == 0x0b4 && offsetof(Chr, r1) == 0x0b8);
static_assert(offsetof(Chr, alg) == 0x0bc && offsetof(Chr, ai_m) == 0x0c0);
static_assert(offsetof(Chr, ai_c) == 0x0c4 && offsetof(Chr, str) == 0x0c8);
static_assert(offsetof(Chr, iq) == 0x0cc && offsetof(Chr, vit) == 0x0d0);
static_assert(offsetof(Chr, dex) == 0x0d4 && offsetof(Chr, cost) == 0x0d8);
static_assert(offsetof(Chr, efct_kind) == 0x0dc && offsetof(Chr, efct_val) == 0x11c);
static_assert(offsetof(Chr, efct_time) == 0x15c);

extern Chr chr_sou[kChrSouCount];
extern Chr chr_game[kChrGameCount];

// The selected unit, a unit id or kChrNone; the pointer selects it.
extern int32_t g_sel_chr;
// The unit picked in the dispatch list while that list is open, or kChrNone.
extern int32_t g_sel_chr_s;

// Record arithmetic wraps around at 32 bits, so a damaged record read from a
// save slot gives a wrong number, never undefined behaviour.
inline int32_t ChrWrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// Clears n consecutive records; m0, c0, cool and id1 keep their values.
void ChrClear(Chr* records, int n);
// The defaults of a new character: team 1, level 1, 5.0 hp and stats.
void ChrInitNew(Chr* chr, int32_t sex);
// One random start bonus to hp, mp and the four stats.
void ChrAddStartBonus(Chr* chr);
// Speed, sprite, skills and MP period from the class row; level and stats stay.
void ChrSetClass(Chr* chr, int32_t cls);
// At most one level, paid with lv x 10 experience.
void ChrLevelUp(Chr* chr);

// The lowest free index, or kChrNone.
int32_t ChrFindFreeGameSlot();
int32_t ChrFindFreeSouSlot();

// The roster records in use plus the player side's field characters that
// the next copy-back would add to the roster (recruits hired since it last
// ran): how full the roster is about to be.
int32_t ChrCountRosterBound();

// Copies roster record sou (0..63) into the lowest free field slot; the unit
// id, or kChrNone when the roster slot is free or the field is full.
int32_t ChrSendToField(int32_t sou);
// Copies the player side's field characters back into the roster, then
// compacts it; each copied field record then names its roster slot.
void ChrReturnToSou();
// Moves roster records down into free slots, keeping their order. The result
// gives, for every slot that was in use before, the slot now holding its
// record (unchanged when it did not move); free slots read kChrNone.
std::array<int32_t, kChrSouCount> ChrSouCompact();

// Two to seven letters, a capital first, then a terminating zero: at most 8 bytes.
void ChrMakeRandomName(char* dst);
// The name: at most 10 bytes, ending at the first zero.
std::string_view ChrGetName(const Chr* chr);
// Stores src up to its first zero but at most 9 characters, then zeros to the
// end of the field; src is never read past its 9th character.
void ChrSetName(Chr* chr, const char* src);

// 1 when id names one of the field's records (0..511), else 0; ids read from
// records are tested with this before they index chr_game.
inline bool ChrIsUnitId(int32_t id) { return id >= 0 && id < kChrGameCount; }
// The field record of unit id when the id is valid and the record in use, else none.
inline Chr* ChrGetUsed(int32_t id) {
    return ChrIsUnitId(id) && chr_game[id].f != 0 ? &chr_game[id] : nullptr;
}
