// What the melee and missile skill tasks share: their work block, the strike
// on a target, a step along a heading, the area blast and the flame pictures.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/prim3d.h"
#include "engine/task.h"
#include "world/chr.h"

// The half-width of the square around a blade's or missile's point in which
// its target is hit.
inline constexpr int32_t kSklHitHalf = 170;

// The task's work block, cleared; none when its actor (param[2]) names no
// field record, whose position and side the task could not read, or when the
// arena has no room: the task then ends at once.
template <class Work> Work* SklTaskAlloc(Gtsk* task) {
    if (!ChrIsUnitId(task->param[2])) {
        task->fn = TaskDie;
        return nullptr;
    }
    auto* w = TaskAllocWork<Work>(task);
    if (w != nullptr) *w = Work{};
    return w;
}

// A blow or missile that struck its target: the explosion over the target,
// then the hit rule in the form given.
void SklStrike(int32_t form, int32_t actor, int32_t target, int32_t skill);

// A missile's start: on its actor, heading the way the actor faces.
void SklLaunch(int32_t actor, int32_t& x, int32_t& z, int32_t& heading);

// The magic hit on every unit in use, on another side than the actor and
// with hit points, at a distance of 1..radius from (x, z), in id order. The
// number of units hit.
int SklBlast(int32_t actor, int32_t skill, int32_t x, int32_t z, int32_t radius);

// One frame of a kind's particle slots, in slot order: each live one (state
// not 0) moves; when start_one is asked, the first slot that was free at its
// turn starts, and moves from the next frame on.
template <class Slot, size_t N, class Move, class Start>
void SklSlotsRun(Slot (&slots)[N], bool start_one, Move move, Start start) {
    for (Slot& s : slots) {
        if (s.state != 0) {
            move(s);
        } else if (start_one) {
            start(s);
            start_one = false;
        }
    }
}

// Flame picture frame / 2 (0..31) of page 22, eight to a row.
void SklFlamePicture(PrimBill& b, int32_t frame);
