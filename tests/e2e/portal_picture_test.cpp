// The start point's portal with the selection rings, a spark column and a
// burst over a generated battle field, drawn by the real frame on the
// headless back end in the battle's top view. Set VELDRUNE_PICTURE_DIR to
// keep the pictures there (portal-before.png, portal-after.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/efct_spawn.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "tests/support/frame_picture.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

using frame_picture::Change;
using frame_picture::kPixels;
constexpr int32_t kStartX = 0, kStartZ = -36864;
constexpr int32_t kUnitX = kStartX + 1024, kUnitZ = kStartZ + 512;
constexpr int32_t kCamX = kStartX + 512, kCamZ = kStartZ + 256;
constexpr int kSpawnFrame = 40, kShotFrame = kSpawnFrame + 20; // the trees stand by then

std::vector<uint32_t> g_before, g_after;

// Where a ground point shows in the top view: 8 world units to the pixel.
int ScreenX(int32_t wx) { return 320 + (wx - kCamX) / 8; }
int ScreenY(int32_t wz) { return 240 - (wz - kCamZ) / 8; }

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    frame_picture::OpenBattleField(frame, {4321, kStartX, kStartZ, kCamX, kCamZ});
    if (frame == 2) {
        Chr& u = chr_game[0];
        u = Chr{};
        u.f = 1;
        u.team = TEAM_PLAYER;
        u.hp = u.max_hp = 10 * 4096;
        u.x = kUnitX;
        u.z = kUnitZ;
        g_sel_chr = 0;
    }
    if (frame == kSpawnFrame) {
        g_before = frame_picture::Grab();
        EfctSpawn(EFCT_SPAWN_PORTAL, 0, nullptr);
        EfctSpawn(EFCT_SPAWN_RING, 0, nullptr);
        EfctSpawn(EFCT_SPAWN_COLUMN, 0, nullptr); // on unit 0
        const Vec3 burst{kStartX - 768, 0, kStartZ + 384};
        EfctSpawn(EFCT_SPAWN_BURST, 0, &burst);
    }
    if (frame == kShotFrame) {
        g_after = frame_picture::Grab();
        return 0;
    }
    return 1;
}

// Pixels of a box around (cx, cy) that the effects changed.
Change Around(int cx, int cy, int half) {
    return frame_picture::Between(g_before, g_after, cx - half, cy - half, cx + half, cy + half);
}

TEST(PortalPicture, ThePortalRingsAndSparksLightUpTheField) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    ASSERT_EQ(g_before.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_after.size(), static_cast<size_t>(kPixels));
    frame_picture::Keep(g_before, "portal-before.png");
    frame_picture::Keep(g_after, "portal-after.png");

    // The portal's outer ring reaches 384 units (48 pixels) from the start
    // point; the selection rings 176 units (22 pixels) from the unit. All of
    // it is light added over the ground.
    const Change portal = Around(ScreenX(kStartX), ScreenY(kStartZ + 64), 48);
    EXPECT_GT(portal.changed, 1500);
    EXPECT_GT(portal.brighter, portal.changed * 9 / 10);
    const Change ring = Around(ScreenX(kUnitX), ScreenY(kUnitZ + 64), 22);
    EXPECT_GT(ring.changed, 200);
    const Change far = Around(ScreenX(kStartX + 2400), ScreenY(kStartZ - 1500), 20);
    EXPECT_EQ(far.changed, 0) << "the rest of the field is left as it was";
}

} // namespace
