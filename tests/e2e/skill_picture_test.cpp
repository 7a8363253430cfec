// The melee and missile skills drawn by the real renderers over a generated
// battle field on the headless back end, each used through ChrUseSkill by a
// unit record at the camera target: a sword sweeping with its trail, a fire
// ball, a light ball in flight and the Nova it leaves, a rain cloud, a
// thunder ball, an arrow and a star, from above, then the sword and the cloud
// in the close view. Set
// VELDRUNE_PICTURE_DIR to keep the pictures there (skills-*.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/chr_use_skill.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/battle/unit_record.h"
#include "tests/support/frame_picture.h"
#include "tests/support/game_run.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

using namespace frame_picture;
constexpr int32_t kEast = 3072; // the facing that flies toward +x

// The run's frames: the field is opened in frames 1 and 2; each skill is used
// after its frame and shot some frames later; the tasks of one are ended
// before the next.
enum Frame : int {
    kShotBefore = 7,
    kSword = 8,
    kShotSword = kSword + 1 + 1 + 8 + 14, // 14 frames into the sweep
    kFireBall = 40,
    kShotFireBall = kFireBall + 60,
    kLightBall = 110,
    kShotLightBall = kLightBall + 30,
    kShotNova = kLightBall + 2 + 48 + 1 + 1 + 16 + 8, // the second ring 8 frames old
    kCroud = 200,
    kShotCroud = kCroud + 70,
    kThunderBall = 280,
    kShotThunderBall = kThunderBall + 30,
    kArrow = 320,
    kShotArrow = kArrow + 30,
    kStar = 360,
    kShotStar = kStar + 30,
    kClose = 400,
    kSwordClose = 450,
    kShotSwordClose = kSwordClose + 1 + 1 + 8 + 14,
    kCroudClose = 480,
    kShotCroudClose = kCroudClose + 70,
    kLast = kShotCroudClose + 1,
};

struct Shots {
    std::vector<uint32_t> before, sword, fire_ball, light_ball, nova, croud, thunder_ball, arrow,
        star, sword_close, croud_close;
    int32_t x = 0, z = 0; // the camera target
};
Shots g_run;

// An actor at (dx, dz) from the camera target uses the skill on a foe at
// (fx, fz). Each use has an actor and a foe of its own, so that what is left
// of an earlier use, which draws and flies once more after its end request,
// hurts no one of a later one.
void UseSkill(int32_t skill, int32_t dx, int32_t dz, int32_t yaw, int32_t fx, int32_t fz) {
    static int32_t next_id = 0;
    TaskFlagChildren(TaskFind(TASK_OBJECT00), kTaskEndRequest);
    const int32_t actor = next_id++, foe = next_id++;
    Chr& a = PlaceUnit(actor, TEAM_PLAYER, g_run.x + dx, g_run.z + dz);
    a.yaw = yaw;
    a.id1 = foe;
    a.skill[0] = skill;
    a.mp = a.max_mp = 90 * 4096;
    PlaceUnit(foe, TEAM_ENEMY, g_run.x + fx, g_run.z + fz);
    ChrUseSkill(actor);
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    const std::vector<uint32_t> shot(screen, screen + kPixels);
    OpenGroundView(frame, g_run.x, g_run.z);
    switch (frame) {
    case kShotBefore: g_run.before = shot; return 1;
    case kSword: UseSkill(5, 0, 0, 0, 0, 3000); return 1;
    case kShotSword: g_run.sword = shot; return 1;
    case kFireBall: UseSkill(28, -800, 0, kEast, 3000, 0); return 1;
    case kShotFireBall: g_run.fire_ball = shot; return 1;
    case kLightBall: UseSkill(29, -600, 0, kEast, 0, 0); return 1;
    case kShotLightBall: g_run.light_ball = shot; return 1;
    case kShotNova: g_run.nova = shot; return 1;
    case kCroud: UseSkill(46, 0, -1000, 0, 0, 0); return 1;
    case kShotCroud: g_run.croud = shot; return 1;
    case kThunderBall: UseSkill(30, -800, 0, kEast, 3000, 0); return 1;
    case kShotThunderBall: g_run.thunder_ball = shot; return 1;
    case kArrow: UseSkill(31, -800, 0, kEast, 3000, 0); return 1;
    case kShotArrow: g_run.arrow = shot; return 1;
    case kStar: UseSkill(44, -800, 0, kEast, 3000, 0); return 1;
    case kShotStar: g_run.star = shot; return 1;
    case kClose:
        TaskFlagChildren(TaskFind(TASK_OBJECT00), kTaskEndRequest);
        FieldSetMode(FIELD_MODE_CLOSE);
        return 1;
    case kSwordClose: UseSkill(5, 0, 0, 0, 0, 3000); return 1;
    case kShotSwordClose: g_run.sword_close = shot; return 1;
    case kCroudClose: UseSkill(46, 0, -1000, 0, 0, 0); return 1;
    case kShotCroudClose: g_run.croud_close = shot; return 1;
    default: return frame < kLast ? 1 : 0;
    }
}

