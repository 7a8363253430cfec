// The frame trace: a plain text file with one device call per line, written
// between GfxTraceBegin and GfxTraceEnd (the headless driver's --trace N:FILE
// covers exactly the calls of frame N).
//
//   # veldrune device trace        first line; '#' lines are comments
//   # frame N
//   texture ID WxH FORMAT HASH     every live texture at the start: creation
//                                  number, size, format number, FNV-1a 32 of its
//                                  texels (0xAARRGGBB, row by row) in hex
//   Present
//   Clear 0xAARRGGBB DEPTH
//   BeginScene | EndScene
//   RenderState NAME VALUE         NAME as in GFX_RS_NAME, VALUE decimal
//   StageState NAME VALUE          NAME as in GFX_TSS_NAME (the only stage)
//   Texture ID | Texture none
//   VertexFormat FLAGS             XYZRHW|DIFFUSE|SPECULAR|TEX1 as present
//   Draw TYPE COUNT VERTICES       TYPE POINTLIST, LINELIST, LINESTRIP,
//                                  TRIANGLELIST or TRIANGLESTRIP; COUNT
//                                  primitives; then VERTICES lines:
//     v X Y Z RHW [DIFFUSE] [SPECULAR] [U V]   the fields of the vertex format
//                                  in order, floats in %.9g (exact), colours
//                                  0xAARRGGBB
//   CreateTexture ID WxH FORMAT HASH | ReleaseTexture ID
//
// A draw that the device refuses is traced all the same.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_trace.h"

namespace {

std::FILE* g_trace = nullptr;
bool g_trace_failed = false;
// Live textures, so that a trace can name what is bound.
std::vector<const GfxTexture*> g_live;

constexpr const char* kRenderStateNames[] = {"ZENABLE",   "ZWRITEENABLE", "ALPHATESTENABLE",
                                             "ALPHAFUNC", "ALPHAREF",     "ALPHABLENDENABLE",
                                             "SRCBLEND",  "DESTBLEND"};
constexpr const char* kStageStateNames[] = {"COLOROP",   "COLORARG1", "COLORARG2",
                                            "ALPHAOP",   "ALPHAARG1", "ALPHAARG2",
                                            "ALPHAARG0", "MAGFILTER", "MINFILTER"};
constexpr const char* kTypeNames[] = {"POINTLIST", "LINELIST", "LINESTRIP", "TRIANGLELIST",
                                      "TRIANGLESTRIP"};

void Out(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Out(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (std::vfprintf(g_trace, format, args) < 0) g_trace_failed = true;
    va_end(args);
}

uint32_t Hash(const GfxTexture* t) {
    uint32_t h = 2166136261u;
    const auto* bytes = reinterpret_cast<const uint8_t*>(t->texels.get());
    for (size_t i = 0; i < static_cast<size_t>(kGfxTextureSize) * kGfxTextureSize * 4; ++i) {
        h ^= bytes[i];
        h *= 16777619u;
    }
    return h;
}

void DescribeTexture(const char* verb, const GfxTexture* t) {
    Out("%s %u %dx%d %d 0x%08x\n", verb, t->id, kGfxTextureSize, kGfxTextureSize, t->format,
        Hash(t));
}

float ReadFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

int GfxTraceBegin(const char* path, int frame) {
    GfxTraceEnd();
    g_trace = std::fopen(path, "w");
    if (g_trace == nullptr) return 0;
    g_trace_failed = false;
    Out("# veldrune device trace\n# frame %d\n", frame);
    for (const GfxTexture* t : g_live) DescribeTexture("texture", t);
    return 1;
}

int GfxTraceEnd() {
    if (g_trace == nullptr) return 1;
    const bool ok = !g_trace_failed && std::fclose(g_trace) == 0;
    g_trace = nullptr;
    return ok ? 1 : 0;
}

namespace gfx {

void TracePresent() { TraceCall("Present"); }

void TraceClear(uint32_t argb, float depth) {
    if (g_trace != nullptr) Out("Clear 0x%08x %.9g\n", argb, static_cast<double>(depth));
}

void TraceCall(const char* name) {
    if (g_trace != nullptr) Out("%s\n", name);
}

void TraceRenderState(GfxRenderState state, uint32_t value) {
    if (g_trace == nullptr) return;
    const bool known = state >= 0 && state < static_cast<int>(std::size(kRenderStateNames));
    Out("RenderState %s %u\n", known ? kRenderStateNames[state] : "UNKNOWN", value);
}

void TraceStageState(GfxStageState state, uint32_t value) {
    if (g_trace == nullptr) return;
    const bool known = state >= 0 && state < static_cast<int>(std::size(kStageStateNames));
    Out("StageState %s %u\n", known ? kStageStateNames[state] : "UNKNOWN", value);
}

void TraceTexture(const GfxTexture* texture) {
    if (g_trace == nullptr) return;
    if (texture == nullptr) {
        Out("Texture none\n");
    } else {
        Out("Texture %u\n", texture->id);
    }
}

void TraceVertexFormat(uint32_t fvf) {
    if (g_trace == nullptr) return;
    Out("VertexFormat %s%s%s%s\n", (fvf & GFX_FVF_XYZRHW) != 0 ? "XYZRHW" : "",
        (fvf & GFX_FVF_DIFFUSE) != 0 ? "|DIFFUSE" : "",
        (fvf & GFX_FVF_SPECULAR) != 0 ? "|SPECULAR" : "", (fvf & GFX_FVF_TEX1) != 0 ? "|TEX1" : "");
}

void TraceDraw(GfxPrimitiveType type, uint32_t count, const void* vertices, uint32_t stride,
               uint32_t fvf) {
    if (g_trace == nullptr) return;
    const bool known = type >= GFX_PT_POINTLIST && type <= GFX_PT_TRIANGLESTRIP;
    const uint32_t n =
        known && vertices != nullptr && stride >= GfxVertexSize(fvf) ? VertexCount(type, count) : 0;
    Out("Draw %s %u %u\n", known ? kTypeNames[type - 1] : "UNKNOWN", count, n);
    const auto* base = static_cast<const uint8_t*>(vertices);
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* p = base + static_cast<size_t>(i) * stride;
        Out("v %.9g %.9g %.9g %.9g", static_cast<double>(ReadFloat(p)),
            static_cast<double>(ReadFloat(p + 4)), static_cast<double>(ReadFloat(p + 8)),
            static_cast<double>(ReadFloat(p + 12)));
        p += 16;
        if ((fvf & GFX_FVF_DIFFUSE) != 0) {
            Out(" 0x%08x", ReadU32(p));
            p += 4;
        }
        if ((fvf & GFX_FVF_SPECULAR) != 0) {
            Out(" 0x%08x", ReadU32(p));
            p += 4;
        }
        if ((fvf & GFX_FVF_TEX1) != 0)
            Out(" %.9g %.9g", static_cast<double>(ReadFloat(p)),
                static_cast<double>(ReadFloat(p + 4)));
        Out("\n");
    }
}

void TraceCreateTexture(const GfxTexture* texture) {
    g_live.push_back(texture);
    if (g_trace != nullptr) DescribeTexture("CreateTexture", texture);
}

void TraceReleaseTexture(const GfxTexture* texture) {
    std::erase(g_live, texture);
    if (g_trace != nullptr) Out("ReleaseTexture %u\n", texture->id);
}

} // namespace gfx
