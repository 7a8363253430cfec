// Unit (kind 19): a player-side unit on the battle field, a dispatched roster
// character or a summoned creature. Each frame it carries out the order the
// pointer wrote into its record, uses its current skill once the target is in
// reach, regenerates MP, slides along walls, pushes overlapping characters
// apart, takes pending damage, runs its effect slots, lets a summon choose its
// own targets and draws its sprite. A fallen unit lies in UnitDead until it is
// raised; the dash runs in UnitDash.
#pragma once
#include <cstdint>

#include "battle/chr_order.h"
#include "battle/chr_task.h"

struct Gtsk;

// A roster copy walks onto the field from the start point: it stands this
// many frames after the first, then walks as many in a random direction.
inline constexpr int32_t kUnitAppearFrames = 64;
// How near a walk order's point counts as arrived, and a dash's as reached.
inline constexpr int32_t kUnitArriveReach = kChrArriveReach;
// Sound of a hit that lands while the camera is more than 8192 from the unit.
inline constexpr int kUnitSndFarHit = 12;
inline constexpr int32_t kUnitFarHitDistance = 8192;

using UnitWork = ChrTaskWork;

// Reads the unit id from param[2]. A roster copy (sou_id below 64) is put at
// the start point; a summon stays where its spell put it. An id outside the
// field's records ends the task.
void UnitInit(Gtsk* task);
void UnitMain(Gtsk* task);
void UnitDead(Gtsk* task);
void UnitDash(Gtsk* task);
// Queues the unit's sprite, standing (dead 0) or fallen (dead 1); the unit
// stands on the ground (y 0).
void UnitDraw(Gtsk* task, int dead);
