// The lit part model: rigid parts, each under its own coordinate block, shaded
// by a fixed light, with optional bridge strips that join an edge of one part
// to an edge of another.
//
// A model block is one run of 32-bit words, offsets counted in bytes from its
// start: word 0 the part count, words 1-3 unused, then from byte 16 one MdlPart
// per part, pointing at the part's MdlVec4 vertices and MdlFace faces.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/coord.h"
#include "engine/ot.h"
#include "engine/projection.h"

struct MdlPart {
    int32_t vertex_count, face_count;
    int32_t vertex_offset, face_offset; // bytes from the block's start
};
// A vertex in its part's frame, or a vertex normal (length 4096); the fourth
// word is not read.
struct MdlVec4 {
    int32_t x, y, z, w;
};
// A quad of vertex indices within its part, with the texture coordinates of
// its corners a, b, c, d already divided by the page size.
struct MdlFace {
    int16_t a, b, c, d;
    float uv[4][2];
};
// Vertices a0, a1 of part A joined to b0, b1 of part B by a 4x4 texel patch at
// column u, row 2.
struct MdlBridge {
    int16_t part_a, a0, a1;
    int16_t part_b, b1, b0;
    int16_t u;
    int16_t unused;
};
// A bridge list: its header, then `count` MdlBridge entries.
struct MdlBridgeList {
    int32_t count;
    int32_t unused[3];
};
static_assert(sizeof(MdlPart) == 16 && sizeof(MdlVec4) == 16 && sizeof(MdlFace) == 40 &&
              sizeof(MdlBridge) == 16 && sizeof(MdlBridgeList) == 16);
static_assert(offsetof(MdlFace, uv) == 8 && offsetof(MdlBridge, part_b) == 6 &&
              offsetof(MdlBridge, u) == 12);

int32_t MdlPartCount(const int32_t* model);
int32_t MdlPartVertexCount(const int32_t* model, int32_t i);
int32_t MdlPartFaceCount(const int32_t* model, int32_t i);
const MdlVec4* MdlPartVertices(const int32_t* model, int32_t i);
const MdlFace* MdlPartFaces(const int32_t* model, int32_t i);
int32_t MdlVertexTotal(const int32_t* model);
int32_t MdlFaceTotal(const int32_t* model);
// Offset tables: the word at the byte offset held in word 4 of p, and record k
// of 28 bytes in the sub-table at the offset (from byte 16) held in word 4 + i.
// Offsets are taken down to a multiple of 4.
int32_t MdlWordAtOffset4(const int32_t* p);
const uint8_t* MdlRecordPtr(const int32_t* p, int32_t i, int32_t k);

// Kind 90; the tag's tpage is the model's page.
struct PrimModel {
    Prim head;
    Coord* coords; // one per part, in part order
    const int32_t* model;
    const MdlBridgeList* bridges; // or none
    const MdlVec4* normals;       // one per vertex, part after part
};
static_assert(std::is_standard_layout_v<PrimModel> && sizeof(PrimModel) == 48);

// The shaded vertex colours (0xAARRGGBB) of the last model drawn.
extern uint32_t g_lit_col[kProjVtxCount];

// Parts are computed in part order, so a part's parent is an earlier part or a
// block computed before the model (the camera block). A model of more than 2048
// vertices draws nothing; a face or bridge that names a vertex or part outside
// its model is left out.
void PolyDrawModel(Prim* prim, uint8_t* vtx_buf); // 90
