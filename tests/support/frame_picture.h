// Pictures of the real frame on the headless back end: the game loop run in
// a fresh game folder, a generated battle field to draw on, a camera target
// over open ground, where a ground point shows in the top view, the pictures
// kept for review in VELDRUNE_PICTURE_DIR when that is set, the mean colour
// of a box and what changed in a box between two pictures.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/object00.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"
#include "world/field.h"

namespace frame_picture {

inline constexpr int kPixels = kVideoWidth * kVideoHeight;

// The game loop with the test's hooks, in a folder holding the build's DATA.BIN.
inline void RunInGameFolder(void (*before_frame)(int, void*), int (*after_frame)(int, void*)) {
    TempDir dir;
    const std::filesystem::path run = VELDRUNE_RUN_DIR;
    std::filesystem::copy_file(run / "DATA.BIN", dir.Path() / "DATA.BIN");
    ScopedChdir in(dir.Path());
    game_run::Run(before_frame, after_frame);
}

inline void Keep(const std::vector<uint32_t>& picture, const std::string& name) {
    if (const char* dir = std::getenv("VELDRUNE_PICTURE_DIR")) {
        const std::string path = std::string(dir) + "/" + name;
        EXPECT_EQ(ImageWritePng(path.c_str(), picture.data(), kVideoWidth, kVideoHeight), 1);
    }
}

// The frame on the screen now.
inline std::vector<uint32_t> Grab() {
    const uint32_t* screen = HeadlessScreen();
    return {screen, screen + kPixels};
}

// The pixels of a box that differ between two pictures, and how many of them
// grew brighter.
struct Change {
    int changed = 0, brighter = 0;
};

inline Change Between(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                      int x0, int y0, int x1, int y1) {
    const auto sum = [](uint32_t p) { return (p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff); };
    Change c;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (x < 0 || x >= kVideoWidth || y < 0 || y >= kVideoHeight) continue;
            const size_t i = static_cast<size_t>(y * kVideoWidth + x);
            if (before[i] == after[i]) continue;
            ++c.changed;
            c.brighter += sum(after[i]) > sum(before[i]) ? 1 : 0;
        }
    return c;
}

struct BattleView {
    uint32_t seed;
    int32_t start_x, start_z; // the start point, kept open by the generator
    int32_t cam_x, cam_z;
};

// For an after-frame hook: in frame 1 the field task and the field-object
// anchor behind the input task; in frame 2 a plain battle field generated
// with the seed and shown in the top view.
inline void OpenBattleField(int frame, const BattleView& v) {
    if (frame == 1) {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        Gtsk* field = TaskCreate(input, input, FieldInit, TASK_FIELD);
        TaskCreate(field, input, Object00Init, TASK_OBJECT00);
    }
    if (frame == 2) {
        g_mode = SCENE_BATTLE;
        g_rand_seed = v.seed;
        g_start_x = v.start_x;
        g_start_z = v.start_z;
        FieldGenerate(FIELD_PLANE, 0);
        g_field_x = v.cam_x;
        g_field_z = v.cam_z;
        FieldSetMode(FIELD_MODE_TOP);
    }
}

inline bool IsGround(int32_t cell) { return (cell & (CELL_WATER | CELL_OUT | CELL_BLOCK)) == 0; }

// The middle of the first cell whose view (20 by 15 cells around it) is all
// open ground; (x, z) are left as they are when there is none.
inline void AimAtGround(int32_t& x, int32_t& z) {
    for (int r = 12; r < g_map_rows - 12; ++r)
        for (int c = 10; c < g_map_cols - 10; ++c) {
            bool open = true;
            for (int dr = -8; dr <= 8 && open; ++dr)
                for (int dc = -10; dc < 10 && open; ++dc)
                    open = IsGround(FieldPeekCell(c + dc, r + dr));
            if (!open) continue;
            x = c * kFieldCellSize - 4096 + kFieldCellSize / 2;
            z = 0xc000 - r * kFieldCellSize - kFieldCellSize / 2;
            return;
        }
}

// For an after-frame hook: in frame 1 the field task and the field-object
// anchor behind the input task; in frame 2 a plain battle field of level 3,
// seen in the top view from over open ground at (x, z).
inline void OpenGroundView(int frame, int32_t& x, int32_t& z) {
    if (frame == 1) {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        Gtsk* field = TaskCreate(input, input, FieldInit, TASK_FIELD);
        TaskCreate(field, input, Object00Init, TASK_OBJECT00);
    }
    if (frame == 2) {
        g_mode = SCENE_BATTLE;
        FieldGenerate(FIELD_PLANE, 3);
        AimAtGround(x, z);
        g_field_x = x;
        g_field_z = z;
        FieldSetMode(FIELD_MODE_TOP);
    }
}

// Where a world point at (dx, dz) from the camera target shows in the top
// view: 8 world units to the pixel.
inline int ScreenX(int32_t dx) { return 320 + dx / 8; }
inline int ScreenY(int32_t dz) { return 240 - dz / 8; }

// The mean of red, green and blue over a box of the screen.
struct Mean {
    double r = 0, g = 0, b = 0;
};
inline Mean BoxMean(const std::vector<uint32_t>& p, int cx, int cy, int half) {
    Mean m;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const uint32_t c = p[static_cast<size_t>(y * kVideoWidth + x)];
            m.r += c >> 16 & 0xff;
            m.g += c >> 8 & 0xff;
            m.b += c & 0xff;
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

} // namespace frame_picture
