// EfctDebris (kind 99): a burst of 32 glowing red pieces thrown up from a
// blast, a few of them far; each falls back, is gone where it lands and never
// comes back.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kDebrisCount = 32;
inline constexpr int32_t kEfctDebrisFrames = 256;

// DebrisPiece.state; 2 and above are spent.
enum DebrisState : uint16_t {
    DEBRIS_FREE = 0,
    DEBRIS_FLYING = 1,
    DEBRIS_SPENT = 2,
};

// A piece, in world units from the burst point; y is height, negative upward.
struct DebrisPiece {
    uint16_t state; // DebrisState
    uint16_t age;   // frames flown
    int32_t x, y, z;
    int32_t vx, vy, vz;
    int32_t size;
};
static_assert(std::has_unique_object_representations_v<DebrisPiece>);

struct EfctDebrisWork {
    int32_t count; // frames lived
    int32_t x, z;
    DebrisPiece piece[kDebrisCount];
    Prim3d prim;
    PrimBill bill[kDebrisCount];
};
static_assert(std::is_standard_layout_v<EfctDebrisWork>);

// Reads the burst point x (param[5]) and z (param[7]).
void EfctDebrisInit(Gtsk* task);
void EfctDebrisMain(Gtsk* task);
