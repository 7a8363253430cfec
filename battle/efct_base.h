// What the particle and flash effects share: the additive glow tag, where an
// element that shows nothing is put, the depth rule of an effect standing on
// the field, how an effect ends, and the sparkle record.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/ot.h"
#include "engine/prim3d.h"
#include "engine/task.h"
#include "engine/vec.h"
#include "platform/gfx.h"
#include "world/scenery.h"

// Semi-transparent on a page, added to the picture weighted by the vertex alpha.
constexpr uint32_t EfctGlowTag(uint32_t page) {
    return PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_ONE, page);
}

// Opaque and untextured.
inline constexpr uint32_t kEfctOpaqueTag = PrimTagOpaque(0);

// Far off the screen in either view: an element put there draws nothing.
inline constexpr Vec3 kEfctOutOfSight = {-24576, 0, -24576};

// Effects on the field draw over the standing billboards near them.
inline constexpr int32_t kEfctDepthBase = 253;

// Queues an effect's primitive by the rule of the field's objects: only while
// z lies within 4096 of the camera, nearer effects over farther ones.
inline void EfctQueue(Prim3d* prim, uint32_t kind, int32_t z) {
    SceneryQueue(&prim->head, kind, kEfctDepthBase, z);
}

// Hangs a primitive at the camera target, for elements that carry their own
// world positions less the camera's.
inline void EfctHangAtCamera(Prim3d* prim, uint32_t tag, const void* elem, int32_t n) {
    SceneryHang(prim, tag, g_field_x, 0, g_field_z, elem, n);
}

// An effect draws in the frame it is asked to end in, by itself or from
// outside, and is removed on its next turn.
inline void EfctEndIfAsked(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}

// Sparkle.state; 2 and above are spent.
enum SparkleState : uint16_t {
    SPARKLE_FREE = 0,
    SPARKLE_LIVE = 1,
    SPARKLE_SPENT = 2,
};

// A sparkle of the healing and the resurrection, in 1/256 units from the
// effect's point; y is height, negative upward.
struct Sparkle {
    uint16_t state; // SparkleState
    uint16_t age;
    int32_t x, y, z;
    int32_t vy; // 1/256 units per frame
    int32_t alpha;
    int32_t size; // world units
};
static_assert(std::has_unique_object_representations_v<Sparkle>);
