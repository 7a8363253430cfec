#include "battle/chr_find_near.h"

#include "world/chr.h"

namespace {

bool Near(int32_t a, int32_t b, int32_t half) {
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

} // namespace

int32_t ChrFindEnemyNear(int32_t x, int32_t z) {
    return FindNear(TEAM_ENEMY, kChrEnemyNearHalf, x, z);
}

int32_t ChrFindAllyNear(int32_t x, int32_t z) {
    return FindNear(TEAM_PLAYER, kChrAllyNearHalf, x, z);
}
