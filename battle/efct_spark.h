// The spark effects: Efct00 (kind 27), a red burst that sprays along the
// ground, and Efct01 (kind 28), a column of sparks rising around a point or a
// unit it follows. Each lives 256 frames with 64 particles, which start over
// its first 16 frames and are never reused.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kSparkCount = 64;
inline constexpr int32_t kSparkFrames = 256; // the effect's life
inline constexpr int32_t kSparkStartsPerFrame = 4;
inline constexpr int32_t kSparkQueueDepth = 8;

// SparkParticle.state; 2 and above are spent.
enum SparkState : uint16_t {
    SPARK_FREE = 0,
    SPARK_LIVE = 1,
    SPARK_SPENT = 2,
};

// A particle, relative to the anchor; y is height, negative upward.
struct SparkParticle {
    uint16_t state; // SparkState
    uint16_t age;   // frames lived
    int32_t x, y, z;
    int32_t vx, vy, vz;
    int32_t size; // world units
};
static_assert(std::has_unique_object_representations_v<SparkParticle>);

struct SparkWork {
    int32_t unit;    // anchor unit id, kChrNone for a point
    int32_t follow;  // Efct01: 1 when anchored to a unit, whose position it takes every frame
    int32_t frames;  // frames lived
    int32_t x, y, z; // the anchor
    SparkParticle p[kSparkCount];
    Prim3d prim;
    PrimBill bill[kSparkCount];
};
static_assert(std::is_standard_layout_v<SparkWork>);

// Both read the anchor unit from param[2] (a unit id below 512), else the
// point param[5], param[6], param[7].
void Efct00Init(Gtsk* task);
void Efct00Main(Gtsk* task);
void Efct01Init(Gtsk* task);
void Efct01Main(Gtsk* task);

// What the two effects share: the anchor, one frame of the particles with the
// effect's own rules, the life count and the billboards.
namespace spark {

// The work block with its anchor, or none when the arena had no room.
SparkWork* Init(Gtsk* task);
// One frame of the particles: every live one moves, up to four free ones
// start, and the effect counts the frame, asking to end at 256. None once the
// effect has ended (its state is then the last).
SparkWork* Run(Gtsk* task, void (*move)(SparkParticle&), void (*start)(SparkParticle&));
// Lays the billboards out under the camera at the anchor, lifted by ty.
void Draw(SparkWork& w, int32_t ty);

} // namespace spark
