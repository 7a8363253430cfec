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
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_trace.h"
#include "platform/image.h"

namespace {

std::FILE* g_trace = nullptr;
bool g_trace_failed = false;
// Live textures, so that a trace can name what is bound.
std::vector<const GfxTexture*> g_live;
// The textures the open or last trace names, and the work it has drawn.
std::vector<uint32_t> g_named;
GfxTraceLoad g_load;

void Out(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Out(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (std::vfprintf(g_trace, format, args) < 0) g_trace_failed = true;
    va_end(args);
}

void DescribeTexture(const char* verb, const GfxTexture* t) {
    Out("%s %u %dx%d %d 0x%08x\n", verb, t->id, kGfxTextureSize, kGfxTextureSize, t->format,
        gfx::TraceTextureHash(t));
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

struct Point {
    double x, y;
};

Point ReadPoint(const uint8_t* base, uint32_t stride, uint32_t i) {
    const uint8_t* p = base + static_cast<size_t>(i) * stride;
    return {ReadFloat(p), ReadFloat(p + 4)};
}

// The area of a triangle in the part of its bounding box on the screen.
double TriangleOnScreen(Point a, Point b, Point c) {
    const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    const double box = (x1 - x0) * (y1 - y0);
    if (!(area > 0) || !(box > 0)) return 0;
    const double w = std::min(x1, double{gfx::kWidth}) - std::max(x0, 0.0);
    const double h = std::min(y1, double{gfx::kHeight}) - std::max(y0, 0.0);
    return w > 0 && h > 0 ? area * (w * h / box) : 0;
}

double Length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace

// The pixels a draw covers, as GfxTraceLoad counts them.
double gfx::TraceCovered(GfxPrimitiveType type, const uint8_t* base, uint32_t stride, uint32_t n) {
    double sum = 0;
    auto at = [&](uint32_t i) { return ReadPoint(base, stride, i); };
    switch (type) {
    case GFX_PT_POINTLIST: return n;
    case GFX_PT_LINELIST:
        for (uint32_t i = 0; i + 1 < n; i += 2) sum += Length(at(i), at(i + 1));
        return sum;
    case GFX_PT_LINESTRIP:
        for (uint32_t i = 0; i + 1 < n; ++i) sum += Length(at(i), at(i + 1));
        return sum;
    case GFX_PT_TRIANGLELIST:
        for (uint32_t i = 0; i + 2 < n; i += 3)
            sum += TriangleOnScreen(at(i), at(i + 1), at(i + 2));
        return sum;
    case GFX_PT_TRIANGLESTRIP:
        for (uint32_t i = 0; i + 2 < n; ++i) sum += TriangleOnScreen(at(i), at(i + 1), at(i + 2));
        return sum;
    }
    return 0;
}

int GfxTraceBegin(const char* path, int frame) {
    GfxTraceEnd();
    g_trace = std::fopen(path, "w");
    if (g_trace == nullptr) return 0;
    g_trace_failed = false;
    g_load = {};
    g_named.clear();
    Out("# veldrune device trace\n# frame %d\n", frame);
    for (const GfxTexture* t : g_live) {
        DescribeTexture("texture", t);
        g_named.push_back(t->id);
    }
    return 1;
}

int GfxTraceEnd() {
    if (g_trace == nullptr) return 1;
    const bool ok = !g_trace_failed && std::fclose(g_trace) == 0;
    g_trace = nullptr;
    return ok ? 1 : 0;
}

GfxTraceLoad GfxTraceLoadSoFar() { return g_load; }

void GfxTraceState(GfxDevice* dev) {
    if (g_trace == nullptr) return;
    Out("# the device's state at the start\n");
    const gfx::Pipeline& p = dev->state;
    const uint32_t render[] = {p.z_enable,  p.z_write, p.alpha_test, p.alpha_func,
                               p.alpha_ref, p.blend,   p.src_blend,  p.dst_blend};
    const uint32_t stage[] = {p.color_op,   p.color_arg1, p.color_arg2, p.alpha_op,  p.alpha_arg1,
                              p.alpha_arg2, p.alpha_arg0, p.mag_filter, p.min_filter};
    static_assert(std::size(render) == std::size(gfx::kTraceRenderStates));
    static_assert(std::size(stage) == std::size(gfx::kTraceStageStates));
    for (size_t i = 0; i < std::size(render); ++i)
        gfx::TraceRenderState(static_cast<GfxRenderState>(i), render[i]);
    for (size_t i = 0; i < std::size(stage); ++i)
        gfx::TraceStageState(static_cast<GfxStageState>(i), stage[i]);
    gfx::TraceTexture(dev->texture);
    gfx::TraceVertexFormat(dev->fvf);
}

int GfxTraceSaveTextures(const char* dir) {
    for (uint32_t id : g_named) {
        const auto live = std::find_if(g_live.begin(), g_live.end(),
                                       [id](const GfxTexture* t) { return t->id == id; });
        if (live == g_live.end()) return 0;
        const std::string path = std::string(dir) + "/texture-" + std::to_string(id) + ".png";
        if (std::filesystem::exists(path)) continue;
        if (ImageWritePng(path.c_str(), (*live)->texels.get(), kGfxTextureSize, kGfxTextureSize) ==
            0)
            return 0;
    }
    return 1;
}

namespace gfx {

uint32_t TraceTextureHash(const GfxTexture* t) {
    uint32_t h = 2166136261u;
    const auto* bytes = reinterpret_cast<const uint8_t*>(t->texels.get());
    for (size_t i = 0; i < static_cast<size_t>(kGfxTextureSize) * kGfxTextureSize * 4; ++i) {
        h ^= bytes[i];
        h *= 16777619u;
    }
    return h;
}

void TracePresent() { TraceCall("Present"); }

void TraceClear(uint32_t argb, float depth) {
    if (g_trace != nullptr) Out("Clear 0x%08x %.9g\n", argb, static_cast<double>(depth));
}

void TraceCall(const char* name) {
    if (g_trace != nullptr) Out("%s\n", name);
}

void TraceRenderState(GfxRenderState state, uint32_t value) {
    if (g_trace == nullptr) return;
    const bool known = state >= 0 && state < static_cast<int>(std::size(kTraceRenderStates));
    Out("RenderState %s %u\n", known ? kTraceRenderStates[state] : "UNKNOWN", value);
}

void TraceStageState(GfxStageState state, uint32_t value) {
    if (g_trace == nullptr) return;
    const bool known = state >= 0 && state < static_cast<int>(std::size(kTraceStageStates));
    Out("StageState %s %u\n", known ? kTraceStageStates[state] : "UNKNOWN", value);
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
    Out("Draw %s %u %u\n", known ? kTraceTypes[type - 1] : "UNKNOWN", count, n);
    const auto* base = static_cast<const uint8_t*>(vertices);
    ++g_load.draws;
    g_load.vertices += n;
    if (n > 0) g_load.pixels += static_cast<uint64_t>(TraceCovered(type, base, stride, n));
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
    if (g_trace == nullptr) return;
    DescribeTexture("CreateTexture", texture);
    g_named.push_back(texture->id);
}

void TraceReleaseTexture(const GfxTexture* texture) {
    std::erase(g_live, texture);
    if (g_trace != nullptr) Out("ReleaseTexture %u\n", texture->id);
}

} // namespace gfx
