// The draw list: 512 depth buckets of primitives, drawn from bucket 0 upward,
// the primitive head every primitive starts with, the vertex formats and the
// vertex buffer of the renderers.
#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/gfx.h"

// The head of every primitive. The producer fills the tag below the top byte;
// OtAdd writes the kind into it.
struct Prim {
    Prim* next;
    uint32_t tag;
};
static_assert(std::is_standard_layout_v<Prim>);

// Fields of the tag.
constexpr uint32_t PrimKind(uint32_t tag) { return tag >> 24; }
constexpr uint32_t PrimDAlp(uint32_t tag) { return (tag >> 20) & 0xf; }
constexpr uint32_t PrimSAlp(uint32_t tag) { return (tag >> 16) & 0xf; }
constexpr uint32_t PrimTpage(uint32_t tag) { return (tag >> 8) & 0xff; }
constexpr uint32_t PrimAlpha(uint32_t tag) { return (tag >> 1) & 1; }

// Tags as the game builds them, bit 0 set: opaque on a page, or
// semi-transparent with source and destination blend factors (GfxBlend values).
constexpr uint32_t PrimTagOpaque(uint32_t tpage) { return tpage << 8 | 1u; }
constexpr uint32_t PrimTagBlend(uint32_t s_alp, uint32_t d_alp, uint32_t tpage) {
    return d_alp << 20 | s_alp << 16 | tpage << 8 | 2u | 1u;
}

// Primitive kinds (bits 24-31 of the tag).
enum PrimKindId : uint32_t {
    PRIM_LINE = 2,
    PRIM_BOX = 4,
    PRIM_FRAME = 5,
    PRIM_TILE = 6,
    PRIM_SPRT = 7,
    PRIM_SPRT_C = 8,
    PRIM_SPRT_S = 11,
    PRIM_SPRT_B = 13,
    PRIM_SPRT_R = 14,
    PRIM_TRI_G = 26,
    PRIM_QUAD_GT = 29,
    PRIM_TEXT = 50,
    PRIM_BILL_3D = 60,
    PRIM_PT_3D = 70,
    PRIM_LN_3D = 71,
    PRIM_FT4_3D = 72,
    PRIM_G4_3D = 73,
    PRIM_GT4_3D = 74,
    PRIM_TERRAIN = 80,
    PRIM_NONE = 81,
    PRIM_MODEL = 90,
    PRIM_LABELS = 91,
};

inline constexpr int kOtSize = 512;

struct Ot {
    Prim head[kOtSize]; // bucket heads, tag 0
    int32_t n;          // buckets chained by the last OtReset
};

extern Ot g_ot;

void OtReset(Ot* ot, int32_t n);
// Queues prim in bucket depth (0..n-2; anything else is dropped); within a
// bucket the primitive queued last is drawn first.
void OtAdd(Ot* ot, uint32_t kind, Prim* prim, int32_t depth);
// The draw pass, between the device's BeginScene and EndScene.
void OtDraw(Ot* ot);

// Pre-transformed vertices.
struct VtxC {
    float x, y, z, rhw;
    uint32_t diffuse;
};
struct VtxCT {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};
struct VtxT {
    float x, y, z, rhw;
    float u, v;
};
struct VtxCST {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
static_assert(sizeof(VtxC) == 20 && sizeof(VtxCT) == 28 && sizeof(VtxT) == 24 &&
              sizeof(VtxCST) == 32);

inline constexpr uint32_t kFvfVtxC = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE;
inline constexpr uint32_t kFvfVtxCT = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;
inline constexpr uint32_t kFvfVtxT = GFX_FVF_XYZRHW | GFX_FVF_TEX1;
inline constexpr uint32_t kFvfVtxCST =
    GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_SPECULAR | GFX_FVF_TEX1;
static_assert(GfxVertexSize(kFvfVtxC) == sizeof(VtxC) &&
              GfxVertexSize(kFvfVtxCT) == sizeof(VtxCT) &&
              GfxVertexSize(kFvfVtxT) == sizeof(VtxT) &&
              GfxVertexSize(kFvfVtxCST) == sizeof(VtxCST));

// One texel of a 256 by 256 page in texture coordinates.
inline constexpr float kTexel = 1.0f / 256.0f;

// The renderers' vertex buffer: each fills it from its start and draws from it
// before returning.
inline constexpr uint32_t kVtxBufSize = 524288;
extern uint8_t g_vtx_buf[kVtxBufSize];

// A renderer of one kind, called by the draw pass.
using PolyDrawFn = void (*)(Prim* prim, uint8_t* vtx_buf);

// The texture cache of the draw pass, which always records what stage 0 has
// bound. A page of 32 or more binds no texture.
void TexCacheBind(int page);       // binds the page unless it is recorded as bound
void TexCacheBindForced(int page); // binds it without consulting the cache
void TexCacheUnbind();             // for drawing without a texture
