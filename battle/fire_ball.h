// FireBall (kind 68): a ball of flames. Every fourth frame of its flight a
// flame starts around it; each drifts in toward the ball, rises, shrinks and
// burns from yellow to red over 64 frames, moving with the ball.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/bullet.h"
#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kFireBallFlames = 16;
inline constexpr int32_t kFireFlameLife = 64;

// FireFlame.state
enum FireFlameState : uint16_t {
    FIRE_FLAME_FREE = 0,
    FIRE_FLAME_LIVE = 1,
};

// A flame, its offset from the ball and its speed in 1/256 world units.
struct FireFlame {
    uint16_t state; // FireFlameState
    uint16_t age;
    int32_t x, y, z;
    int32_t vx, vy, vz;
    int32_t frame; // 0..63, two per picture
    int32_t size;  // world units
};
static_assert(std::is_standard_layout_v<FireFlame>);

struct FireBallWork {
    Bullet b;
    int32_t emit; // 0..3; a flame may start when it comes round to 0
    FireFlame flame[kFireBallFlames];
    Prim3d prim;
    PrimBill bill[kFireBallFlames];
};
static_assert(std::is_standard_layout_v<FireBallWork>);

// Reads the words of every bullet (BulletInit).
void FireBallInit(Gtsk* task);
void FireBallMain(Gtsk* task);
