// Enemy (kind 26): an enemy on the battle field. Each frame it walks toward
// its target and uses its skill once in reach, runs its behaviour (by
// Chr.alg), takes pending damage, runs its effect slots and draws its sprite.
// An enemy killed by a hit bursts, drops loot and pays its killer; any dead
// enemy lies 64 frames in EnemyDie, then frees its record and raises
// g_enemy_down.
#pragma once
#include <cstdint>

#include "battle/chr_task.h"

// Frames a dead enemy keeps its record.
inline constexpr int32_t kEnemyDeadFrames = 64;
// A death by a hit sounds one of these two.
inline constexpr int kEnemySndDeath = 8;
inline constexpr uint32_t kEnemySndDeathCount = 2;
// The fragments of its burst: red, green, blue in bytes 0, 1, 2.
inline constexpr int32_t kEnemyDeathColour = 240 | 64 << 8 | 96 << 16;

using EnemyWork = ChrTaskWork;

// Reads the unit id from param[2] and starts the behaviour afresh; an id
// outside the field's records ends the task.
void EnemyInit(Gtsk* task);
void EnemyMain(Gtsk* task);
// The 64 frames lying dead; nothing is drawn.
void EnemyDie(Gtsk* task);
// The walk toward the order's goal and the skill use in mode 4, MP
// regeneration and the wall sliding in every mode but dead. An act order on
// a unit that is gone or dead, of either side, ends first.
void EnemyMove(Gtsk* task);
