/*
 * Steps shared by the skill tasks: a strike shows its explosion and then deals the hit, a launch
 * copies the actor's place and heading, a blast hits the units of other sides in reach, and a
 * frame count picks a flame cell.
 */
#include "battle/skl_task.h"

#include "battle/efct_spawn.h"
#include "battle/skl_hit.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

constexpr int32_t kStrikeHeight = -32; // the explosion over a struck target

} // namespace

void SklStrike(int32_t form, int32_t actor, int32_t target, int32_t skill) {
    if (!ChrIsUnitId(target)) return;
    const Chr& t = chr_game[target];
    const Vec3 at = {t.x, kStrikeHeight, t.z};
    EfctSpawn(EFCT_SPAWN_EXPLOSION, 0, &at);
    SklHit(form, actor, target, skill);
}

// Indexes chr_game unchecked, so actor must already be a valid unit id, as SklTaskAlloc ensures
// for param[2].
void SklLaunch(int32_t actor, int32_t& x, int32_t& z, int32_t& heading) {
    const Chr& a = chr_game[actor];
    x = a.x;
    z = a.z;
    heading = a.yaw;
}

int SklBlast(int32_t actor, int32_t skill, int32_t x, int32_t z, int32_t radius) {
    if (!ChrIsUnitId(actor)) return 0;
    const int16_t team = chr_game[actor].team;
    int hits = 0;
    for (int32_t id = 0; id < kChrGameCount; ++id) {
        const Chr& u = chr_game[id];
        if (u.f == 0 || u.team == team || u.hp == 0 || !ChrInReach(u, x, z, radius)) continue;
        SklHit(CHR_DMG_MAGIC, actor, id, skill);
        ++hits;
    }
    return hits;
}

void SklFlamePicture(PrimBill& b, int32_t frame) {
    // Repeats every 64 frames: frame 37 gives picture 18, column 2 of row 2, so u and v are both
    // 64.
    const int32_t pic = (frame & 63) / 2;
    b.u = static_cast<uint8_t>(pic % 8 * 32);
    b.v = static_cast<uint8_t>(pic / 8 * 32);
    b.uw = b.vh = 31;
}
