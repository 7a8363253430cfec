// Generated battle fields of each type drawn by the real field task on the
// headless back end, in the battle's top view and in the close view. The top
// view must show water exactly where the map holds it. Set
// VELDRUNE_PICTURE_DIR to keep the pictures there (field-TYPE-top.png,
// field-TYPE-close.png) for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/frame_picture.h"
#include "world/field.h"

namespace {

constexpr std::array<int, 4> kTypes = {FIELD_ISLAND, FIELD_PLANE, FIELD_DESERT, FIELD_RUINS};
constexpr int kStage = 3;
using frame_picture::kPixels;
constexpr uint32_t kBack = game_run::kClearColor;

// Each type takes six frames: generated after the first, the top view shown
// by the third's present, the close view by the sixth's.
constexpr int kFramesPerType = 6;
constexpr int kTopShot = 3, kCloseShot = 6;

struct Pictures {
    std::vector<uint32_t> top, close;
    std::vector<int32_t> map; // the generated cells
    int32_t x = 0, z = 0;     // the camera target
};
std::array<Pictures, kTypes.size()> g_pictures;

bool IsWater(int32_t cell) { return (cell & CELL_WATER) != 0 && (cell & CELL_OUT) == 0; }
bool IsGround(int32_t cell) { return (cell & (CELL_WATER | CELL_OUT)) == 0; }

// The camera target whose view (20 by 15 cells) holds the most of both water
// and ground, so that the shores show; the sides stay out of view.
void AimAtShore(Pictures& p) {
    int best = -1, column = 16, row = 192;
    for (int r = 8; r < g_map_rows - 8; r += 2)
        for (int c = 10; c < g_map_cols - 10; ++c) {
            int water = 0, ground = 0;
            for (int dr = -7; dr <= 7; ++dr)
                for (int dc = -10; dc < 10; ++dc) {
                    const int32_t cell = FieldPeekCell(c + dc, r + dr);
                    water += IsWater(cell) ? 1 : 0;
                    ground += IsGround(cell) ? 1 : 0;
                }
            if (std::min(water, ground) > best) {
                best = std::min(water, ground);
                column = c;
                row = r;
            }
        }
    p.x = column * kFieldCellSize - 4096 + kFieldCellSize / 2;
    p.z = 0xc000 - row * kFieldCellSize - kFieldCellSize / 2;
}

void Generate(Pictures& p, int type) {
    g_mode = SCENE_BATTLE;
    FieldGenerate(type, kStage);
    AimAtShore(p);
    g_field_x = p.x;
    g_field_z = p.z;
    FieldSetMode(FIELD_MODE_TOP);
    p.map.resize(kFieldCellCount);
    for (int i = 0; i < kFieldCellCount; ++i)
        p.map[i] = FieldPeekCell(i % g_map_cols, i / g_map_cols);
}

// Only the field runs.
void BeforeFrame(int frame, void*) { game_run::WithoutRootController(frame); }

int AfterFrame(int frame, void*) {
    if (frame == 1) {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        TaskCreate(input, input, FieldInit, TASK_FIELD);
        return 1;
    }
    const int i = (frame - 2) / kFramesPerType, step = (frame - 2) % kFramesPerType;
    if (i >= static_cast<int>(kTypes.size())) return 0;
    Pictures& p = g_pictures[static_cast<size_t>(i)];
    const uint32_t* screen = HeadlessScreen();
    if (step == 0) Generate(p, kTypes[static_cast<size_t>(i)]);
    if (step == kTopShot) {
        p.top.assign(screen, screen + kPixels);
        FieldSetMode(FIELD_MODE_CLOSE);
    }
    if (step == kCloseShot - 1) p.close.assign(screen, screen + kPixels);
    return 1;
}

int32_t MapAt(const Pictures& p, int column, int row) {
    if (column < 0 || column >= g_map_cols || row < 0 || row >= g_map_rows) return kFieldOutside;
    return p.map[static_cast<size_t>(row * g_map_cols + column)];
}

TEST(BattleFieldPicture, TheTopViewShowsWaterWhereTheMapHasItAndTheCloseViewTilts) {
    frame_picture::RunInGameFolder(BeforeFrame, AfterFrame);
    for (size_t i = 0; i < kTypes.size(); ++i) {
        const Pictures& p = g_pictures[i];
        const std::string name = field_type_name[static_cast<size_t>(kTypes[i])];
        SCOPED_TRACE(name);
        ASSERT_EQ(p.top.size(), static_cast<size_t>(kPixels));
        ASSERT_EQ(p.close.size(), static_cast<size_t>(kPixels));
        frame_picture::Keep(p.top, "field-" + name + "-top.png");
        frame_picture::Keep(p.close, "field-" + name + "-close.png");

        // Sample the middle of every cell on screen that lies inside a 3 by 3
        // block of the same kind, water or ground; the top view is 8 world
        // units to the pixel around the camera target.
        int water = 0, ground = 0, wrong = 0;
        for (int y = 16; y < kVideoHeight; y += 32)
            for (int x = 16; x < kVideoWidth; x += 32) {
                const int32_t wx = p.x + (x - 320) * 8, wz = p.z + (240 - y) * 8;
                const int column = (wx + 4096) / kFieldCellSize,
                          row = (0xc000 - wz) / kFieldCellSize;
                const bool wet = IsWater(MapAt(p, column, row));
                bool same = (MapAt(p, column, row) & CELL_OUT) == 0;
                for (int dr = -1; dr <= 1 && same; ++dr)
                    for (int dc = -1; dc <= 1 && same; ++dc)
                        same = IsWater(MapAt(p, column + dc, row + dr)) == wet;
                if (!same) continue;
                (wet ? water : ground) += 1;
                wrong += game_run::Watery(p.top[static_cast<size_t>(y * kVideoWidth + x)]) != wet
                             ? 1
                             : 0;
            }
        EXPECT_GT(ground, 20);
        EXPECT_GT(water, 0);
        EXPECT_LE(wrong, (water + ground) / 50) << water << " water, " << ground << " ground";

        // Tilted toward the horizon the view changes everywhere, and the
        // ground still fills the bottom of the screen.
        int changed = 0;
        for (int k = 0; k < kPixels; ++k) changed += p.top[k] != p.close[k] ? 1 : 0;
        EXPECT_GT(changed, kPixels / 2);
        EXPECT_NE(p.close[static_cast<size_t>(470 * kVideoWidth + 320)], kBack);
    }
}

} // namespace
