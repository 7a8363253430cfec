// MWinMap (kind 94): "map", a minimap of the whole field: every character as
// a dot coloured by its team, the top view's sight as a rectangle, and a
// drag on the map moves the camera's centre under the pointer.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"
#include "world/chr.h"

struct Gtsk;

// The map area inside the body: its corner, size and scale.
inline constexpr int32_t kMapLeft = 16, kMapTop = 24;
inline constexpr int32_t kMapW = 64, kMapH = 256;
inline constexpr int32_t kMapUnitsX = 128, kMapUnitsZ = 384; // world units per pixel
// The map's column of world x 0 and its row of world z 0; screen down is -z.
inline constexpr int32_t kMapOriginX = 32, kMapOriginY = 128;

struct MWinMapWork {
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM];
    PrimBox sight;
    PrimTile dot[kChrGameCount]; // one per field record
    PrimTile back;
};
static_assert(std::is_standard_layout_v<MWinMapWork>);

// Its creator passes the position in param[5] (x) and param[6] (y).
void MWinMapInit(Gtsk* task);
