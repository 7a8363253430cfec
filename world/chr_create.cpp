/*
 * Builds whole characters by running the record primitives in a fixed order. MakeOfClass resets
 * the record and gives it a class and growth; its callers then fill hp, place the unit through
 * StandNear and set the team. GrowOneLevel leaves lv and exp changed, so its callers overwrite
 * both once the growth is done. The starting party passes through ChrCreateRoster first and is
 * adjusted afterwards.
 */
#include "world/chr_create.h"

#include "engine/vec.h"
#include "world/cls_tbl.h"
#include "world/field_free_spot.h"

namespace {

constexpr int kStartBonuses = 20;
constexpr int32_t kOneLevelExp = 8192; // pays for one level at any level up to 819
constexpr int32_t kCasterMinMp = 4 * 4096;

struct PartyMember {
    int32_t cls;
    int32_t sex;
    const char* name;
};
constexpr PartyMember kStartingParty[kStartingPartySize] = {
    {CLS_FIGHTER, SEX_MALE, "Lamza"},
    {CLS_CLERIC, SEX_FEMALE, "Erica"},
    {CLS_WIZARD, SEX_MALE, "Syun"},
};

void GrowOneLevel(Chr* chr) {
    chr->exp = kOneLevelExp;
    ChrLevelUp(chr);
}

// A character of the class with its growth, before its hit points are filled:
// a player class takes its start bonuses, any other class two levels.
void MakeOfClass(Chr* chr, int32_t cls, int32_t sex) {
    ChrInitNew(chr, sex);
    if (cls < kClsPlayerLimit) {
        for (int i = 0; i < kStartBonuses; ++i) ChrAddStartBonus(chr);
        ChrSetClass(chr, cls);
        return;
    }
    // The class goes in before the levels because its row holds the growth per level.
    ChrSetClass(chr, cls);
    GrowOneLevel(chr);
    GrowOneLevel(chr);
}

void StandNear(Chr* chr, int32_t x, int32_t z) {
    const Vec3 in{x, 0, z};
    Vec3 out;
    FieldFindFreeSpot(kFreeSpotAvoidStart, &out, &in);
    // x0 and z0 get the same value, so the placement does not look like a move made in the last
    // frame.
    chr->x = chr->x0 = out.x;
    chr->z = chr->z0 = out.z;
}

} // namespace

void ChrCreateStartingParty() {
    for (int slot = 0; slot < kStartingPartySize; ++slot) {
        const PartyMember& m = kStartingParty[slot];
        Chr* c = &chr_sou[slot];
        ChrCreateRoster(c, m.cls, m.sex, 0, 0);
        c->mode = CHR_MODE_APPEAR;
        c->regist = 0;
        ChrSetName(c, m.name);
        // Slots 1 and 2 start their level with at least 4.0 mp: 2.5 is raised to 4.0, while 5.0
        // stays.
        if (slot >= 1 && c->max_mp < kCasterMinMp) c->mp = c->max_mp = kCasterMinMp;
        GrowOneLevel(c);
        c->hp = c->max_hp;
        c->lv = 1;
        c->exp = 0;
    }
}

void ChrCreateRoster(Chr* chr, int32_t cls, int32_t sex, int32_t x, int32_t z) {
    MakeOfClass(chr, cls, sex);
    chr->hp = chr->max_hp;
    if (cls >= kClsPlayerLimit) {
        chr->lv = 1;
        chr->exp = 0;
    }
    StandNear(chr, x, z);
    chr->team = cls < kClsPlayerLimit ? TEAM_PLAYER : TEAM_ENEMY;
}

void ChrCreateEnemy(Chr* chr, int32_t cls, const char* name, int32_t sex, int32_t level,
                    int32_t alg, int32_t x, int32_t z) {
    MakeOfClass(chr, cls, sex);
    // For a class of 64 or above these levels come on top of the two from MakeOfClass: at level 3
    // it has five levels' growth, yet lv is set to 3 below.
    for (int32_t i = 0; i < level; ++i) GrowOneLevel(chr);
    chr->exp = 0;
    chr->mp = 0;
    chr->hp = chr->max_hp;
    chr->lv = level;
    StandNear(chr, x, z);
    chr->team = TEAM_ENEMY;
    chr->alg = alg;
    ChrSetName(chr, name);
    // The classes whose one skill sits in slot 0 keep using it.
    chr->cr_skl = chr->skill[1] >= 1 && chr->skill[1] <= 255 ? 1 : 0;
}
