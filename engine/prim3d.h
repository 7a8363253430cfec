// 3-D element primitives: a coordinate block and an array of like elements
// (camera-facing sprites, points, line segments, quads), each kind drawn in one
// call. Element points are offsets in the block's frame, in world units, y
// negative upward; texels are bytes on the tag's page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/coord.h"
#include "engine/ot.h"
#include "engine/prim.h"
#include "engine/vec.h"

// Kinds 60 and 70 to 74; the tag's tpage names the page of kinds 60, 72, 74.
struct Prim3d {
    Prim head;
    Coord coord;
    const void* elem; // the first element, of the kind's record
    int32_t n;        // elements
};
static_assert(std::is_standard_layout_v<Prim3d> && offsetof(Prim3d, coord) == 16 &&
              offsetof(Prim3d, elem) == 112 && sizeof(Prim3d) == 128);

struct PrimBill { // kind 60: a sprite standing on its point, facing the screen
    Rgba color;
    int16_t w, h; // world units
    uint8_t u, v, uw, vh;
    Vec3 p; // the bottom centre
};
struct PrimPt { // kind 70
    Rgba color;
    Vec3 p;
};
struct PrimLn { // kind 71
    Rgba c0, c1;
    Vec3 p0, p1;
};
struct PrimFt4 { // kind 72: textured, one colour
    Rgba color;
    uint8_t uv[4][2];
    Vec3 p[4];
};
struct PrimG4 { // kind 73: gouraud
    Rgba c[4];
    Vec3 p[4];
};
struct PrimGt4 { // kind 74: textured gouraud
    Rgba c[4];
    uint8_t uv[4][2];
    Vec3 p[4];
};
static_assert(sizeof(PrimBill) == 24 && sizeof(PrimPt) == 16 && sizeof(PrimLn) == 32 &&
              sizeof(PrimFt4) == 60 && sizeof(PrimG4) == 64 && sizeof(PrimGt4) == 72);

// Quads run p0 top-left, p1 top-right, p2 bottom-left, p3 bottom-right when
// seen from the front; from behind they are culled. A sprite, point, line or
// quad triangle that touches a point behind the camera is left out, and an
// array longer than the vertex buffer holds is cut to what fits.
void PolyDrawBillboards3D(Prim* prim, uint8_t* vtx_buf); // 60
void PolyDrawPoints3D(Prim* prim, uint8_t* vtx_buf);     // 70
void PolyDrawLines3D(Prim* prim, uint8_t* vtx_buf);      // 71
void PolyDrawQuadsT3D(Prim* prim, uint8_t* vtx_buf);     // 72
void PolyDrawQuadsG3D(Prim* prim, uint8_t* vtx_buf);     // 73
void PolyDrawQuadsGT3D(Prim* prim, uint8_t* vtx_buf);    // 74
