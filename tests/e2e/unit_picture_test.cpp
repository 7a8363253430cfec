// A dispatched unit on a generated battle field in the real frame on the
// headless back end: it appears at the start point, walks in and stands,
// and once felled it lies. Set VELDRUNE_PICTURE_DIR to keep the pictures
// there (unit-empty.png, unit-standing.png, unit-fallen.png) for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/frame_picture.h"
#include "world/chr.h"
#include "world/chr_create.h"

namespace {

using frame_picture::kPixels;
constexpr int32_t kStartX = 0, kStartZ = -36864;
constexpr int32_t kUnit = 0;
constexpr int kEmptyFrame = 40; // the trees stand by then
constexpr int kDispatchFrame = kEmptyFrame + 1;
constexpr int kStandFrame = kDispatchFrame + 180; // active and standing since frame 132
constexpr int kFallFrame = kStandFrame + 1;
constexpr int kFallenFrame = kFallFrame + 10;

std::vector<uint32_t> g_empty, g_standing, g_fallen;
int32_t g_unit_x = 0, g_unit_z = 0;

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

void Dispatch() {
    ChrCreateStartingParty();
    const int32_t id = ChrSendToField(0);
    ASSERT_EQ(id, kUnit);
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    Gtsk* t = TaskCreate(anchor, anchor, BattleTaskInit(TASK_UNIT), TASK_UNIT);
    ASSERT_NE(t, nullptr);
    t->param[2] = id;
}

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    frame_picture::OpenBattleField(frame, {4321, kStartX, kStartZ, kStartX, kStartZ});
    if (frame == kEmptyFrame) g_empty.assign(screen, screen + kPixels);
    if (frame == kDispatchFrame) Dispatch();
    if (frame == kStandFrame) {
        g_standing.assign(screen, screen + kPixels);
        g_unit_x = chr_game[kUnit].x;
        g_unit_z = chr_game[kUnit].z;
        chr_game[kUnit].dmg = chr_game[kUnit].hp;
    }
    if (frame == kFallenFrame) {
        g_fallen.assign(screen, screen + kPixels);
        return 0;
    }
    return 1;
}

// Pixels of a box that differ between two pictures.
int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1,
            int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, kVideoHeight - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, kVideoWidth - 1); ++x) {
            const size_t i = static_cast<size_t>(y * kVideoWidth + x);
            n += (a[i] & 0xffffff) != (b[i] & 0xffffff) ? 1 : 0;
        }
    return n;
}

TEST(UnitPicture, AUnitStandsWhereItWalkedInAndLiesWhenFelled) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    ASSERT_EQ(g_empty.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_standing.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_fallen.size(), static_cast<size_t>(kPixels));
    frame_picture::Keep(g_empty, "unit-empty.png");
    frame_picture::Keep(g_standing, "unit-standing.png");
    frame_picture::Keep(g_fallen, "unit-fallen.png");

    // The top view: 8 world units to the pixel. The standing sprite is 192 by
    // 256 units (24 by 32 pixels) over its ground point; the fallen one 32 by 32.
    const int sx = 320 + (g_unit_x - kStartX) / 8;
    const int sy = 240 - (g_unit_z - kStartZ) / 8;
    EXPECT_LT(std::abs(g_unit_x - kStartX) + std::abs(g_unit_z - kStartZ), 2 * 65 * 6)
        << "it walked in from the start point";
    const int standing = Changed(g_empty, g_standing, sx - 12, sy - 32, sx + 11, sy - 1);
    EXPECT_GT(standing, 24 * 32 / 3) << "the standing sprite over its point";
    const int fallen = Changed(g_empty, g_fallen, sx - 16, sy - 32, sx + 15, sy - 1);
    EXPECT_GT(fallen, 32 * 32 / 8) << "the fallen figure lies across the middle of its cell";
    EXPECT_GT(Changed(g_standing, g_fallen, sx - 16, sy - 32, sx + 15, sy - 1), 100)
        << "the fallen picture differs";
    EXPECT_EQ(Changed(g_empty, g_standing, sx + 100, sy - 150, sx + 200, sy - 50), 0)
        << "the rest of the field is left as it was";
}

} // namespace
