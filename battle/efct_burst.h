// What the point and line explosions share: a burst of 256 frames with a tail
// of 64, and the motion of a piece that falls and bounces on the ground,
// losing a third of its speed at every bounce. Positions are in 1/256 units,
// y negative upward.
#pragma once
#include <cstdint>

struct Gtsk;

inline constexpr int32_t kBurstFrames = 256;
inline constexpr int32_t kBurstTailFrames = 64;
inline constexpr uint16_t kBurstPieceLife = 256;

// The state word of a burst.
enum BurstState : int32_t {
    BURST_BURSTING = 0, // pieces may start
    BURST_TAIL = 1,
};

// The state word of a piece.
enum BurstPieceState : uint16_t {
    BURST_PIECE_FREE = 0,
    BURST_PIECE_LIVE = 1,
};

// One frame of the burst's count; at the tail's end the task asks to end.
void BurstStep(Gtsk* task, int32_t& state, int32_t& count);

// One frame of a piece's flight: it moves, falls, and bounces where it meets
// the ground.
void BurstFall(int32_t& x, int32_t& y, int32_t& z, int32_t& vx, int32_t& vy, int32_t& vz);
