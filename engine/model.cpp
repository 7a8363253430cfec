// The lit part model: every vertex of every part is carried into view space,
// projected and shaded once into g_proj_vtx and g_lit_col, then each part's
// faces and the bridge list are drawn from those entries.
#include "engine/model.h"

#include <algorithm>

#include "engine/fixed.h"
#include "engine/graphics.h"
#include "engine/math.h"
#include "engine/projection.h"

uint32_t g_lit_col[kProjVtxCount];

namespace {

const uint8_t* Bytes(const int32_t* p) { return reinterpret_cast<const uint8_t*>(p); }

const MdlPart& Part(const int32_t* model, int32_t i) {
    return reinterpret_cast<const MdlPart*>(model + 4)[i];
}

// The index in g_proj_vtx of the part's first vertex.
int32_t PartBase(const int32_t* model, int32_t part) {
    int32_t base = 0;
    for (int32_t i = 0; i < part; ++i) base += MdlPartVertexCount(model, i);
    return base;
}

// Whether every part's vertices, together, fit g_proj_vtx.
bool FitsProjBuffer(const int32_t* model) {
    int64_t total = 0;
    for (int32_t i = 0; i < MdlPartCount(model); ++i) {
        const int32_t n = MdlPartVertexCount(model, i);
        if (n < 0) return false;
        total += n;
        if (total > kProjVtxCount) return false;
    }
    return true;
}

bool InPart(int32_t index, int32_t count) { return index >= 0 && index < count; }

// Faces and bridges that fit the vertex buffer, six vertices each.
int32_t QuadLimit(int32_t n) {
    return std::clamp(n, 0, static_cast<int32_t>(kVtxBufSize / (6 * sizeof(VtxCT))));
}

void SetFilters(uint32_t filter) {
    GfxSetTextureStageState(g_device, GFX_TSS_MAGFILTER, filter);
    GfxSetTextureStageState(g_device, GFX_TSS_MINFILTER, filter);
}

// The grey of a vertex whose turned normal is n: 24 facing away from the
// light, 151 at a right angle to it, 255 facing it.
uint32_t Shade(const Vec3& n, const Vec3& light) {
    const int32_t e = MathClamp(FixedMul(VecDot(n, light), 2048) + 2048, 0, 4096);
    const int32_t g = std::min(e * 255 / 4096 + 24, 255);
    return 0xff000000u | static_cast<uint32_t>(g) * 0x010101u;
}

// Projects and shades the part's vertices into the entries from `base` on.
void LightPart(const PrimModel& m, int32_t part, int32_t base, const Vec3& light) {
    const Coord& coord = m.coords[part];
    Mat44 turn = coord.mat;
    turn.m[12] = turn.m[13] = turn.m[14] = 0;
    const MdlVec4* v = MdlPartVertices(m.model, part);
    for (int32_t j = 0; j < MdlPartVertexCount(m.model, part); ++j) {
        const Vec3 view = ProjView(coord.mat, Vec3{v[j].x, v[j].y, v[j].z});
        ProjVtx& p = g_proj_vtx[base + j];
        p = ProjInt(view);
        p.rhw = static_cast<float>(view.z) / 65536.0f;
        const MdlVec4& n = m.normals[base + j];
        Vec3 turned;
        MatApply(turn, Vec3{n.x, n.y, n.z}, turned);
        g_lit_col[base + j] = Shade(turned, light);
    }
}

struct Corner {
    int32_t index; // into g_proj_vtx
    float u, v;
};

// Writes one triangle unless a corner lies behind the camera; 1 when written.
uint32_t Triangle(const Corner& a, const Corner& b, const Corner& c, VtxCT*& out) {
    for (const Corner* k : {&a, &b, &c})
        if (ProjBehind(g_proj_vtx[k->index].z)) return 0;
    for (const Corner* k : {&a, &b, &c}) {
        const ProjVtx& p = g_proj_vtx[k->index];
        *out++ = VtxCT{p.x, p.y, p.z, p.rhw, g_lit_col[k->index], k->u, k->v};
    }
    return 1;
}

// Face (a, b, c, d) is the triangles (a, b, d) and (d, b, c).
uint32_t WriteFaces(const int32_t* model, int32_t part, int32_t base, VtxCT* out) {
    const MdlFace* f = MdlPartFaces(model, part);
    const int32_t count = MdlPartVertexCount(model, part);
    const int32_t faces = QuadLimit(MdlPartFaceCount(model, part));
    uint32_t tris = 0;
    for (int32_t i = 0; i < faces; ++i) {
        const MdlFace& face = f[i];
        if (!InPart(face.a, count) || !InPart(face.b, count) || !InPart(face.c, count) ||
            !InPart(face.d, count))
            continue;
        const Corner a{base + face.a, face.uv[0][0], face.uv[0][1]};
        const Corner b{base + face.b, face.uv[1][0], face.uv[1][1]};
        const Corner c{base + face.c, face.uv[2][0], face.uv[2][1]};
        const Corner d{base + face.d, face.uv[3][0], face.uv[3][1]};
        tris += Triangle(a, b, d, out);
        tris += Triangle(d, b, c, out);
    }
    return tris;
}

// Each bridge stretches the 4x4 texel patch at (u, 2) from edge a0-a1 of part
// A to edge b0-b1 of part B.
uint32_t WriteBridges(const PrimModel& m, VtxCT* out) {
    const auto* entry = reinterpret_cast<const MdlBridge*>(m.bridges + 1);
    const int32_t parts = MdlPartCount(m.model);
    const int32_t bridges = QuadLimit(m.bridges->count);
    uint32_t tris = 0;
    for (int32_t i = 0; i < bridges; ++i) {
        const MdlBridge& b = entry[i];
        if (!InPart(b.part_a, parts) || !InPart(b.part_b, parts)) continue;
        const int32_t na = MdlPartVertexCount(m.model, b.part_a);
        const int32_t nb = MdlPartVertexCount(m.model, b.part_b);
        if (!InPart(b.a0, na) || !InPart(b.a1, na) || !InPart(b.b0, nb) || !InPart(b.b1, nb))
            continue;
        const int32_t base_a = PartBase(m.model, b.part_a), base_b = PartBase(m.model, b.part_b);
        const float u0 = static_cast<float>(b.u) / 256.0f, u1 = u0 + 4.0f / 256.0f;
        const float v0 = 2.0f / 256.0f, v1 = 6.0f / 256.0f;
        const Corner a0{base_a + b.a0, u0, v0}, a1{base_a + b.a1, u1, v0};
        const Corner b0{base_b + b.b0, u0, v1}, b1{base_b + b.b1, u1, v1};
        tris += Triangle(a0, a1, b0, out);
        tris += Triangle(b0, a1, b1, out);
    }
    return tris;
}

void DrawTriangles(uint32_t tris, const uint8_t* vtx_buf) {
    if (tris > 0) GfxDrawPrimitiveUP(g_device, GFX_PT_TRIANGLELIST, tris, vtx_buf, sizeof(VtxCT));
}

} // namespace

