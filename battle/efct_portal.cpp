// EfctPortal (kind 54): the start-point marker, a funnel of light rising from
// the ground between two flat rings, where dispatched units appear.
#include "battle/efct_rings.h"
#include "engine/ot.h"
#include "engine/task.h"
#include "world/field.h"

namespace {

constexpr rings::Shape kShapes[kRingCount] = {
    {256, -256, 152, 0}, // radius 152 on the ground to 256 at height 256
    {384, -16, 96, -4},
    {224, -16, 176, -4},
};
constexpr rings::Texels kTexels[kRingCount] = {
    {{64, 192}, {80, 192}, {64, 224}, {80, 224}},
    {{64, 192}, {80, 192}, {64, 224}, {80, 224}},
    {{64, 192}, {80, 192}, {64, 224}, {80, 224}},
};
constexpr uint32_t kTag = PrimTagBlend(GFX_BLEND_SRCCOLOR, GFX_BLEND_ONE, 20);
constexpr int32_t kShiftZ = 64;
constexpr int32_t kDepth = 261;

} // namespace

void EfctPortalInit(Gtsk* task) {
    if (rings::Init(task, kShapes, kTexels, kTag) == nullptr) return;
    task->fn = EfctPortalMain;
}

void EfctPortalMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    RingsWork& w = *TaskWork<RingsWork>(task);
    const auto pulse = static_cast<uint8_t>(rings::Turn(w) + 128);
    rings::Place(w, {255, pulse, pulse, 255}, g_start_x, 0, g_start_z + kShiftZ);
    rings::Queue(w, g_start_z, kDepth);
}
