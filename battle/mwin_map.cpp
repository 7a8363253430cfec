#include "battle/mwin_map.h"

#include <array>
#include <cstddef>

#include "battle/battle_win.h"
#include "engine/ot.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "world/field.h"

namespace {

constexpr MWinLayout kLayout = {96, 320, 76, 0};
constexpr uint32_t kTag = PrimTagOpaque(0);
// The top view's sight in world units, and as the map draws it.
constexpr int32_t kSightX = 5120, kSightZ = 3840;
constexpr int32_t kSightW = kSightX / kMapUnitsX, kSightH = kSightZ / kMapUnitsZ;
constexpr int32_t kDotSize = 2;
constexpr Rgba kSightColor = {5, 5, 5, 255};
constexpr Rgba kBackColor = {250, 230, 180, 128};
// By team: the player's side, recruits, enemies.
constexpr std::array<Rgba, 3> team_color = {
    {{64, 64, 240, 255}, {240, 240, 64, 255}, {240, 64, 64, 255}}};

// While this window is under the pointer and the left button is held over
// the map, the camera's centre follows the pointer.
void Drag(const MWinMapWork& w, int32_t mx0, int32_t my0) {
    if (g_cr_win != w.win.hndl || g_sys->mbtn_l == 0) return;
    const int32_t mx = g_sys->mx, my = g_sys->my;
    if (mx < mx0 || mx >= mx0 + kMapW || my < my0 || my >= my0 + kMapH) return;
    g_field_x = (mx - mx0 - kMapOriginX) * kMapUnitsX;
    g_field_z = (my0 - my + kMapOriginY) * kMapUnitsZ;
}

// The sight first and the background last: a bucket draws its last-queued
// primitive first, so the background lies under the dots and the sight.
void Draw(MWinMapWork& w, int32_t mx0, int32_t my0) {
    const int32_t depth = MWinContentDepth(&w.win);
    const int32_t cx = mx0 + kMapOriginX, cy = my0 + kMapOriginY;
    PrimRectSet(&w.sight, kTag, cx + (g_field_x - kSightX / 2) / kMapUnitsX,
                cy - (g_field_z + kSightZ / 2) / kMapUnitsZ, kSightW, kSightH, kSightColor);
    OtAdd(&g_ot, PRIM_BOX, &w.sight.head, depth);
    for (int i = 0; i < kChrGameCount; ++i) {
        const Chr& c = chr_game[i];
        if (c.f == 0) continue;
        const bool known = c.team >= TEAM_PLAYER && c.team <= TEAM_ENEMY;
        const Rgba color = known ? team_color[static_cast<size_t>(c.team)] : Rgba{0, 0, 0, 0};
        PrimRectSet(&w.dot[i], kTag, cx + c.x / kMapUnitsX, cy - c.z / kMapUnitsZ, kDotSize,
                    kDotSize, color);
        OtAdd(&g_ot, PRIM_TILE, &w.dot[i].head, depth);
    }
    PrimRectSet(&w.back, kTag, mx0, my0, kMapW, kMapH, kBackColor);
    OtAdd(&g_ot, PRIM_TILE, &w.back.head, depth);
}

void MWinMapMain(Gtsk* task) {
    auto& w = *TaskWork<MWinMapWork>(task);
    const int32_t close = MWinDrawFrame(&w.win, "map");
    MWinDrawMenu(&w.win, nullptr, 0);
    const int32_t mx0 = w.win.x0 + kMapLeft, my0 = w.win.y0 + kMapTop;
    Drag(w, mx0, my0);
    Draw(w, mx0, my0);
    if (close != 0) task->flag |= kTaskEndRequest;
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinMapInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinMapWork>(task);
    if (w == nullptr) return;
    *w = MWinMapWork{};
    MWinOpenAtCreator(task, &w->win, w->blk, kLayout);
    task->fn = MWinMapMain;
}
