// The headless screen as pictures for the tests: the game run in a folder of
// its own, kept for review in VELDRUNE_PICTURE_DIR when that is set, and a
// battle field with open ground all over its top view, for effects to be
// seen on.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/object00.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "platform/image.h"
#include "platform/video.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"
#include "world/field.h"

namespace screen_picture {

// The real game loop with the test's hooks, in a fresh folder that holds
// only the build's archive.
inline void RunWithArchive(void (*before_frame)(int, void*), int (*after_frame)(int, void*)) {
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

inline bool IsOpenGround(int32_t cell) {
    return (cell & (CELL_WATER | CELL_OUT | CELL_BLOCK)) == 0;
}

// The centre of the first cell of the generated field whose top view (20 by
// 15 cells around it) is all open ground; false when there is none.
inline bool AimAtOpenGround(int32_t& x, int32_t& z) {
    for (int r = 12; r < g_map_rows - 12; ++r)
        for (int c = 10; c < g_map_cols - 10; ++c) {
            bool open = true;
            for (int dr = -8; dr <= 8 && open; ++dr)
                for (int dc = -10; dc < 10 && open; ++dc)
                    open = IsOpenGround(FieldPeekCell(c + dc, r + dr));
            if (!open) continue;
            x = c * kFieldCellSize - 4096 + kFieldCellSize / 2;
            z = 0xc000 - r * kFieldCellSize - kFieldCellSize / 2;
            return true;
        }
    return false;
}

// For the first frame of a run without the root controller: the field task
// and, behind it, the field-object anchor that owns the effects.
inline void StartFieldAndAnchor() {
    Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
    TaskCreate(input, input, Object00Init, TASK_OBJECT00);
    TaskCreate(input, input, FieldInit, TASK_FIELD); // before the anchor
}

// A battle on a generated plain of stage 3, in the top view with the camera
// over open ground, at (x, z).
inline void ShowOpenPlain(int32_t& x, int32_t& z) {
    g_mode = SCENE_BATTLE;
    FieldGenerate(FIELD_PLANE, 3);
    EXPECT_TRUE(AimAtOpenGround(x, z));
    g_field_x = x;
    g_field_z = z;
    FieldSetMode(FIELD_MODE_TOP);
}

} // namespace screen_picture
