/*
 * Builds the battle's command menu and turns clicks into windows or a view change. MWinSystemInit
 * places the rows, opens the guide and makes MWinSystemMain the task's function. That function
 * draws the menu, sets the guide message of the item under the pointer and hands a click to
 * MWinSystemChoose, which reads the same rectangle table to find where the new window goes.
 */
#include "battle/mwin_system.h"

#include <array>
#include <cstddef>

#include "battle/battle_win.h"
#include "battle/mwin_chr_sel.h"
#include "battle/mwin_chr_status.h"
#include "battle/mwin_map.h"
#include "battle/mwin_retreat.h"
#include "engine/mwin_guide.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "world/field.h"

namespace {

constexpr int16_t kX = 16, kY = 16;
constexpr MWinLayout kLayout = {110, 140, 86, MWIN_ATTR_NO_CLOSE};
constexpr int32_t kGuideItem = 72; // + the item under the pointer
constexpr int32_t kGuideX = 320, kGuideY = 16;

constexpr std::array<const char*, kMWinSystemItems> system_menu = {
    "Dispatch", "Status", "Guide", "Map", "3D", "Retreat", "Debug"};

constexpr std::array<MWinRect, kMWinSystemItems> ItemRects() {
    std::array<MWinRect, kMWinSystemItems> rects{};
    for (int i = 0; i < kMWinSystemItems; ++i)
        rects[static_cast<size_t>(i)] = {4, static_cast<int16_t>(14 + 20 * i), 96, 20};
    return rects;
}
constexpr std::array<MWinRect, kMWinSystemItems> item_rect = ItemRects();

void MWinSystemMain(Gtsk* task) {
    auto& w = *TaskWork<MWinSystemWork>(task);
    MWinDrawFrame(&w.win, "command");
    const int32_t item = MWinDrawMenu(&w.win, system_menu.data(), kMWinSystemOffered);
    if (item != kMWinNone) g_guide_mes = kGuideItem + item;
    // The close argument is a constant 0 because the frame has no close box, and the result of
    // MWinDrawFrame is dropped for the same reason.
    const int32_t clicked = BattleWinClicked(item, 0);
    if (clicked != kMWinNone) MWinSystemChoose(task, clicked);
    // It has no close box: the battle's retreat ends it.
    MWinEndOnRequest(task, w.win);
}

} // namespace

void MWinSystemChoose(Gtsk* task, int32_t item) {
    if (item < 0 || item >= kMWinSystemItems) return;
    const auto& w = *TaskWork<MWinSystemWork>(task);
    const MWinRect& r = item_rect[static_cast<size_t>(item)];
    // The new window's position is the corner of the chosen row: with the menu at (16, 16), "Map",
    // item 3, gives x = 20 and y = 16 + 74 = 90.
    const int32_t x = w.win.x0 + r.x, y = w.win.y0 + r.y;
    switch (item) {
    case MWIN_SYSTEM_DISPATCH:
        BattleWinOpenOnce(task, TASK_MWIN_CHR_SEL, MWinChrSelInit, x, y);
        break;
    case MWIN_SYSTEM_STATUS:
        BattleWinOpenOnce(task, TASK_MWIN_CHR_STATUS, MWinChrStatusInit, x, y);
        break;
    case MWIN_SYSTEM_GUIDE:
        BattleWinOpenOnce(task, TASK_MWIN_GUIDE, MWinGuideInit, kGuideX, kGuideY);
        break;
    case MWIN_SYSTEM_MAP: BattleWinOpenOnce(task, TASK_MWIN_MAP, MWinMapInit, x, y); break;
    case MWIN_SYSTEM_3D: g_field_mode ^= FIELD_MODE_CLOSE; break; // top and close alternate
    case MWIN_SYSTEM_RETREAT:
        BattleWinOpenOnce(task, TASK_MWIN_RETREAT, MWinRetreatInit, x, y);
        break;
    case MWIN_SYSTEM_DEBUG:
        BattleWinOpenOnce(task, TASK_MWIN_DEBUG_MWIN, SceneInit(TASK_MWIN_DEBUG_MWIN), x, y);
        break;
    default: break;
    }
}

void MWinSystemInit(Gtsk* task) {
    auto* w = TaskAllocWork<MWinSystemWork>(task);
    if (w == nullptr) return;
    *w = MWinSystemWork{};
    MWinOpen(&w->win, w->blk, kX, kY, kLayout);
    MWinSetItems(&w->win, 0, item_rect.data(), kMWinSystemItems);
    BattleWinOpenOnce(task, TASK_MWIN_GUIDE, MWinGuideInit, kGuideX, kGuideY);
    // Drops a message left from before the menu opened; MWinSystemMain sets one only while the
    // pointer is on an item and does not clear it afterwards.
    g_guide_mes = 0;
    task->fn = MWinSystemMain;
}