int32_t MdlPartCount(const int32_t* model) { return model[0]; }

int32_t MdlPartVertexCount(const int32_t* model, int32_t i) { return Part(model, i).vertex_count; }

int32_t MdlPartFaceCount(const int32_t* model, int32_t i) { return Part(model, i).face_count; }

const MdlVec4* MdlPartVertices(const int32_t* model, int32_t i) {
    return reinterpret_cast<const MdlVec4*>(Bytes(model) + Part(model, i).vertex_offset);
}

const MdlFace* MdlPartFaces(const int32_t* model, int32_t i) {
    return reinterpret_cast<const MdlFace*>(Bytes(model) + Part(model, i).face_offset);
}

int32_t MdlVertexTotal(const int32_t* model) {
    int32_t total = 0;
    for (int32_t i = 0; i < MdlPartCount(model); ++i) total += MdlPartVertexCount(model, i);
    return total;
}

int32_t MdlFaceTotal(const int32_t* model) {
    int32_t total = 0;
    for (int32_t i = 0; i < MdlPartCount(model); ++i) total += MdlPartFaceCount(model, i);
    return total;
}

int32_t MdlWordAtOffset4(const int32_t* p) {
    return *reinterpret_cast<const int32_t*>(Bytes(p) + (p[4] & ~3));
}

const uint8_t* MdlRecordPtr(const int32_t* p, int32_t i, int32_t k) {
    return Bytes(p) + 16 + (p[4 + i] & ~3) + 28 * k;
}

void PolyDrawModel(Prim* prim, uint8_t* vtx_buf) {
    const auto& m = *reinterpret_cast<PrimModel*>(prim);
    TexCacheBind(static_cast<int>(PrimTpage(prim->tag)));
    SetFilters(GFX_TEXF_LINEAR);
    GfxSetVertexFormat(g_device, kFvfVtxCT);
    if (FitsProjBuffer(m.model)) {
        Vec3 light{4096, 4096, 4096};
        VecNormalize(light);
        const int32_t parts = MdlPartCount(m.model);
        for (int32_t i = 0, base = 0; i < parts; base += MdlPartVertexCount(m.model, i), ++i) {
            CoordCalcMatrix(m.coords[i]);
            LightPart(m, i, base, light);
        }
        auto* out = reinterpret_cast<VtxCT*>(vtx_buf);
        for (int32_t i = 0, base = 0; i < parts; base += MdlPartVertexCount(m.model, i), ++i)
            DrawTriangles(WriteFaces(m.model, i, base, out), vtx_buf);
        if (m.bridges != nullptr) DrawTriangles(WriteBridges(m, out), vtx_buf);
    }
    SetFilters(GFX_TEXF_POINT);
}
