// Result banners drawn by the real renderers over a generated battle field on
// the headless back end, with a raising spell sparkling on the field under
// them: a kill banner paying its bonus, a class banner typing its title and a
// conquest banner showing the place and level. The banners must darken their
// rows, show text only where they have typed it, and leave the field under
// the rows below them as it was. Set VELDRUNE_PICTURE_DIR to keep the
// pictures there (banners-*.png) for review.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/bonus.h"
#include "battle/object00.h"
#include "battle/resrection.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/field.h"

namespace {

constexpr int kPixels = kVideoWidth * kVideoHeight;

// The run's frames: the field is generated after frame 2 and shown without
// banners after frame 10, when the kill banner is raised; the conquest is
// raised after frame 60, the class banner after frame 120 and the raising
// spell cast after frame 130. The screen after a frame shows what the frame
// before it drew: the class banner has typed eight characters of its title
// in frame 196.
enum Frame : int {
    kGenerate = 2,
    kShotBefore = 10,
    kConquest = 60,
    kClass = 120,
    kCast = 130,
    kDrawn = 196,
    kShot = 197,
};

constexpr int kFallen = 12;

struct Shots {
    std::vector<uint32_t> before, banners;
    std::array<int32_t, kBonusRows> rows{};
    int32_t x = 0, z = 0; // the camera target
    int typed = -1;       // characters of the class banner's title on the shot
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

void Cast() {
    Chr& t = chr_game[kFallen];
    t = Chr{};
    t.f = 1;
    t.team = TEAM_PLAYER;
    t.mode = CHR_MODE_DEAD;
    t.x = g_run.x - 1200;
    t.z = g_run.z - 700;
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    Gtsk* spell = TaskCreate(anchor, anchor, ResrectionInit, TASK_RESRECTION);
    spell->param[2] = kFallen;
    spell->param[3] = kFallen;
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
        g_btl_place = 2;
        g_btl_lv = 3;
        FieldGenerate(FIELD_DESERT, g_btl_lv);
        AimAtGround(g_run);
        g_field_x = g_run.x;
        g_field_z = g_run.z;
        FieldSetMode(FIELD_MODE_TOP);
        return 1;
    case kShotBefore:
        g_run.before = shot;
        BonusRaise(g_run.rows, BONUS_KILLS, 30);
        return 1;
    case kConquest: BonusRaise(g_run.rows, BONUS_ALL_WIPED, 0); return 1;
    case kClass: BonusRaise(g_run.rows, BONUS_CLASS_WIPED, CLS_LICH); return 1;
    case kCast: Cast(); return 1;
    case kDrawn: {
        Gtsk* t = TaskFind(TASK_BONUS); // the newest: the class banner
        g_run.typed = static_cast<int>(
            std::string(reinterpret_cast<const char*>(TaskWork<BonusWork>(t)->title.text)).size());
        return 1;
    }
    case kShot: g_run.banners = shot; return 0;
    default: BonusRowsTick(g_run.rows); return 1;
    }
}

void Keep(const std::vector<uint32_t>& picture, const std::string& name) {
    if (const char* dir = std::getenv("VELDRUNE_PICTURE_DIR")) {
        const std::string path = std::string(dir) + "/" + name;
        EXPECT_EQ(ImageWritePng(path.c_str(), picture.data(), kVideoWidth, kVideoHeight), 1);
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
    {
        TempDir dir;
        const std::filesystem::path run = VELDRUNE_RUN_DIR;
        std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
        ScopedChdir in(dir.Path());
        game_run::Run(BeforeFrame, AfterFrame);
    }
    const Shots& r = g_run;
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
    EXPECT_NEAR(MeanLuma(r.banners, 0, 400, 640, 470), MeanLuma(r.before, 0, 400, 640, 470), 2.0)
        << "no banner below row 2, nor sparkles as far down";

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
