// Result banners drawn by the real renderers over a battle on the headless
// back end: a kill banner paying its bonus, a conquest banner showing the
// place and level, and a class banner typing its title, over a field where
// the starting party has walked in and one of them, felled, is being raised
// by the others' spell. The banners must darken their rows, show text only
// where they have typed it, and leave the field below them as it was. Set
// VELDRUNE_PICTURE_DIR to keep the pictures there (banners-*.png) for review.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_task_tbl.h"
#include "battle/bonus.h"
#include "battle/resrection.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/frame_picture.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/chr_create.h"
#include "world/cls_tbl.h"

namespace {

using frame_picture::Keep;
using frame_picture::kPixels;

// The start point lies right of and below the screen centre, as a battle's
// camera first shows it, away from the banners' rows.
constexpr int32_t kStartX = 0, kStartZ = -36864;
constexpr frame_picture::BattleView kView = {4321, kStartX, kStartZ, kStartX - 1638,
                                             kStartZ + 1024};

// The run's frames. The field stands with its trees after frame 40, when the
// kill banner is raised and the party dispatched; the conquest is raised after
// frame 100 and the class banner after frame 160; the party stands from frame
// 172, its first member is felled after frame 180 and the spell cast on it
// after frame 185. The screen after a frame shows what the frame before it
// drew: the class banner has typed eight characters of its title in frame 236.
enum Frame : int {
    kShotBefore = 40,
    kConquest = 100,
    kClass = 160,
    kFell = 180,
    kCast = 185,
    kDrawn = 236,
    kShot = 237,
};

constexpr int kPartySize = 3;
constexpr int32_t kFallen = 0, kCaster = 1;

struct Shots {
    std::vector<uint32_t> before, banners;
    std::array<int32_t, kBonusRows> rows{};
    int typed = -1; // characters of the class banner's title on the shot
};
Shots g_run;

void Dispatch() {
    ChrCreateStartingParty();
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    for (int sou = 0; sou < kPartySize; ++sou) {
        Gtsk* t = TaskCreate(anchor, anchor, BattleTaskInit(TASK_UNIT), TASK_UNIT);
        t->param[2] = ChrSendToField(sou);
    }
}

void Cast() {
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    Gtsk* spell = TaskCreate(anchor, anchor, BattleTaskInit(TASK_RESRECTION), TASK_RESRECTION);
    spell->param[2] = kCaster;
    spell->param[3] = kFallen;
}

void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    const uint32_t* screen = HeadlessScreen();
    frame_picture::OpenBattleField(frame, kView);
    g_btl_place = 1;
    g_btl_lv = 4;
    if (frame > kShotBefore) BonusRowsTick(g_run.rows);
    switch (frame) {
    case kShotBefore:
        g_run.before.assign(screen, screen + kPixels);
        BonusRaise(g_run.rows, BONUS_KILLS, 30);
        Dispatch();
        return 1;
    case kConquest: BonusRaise(g_run.rows, BONUS_ALL_WIPED, 0); return 1;
    case kClass: BonusRaise(g_run.rows, BONUS_CLASS_WIPED, CLS_LICH); return 1;
    case kFell: chr_game[kFallen].dmg = chr_game[kFallen].hp; return 1;
    case kCast: Cast(); return 1;
    case kDrawn: {
        Gtsk* t = TaskFind(TASK_BONUS); // the newest: the class banner
        g_run.typed = static_cast<int>(
            std::string(reinterpret_cast<const char*>(TaskWork<BonusWork>(t)->title.text)).size());
        return 1;
    }
    case kShot: g_run.banners.assign(screen, screen + kPixels); return 0;
    default: return 1;
    }
}

int Luma(uint32_t c) { return static_cast<int>((c >> 16 & 0xff) + (c >> 8 & 0xff) + (c & 0xff)); }

double MeanLuma(const std::vector<uint32_t>& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += Luma(p[static_cast<size_t>(y * kVideoWidth + x)]);
    return sum / ((x1 - x0) * (y1 - y0));
}

// Pixels brighter than anything the darkened field shows: the white text.
int TextPixels(const std::vector<uint32_t>& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Luma(p[static_cast<size_t>(y * kVideoWidth + x)]) > 600;
    return n;
}

TEST(BannerPicture, BannersDarkenTheirRowsAndShowOnlyWhatTheyHaveTyped) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    const Shots& r = g_run;
    EXPECT_EQ(chr_game[kFallen].hp, 0) << "still fallen under the sparkles";
    ASSERT_EQ(r.banners.size(), static_cast<size_t>(kPixels));
    Keep(r.before, "banners-before.png");
    Keep(r.banners, "banners-typing.png");

    // Rows 0, 1 and 2 lie at y 48, 96 and 144, each 32 pixels high.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const int y = 48 * (row + 1);
        EXPECT_LT(MeanLuma(r.banners, 0, y, 640, y + 32),
                  MeanLuma(r.before, 0, y, 640, y + 32) * 0.6)
            << "the row is darkened";
    }
    EXPECT_NEAR(MeanLuma(r.banners, 0, 300, 300, 470), MeanLuma(r.before, 0, 300, 300, 470), 2.0)
        << "no banner below row 2, and the party far to the right";

    // The kill banner in row 0: title, count, "enemy" and the bonus.
    EXPECT_GT(TextPixels(r.banners, 60, 56, 200, 72), 20);
    EXPECT_GT(TextPixels(r.banners, 220, 56, 340, 72), 20);
    EXPECT_GT(TextPixels(r.banners, 400, 56, 520, 72), 20);
    // The class banner in row 2, eight characters into its title: no details yet.
    EXPECT_EQ(r.typed, 8);
    EXPECT_GT(TextPixels(r.banners, 60, 152, 110, 168), 20);
    EXPECT_EQ(TextPixels(r.banners, 220, 144, 640, 176), 0);
    // The conquest in row 1: the place and level, its bonus still to come.
    EXPECT_GT(TextPixels(r.banners, 220, 104, 380, 120), 20);
    EXPECT_EQ(TextPixels(r.banners, 400, 96, 640, 128), 0);
}

} // namespace
