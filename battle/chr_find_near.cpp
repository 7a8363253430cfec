/*
 * Scans chr_game from id 0 upward for units with hp left near a point. FindNear returns at its
 * first match, so its answer need not be the closest, while ChrFindNearest goes through the whole
 * table and keeps the best so far. A miss is kChrNearNone from the first kind and kChrNone from
 * the second, so callers must test for the right one.
 */
#include "battle/chr_find_near.h"

#include "battle/chr_move.h"
#include "world/chr.h"
#include "world/chr_find.h"

namespace {

bool Near(int32_t a, int32_t b, int32_t half) {
    // Widened so that far apart coordinates cannot wrap into a small difference. Both bounds are
    // exclusive: with a half of 768, 767 is near and 768 is not.
    const int64_t d = int64_t{a} - b;
    return d > -int64_t{half} && d < half;
}

int32_t FindNear(int16_t team, int32_t half, int32_t x, int32_t z) {
    for (int32_t id = 0; id < kChrGameCount; ++id) {
        const Chr& c = chr_game[id];
        if (c.f == 0 || c.hp == 0 || c.team != team) continue;
        if (Near(c.x, x, half) && Near(c.z, z, half)) return id;
    }
    return kChrNearNone;
}

bool OnSide(const Chr& c, int32_t filter) {
    switch (filter) {
    case CHR_FIND_PLAYER_SIDE: return c.team == TEAM_PLAYER;
    case CHR_FIND_ENEMY_SIDE: return c.team == TEAM_ENEMY;
    case CHR_FIND_ANY_SIDE: return true;
    default: return false;
    }
}

} // namespace

int32_t ChrFindEnemyNear(int32_t x, int32_t z) {
    return FindNear(TEAM_ENEMY, kChrEnemyNearHalf, x, z);
}

int32_t ChrFindAllyNear(int32_t x, int32_t z) {
    return FindNear(TEAM_PLAYER, kChrAllyNearHalf, x, z);
}

int32_t ChrFindNearest(int32_t filter, int32_t radius, int32_t self, int32_t x, int32_t z) {
    int32_t best = kChrNone;
    int32_t best_d = 0;
    for (int32_t id = 0; id < kChrGameCount; ++id) {
        const Chr& c = chr_game[id];
        if (id == self || c.f == 0 || c.hp == 0 || !OnSide(c, filter)) continue;
        if (!ChrInReach(c, x, z, radius)) continue;
        const int32_t d = ChrDistanceTo(c, x, z);
        if (best != kChrNone && d >= best_d) continue;
        best = id;
        best_d = d;
    }
    return best;
}
