/*
 * Picks a character's picture from its class's sheet and queues it as a billboard. A standing
 * sprite takes its column from the walk counter and its row from the yaw, both offset from the
 * class's origin in the sheet; a fallen one uses one fixed cell. Both go through Queue.
 */
#include "battle/chr_sprite.h"

#include <array>

#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/scenery.h"

namespace {

constexpr std::array<int32_t, 4> walk_frame_tbl = {0, 1, 0, 2};     // walk type 0, 16 frames each
constexpr std::array<int32_t, 4> walk_frame_alt_tbl = {0, 1, 2, 0}; // other types, 21 frames each
constexpr std::array<int32_t, 4> facing_row_tbl = {0, 1, 1, 0};

constexpr int32_t kTexelUnits = 8;
// 32 texels at 8 units each make 256, the same scale as the standing cells.
constexpr SceneryPicture kFallen = {256, 256, 216, 0, 32, 32};

// The class's sheet, opaque.
uint32_t SheetTag(const Chr& c) {
    // A class page of 3 becomes 7 and gives the tag 0x0701.
    const uint32_t page = static_cast<uint32_t>(ClsGet(c.cls).page + 4);
    return ((page << 8) & 0xff00u) | 1u;
}

void Queue(Prim3d* prim, PrimBill* bill, const Chr& c, const SceneryPicture& pic) {
    SceneryBillboard(prim, bill, SheetTag(c), c.x, c.y - g_field_y, c.z, pic);
}

} // namespace

int32_t ChrSpriteFrame(int32_t counter, int32_t walk) {
    const auto c = static_cast<size_t>(counter & 63);
    // The fourth entry of the alternate table is needed: counter 63 divided by 21 is 3.
    return walk == 0 ? walk_frame_tbl[c / 16] : walk_frame_alt_tbl[c / 21];
}

// Yaw 1024 to 3071 gives row 1 and the rest row 0. The mask also brings yaws outside one turn,
// negative ones included, into the table.
int32_t ChrSpriteRow(int32_t yaw) { return facing_row_tbl[static_cast<size_t>((yaw >> 10) & 3)]; }

void ChrSpriteStanding(Prim3d* prim, PrimBill* bill, const Chr& c, int32_t counter, int16_t cell_w,
                       int16_t cell_h) {
    const Cls& cls = ClsGet(c.cls);
    const int32_t u = cls.spr_u + cell_w * ChrSpriteFrame(counter, cls.walk);
    const int32_t v = cls.spr_v + cell_h * ChrSpriteRow(c.yaw);
    const SceneryPicture pic = {static_cast<int16_t>(kTexelUnits * cell_w),
                                static_cast<int16_t>(kTexelUnits * cell_h),
                                static_cast<uint8_t>(u),
                                static_cast<uint8_t>(v),
                                static_cast<uint8_t>(cell_w),
                                static_cast<uint8_t>(cell_h)};
    Queue(prim, bill, c, pic);
}

void ChrSpriteFallen(Prim3d* prim, PrimBill* bill, const Chr& c) { Queue(prim, bill, c, kFallen); }
