// The headless screen as pictures for the tests: kept for review in
// VELDRUNE_PICTURE_DIR when that is set, and a field spot with open ground
// all over the battle's top view, for effects to be seen on.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/video.h"
#include "world/field.h"

namespace screen_picture {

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

} // namespace screen_picture
