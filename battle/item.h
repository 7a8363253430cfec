// Item (kind 51): a piece of loot on the field, a coin, a stat item or a skill
// scroll. It jumps out, bounces to rest, lies 850 frames, blinks 170 more and
// is gone, unless a player unit walks over it first and takes it.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim3d.h"

struct Gtsk;

// ItemWork.kind, the creator's param[1].
enum ItemKind : int32_t {
    ITEM_COIN = 0,
    ITEM_STR = 1,
    ITEM_IQ = 2,
    ITEM_VIT = 3,
    ITEM_DEX = 4,
    ITEM_SCROLL = 256, // + s: a scroll of skill s
};

// ItemWork.state.
enum ItemState : int32_t {
    ITEM_LYING = 0,
    ITEM_BLINKING = 1,
};

inline constexpr int32_t kItemLyingFrames = 850;
inline constexpr int32_t kItemBlinkFrames = 170;
// ItemFindNearest looks no farther.
inline constexpr int32_t kItemFindRange = 2048;

// Position, speed and vertical speed are in 1/256 world units; y is height,
// negative upward, 0 on the ground.
struct ItemWork {
    int32_t kind;  // ItemKind
    int32_t state; // ItemState
    int32_t cnt;   // frames in the state
    int32_t x, y, z;
    int32_t speed; // along the direction, per frame
    int32_t dir;   // 4096 to a turn
    int32_t vy;    // per frame
    int32_t frame; // the coin's spin picture, 0..3
    int32_t tick;  // frames of the picture, 0..7
    Prim3d prim;
    PrimBill bill;
};
static_assert(std::is_standard_layout_v<ItemWork>);

// Reads the kind (param[1]), the world point x (param[5]), z (param[7]), the
// direction (param[15]) and the speed in world units per frame (param[19]).
void ItemInit(Gtsk* task);
void ItemMain(Gtsk* task);

// 1 when an item lies 1..2047 units from (x, z) in the ground plane, else 0.
// Writes out[0] and out[2] (x and z): the nearest such item's point, the
// first found of equals, or (x, z) itself; out[1] is left alone.
int ItemFindNearest(int32_t x, int32_t z, int32_t out[3]);
