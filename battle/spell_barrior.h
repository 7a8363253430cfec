// SpellBarrior (kind 80): in its only frame gives its target a barrier of
// 16.0 hit points for 4000 frames, or adds 16.0 to the barrier it has and
// starts its frames afresh. A new barrier is drawn by two domes.
#pragma once
#include <cstdint>

struct Gtsk;

inline constexpr int32_t kBarriorAmount = 0x10000; // 16.0 per cast
inline constexpr int32_t kBarriorFrames = 4000;

struct SpellBarriorWork {
    static constexpr uint32_t kWorkBlock = 64; // the arena block the task takes
    int32_t caster;                            // unit id
    int32_t target;                            // unit id
    int32_t skill;
};

// Reads the caster (param[2]), the target (param[3]) and the skill (param[4]).
void SpellBarriorInit(Gtsk* task);
void SpellBarriorMain(Gtsk* task);
