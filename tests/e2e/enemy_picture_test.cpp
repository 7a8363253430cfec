// Enemies on a generated battle field in the real frame on the headless back
// end, each driven by its Enemy task behind the field task: an orc, a plant
// and a dragon standing in the top view; the orc killed by a hit bursts into
// fragments and sparks and drops its loot, and 64 frames later it is gone.
// Set VELDRUNE_PICTURE_DIR to keep the pictures there (enemies-empty.png,
// enemies-standing.png, enemies-death.png, enemies-gone.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "engine/task.h"
#include "tests/support/frame_picture.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/chr_create.h"
#include "world/cls_tbl.h"

namespace {

using frame_picture::Between;
using frame_picture::Keep;
using frame_picture::ScreenX;
using frame_picture::ScreenY;

constexpr int32_t kOrc = 8, kPlant = 9, kDragon = 10;
constexpr int32_t kOrcDx = -900, kPlantDx = -100, kDragonDx = 800; // east of the camera
constexpr int32_t kRowDz = -200;                                   // south of it
constexpr int kPlaceFrame = 40, kStandFrame = 80,
              kDeathShot = kStandFrame + 30; // trees stand by 40
constexpr int kGoneShot = kStandFrame + 128; // two walk cycles on

int32_t g_cam_x = 0, g_cam_z = 0;
std::vector<uint32_t> g_empty, g_standing, g_death, g_gone;
int g_enemy_down_frames = 0;

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

// An enemy of the class standing in the row, with no behaviour, its task
// right behind the field's last enemy.
void PlaceEnemy(int32_t id, int32_t cls, int32_t dx) {
    Chr& c = chr_game[id];
    ChrCreateEnemy(&c, cls, "Grunt", SEX_ENEMY, 5, CHR_ALG_NONE, g_cam_x + dx, g_cam_z + kRowDz);
    c.f = 1;
    Gtsk* after = TaskFind(TASK_FIELD);
    while (after->next != nullptr && after->next->kind == TASK_ENEMY) after = after->next;
    Gtsk* t = TaskCreate(after, after, BattleTaskInit(TASK_ENEMY), TASK_ENEMY);
    ASSERT_NE(t, nullptr);
    t->param[2] = id;
}

int AfterFrame(int frame, void*) {
    frame_picture::OpenGroundView(frame, g_cam_x, g_cam_z);
    if (frame == kPlaceFrame) {
        g_empty = frame_picture::Grab();
        PlaceEnemy(kOrc, CLS_ORC, kOrcDx);
        PlaceEnemy(kPlant, CLS_MANDRAKE, kPlantDx);
        PlaceEnemy(kDragon, CLS_RED_DRAGON, kDragonDx);
        g_enemy_down = 0;
    }
    if (frame == kStandFrame) {
        g_standing = frame_picture::Grab();
        chr_game[kOrc].dmg = chr_game[kOrc].hp;
        chr_game[kOrc].dmg_id = kChrNone;
    }
    g_enemy_down_frames += g_enemy_down;
    g_enemy_down = 0;
    if (frame == kDeathShot) g_death = frame_picture::Grab();
    if (frame == kGoneShot) {
        g_gone = frame_picture::Grab();
        return 0;
    }
    return 1;
}

struct Box {
    int x0, y0, x1, y1;
};

// The sprite's box over an enemy's ground point: w by h pixels, 8 world units to the pixel.
Box SpriteBox(int32_t id, int w, int h) {
    const Chr& c = chr_game[id];
    const int sx = ScreenX(c.x - g_cam_x), sy = ScreenY(c.z - g_cam_z);
    return {sx - w / 2, sy - h, sx + w / 2 - 1, sy - 1};
}

int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Box& k) {
    return Between(a, b, k.x0, k.y0, k.x1, k.y1).changed;
}

TEST(EnemyPicture, EnemiesStandInTheirClassSizeAndAKilledOneBurstsAndIsGone) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    ASSERT_FALSE(g_gone.empty());
    Keep(g_empty, "enemies-empty.png");
    Keep(g_standing, "enemies-standing.png");
    Keep(g_death, "enemies-death.png");
    Keep(g_gone, "enemies-gone.png");

    const Box orc = SpriteBox(kOrc, 24, 32), plant = SpriteBox(kPlant, 24, 32);
    const Box dragon = SpriteBox(kDragon, 48, 48);
    EXPECT_GT(Changed(g_empty, g_standing, orc), 24 * 32 / 3);
    EXPECT_GT(Changed(g_empty, g_standing, plant), 24 * 32 / 4);
    EXPECT_GT(Changed(g_empty, g_standing, dragon), 48 * 48 / 3) << "the dragon's large cell";
    const Box above_dragon = {dragon.x0, dragon.y0 - 40, dragon.x1, dragon.y0 - 2};
    EXPECT_EQ(Changed(g_empty, g_standing, above_dragon), 0) << "nothing past its cell";

    const Box burst = {orc.x0 - 40, orc.y0 - 40, orc.x1 + 40, orc.y1 + 20};
    EXPECT_GT(Between(g_standing, g_death, burst.x0, burst.y0, burst.x1, burst.y1).brighter, 20)
        << "fragments, sparks and loot around the orc";
    const Box orc_head = {orc.x0, orc.y0, orc.x1, orc.y0 + 12};
    EXPECT_LT(Changed(g_empty, g_gone, orc_head), 24 * 12 / 10) << "the orc is no longer drawn";
    EXPECT_EQ(Changed(g_standing, g_gone, plant), 0) << "the others stand as they were";
    EXPECT_EQ(g_enemy_down_frames, 1);
    EXPECT_EQ(chr_game[kOrc].f, 0);
    EXPECT_EQ(chr_game[kDragon].f, 1);
}

} // namespace