// The pixels of a box around (cx, cy) that differ from the field before any skill.
int Changed(const std::vector<uint32_t>& p, int cx, int cy, int half) {
    return Between(g_run.before, p, cx - half, cy - half, cx + half, cy + half).changed;
}

TEST(SkillPicture, BladesBallsNovaAndCloudShowWhereTheyAre) {
    RunInGameFolder(BeforeFrame, AfterFrame);
    const Shots& r = g_run;
    ASSERT_EQ(r.croud_close.size(), static_cast<size_t>(kPixels));
    Keep(r.before, "skills-before.png");
    Keep(r.sword, "skills-sword.png");
    Keep(r.fire_ball, "skills-fire-ball.png");
    Keep(r.light_ball, "skills-light-ball.png");
    Keep(r.nova, "skills-nova.png");
    Keep(r.croud, "skills-croud.png");
    Keep(r.thunder_ball, "skills-thunder-ball.png");
    Keep(r.arrow, "skills-arrow.png");
    Keep(r.star, "skills-star.png");
    Keep(r.sword_close, "skills-sword-close.png");
    Keep(r.croud_close, "skills-croud-close.png");

    // The sword at the camera target: its blue trail fans out to 272 units
    // (34 pixels) and the blade lies 128 units below the actor on the screen.
    const int trail_x = ScreenX(-120), trail_y = ScreenY(200);
    EXPECT_GT(Changed(r.sword, trail_x, trail_y, 12), 300);
    const Mean trail = BoxMean(r.sword, trail_x, trail_y, 12);
    const Mean ground = BoxMean(r.before, trail_x, trail_y, 12);
    EXPECT_GT(trail.b - ground.b, trail.r - ground.r + 20) << "a blue trail adds light";
    // The fire ball has flown 58 frames of 11 from 800 west.
    const int fire_x = ScreenX(-800 + 58 * 11);
    EXPECT_GT(Changed(r.fire_ball, fire_x, ScreenY(0), 12), 100);
    const Mean fire = BoxMean(r.fire_ball, fire_x, ScreenY(0), 12);
    EXPECT_GT(fire.r, fire.b + 40) << "flames";
    EXPECT_GT(Changed(r.light_ball, ScreenX(-600 + 28 * 9), ScreenY(0), 12), 40);
    // The Nova's rings spread around the struck foe at the camera target.
    EXPECT_GT(Changed(r.nova, ScreenX(0), ScreenY(0), 100), 3000);
    // Puffs rise over the foe's ground, 768 around it.
    EXPECT_GT(Changed(r.croud, ScreenX(0), ScreenY(0), 90), 3000);
    // A thunder ball, an arrow and a star, each 28 frames out from 800 west.
    EXPECT_GT(Changed(r.thunder_ball, ScreenX(-800 + 28 * 15), ScreenY(0) - 24, 24), 40);
    EXPECT_GT(Changed(r.arrow, ScreenX(-800 + 28 * 9), ScreenY(0) - 16, 16), 40);
    EXPECT_GT(Changed(r.star, ScreenX(-800 + 28 * 12), ScreenY(0) - 16, 16), 40);
    EXPECT_EQ(Changed(r.croud, 40, 40, 12), 0) << "the rest of the field is left as it was";
}

} // namespace
