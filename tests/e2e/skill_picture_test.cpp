// The melee and missile skills drawn by the real renderers over a generated
// battle field on the headless back end, each used through ChrUseSkill by a
// unit record at the camera target: a sword sweeping with its trail, a fire
// ball, a light ball in flight and the Nova it leaves, a rain cloud, a
// thunder ball, an arrow and a star, from above, then the sword and the cloud
// in the close view. Set
// VELDRUNE_PICTURE_DIR to keep the pictures there (skills-*.png) for review.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/chr_use_skill.h"
#include "battle/object00.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

constexpr int kPixels = kVideoWidth * kVideoHeight;
constexpr int32_t kEast = 3072; // the facing that flies toward +x

// The run's frames: each skill is used after its frame and shot some frames
// later; the tasks of one are ended before the next.
enum Frame : int {
    kGenerate = 2,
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

bool IsGround(int32_t cell) { return (cell & (CELL_WATER | CELL_OUT | CELL_BLOCK)) == 0; }

// The cell whose view (20 by 15 cells around it) is all open ground.
void AimAtGround(Shots& run) {
    for (int r = 12; r < g_map_rows - 12; ++r)
        for (int c = 10; c < g_map_cols - 10; ++c) {
            bool open = true;
            for (int dr = -8; dr <= 8 && open; ++dr)
                for (int dc = -10; dc < 10 && open; ++dc)
                    open = IsGround(FieldPeekCell(c + dc, r + dr));
            if (!open) continue;
            run.x = c * kFieldCellSize - 4096 + kFieldCellSize / 2;
            run.z = 0xc000 - r * kFieldCellSize - kFieldCellSize / 2;
            return;
        }
}

Chr& Unit(int id, int16_t team, int32_t dx, int32_t dz) {
    Chr& c = chr_game[id];
    c = Chr{};
    c.f = 1;
    c.team = team;
    c.lv = 1;
    c.hp = c.max_hp = 90 * 4096;
    c.mp = c.max_mp = 90 * 4096;
    c.mode = CHR_MODE_STAND;
    c.x = g_run.x + dx;
    c.z = g_run.z + dz;
    c.id1 = c.dmg_id = kChrNone;
    return c;
}

// An actor at (dx, dz) from the camera target uses the skill on a foe at
// (fx, fz). Each use has an actor and a foe of its own, so that what is left
// of an earlier use, which draws and flies once more after its end request,
// hurts no one of a later one.
void UseSkill(int32_t skill, int32_t dx, int32_t dz, int32_t yaw, int32_t fx, int32_t fz) {
    static int32_t next_id = 0;
    TaskFlagChildren(TaskFind(TASK_OBJECT00), kTaskEndRequest);
    const int32_t actor = next_id++, foe = next_id++;
    Chr& a = Unit(actor, TEAM_PLAYER, dx, dz);
    a.yaw = yaw;
    a.id1 = foe;
    a.skill[0] = skill;
    Unit(foe, TEAM_ENEMY, fx, fz);
    ChrUseSkill(actor);
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    const std::vector<uint32_t> shot(screen, screen + kPixels);
    switch (frame) {
    case 1: {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        TaskCreate(input, input, Object00Init, TASK_OBJECT00);
        TaskCreate(input, input, FieldInit, TASK_FIELD); // before the anchor
        return 1;
    }
    case kGenerate:
        g_mode = SCENE_BATTLE;
        FieldGenerate(FIELD_PLANE, 3);
        AimAtGround(g_run);
        g_field_x = g_run.x;
        g_field_z = g_run.z;
        FieldSetMode(FIELD_MODE_TOP);
        return 1;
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

void Keep(const std::vector<uint32_t>& picture, const std::string& name) {
    if (const char* dir = std::getenv("VELDRUNE_PICTURE_DIR")) {
        const std::string path = std::string(dir) + "/" + name;
        EXPECT_EQ(ImageWritePng(path.c_str(), picture.data(), kVideoWidth, kVideoHeight), 1);
    }
}

// The mean of red, green and blue over a box of the screen, and how many of
// its pixels differ from the field before any skill.
struct Mean {
    double r = 0, g = 0, b = 0;
    int changed = 0;
};
Mean BoxMean(const std::vector<uint32_t>& p, int cx, int cy, int half) {
    Mean m;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const size_t i = static_cast<size_t>(y * kVideoWidth + x);
            const uint32_t c = p[i];
            m.r += c >> 16 & 0xff;
            m.g += c >> 8 & 0xff;
            m.b += c & 0xff;
            m.changed += c != g_run.before[i] ? 1 : 0;
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

// Where a world point at (dx, dz) from the camera target shows in the top
// view: 8 world units to the pixel.
int ScreenX(int32_t dx) { return 320 + dx / 8; }
int ScreenY(int32_t dz) { return 240 - dz / 8; }

TEST(SkillPicture, BladesBallsNovaAndCloudShowWhereTheyAre) {
    {
        TempDir dir;
        const std::filesystem::path run = VELDRUNE_RUN_DIR;
        std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
        ScopedChdir in(dir.Path());
        game_run::Run(BeforeFrame, AfterFrame);
    }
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
    const Mean trail = BoxMean(r.sword, ScreenX(-120), ScreenY(200), 12);
    const Mean ground = BoxMean(r.before, ScreenX(-120), ScreenY(200), 12);
    EXPECT_GT(trail.changed, 300);
    EXPECT_GT(trail.b - ground.b, trail.r - ground.r + 20) << "a blue trail adds light";
    // The fire ball has flown 58 frames of 11 from 800 west.
    const Mean fire = BoxMean(r.fire_ball, ScreenX(-800 + 58 * 11), ScreenY(0), 12);
    EXPECT_GT(fire.changed, 100);
    EXPECT_GT(fire.r, fire.b + 40) << "flames";
    const Mean ball = BoxMean(r.light_ball, ScreenX(-600 + 28 * 9), ScreenY(0), 12);
    EXPECT_GT(ball.changed, 40);
    // The Nova's rings spread around the struck foe at the camera target.
    const Mean ring = BoxMean(r.nova, ScreenX(0), ScreenY(0), 100);
    EXPECT_GT(ring.changed, 3000);
    // Puffs rise over the foe's ground, 768 around it.
    const Mean cloud = BoxMean(r.croud, ScreenX(0), ScreenY(0), 90);
    EXPECT_GT(cloud.changed, 3000);
    // A thunder ball, an arrow and a star, each 28 frames out from 800 west.
    EXPECT_GT(BoxMean(r.thunder_ball, ScreenX(-800 + 28 * 15), ScreenY(0) - 24, 24).changed, 40);
    EXPECT_GT(BoxMean(r.arrow, ScreenX(-800 + 28 * 9), ScreenY(0) - 16, 16).changed, 40);
    EXPECT_GT(BoxMean(r.star, ScreenX(-800 + 28 * 12), ScreenY(0) - 16, 16).changed, 40);
    const Mean far = BoxMean(r.croud, 40, 40, 12);
    EXPECT_EQ(far.changed, 0) << "the rest of the field is left as it was";
}

} // namespace
