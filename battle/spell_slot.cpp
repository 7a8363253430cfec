/*
 * Picks the effect slot a cast writes to and answers, from the slot and its unit, whether a
 * picture shows or is finished.
 */
#include "battle/spell_slot.h"

#include "world/chr_effect.h"

int SpellTakeSlot(Chr& target, int32_t kind, bool* fresh) {
    *fresh = false;
    const int held = ChrFindEffect(&target, kind);
    if (held >= 0) return held;
    // Kind 0 marks a free slot; the caller must write its kind, or the slot still counts as free.
    const int free = ChrFindEffect(&target, 0);
    if (free < 0) return -1;
    *fresh = true;
    target.efct_val[free] = 0;
    target.efct_time[free] = 0;
    return free;
}

bool SpellSlotShown(const Chr& unit, int slot) {
    const int32_t timer = unit.efct_time[slot];
    // Timers 120 and 119 show, 118 does not, 117 does.
    return timer >= kSpellBlinkFrames || (static_cast<uint32_t>(timer) & 1u) != 0;
}

bool SpellSlotGone(const Chr& unit, int slot, bool (*holds)(int32_t kind)) {
    return unit.f == 0 || unit.hp == 0 || unit.mode == CHR_MODE_DEAD ||
           !holds(unit.efct_kind[slot]);
}
