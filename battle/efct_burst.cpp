/*
 * Counts an explosion through its burst and tail until it requests the task's end, and separately
 * flies one piece, both on state the caller owns.
 */
#include "battle/efct_burst.h"

#include "engine/task.h"

namespace {

constexpr int32_t kGravity = 32;

} // namespace

void BurstStep(Gtsk* task, int32_t& state, int32_t& count) {
    ++count;
    if (state == BURST_BURSTING) {
        if (count == kBurstFrames) {
            state = BURST_TAIL;
            count = 0;
        }
    } else if (count == kBurstTailFrames) {
        task->flag |= kTaskEndRequest;
    }
}

void BurstFall(int32_t& x, int32_t& y, int32_t& z, int32_t& vx, int32_t& vy, int32_t& vz) {
    const int32_t v = vy;
    x += vx;
    y += vy;
    vy += kGravity;
    z += vz;
    if (y >= 0) { // a rebound of two thirds
        y = 0;
        vx = 2 * vx / 3;
        vz = 2 * vz / 3;
        // Falling at 320, a piece has 352 after gravity and leaves the ground at -704 / 3 = -234.
        vy = 2 * (-v - kGravity) / 3;
    }
}
