/*
 * Places explosions at one fixed height over a ground point, singly or as a cross of five.
 */
#include "battle/spell_blast.h"

#include "battle/efct_spawn.h"
#include "engine/vec.h"
#include "world/chr.h"

namespace {

constexpr int32_t kBlastHeight = -32;
constexpr int32_t kCrossArm = 32;

} // namespace

void SpellBlast(int32_t x, int32_t z) {
    const Vec3 at{x, kBlastHeight, z};
    EfctSpawn(EFCT_SPAWN_EXPLOSION, 0, &at);
}

void SpellBlastCross(int32_t x, int32_t z) {
    SpellBlast(x, z);
    // The sum is made in 64 bits, so it cannot overflow before ChrWrap takes it.
    SpellBlast(x, ChrWrap(int64_t{z} + kCrossArm));
    SpellBlast(x, ChrWrap(int64_t{z} - kCrossArm));
    SpellBlast(ChrWrap(int64_t{x} - kCrossArm), z);
    SpellBlast(ChrWrap(int64_t{x} + kCrossArm), z);
}
