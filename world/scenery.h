// Field objects: hung from the camera, and drawn only within 4096 units north
// or south of it, nearer objects over farther ones.
#pragma once
#include <cstdint>

#include "engine/math.h"
#include "engine/ot.h"
#include "engine/prim3d.h"
#include "world/field.h"

// Hangs a 3-D primitive from the field's camera block, unturned, at the world
// point (x, z) and the height translation ty, with its n elements.
inline void SceneryHang(Prim3d* prim, uint32_t tag, int32_t x, int32_t ty, int32_t z,
                        const void* elem, int32_t n) {
    prim->head.tag = tag;
    prim->coord.parent = g_field_coord;
    prim->coord.tx = x - g_field_x;
    prim->coord.ty = ty;
    prim->coord.tz = z - g_field_z;
    prim->coord.rx = 0;
    prim->coord.ry = 0;
    prim->coord.rz = 0;
    prim->elem = elem;
    prim->n = n;
}

// Queues prim at base minus its distance band, while z lies within 4096 of the camera.
inline void SceneryQueue(Prim* prim, uint32_t kind, int32_t base, int32_t z) {
    const int32_t dz = z - g_field_z;
    if (dz <= -4096 || dz >= 4096) return;
    OtAdd(&g_ot, kind, prim, base - MathClamp((dz + 4096) / 32, 0, 256));
}

// What a standing billboard shows: its size in world units and its texel cell.
struct SceneryPicture {
    int16_t w, h;
    uint8_t u, v, uw, vh;
};

// The depth base of the standing billboards: trees, boards and markers.
inline constexpr int32_t kSceneryBillDepth = 251;

// Sets up a white billboard of one element showing pic, standing on the world
// point (x, z) at the height translation ty, and queues it.
inline void SceneryBillboard(Prim3d* prim, PrimBill* bill, uint32_t tag, int32_t x, int32_t ty,
                             int32_t z, const SceneryPicture& pic) {
    SceneryHang(prim, tag, x, ty, z, bill, 1);
    bill->color = {255, 255, 255, 255};
    bill->w = pic.w;
    bill->h = pic.h;
    bill->u = pic.u;
    bill->v = pic.v;
    bill->uw = pic.uw;
    bill->vh = pic.vh;
    bill->p = {0, 0, 0};
    SceneryQueue(&prim->head, PRIM_BILL_3D, kSceneryBillDepth, z);
}
