// LightBall (kind 70): a tumbling cluster of coloured sparkles. Where it
// strikes its target it leaves a Nova, which blasts the target's ground.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/bullet.h"
#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kLightSparkles = 8;
inline constexpr int32_t kLightBallFade = 31;

// Sparkle.state
enum LightSparkleState : uint16_t {
    LIGHT_SPARKLE_FREE = 0,
    LIGHT_SPARKLE_LIT = 1,
};

// A sparkle's offset from the ball in 1/256 world units; it never moves, the
// whole cluster turns.
struct LightSparkle {
    uint16_t state; // LightSparkleState
    int32_t x, y, z;
};
static_assert(std::is_standard_layout_v<LightSparkle>);

struct LightBallWork {
    Bullet b;
    int32_t rx, ry, rz; // the cluster's turn
    LightSparkle sparkle[kLightSparkles];
    Prim3d prim;
    PrimBill bill[kLightSparkles];
};
static_assert(std::is_standard_layout_v<LightBallWork>);

// Reads the words of every bullet (BulletInit).
void LightBallInit(Gtsk* task);
void LightBallMain(Gtsk* task);
