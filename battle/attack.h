// Attack (kind 88): a body blow. The attacker's after-images rush at the
// target, and 32 frames later the blow lands on it when the two stand 1..1024
// apart; the attacker may have moved meanwhile.
#pragma once
#include <cstdint>
#include <type_traits>

struct Gtsk;

inline constexpr int32_t kAttackWindUp = 32; // frames from the rush to the blow
inline constexpr int32_t kAttackReach = 1024;

// AttackWork.phase
enum AttackPhase : int32_t {
    ATTACK_RUSH = 0, // the first frame: the after-images start
    ATTACK_WIND_UP = 1,
    ATTACK_DONE = 2,
};

struct AttackWork {
    static constexpr uint32_t kWorkBlock = 64;
    int32_t actor, target, skill;
    int32_t phase; // AttackPhase
    int32_t count; // frames in the phase
};
static_assert(std::is_standard_layout_v<AttackWork>);

// Reads the actor (param[2]), its target (param[3]) and the skill (param[4]).
void AttackInit(Gtsk* task);
void AttackMain(Gtsk* task);
