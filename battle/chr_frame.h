// The per-frame rules a fighting character's own task runs on its record,
// shared by the player's units and the enemies: the damage that hits left
// pending, and the sixteen effect slots.
#pragma once
#include <cstdint>

struct Chr;

// At or below 1.0 hit points a character falls.
inline constexpr int32_t kChrFallHp = 4096;

// How ChrRunEffects treats the hold and weaken effects.
enum ChrHoldRule : int32_t {
    CHR_HOLD_BY_POINTER = 0, // the pointer gives the character no orders; the slots do nothing
    CHR_HOLD_IN_PLACE = 1,   // every frame the character's order becomes to stand where it is
};

// What one frame of the effect slots did to the character.
enum ChrEffectsResult : int32_t {
    CHR_EFFECTS_LIVE = 0,
    CHR_EFFECTS_HP_FALL = 1,   // an hp change left it at 1.0 or below: fallen, its frame ends
    CHR_EFFECTS_LIFE_ENDS = 2, // a summoned lifetime ran out: fallen, its frame goes on
};

// Magic points come back one whole point (4096) whenever mp_c0 counts up
// to mp_c_la, never past max_mp; a full character does not count.
void ChrRegenerateMp(Chr& c);

// Lays the character down: hp 0, mode CHR_MODE_DEAD, sub-state and its counter 0.
void ChrFall(Chr& c);

// Applies the pending damage: hp falls by dmg, and dmg becomes 0. 1 when
// hp is then at 1.0 or below (the caller lets the character fall), else 0.
// With nothing pending nothing changes and the result is 0.
int ChrApplyPendingDamage(Chr& c);

// One frame of the slots in slot order, those of kind 0 passed over: the
// slot's per-frame effect (hold and weaken by `hold`; an hp change added,
// cut to max_hp), then its timer falls by one and at 0 or below the slot
// empties. An hp change that leaves 1.0 or less lays the character down
// (ChrFall) and stops the loop; a summoned lifetime that runs out lays it
// down and the loop goes on.
int32_t ChrRunEffects(Chr& c, int32_t hold);
