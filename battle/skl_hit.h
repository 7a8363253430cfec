// The hit rule every damaging skill task follows once its own test says it
// hits: whole hit points from the damage formula and the skill's power, left
// pending on the target, whose own task applies them on its next run.
#pragma once
#include <cstdint>

// form: a ChrDamageForm; actor and target: unit ids; skill: the hitting
// task's skill id, whose power scales the hit. Adds n x 4096 to the target's
// dmg, n = power x (damage / 4096) / 4096 clamped to 1..99, so even a hit a
// barrier swallows still hurts by 1, and makes the actor the target's last
// attacker. The n added; 0, and nothing changed, when either id lies outside
// the field or the target's record is free.
int32_t SklHit(int32_t form, int32_t actor, int32_t target, int32_t skill);
