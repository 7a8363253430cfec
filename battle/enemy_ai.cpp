#include "battle/enemy_ai.h"

#include "battle/chr_find_near.h"
#include "battle/chr_move.h"
#include "engine/rand.h"
#include "world/chr.h"
#include "world/skl_tbl.h"

namespace {

// Starts the behaviour: the enemy stands, and its first search comes after a
// random part of the idle wait, so that a formation does not act as one.
void Start(Chr& c) {
    c.mode = CHR_MODE_STAND;
    ChrSetAiMode(c, CHR_AI_IDLE);
    c.ai_c = static_cast<int32_t>(Rand(kEnemyIdleFrames));
}

// Stands; a hit, or the end of the wait, starts a search.
void Idle(Chr& c) {
    c.mode = CHR_MODE_STAND;
    c.tmode = TMODE_IDLE;
    if (c.dmg != 0) ChrSetAiMode(c, CHR_AI_SEARCH);
    c.ai_c = (c.ai_c + 1) & (kEnemyIdleFrames - 1);
    if (c.ai_c == 0) ChrSetAiMode(c, CHR_AI_SEARCH);
}

// Fights on until the target is lost or the order done, or for 300 frames.
void Engage(Chr& c) {
    c.mode = CHR_MODE_ACTIVE;
    c.ai_c = ChrWrap(int64_t{c.ai_c} + 1);
    if (c.ai_c > kEnemyGiveUpFrames) ChrSetAiMode(c, CHR_AI_SEARCH);
    if (c.tmode == TMODE_IDLE) ChrSetAiMode(c, CHR_AI_SEARCH);
}

// Walks to its point, then searches again; a walk blocked for 300 frames too.
void RoamWalk(Chr& c) {
    if (c.tmode == TMODE_IDLE) ChrSetAiMode(c, CHR_AI_SEARCH);
    c.ai_c = ChrWrap(int64_t{c.ai_c} + 1);
    if (c.ai_c > kEnemyGiveUpFrames) ChrSetAiMode(c, CHR_AI_SEARCH);
}

void Attack(Chr& c, int32_t target) {
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_UNIT;
    c.id1 = target;
    ChrSetAiMode(c, CHR_AI_ENGAGE);
}

// Draws one of the first skill slots; a slot holding a skill other than
// wait becomes current (a search never picks the wait).
int32_t PickSkill(const Chr& c) {
    const auto s = static_cast<int32_t>(Rand(kEnemySkillPick));
    const int32_t skill = c.skill[s];
    return skill != 0 && skill != kSklIdWait ? s : c.cr_skl;
}

bool AimsAtAllies(const Chr& c) { return SklGet(ChrCurrentSkillId(c)).ally != 0; }

int32_t HuntRadius(const Chr& c) { return kEnemyHuntRadiusStep + kEnemyHuntRadiusStep * c.alg; }

// A player-side unit within the radius wakes the hunter: it picks a skill
// and engages the nearest player-side unit, or with a skill for its own side
// the nearest enemy-side one.
void HuntSearch(Chr& c, int32_t id) {
    const int32_t r = HuntRadius(c);
    if (!ChrIsUnitId(ChrFindNearest(CHR_FIND_PLAYER_SIDE, r, id, c.x, c.z))) {
        ChrSetAiMode(c, CHR_AI_IDLE);
        return;
    }
    c.cr_skl = PickSkill(c);
    const int32_t side = AimsAtAllies(c) ? CHR_FIND_ENEMY_SIDE : CHR_FIND_PLAYER_SIDE;
    const int32_t target = ChrFindNearest(side, r, id, c.x, c.z);
    if (!ChrIsUnitId(target)) {
        ChrSetAiMode(c, CHR_AI_IDLE);
        return;
    }
    Attack(c, target);
}

// Sets off toward a random point 240 frames of its step away.
void RoamAway(Chr& c) {
    c.mode = CHR_MODE_ACTIVE;
    c.tmode = TMODE_WALK;
    const int32_t d = ChrWrap(int64_t{kEnemyRoamWalkFrames} * c.speed);
    const auto a = static_cast<int32_t>(Rand(4096));
    c.x1 = c.x;
    c.z1 = c.z;
    ChrStepPoint(c.x1, c.z1, d, a);
    ChrSetAiMode(c, CHR_AI_ROAM);
}

// A player-side unit within 1280 is fought; otherwise the roamer walks on.
// The blind roamer never sees one.
void RoamSearch(Chr& c, int32_t id) {
    int32_t t = ChrFindNearest(CHR_FIND_PLAYER_SIDE, kEnemyRoamRadius, id, c.x, c.z);
    if (c.alg == CHR_ALG_ROAM_BLIND) t = kChrNone;
    if (!ChrIsUnitId(t)) {
        RoamAway(c);
        return;
    }
    const int32_t s = PickSkill(c);
    if (!AimsAtAllies(c)) c.cr_skl = s;
    Attack(c, t);
}

// The states both machines share; false for the others (the search, the
// roaming walk, and states 2 and 5 of the hunter, which do nothing).
bool RunShared(Chr& c) {
    switch (c.ai_m) {
    case CHR_AI_START: Start(c); return true;
    case CHR_AI_IDLE: Idle(c); return true;
    case CHR_AI_ENGAGE: Engage(c); return true;
    case CHR_AI_DEAD: c.mode = CHR_MODE_STAND; return true;
    default: return false;
    }
}

} // namespace

void ChrSetAiMode(Chr& c, int32_t m) {
    c.ai_c = 0;
    c.ai_m = c.mode == CHR_MODE_DEAD ? CHR_AI_DEAD : m;
}

void EnemyAiRun(Chr& c, int32_t id) {
    if (c.alg >= CHR_ALG_HUNT_FIRST && c.alg <= CHR_ALG_HUNT_LAST) {
        EnemyAiHunt(c, id);
    } else if (c.alg == CHR_ALG_ROAM || c.alg == CHR_ALG_ROAM_BLIND) {
        EnemyAiRoam(c, id);
    } else {
        EnemyAiNone(c, id);
    }
}

void EnemyAiNone(Chr&, int32_t) {}

void EnemyAiHunt(Chr& c, int32_t id) {
    if (!RunShared(c) && c.ai_m == CHR_AI_SEARCH) HuntSearch(c, id);
}

void EnemyAiRoam(Chr& c, int32_t id) {
    if (RunShared(c)) return;
    if (c.ai_m == CHR_AI_SEARCH) {
        RoamSearch(c, id);
    } else if (c.ai_m == CHR_AI_ROAM) {
        RoamWalk(c);
    }
}
