/*
 * Searches a unit's parallel effect arrays and folds the values found into its walk step and four
 * stats. Lookups go through ChrFindEffect, so the lowest slot of a kind decides. Effective values
 * are computed afresh on each call and not stored, so a bonus ends as soon as its slot is cleared.
 */
#include "world/chr_effect.h"

#include "engine/math.h"

namespace {

// The value of the first slot of kind, 0 when there is none.
int32_t EffectValue(const Chr* chr, int32_t kind) {
    const int slot = ChrFindEffect(chr, kind);
    return slot < 0 ? 0 : chr->efct_val[slot];
}

int32_t EffectiveStat(const Chr* chr, int32_t stat, int32_t bonus_kind) {
    int32_t v = ChrWrap(int64_t{stat} + EffectValue(chr, bonus_kind));
    // The cut applies to the bonus as well: 10.0 plus 2.0 is 49152, doubled to 98304, and a third
    // of that is 32768, or 8.0.
    if (ChrHasEffect(chr, EFCT_WEAKEN) != 0) v = ChrWrap(2 * int64_t{v}) / 3;
    return MathClamp(v, 0, 4096000);
}

} // namespace

int ChrFindEffect(const Chr* chr, int32_t kind) {
    for (int i = 0; i < kChrEfctSlots; ++i) {
        if (chr->efct_kind[i] == kind) return i;
    }
    return -1;
}

int32_t ChrHasEffect(const Chr* chr, int32_t kind) { return ChrFindEffect(chr, kind) >= 0 ? 1 : 0; }

void ChrClearEffects(Chr* chr) {
    for (int i = 0; i < kChrEfctSlots; ++i) {
        chr->efct_kind[i] = 0;
        chr->efct_val[i] = 0;
        chr->efct_time[i] = 0;
    }
}

int32_t ChrEffectCountDown(Chr* chr, int slot) {
    chr->efct_time[slot] = ChrWrap(int64_t{chr->efct_time[slot]} - 1);
    // A timer that was already 0 drops to -1 and also counts as run out; on a free slot the kind
    // returned is then 0.
    if (chr->efct_time[slot] > 0) return 0;
    const int32_t kind = chr->efct_kind[slot];
    chr->efct_kind[slot] = 0;
    chr->efct_val[slot] = 0;
    return kind;
}

int32_t ChrGetStep(const Chr* chr) {
    // Speed is scaled up first so that fractions of the bonus count: speed 6 with 6144 gives
    // 30720, or 7.5, which is cut to 7.
    const int32_t v = ChrWrap(int64_t{chr->speed} * 4096 + EffectValue(chr, EFCT_SPEED));
    return MathClamp(v / 4096, 0, 32);
}

int32_t ChrGetStr(const Chr* chr) { return EffectiveStat(chr, chr->str, EFCT_STR); }
int32_t ChrGetIq(const Chr* chr) { return EffectiveStat(chr, chr->iq, EFCT_IQ); }
int32_t ChrGetVit(const Chr* chr) { return EffectiveStat(chr, chr->vit, EFCT_VIT); }
int32_t ChrGetDex(const Chr* chr) { return EffectiveStat(chr, chr->dex, EFCT_DEX); }
