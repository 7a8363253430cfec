// CampFire (kind 86): the fire of the night camp, a flicker of flame puffs
// that lights the ground under it, burning until 05:00 and dying down over 64
// frames after that. Its light goes out with it, however it ends.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kFlameCount = 32;
inline constexpr int32_t kCampFireDyingFrames = 64;
inline constexpr int32_t kCampFireEndHour = 5; // the fire dies down from 05:00

// CampFireWork.state
enum CampFireState : int32_t {
    CAMP_FIRE_BURNING = 0,
    CAMP_FIRE_DYING = 1,
};

// Flame.state
enum FlameState : uint16_t {
    FLAME_FREE = 0,
    FLAME_LIVE = 1,
};

// A flame puff, in 1/256 units from the fire; y is height, negative upward.
struct Flame {
    uint16_t state; // FlameState
    uint16_t age;
    int32_t x, y, z;
    int32_t vx, vy, vz; // 1/256 units per frame
    int32_t frame;      // 0..63, two per picture
    int32_t size;       // world units
};
static_assert(std::has_unique_object_representations_v<Flame>);

struct CampFireWork {
    int32_t state; // CampFireState
    int32_t count;
    int32_t x, z;
    int32_t toggle; // flips every frame; a flame starts on every other one
    Flame flame[kFlameCount];
    Prim3d prim;
    PrimBill bill[kFlameCount];
};
static_assert(std::is_standard_layout_v<CampFireWork>);

// Reads the fire's point x (param[5]) and z (param[7]).
void CampFireInit(Gtsk* task);
void CampFireMain(Gtsk* task);
