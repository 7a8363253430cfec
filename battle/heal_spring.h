// HealSpring (kind 110): a rain of droplets over a square around its centre
// for 256 frames, then a 64-frame tail in which the last drops fall. Every 8
// frames of both it heals each living unit of the player's side standing
// within 512 of the centre along both axes by 1/16 of a hit point.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kHealSpringDrops = 64;
inline constexpr int32_t kHealSpringRain = 256;
inline constexpr int32_t kHealSpringTail = 64;
inline constexpr int32_t kHealSpringHalf = 512; // of the square healed
inline constexpr int32_t kHealSpringGain = 256; // hit-point units per healing frame
inline constexpr int32_t kHealSpringPeriod = 8; // frames between healings

// HealSpringWork.state
enum HealSpringState : int32_t {
    HEAL_SPRING_RAIN = 0,
    HEAL_SPRING_TAIL = 1,
};

// HealDrop.state
enum HealDropState : uint16_t {
    HEAL_DROP_FREE = 0,
    HEAL_DROP_FALLING = 1,
};

// A drop, in world units from the centre; y is height, negative upward.
struct HealDrop {
    uint16_t state; // HealDropState
    uint16_t age;
    int32_t x, y, z;
};
static_assert(std::has_unique_object_representations_v<HealDrop>);

struct HealSpringWork {
    int32_t state; // HealSpringState
    int32_t count; // frames in the state
    int32_t x, z;  // the centre
    HealDrop drop[kHealSpringDrops];
    Prim3d prim;
    PrimLn streak[kHealSpringDrops];
};
static_assert(std::is_standard_layout_v<HealSpringWork>);

// Reads the centre x (param[5]) and z (param[7]).
void HealSpringInit(Gtsk* task);
void HealSpringMain(Gtsk* task);
