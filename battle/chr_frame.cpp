/*
 * Changes a character's hit points, magic points and effect slots for one frame. Sums are made in
 * 64 bits and capped before ChrWrap brings them back to 32. ChrApplyPendingDamage only reports a
 * fall, leaving ChrFall to its caller, whereas ChrRunEffects calls it itself.
 */
#include "battle/chr_frame.h"

#include <algorithm>

#include "world/chr.h"
#include "world/chr_effect.h"

void ChrRegenerateMp(Chr& c) {
    if (c.mp >= c.max_mp) return;
    c.mp_c0 = ChrWrap(int64_t{c.mp_c0} + 1);
    // With mp_c_la at 30, the 30th call from a zero count adds the point.
    if (c.mp_c0 < c.mp_c_la) return;
    c.mp_c0 = 0;
    c.mp = ChrWrap(std::min<int64_t>(int64_t{c.mp} + 4096, c.max_mp));
}

void ChrFall(Chr& c) {
    c.hp = 0;
    c.mode = CHR_MODE_DEAD;
    c.c0 = 0;
    c.m0 = 0;
}

int ChrApplyPendingDamage(Chr& c) {
    if (c.dmg == 0) return 0;
    c.hp = ChrWrap(int64_t{c.hp} - c.dmg);
    c.dmg = 0;
    return c.hp <= kChrFallHp ? 1 : 0;
}

int32_t ChrRunEffects(Chr& c, int32_t hold) {
    int32_t result = CHR_EFFECTS_LIVE;
    for (int i = 0; i < kChrEfctSlots; ++i) {
        const int32_t kind = c.efct_kind[i];
        if (kind == 0) continue;
        if (hold == CHR_HOLD_IN_PLACE && (kind == EFCT_HOLD || kind == EFCT_WEAKEN)) {
            c.tmode = TMODE_IDLE;
            c.x1 = c.x;
            c.z1 = c.z;
        }
        if (kind == EFCT_HP) {
            c.hp = ChrWrap(std::min<int64_t>(int64_t{c.hp} + c.efct_val[i], c.max_hp));
            if (c.hp <= kChrFallHp) {
                ChrFall(c);
                // Leaves before the count-down, so this slot keeps its timer and later slots are
                // not run.
                return CHR_EFFECTS_HP_FALL;
            }
        }
        if (ChrEffectCountDown(&c, i) == EFCT_SUMMON) {
            ChrFall(c);
            result = CHR_EFFECTS_LIFE_ENDS;
        }
    }
    return result;
}
