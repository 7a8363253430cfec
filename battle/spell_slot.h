// What the status spells and the pictures over their effects share: which
// effect slot a cast takes, and how long a picture over a slot lives and when
// it blinks.
#pragma once
#include <cstdint>

#include "world/chr.h"

// A picture over a slot blinks while the slot's timer is below this.
inline constexpr int32_t kSpellBlinkFrames = 120;

// The slot a cast of kind writes: the first slot already holding kind, else
// the first free one, which is emptied first (a unit that rose keeps its old
// values and timers in freed slots); -1 when all 16 hold other kinds. *fresh
// tells whether a free slot was taken.
int SpellTakeSlot(Chr& target, int32_t kind, bool* fresh);

// Whether a picture over the slot shows this frame: always, but in the last
// frames of the effect only every other frame.
bool SpellSlotShown(const Chr& unit, int slot);

// Whether the picture over a slot has had its day: the unit is gone, down or
// dead, or the slot no longer holds the kind the picture was made for
// (`holds` tells which kinds count).
bool SpellSlotGone(const Chr& unit, int slot, bool (*holds)(int32_t kind));
