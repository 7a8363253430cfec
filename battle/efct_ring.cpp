// EfctRing (kind 53): the selection rings, shown in town and battle under the
// selected unit and tinted by its team. They keep turning and pulsing while
// nothing is selected or on the title screen, where they are not drawn.
#include "battle/efct_rings.h"
#include "engine/ot.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "world/chr.h"

namespace {

constexpr rings::Shape kShapes[kRingCount] = {
    {176, -16, 159, -16},
    {154, -16, 115, -16},
    {104, -16, 99, -16},
};
constexpr rings::Texels kTexels[kRingCount] = {
    {{16, 192}, {32, 192}, {16, 195}, {32, 195}},
    {{32, 197}, {48, 197}, {32, 203}, {48, 203}},
    {{48, 205}, {64, 205}, {48, 207}, {64, 207}},
};
constexpr uint32_t kTag = PrimTagBlend(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, 20);
constexpr int32_t kHeight = -16;
constexpr int32_t kShiftZ = 64; // the rings sit under the unit's feet
constexpr int32_t kDepth = 4;
constexpr uint8_t kAlpha = 150;

// Bluish under a player unit, yellowish under a recruit, reddish under an enemy.
Rgba TeamColor(int16_t team, int32_t p) {
    const auto pulse = static_cast<uint8_t>(p + 128);
    switch (team) {
    case TEAM_PLAYER: return {pulse, pulse, 255, kAlpha};
    case TEAM_RECRUIT: return {255, 255, pulse, kAlpha};
    default: return {255, pulse, pulse, kAlpha};
    }
}

} // namespace

void EfctRingInit(Gtsk* task) {
    if (rings::Init(task, kShapes, kTexels, kTag) == nullptr) return;
    task->fn = EfctRingMain;
}

void EfctRingMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    RingsWork& w = *TaskWork<RingsWork>(task);
    const int32_t p = rings::Turn(w);
    if (g_mode != SCENE_TOWN && g_mode != SCENE_BATTLE) return;
    if (g_sel_chr < 0 || g_sel_chr >= kChrGameCount) return;
    const Chr& u = chr_game[g_sel_chr];
    rings::Place(w, TeamColor(u.team, p), u.x, kHeight, u.z + kShiftZ);
    rings::Queue(w, u.z, kDepth);
}
