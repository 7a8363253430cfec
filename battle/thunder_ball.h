// ThunderBall (kind 71): a crackling ball of bolts. Every fourth frame of its
// flight a bolt of random tilt flashes up around it and fades over 63
// frames, while the whole ball jitters.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/bullet.h"
#include "engine/prim3d.h"
#include "engine/vec.h"

struct Gtsk;

inline constexpr int kBoltCount = 16;
inline constexpr int32_t kBoltLife = 63;
inline constexpr int32_t kThunderBallHeight = -192;

// Bolt.state
enum BoltState : uint16_t {
    BOLT_FREE = 0,
    BOLT_LIVE = 1,
};

struct Bolt {
    uint16_t state; // BoltState
    uint16_t age;
    uint16_t frame; // 0..63, three per picture
    Vec3 corner[4]; // world units from the ball
};
static_assert(std::is_standard_layout_v<Bolt>);

struct ThunderBallWork {
    Bullet b;
    int32_t emit;      // 0..3; a bolt may start when it comes round to 0
    int32_t jitter[3]; // the ball's turn about x, y and z, each 0..255
    Bolt bolt[kBoltCount];
    Prim3d prim;
    PrimFt4 quad[kBoltCount];
};
static_assert(std::is_standard_layout_v<ThunderBallWork>);

// Reads the words of every bullet (BulletInit).
void ThunderBallInit(Gtsk* task);
void ThunderBallMain(Gtsk* task);
