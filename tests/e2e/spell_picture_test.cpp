// A barrier's two domes and a row of status signs over units, and a golem
// called beside them, on a generated battle field: cast by the real spells,
// the units driven by their Unit tasks and drawn by the real frame on the
// headless back end, in the battle's top view and in the close view. Set
// VELDRUNE_PICTURE_DIR to keep the pictures there (spells-before.png,
// spells-top.png, spells-close.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "tests/battle/unit_record.h"
#include "tests/support/frame_picture.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/field.h"

namespace {

using frame_picture::Between;
using frame_picture::Change;
using frame_picture::Keep;
using frame_picture::kPixels;

constexpr int32_t kStartX = 0, kStartZ = -36864;
constexpr int32_t kCamX = kStartX + 512, kCamZ = kStartZ + 256;
// The shielded unit to the left, the cursed one to the right.
constexpr int32_t kDomeX = kCamX - 800, kDomeZ = kCamZ;
constexpr int32_t kSignX = kCamX + 400, kSignZ = kCamZ - 300;
constexpr int32_t kGolemX = kCamX - 300, kGolemZ = kCamZ - 1000;
constexpr int32_t kDomeUnit = 1, kSignUnit = 2;
constexpr int kCastFrame = 40, kTopShot = kCastFrame + 30, kCloseShot = kTopShot + 40;

std::vector<uint32_t> g_before, g_top, g_close;

// Where a ground point shows in the top view: 8 world units to the pixel.
int ScreenX(int32_t wx) { return 320 + (wx - kCamX) / 8; }
int ScreenY(int32_t wz) { return 240 - (wz - kCamZ) / 8; }

void CastOn(uint16_t kind, int32_t target, int32_t effect, int32_t amount) {
    Gtsk* t = BattleTaskCreateOnAnchor(kind);
    ASSERT_NE(t, nullptr);
    t->param[0] = effect;
    t->param[1] = 0;
    t->param[2] = target;
    t->param[3] = target;
    t->param[11] = amount;
}

// A unit standing at its point, past its walk onto the field.
void StandUnit(int32_t id, int32_t x, int32_t z) {
    Chr& u = PlaceUnit(id, TEAM_PLAYER, x, z);
    u.sou_id = kChrNone; // not a roster copy: it is not put at the start point
    Gtsk* t = BattleTaskCreateOnAnchor(TASK_UNIT);
    ASSERT_NE(t, nullptr);
    t->param[2] = id;
    TaskCall(t);
    u.mode = CHR_MODE_ACTIVE;
    u.tmode = TMODE_IDLE;
    u.x1 = x;
    u.z1 = z;
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    frame_picture::OpenBattleField(frame, {4321, kStartX, kStartZ, kCamX, kCamZ});
    if (frame == 2) {
        StandUnit(kDomeUnit, kDomeX, kDomeZ);
        StandUnit(kSignUnit, kSignX, kSignZ);
    }
    if (frame == kCastFrame) {
        g_before = frame_picture::Grab();
        chr_game[kDomeUnit].x1 = kGolemX; // the point the golem is called onto
        chr_game[kDomeUnit].z1 = kGolemZ;
        CastOn(TASK_SPELL_SUMMON, kDomeUnit, 0, 0);
        CastOn(TASK_SPELL_BARRIOR, kDomeUnit, 0, 0);
        // Made newest first: the hold takes slot 0, the speed bonus slot 2.
        CastOn(TASK_SPELL_SLOW, kSignUnit, EFCT_SPEED, 8192);
        CastOn(TASK_SPELL_SLOW, kSignUnit, EFCT_STR, -12288);
        CastOn(TASK_SPELL_SLOW, kSignUnit, EFCT_HOLD, 0);
    }
    if (frame == kTopShot) {
        g_top = frame_picture::Grab();
        FieldSetMode(FIELD_MODE_CLOSE);
    }
    if (frame == kCloseShot) {
        g_close = frame_picture::Grab();
        return 0;
    }
    return 1;
}

TEST(SpellPicture, ABarrierDomeAndARowOfSignsStandOverTheirUnits) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    ASSERT_EQ(g_before.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_top.size(), static_cast<size_t>(kPixels));
    ASSERT_EQ(g_close.size(), static_cast<size_t>(kPixels));
    Keep(g_before, "spells-before.png");
    Keep(g_top, "spells-top.png");
    Keep(g_close, "spells-close.png");

    // From above, the dome is a disc of added light 256 units (32 pixels)
    // round about a point 64 units toward +z of its unit.
    const int dx = ScreenX(kDomeX), dy = ScreenY(kDomeZ + 64);
    const Change dome = Between(g_before, g_top, dx - 34, dy - 34, dx + 34, dy + 34);
    EXPECT_GT(dome.changed, 2000);
    EXPECT_GT(dome.brighter, dome.changed * 9 / 10) << "all of it is light added";
    // The three signs stand in a row to the unit's right, 192 units apart,
    // 192 units toward +z of it and 160 above the ground, which lifts them
    // some 16 pixels on the screen: 32 pixels wide each.
    const int sy = ScreenY(kSignZ + 192) - 16;
    for (int n = 1; n <= 3; ++n) {
        const int sx = ScreenX(kSignX + 192 * n);
        const Change sign = Between(g_before, g_top, sx - 10, sy - 10, sx + 10, sy + 10);
        EXPECT_GT(sign.changed, 400) << "sign " << n;
    }
    // The golem stands on its point in a column of sparks, 192 units wide.
    const int gx = ScreenX(kGolemX), gy = ScreenY(kGolemZ);
    const Change golem = Between(g_before, g_top, gx - 16, gy - 24, gx + 16, gy + 8);
    EXPECT_GT(golem.changed, 300);
    const Change between =
        Between(g_before, g_top, ScreenX(kDomeX) + 60, sy - 10, ScreenX(kSignX) - 40, sy + 10);
    EXPECT_EQ(between.changed, 0) << "the field between them is left as it was";
}

} // namespace
