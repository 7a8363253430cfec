/*
 * Works out a hit in stages: attack less guard gives a base held to 2..128, dexterity gives a
 * percentage held to 20..100, and their product becomes fixed point. DamageBeforeDefence only
 * reads the two records; ChrCalcDamage goes on to the barrier and half-damage effects and may
 * write the defender's slots. Ids index chr_game directly, so callers must pass 0..511.
 */
#include "world/chr_damage.h"

#include "engine/math.h"
#include "engine/rand.h"
#include "world/chr.h"
#include "world/chr_effect.h"

namespace {

// An effective stat in whole points, 1..99.
int32_t Whole(int32_t stat) { return MathClamp(stat / 4096, 1, 100); }

float F(int32_t v) { return static_cast<float>(v); }

float Avg2(int32_t n) { return static_cast<float>(RandAvg2(static_cast<uint32_t>(n))); }

int32_t Draw(int32_t n) { return static_cast<int32_t>(Rand(static_cast<uint32_t>(n))); }

// Every intermediate is a single-precision float rounded at each step, as
// the game's own arithmetic is. The attacker always draws first.
float DamageBeforeDefence(int32_t magic, const Chr* a, const Chr* d) {
    float att;
    if (magic == CHR_DMG_PHYSICAL) {
        const int32_t str_a = Whole(ChrGetStr(a));
        const int32_t vit_d = Whole(ChrGetVit(d));
        // Attack and guard are drawn in separate statements because C++ does not fix the order of
        // two calls inside one subtraction.
        const float attack = Avg2(str_a) + 2.0f * F(str_a);
        const float guard = Avg2(vit_d) + F(vit_d);
        att = attack - guard;
    } else {
        const int32_t iq_a = Whole(ChrGetIq(a));
        const int32_t iq_d = Whole(ChrGetIq(d));
        const int32_t vit_d = Whole(ChrGetVit(d));
        const float attack = Avg2(iq_a) + 2.0f * F(iq_a);
        const float guard = Avg2(iq_d + vit_d) + F(iq_d) + F(vit_d);
        att = attack - 0.5f * guard;
    }
    if (att <= 2.0f) att = 2.0f;
    if (att >= 128.0f) att = 128.0f;

    const int32_t dex_a = Whole(ChrGetDex(a));
    const int32_t dex_d = Whole(ChrGetDex(d));
    const int32_t aim = Draw(dex_a) + dex_a;
    const int32_t dodge = Draw(dex_d) + dex_d;
    // The percentage scales the damage and never makes a miss. Equal aim and dodge give 50; a lead
    // of 13 gives 102, cut to 100; 8 behind gives 18, raised to 20.
    int32_t hit = 50 + 4 * (aim - dodge);
    if (hit <= 20) hit = 20;
    if (hit >= 100) hit = 100;

    float dmg = F(hit) * att;
    dmg = dmg * 0.01f;
    dmg = dmg * 4096.0f;
    // The weakest case, a base of 2 at 20 percent, is 0.4 or about 1638, and is raised to one
    // whole point.
    if (dmg <= 4096.0f) dmg = 4096.0f;
    if (dmg >= 524288.0f) dmg = 524288.0f;
    return dmg;
}

} // namespace

int32_t ChrCalcDamageRaw(int32_t magic, int32_t attacker, int32_t defender) {
    return static_cast<int32_t>(
        DamageBeforeDefence(magic, &chr_game[attacker], &chr_game[defender]));
}

int32_t ChrCalcDamage(int32_t magic, int32_t attacker, int32_t defender) {
    Chr* d = &chr_game[defender];
    float dmg = DamageBeforeDefence(magic, &chr_game[attacker], d);
    const int barrier = ChrFindEffect(d, EFCT_BARRIER);
    if (barrier >= 0) {
        d->efct_val[barrier] = ChrWrap(int64_t{d->efct_val[barrier]} - static_cast<int32_t>(dmg));
        // A hit of 3.0 on a barrier with 2.0 left gives -1.0: the slot is freed and the excess 1.0
        // is not passed on to the defender.
        if (d->efct_val[barrier] <= 0) {
            d->efct_kind[barrier] = 0;
            d->efct_val[barrier] = 0;
            d->efct_time[barrier] = 0;
        }
        dmg = 0.0f; // the barrier swallows the whole hit
    }
    if (ChrHasEffect(d, EFCT_HALF) != 0) dmg = dmg * 0.5f;
    return static_cast<int32_t>(dmg);
}
