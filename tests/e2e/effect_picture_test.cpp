// The particle and flash effects drawn by the real renderers over a generated
// battle field on the headless back end: a night camp with three fires, seen
// from above and close up, and a blast with its explosion, shock ring,
// debris, ground flash and bursts. The fires must light the ground under them
// and leave it as it was once they are out; the blast must light up around
// its point. Set VELDRUNE_PICTURE_DIR to keep the pictures there
// (effects-*.png) for review.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/camp_fire.h"
#include "battle/efct_debris.h"
#include "battle/efct_exp_ring.h"
#include "battle/efct_explosion.h"
#include "battle/efct_flash.h"
#include "battle/line_explosion.h"
#include "battle/point_explosion.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/frame_picture.h"
#include "world/field.h"

namespace {

using namespace frame_picture;

// The run's frames: the field is generated after frame 2, the fires lit after
// frame 8, the close view asked for after frame 60 and left after frame 110,
// the fires put out with it; day breaks after frame 150, a blast starts after
// frame 156 and, in the close view, a second one with a tumbling ring after
// frame 205.
enum Frame : int {
    kGenerate = 2,
    kShotBefore = 7,
    kLight = 8,
    kShotCampTop = 60,
    kShotCampClose = 110,
    kShotAfter = 149,
    kDay = 150,
    kShotDay = 155,
    kBlast = 156,
    kShotBlast = 169,
    kBlastClose = 205,
    kShotBlastClose = 217,
    kLast = 218,
};

// The fires stand around the camera target, in world units from it.
constexpr std::array<std::array<int32_t, 2>, 3> kFires = {{{-640, 128}, {512, 384}, {128, -512}}};

struct Shots {
    std::vector<uint32_t> before, camp_top, camp_close, after, day, blast, blast_close;
    int32_t x = 0, z = 0; // the camera target
};
Shots g_run;

Gtsk* Effect(TaskFn init, uint16_t kind, int32_t x, int32_t z) {
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    Gtsk* t = TaskCreate(anchor, anchor, init, kind);
    t->param[5] = x;
    t->param[6] = -8;
    t->param[7] = z;
    return t;
}

void Ring(int32_t x, int32_t z, int32_t color, int32_t tumble) {
    Gtsk* ring = Effect(EfctExpRingInit, TASK_EFCT_EXP_RING, x, z);
    ring->param[13] = 1536;
    ring->param[14] = 384;
    ring->param[16] = 32;
    ring->param[18] = color;
    ring->param[19] = tumble;
}

void Blast(int32_t x, int32_t z) {
    Effect(EfctExplosionInit, TASK_EFCT_EXPLOSION, x, z);
    Ring(x, z, 1, 0);
    Effect(EfctDebrisInit, TASK_EFCT_DEBRIS, x, z);
    Effect(EfctFlashInit, TASK_EFCT_FLASH, x, z);
    Gtsk* points = Effect(PointExplosionInit, TASK_POINT_EXPLOSION, x + 300, z - 200);
    points->param[20] = 96 << 16 | 64 << 8 | 240;
    Effect(LineExplosionInit, TASK_LINE_EXPLOSION, x + 300, z - 200);
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    const std::vector<uint32_t> shot(screen, screen + kPixels);
    OpenGroundView(frame, g_run.x, g_run.z);
    switch (frame) {
    case kGenerate:
        FieldSetLight(2048, 2048, 2048); // night
        return 1;
    case kShotBefore: g_run.before = shot; return 1;
    case kLight:
        for (const auto& f : kFires)
            Effect(CampFireInit, TASK_CAMP_FIRE, g_run.x + f[0], g_run.z + f[1]);
        return 1;
    case kShotCampTop:
        g_run.camp_top = shot;
        FieldSetMode(FIELD_MODE_CLOSE);
        return 1;
    case kShotCampClose:
        g_run.camp_close = shot;
        FieldSetMode(FIELD_MODE_TOP);
        TaskFlagChildren(TaskFind(TASK_OBJECT00), kTaskEndRequest);
        return 1;
    case kShotAfter: g_run.after = shot; return 1;
    case kDay: FieldSetLight(4096, 4096, 4096); return 1;
    case kShotDay: g_run.day = shot; return 1;
    case kBlast: Blast(g_run.x, g_run.z); return 1;
    case kShotBlast:
        g_run.blast = shot;
        FieldSetMode(FIELD_MODE_CLOSE);
        return 1;
    case kBlastClose:
        Blast(g_run.x, g_run.z + 256);
        Ring(g_run.x, g_run.z + 256, 0, 1);
        return 1;
    case kShotBlastClose: g_run.blast_close = shot; return 1;
    default: return frame < kLast ? 1 : 0;
    }
}

TEST(EffectPicture, CampFiresLightTheGroundAndABlastLightsUpAroundItsPoint) {
    RunInGameFolder(BeforeFrame, AfterFrame);
    const Shots& r = g_run;
    ASSERT_EQ(r.blast_close.size(), static_cast<size_t>(kPixels));
    Keep(r.before, "effects-night-before.png");
    Keep(r.camp_top, "effects-camp-top.png");
    Keep(r.camp_close, "effects-camp-close.png");
    Keep(r.after, "effects-night-after.png");
    Keep(r.day, "effects-day.png");
    Keep(r.blast, "effects-blast.png");
    Keep(r.blast_close, "effects-blast-close.png");

    for (const auto& f : kFires) {
        SCOPED_TRACE(std::to_string(f[0]) + "," + std::to_string(f[1]));
        const int x = ScreenX(f[0]), y = ScreenY(f[1]);
        const Mean dark = BoxMean(r.before, x, y, 12), lit = BoxMean(r.camp_top, x, y, 12),
                   out = BoxMean(r.after, x, y, 12);
        EXPECT_GT(lit.r, dark.r + 40) << "a warm light under the fire";
        EXPECT_GT(lit.r, lit.b + 30);
        EXPECT_NEAR(out.r, dark.r, 2.0) << "the ground as it was once the fire is out";
        EXPECT_NEAR(out.b, dark.b, 2.0);
    }
    const Mean far_dark = BoxMean(r.before, 40, 40, 12), far_lit = BoxMean(r.camp_top, 40, 40, 12);
    EXPECT_NEAR(far_lit.r, far_dark.r, 2.0) << "far from the fires the night stays dark";

    int changed = 0;
    for (int k = 0; k < kPixels; ++k) changed += r.camp_close[k] != r.camp_top[k] ? 1 : 0;
    EXPECT_GT(changed, kPixels / 2) << "the close view";

    const Mean centre = BoxMean(r.blast, 320, 240, 16), around = BoxMean(r.day, 320, 240, 16);
    EXPECT_GT(centre.r + centre.g + centre.b, around.r + around.g + around.b + 120)
        << "the explosion and the flash";
}

} // namespace
