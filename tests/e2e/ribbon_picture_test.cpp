// The ribbon shots drawn by the real renderers over a generated battle field
// on the headless back end: a weaving shot flying north with its ribbon
// around it and the pair of curving shots of one use swinging out to either
// side of their line, with a healing spring's rain and a lying mine beside
// them; in the top view and again in the close view. Each ribbon must
// brighten the ground along its strands. Set VELDRUNE_PICTURE_DIR to keep the
// pictures there (ribbons-*.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "battle/curve_shot.h"
#include "battle/skl_plan.h"
#include "battle/wave_shot.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/battle/unit_record.h"
#include "tests/support/frame_picture.h"
#include "tests/support/game_run.h"
#include "world/field.h"

namespace {

using frame_picture::kPixels;
constexpr int32_t kCurveSkill = 45, kWaveSkill = 40;

// The run's frames: the field is generated after frame 2 and pictured bare
// after frame 6; the shots start after frame 7 and are pictured 44 frames
// into their flight; the close view is asked for then, and a second volley
// starts after frame 100 and is pictured 44 frames later.
enum Frame : int {
    kGenerate = 2,
    kShotBare = 6,
    kLaunch = 7,
    kShotTop = kLaunch + 44,
    kLaunchClose = 100,
    kShotClose = kLaunchClose + 44,
};

// Units, in world units from the camera target: the weaving shot's user and
// target, the curving shots' user and target, and the mine's user.
enum Unit : int { kWaveUser = 1, kWaveTarget, kCurveUser, kCurveTarget, kMineUser };
constexpr int32_t kUnitAt[][2] = {
    {}, {-900, -1000}, {-900, 200}, {700, -800}, {700, 200}, {1700, 900},
};

struct Shots {
    std::vector<uint32_t> bare, top, close_bare, close;
    int32_t x = 0, z = 0; // the camera target
    // When pictured: the middle line of the curving shots' ribbons, and the
    // weaving shot's base, which its ribbon lies around.
    std::vector<std::pair<int32_t, int32_t>> curve;
    int32_t wave_x = 0, wave_z = 0;
};
Shots g_run;

void PlaceUnits(const Shots& run) {
    for (int id = kWaveUser; id <= kMineUser; ++id) {
        const bool foe = id == kWaveTarget || id == kCurveTarget;
        Chr& c = PlaceUnit(id, foe ? TEAM_ENEMY : TEAM_PLAYER, run.x + kUnitAt[id][0],
                           run.z + kUnitAt[id][1]);
        c.yaw = 2048; // facing north
    }
    chr_game[kWaveUser].id1 = kWaveTarget;
    chr_game[kCurveUser].id1 = kCurveTarget;
}

// Uses the skill as the dispatcher does: its tasks behind the anchor.
void Use(int user, int32_t skill) { SklCreateTasks(SklPlanTasks(chr_game[user], user, skill)); }

void Launch(const Shots& run) {
    Use(kWaveUser, kWaveSkill);
    Use(kCurveUser, kCurveSkill);
    Use(kMineUser, 115);
    Gtsk* spring = BattleTaskCreateOnAnchor(TASK_HEAL_SPRING);
    spring->param[5] = run.x - 1700;
    spring->param[7] = run.z + 900;
}

// The ground points under the middle of every section of the curving shots'
// ribbons, and the weaving shot's base.
void Ribbons(Shots& run) {
    run.curve.clear();
    for (Gtsk* t = TaskFind(TASK_CURVE_SHOT); t != nullptr; t = TaskFindNext(t, TASK_CURVE_SHOT)) {
        const CurveShotWork& w = *TaskWork<CurveShotWork>(t);
        const Ribbon& r = w.ribbon;
        for (int k = 0; k < w.length / 2; ++k) {
            const int32_t x = r.a[k].x + r.b[k].x + r.a[k + 1].x + r.b[k + 1].x;
            const int32_t z = r.a[k].z + r.b[k].z + r.a[k + 1].z + r.b[k + 1].z;
            run.curve.emplace_back(w.start_x + x / 4, w.start_z + z / 4 + 128);
        }
    }
    Gtsk* wave = TaskFind(TASK_WAVE_SHOT);
    run.wave_x = TaskWork<WaveShotWork>(wave)->base_x;
    run.wave_z = TaskWork<WaveShotWork>(wave)->base_z + 128;
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    const std::vector<uint32_t> shot(screen, screen + kPixels);
    frame_picture::OpenGroundView(frame, g_run.x, g_run.z);
    switch (frame) {
    case kGenerate: PlaceUnits(g_run); return 1;
    case kShotBare: g_run.bare = shot; return 1;
    case kLaunch: Launch(g_run); return 1;
    case kShotTop:
        g_run.top = shot;
        Ribbons(g_run);
        TaskFlagChildren(TaskFind(TASK_OBJECT00), kTaskEndRequest);
        FieldSetMode(FIELD_MODE_CLOSE);
        return 1;
    case kLaunchClose - 1: g_run.close_bare = shot; return 1;
    case kLaunchClose: Launch(g_run); return 1;
    case kShotClose: g_run.close = shot; return 0;
    default: return 1;
    }
}

// The top view looks straight down from 4096 above the ground, which it
// shows at 8 world units to the pixel; the ribbons lie 128 above it.
constexpr int32_t kRibbonDepth = 4096 - 128;

// Pixels within `half` of where the top view shows a ribbon's point that are
// brighter than on the bare ground.
int BrightenedAround(int32_t wx, int32_t wz, int half) {
    const int sx = 320 + (wx - g_run.x) * 512 / kRibbonDepth;
    const int sy = 240 - (wz - g_run.z) * 512 / kRibbonDepth;
    return frame_picture::Between(g_run.bare, g_run.top, sx - half, sy - half, sx + half, sy + half)
        .brighter;
}

TEST(RibbonPicture, TheRibbonsBrightenTheGroundAlongTheirStrands) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    const Shots& r = g_run;
    ASSERT_EQ(r.close.size(), static_cast<size_t>(kPixels));
    frame_picture::Keep(r.bare, "ribbons-bare.png");
    frame_picture::Keep(r.top, "ribbons-top.png");
    frame_picture::Keep(r.close, "ribbons-close.png");

    ASSERT_EQ(r.curve.size(), 2u * 15u) << "two curving shots, their ribbons grown";
    int lit = 0;
    for (const auto& [x, z] : r.curve) lit += BrightenedAround(x, z, 1) > 0 ? 1 : 0;
    EXPECT_GT(lit, 24) << "the curving ribbons show along their middles";
    // The weave's ribbon lies within 170 + 22 of the base, turning: the part
    // that faces up shows.
    EXPECT_GT(BrightenedAround(r.wave_x, r.wave_z, 24), 60) << "the weaving ribbon";
    EXPECT_GT(frame_picture::Between(r.close_bare, r.close, 0, 0, 639, 479).changed, 2000)
        << "the close view shows them too";
}

} // namespace
