// A barrier's two domes and a row of status signs over units on a generated
// battle field, cast by the real spells and drawn by the real frame on the
// headless back end, in the battle's top view and in the close view. Set
// VELDRUNE_PICTURE_DIR to keep the pictures there (spells-before.png,
// spells-top.png, spells-close.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "battle/object00.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/field.h"

namespace {

constexpr int kPixels = kVideoWidth * kVideoHeight;
constexpr int32_t kStartX = 0, kStartZ = -36864;
constexpr int32_t kCamX = kStartX + 512, kCamZ = kStartZ + 256;
// The shielded unit to the left, the cursed one to the right.
constexpr int32_t kDomeX = kCamX - 800, kDomeZ = kCamZ;
constexpr int32_t kSignX = kCamX + 400, kSignZ = kCamZ - 300;
constexpr int32_t kDomeUnit = 1, kSignUnit = 2;
constexpr int kCastFrame = 40, kTopShot = kCastFrame + 30, kCloseShot = kTopShot + 40;

std::vector<uint32_t> g_before, g_top, g_close;

int ScreenX(int32_t wx) { return 320 + (wx - kCamX) / 8; }
int ScreenY(int32_t wz) { return 240 - (wz - kCamZ) / 8; }

void PlaceUnit(int32_t id, int32_t x, int32_t z) {
    Chr& u = chr_game[id];
    u = Chr{};
    u.f = 1;
    u.team = TEAM_PLAYER;
    u.lv = 5;
    u.hp = u.max_hp = 10 * 4096;
    u.mode = CHR_MODE_ACTIVE;
    u.tmode = TMODE_IDLE;
    u.x = u.x1 = x;
    u.z = u.z1 = z;
}

void CastOn(uint16_t kind, int32_t target, int32_t effect, int32_t amount) {
    Gtsk* t = BattleTaskCreateOnAnchor(kind);
    ASSERT_NE(t, nullptr);
    t->param[0] = effect;
    t->param[1] = 0;
    t->param[2] = target;
    t->param[3] = target;
    t->param[11] = amount;
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    if (frame == 1) {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        Gtsk* field = TaskCreate(input, input, FieldInit, TASK_FIELD);
        TaskCreate(field, input, Object00Init, TASK_OBJECT00);
    }
    if (frame == 2) {
        g_mode = SCENE_BATTLE;
        g_rand_seed = 4321;
        g_start_x = kStartX;
        g_start_z = kStartZ;
        FieldGenerate(FIELD_PLANE, 0);
        g_field_x = kCamX;
        g_field_z = kCamZ;
        FieldSetMode(FIELD_MODE_TOP);
        PlaceUnit(kDomeUnit, kDomeX, kDomeZ);
        PlaceUnit(kSignUnit, kSignX, kSignZ);
    }
    if (frame == kCastFrame) {
        g_before.assign(screen, screen + kPixels);
        CastOn(TASK_SPELL_BARRIOR, kDomeUnit, 0, 0);
        CastOn(TASK_SPELL_SLOW, kSignUnit, EFCT_SPEED, 8192);
        CastOn(TASK_SPELL_SLOW, kSignUnit, EFCT_STR, -12288);
        CastOn(TASK_SPELL_SLOW, kSignUnit, EFCT_HOLD, 0);
    }
    if (frame == kTopShot) {
        g_top.assign(screen, screen + kPixels);
        FieldSetMode(FIELD_MODE_CLOSE);
    }
    if (frame == kCloseShot) {
        g_close.assign(screen, screen + kPixels);
        return 0;
    }
    return 1;
}

void Keep(const std::vector<uint32_t>& picture, const std::string& name) {
    if (const char* dir = std::getenv("VELDRUNE_PICTURE_DIR")) {
        const std::string path = std::string(dir) + "/" + name;
        EXPECT_EQ(ImageWritePng(path.c_str(), picture.data(), kVideoWidth, kVideoHeight), 1);
    }
}

uint32_t Sum(uint32_t p) { return (p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff); }

// Pixels of the box x0..x1, y0..y1 that the spells changed, and how many of
// them grew brighter.
struct Change {
    int changed = 0, brighter = 0;
};
Change Between(const std::vector<uint32_t>& after, int x0, int y0, int x1, int y1) {
    Change c;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (x < 0 || x >= kVideoWidth || y < 0 || y >= kVideoHeight) continue;
            const size_t i = static_cast<size_t>(y * kVideoWidth + x);
            if (g_before[i] == after[i]) continue;
            ++c.changed;
            c.brighter += Sum(after[i]) > Sum(g_before[i]) ? 1 : 0;
        }
    return c;
}

TEST(SpellPicture, ABarrierDomeAndARowOfSignsStandOverTheirUnits) {
    {
        TempDir dir;
        const std::filesystem::path run = VELDRUNE_RUN_DIR;
        std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
        ScopedChdir in(dir.Path());
        game_run::Run(BeforeFrame, AfterFrame);
    }
    ASSERT_EQ(g_before.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_top.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_close.size(), static_cast<size_t>(kPixels));
    Keep(g_before, "spells-before.png");
    Keep(g_top, "spells-top.png");
    Keep(g_close, "spells-close.png");

    // From above, the dome is a disc of added light 256 units (32 pixels)
    // round about a point 64 units toward +z of its unit.
    const int dx = ScreenX(kDomeX), dy = ScreenY(kDomeZ + 64);
    const Change dome = Between(g_top, dx - 34, dy - 34, dx + 34, dy + 34);
    EXPECT_GT(dome.changed, 2000);
    EXPECT_GT(dome.brighter, dome.changed * 9 / 10) << "all of it is light added";
    // The three signs stand in a row to the unit's right, 192 units apart,
    // 192 units toward +z of it and 160 above the ground, which lifts them
    // some 16 pixels on the screen: 32 pixels wide each.
    const int sy = ScreenY(kSignZ + 192) - 16;
    for (int n = 1; n <= 3; ++n) {
        const int sx = ScreenX(kSignX + 192 * n);
        const Change sign = Between(g_top, sx - 10, sy - 10, sx + 10, sy + 10);
        EXPECT_GT(sign.changed, 400) << "sign " << n;
    }
    const Change between =
        Between(g_top, ScreenX(kDomeX) + 60, sy - 10, ScreenX(kSignX) - 40, sy + 10);
    EXPECT_EQ(between.changed, 0) << "the field between them is left as it was";
}

} // namespace
