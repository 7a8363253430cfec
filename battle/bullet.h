// What the magic bullets (Shot, FireBall, LightBall, ThunderBall) share: they
// start on their actor facing its way, fly their flight frames and then fade
// while flying on, and strike their target when they pass within 170 of it
// in any of these states.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/skl_task.h"
#include "engine/prim3d.h"
#include "engine/task.h"

inline constexpr int32_t kBulletFade = 32; // frames of the fade
inline constexpr int32_t kBulletHeight = -64;

// Bullet.state
enum BulletState : int32_t {
    BULLET_START = 0, // the first frame: placed on the actor, not moved
    BULLET_FLIGHT = 1,
    BULLET_FADE = 2,
};

struct Bullet {
    int32_t actor, target, skill;
    int32_t step;    // world units per frame
    int32_t flight;  // frames
    int32_t state;   // BulletState
    int32_t count;   // frames in the state
    int32_t heading; // 4096 to a turn; only its low 12 bits count
    int32_t x, z;
};
static_assert(std::is_standard_layout_v<Bullet>);

// Reads the actor (param[2]), its target (param[3]), the skill (param[4]),
// the step (param[11]) and the flight frames (param[16]).
void BulletInit(Bullet& b, const Gtsk* task);

// The work block of a bullet kind (its Bullet first, as b) with the words read
// and its main as the state; none when SklTaskAlloc gives none.
template <class Work> Work* BulletStart(Gtsk* task, TaskFn main) {
    auto* w = SklTaskAlloc<Work>(task);
    if (w == nullptr) return nullptr;
    BulletInit(w->b, task);
    task->fn = main;
    return w;
}

// The bullet's move, state and hit test for this frame; a fade ends after
// `fade` frames. True when it struck its target, which also ends it.
bool BulletStep(Gtsk* task, Bullet& b, int32_t fade);

// A frame of the emit counter, which comes round every fourth frame: whether
// a bullet that is not fading starts a particle in this frame.
bool BulletEmits(int32_t& emit, const Bullet& b);

// Hangs the bullet's primitive at its point, lifted by ty and turned by
// (rx, ry, rz), and queues it.
void BulletDraw(const Bullet& b, Prim3d& prim, uint32_t kind, uint32_t tag, int32_t ty,
                const void* elem, int32_t n, const Vec3& turn = {});
