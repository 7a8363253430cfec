// Inside the device: the states a draw is made with, the recorded primitives
// with their set-up, and the span functions that colour their pixels.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx.h"

// The device draws in SSE2, and in AVX2 where the processor has it, only when
// the compiler targets x86. Elsewhere, and in a build that asks for it (as a
// check of that path on x86), every primitive takes the general span and the
// set-up works value by value in plain C++, to the same bytes.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) &&                             \
    !defined(VELDRUNE_GFX_GENERAL_ONLY)
#define VELDRUNE_GFX_X86 1
#include <emmintrin.h>
#else
#define VELDRUNE_GFX_X86 0
#endif

namespace gfx {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
inline constexpr int kPixels = kWidth * kHeight;
inline constexpr int kSubBits = 8; // sub-pixel precision of snapped vertices
inline constexpr int kSub = 1 << kSubBits;
// Vertices farther off the screen than this are clipped in floating point
// first, so that the fixed-point set-up never overflows.
inline constexpr double kGuard = 8192.0;

// a / b rounded up (b > 0): the first whole pixel at or after a sub-pixel position.
inline int32_t CeilDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return static_cast<int32_t>(q * b < a ? q + 1 : q);
}

// Every state that decides how a pixel is coloured, copied for each draw that
// follows a change.
struct Pipeline {
    uint32_t z_enable = 1;
    uint32_t z_write = 1;
    uint32_t alpha_test = 0;
    uint32_t alpha_func = GFX_CMP_ALWAYS;
    uint32_t alpha_ref = 0;
    uint32_t blend = 0;
    uint32_t src_blend = GFX_BLEND_ONE;
    uint32_t dst_blend = GFX_BLEND_ZERO;
    uint32_t color_op = GFX_TOP_MODULATE;
    uint32_t color_arg1 = GFX_TA_TEXTURE;
    uint32_t color_arg2 = GFX_TA_CURRENT;
    uint32_t alpha_op = GFX_TOP_SELECTARG1;
    uint32_t alpha_arg1 = GFX_TA_TEXTURE;
    uint32_t alpha_arg2 = GFX_TA_CURRENT;
    uint32_t alpha_arg0 = GFX_TA_CURRENT;
    uint32_t mag_filter = GFX_TEXF_POINT;
    uint32_t min_filter = GFX_TEXF_POINT;
    const uint32_t* texels = nullptr; // none = reads as opaque white
    bool operator==(const Pipeline&) const = default;
};

// Whether a pixel of alpha a passes the pipeline's alpha test. Always inlined,
// as gfx_pixel.h is.
[[gnu::always_inline]] inline bool AlphaPasses(const Pipeline& p, uint32_t a) {
    if (p.alpha_test == 0) return true;
    const uint32_t ref = p.alpha_ref;
    switch (p.alpha_func) {
    case GFX_CMP_NEVER: return false;
    case GFX_CMP_LESS: return a < ref;
    case GFX_CMP_EQUAL: return a == ref;
    case GFX_CMP_LESSEQUAL: return a <= ref;
    case GFX_CMP_GREATER: return a > ref;
    case GFX_CMP_NOTEQUAL: return a != ref;
    case GFX_CMP_GREATEREQUAL: return a >= ref;
    default: return true;
    }
}

// A span's value moved on by n steps, wrapping as the vector lanes wrap: a
// steep primitive's steps over a group of pixels, and the step past a span's
// last pixel, may leave 32 bits.
constexpr int32_t SpanAdvance(int32_t v, int32_t step, uint32_t n = 1) {
    return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(step) * n);
}

// One span of pixels on a row: start values at its first pixel and steps per
// pixel, all fixed point. Texels 16.16; depth in 16-bit depth units with 15
// fraction bits; colour channels (red, green, blue, alpha) 8.16 with half a
// unit added, so that truncation rounds.
struct SpanIn {
    int n = 0;
    int32_t u = 0, v = 0, du = 0, dv = 0;
    int32_t z = 0, dz = 0;
    int32_t c[4] = {}, dc[4] = {};
    int32_t s[4] = {}, ds[4] = {};
    // Pixels from the first to the end of its row, or 0: with 8 or more, the
    // span's last pixels may be taken with the ones after them, which are
    // read and written back unchanged.
    int room = 0;
};

// What a span function knows of its primitive.
struct SpanCtx {
    const Pipeline* pipe;
    const uint32_t* texels; // none = opaque white
    bool linear;            // filter of this primitive
    bool gouraud;           // colours come from the span's values, else flat
    uint32_t flat_diffuse;
    uint32_t flat_specular;
};

using SpanFn = void (*)(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth);

// Rows first..last-1 of a rectangle of one depth and flat colours whose pixels
// x..x+n-1 read texels x0, x0 + 1, ... of texel row Fix(v0 + dv * y) (when
// textured), as screen sprites, glyphs and window fills do.
struct RowsIn {
    int x, n, first, last;
    uint32_t x0;
    double v0, dv;
    int32_t z;
};

// Draws such rows on the target whose first pixel `color` and `depth` are.
using RowsFn = void (*)(const SpanCtx& ctx, const RowsIn& in, uint32_t* color, uint16_t* depth);

// The functions a primitive is drawn with: rows_fn, where there is one, for
// whole rectangles that fit it, span_fn for every other span.
struct SpanFns {
    SpanFn span_fn;
    RowsFn rows_fn;
};

// round(v * scale) (halves to even), held within int32; NaN gives INT32_MIN.
[[gnu::always_inline]] inline int32_t Fix(double v, double scale) {
    const double f = std::min(std::max(v * scale, -2147483647.0), 2147483647.0);
#if VELDRUNE_GFX_X86
    return _mm_cvtsd_si32(_mm_set_sd(f));
#else
    return f == f ? static_cast<int32_t>(std::nearbyint(f)) : INT32_MIN;
#endif
}

// Colours every pixel of the span from the pipeline as it stands: any state.
void SpanGeneral(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth);

// Attribute planes of a triangle, in this order.
enum Attr : int {
    ATTR_Z,
    ATTR_Q, // rhw, for perspective-correct interpolation
    ATTR_U,
    ATTR_V,
    ATTR_DR,
    ATTR_DG,
    ATTR_DB,
    ATTR_DA,
    ATTR_SR,
    ATTR_SG,
    ATTR_SB,
    ATTR_SA,
    ATTR_COUNT,
};

// What every recorded primitive carries.
struct PrimHead {
    uint32_t pipe; // index into the recording's pipelines
    SpanFns fns;
    bool linear;
    bool gouraud;          // colours vary over the primitive
    bool specular;         // ... and the stage reads the specular colour
    uint32_t flat_diffuse; // colours of a flat primitive
    uint32_t flat_specular;
};

// A triangle set up for scan conversion: vertices snapped to 1/256 pixel and
// sorted by y; attribute planes a(x, y) = a0 + dx (x - xr) + dy (y - yr) in
// pixels, of the attribute times q when the triangle is perspective-correct.
struct Tri {
    PrimHead head;
    int32_t x[3], y[3];
    bool long_left; // the edge from the top vertex to the bottom one is the left edge
    bool persp;
    double xr, yr;
    double a0[ATTR_COUNT], dx[ATTR_COUNT], dy[ATTR_COUNT];
};

// An axis-aligned rectangle of two triangles whose u depends on x alone and v
// on y alone, with one depth and flat colours: pixels x0..x1-1 by y0..y1-1.
struct Rect {
    PrimHead head;
    int32_t x0, x1, y0, y1;
    double u0, du; // u = u0 + du * x
    double v0, dv; // v = v0 + dv * y
    int32_t z;
};

// A vertex as the set-up works with it: colours biased by half a unit; with
// `persp` set in the line, u, v and colours are multiplied by q.
struct Vtx {
    double x, y, z, q;
    double u, v;
    double d[4], s[4];
};

struct Line {
    PrimHead head;
    bool persp;
    Vtx a, b;
};

struct Point {
    PrimHead head;
    int32_t x, y; // the pixel
    SpanIn in;    // its values
};

// A vertex as the caller gave it.
struct Raw {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};

struct ClearCmd {
    uint32_t color;
    uint16_t depth;
};

enum CmdType : uint8_t { CMD_CLEAR, CMD_TRI, CMD_RECT, CMD_LINE, CMD_POINT };

struct Cmd {
    CmdType type;
    uint32_t index;
    int32_t row_lo, row_hi; // rows touched: row_lo..row_hi-1
};

// What a scene has asked for and not yet drawn.
struct Recording {
    std::vector<Pipeline> pipes;
    std::vector<Cmd> cmds;
    std::vector<ClearCmd> clears;
    std::vector<Tri> tris;
    std::vector<Rect> rects;
    std::vector<Line> lines;
    std::vector<Point> points;
    void Reset();
    bool Empty() const { return cmds.empty(); }
};

struct Workers;
struct WorkersDeleter {
    void operator()(Workers* w) const;
};

} // namespace gfx

struct GfxTexture {
    GfxDevice* device;
    uint32_t id; // creation number, for traces
    GfxFormat format;
    std::unique_ptr<uint32_t[]> texels; // kGfxTextureSize squared
};

struct GfxDevice {
    std::unique_ptr<uint32_t[]> color;
    std::unique_ptr<uint16_t[]> depth;
    gfx::Pipeline state; // the states as set now
    GfxTexture* texture = nullptr;
    uint32_t fvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE;
    bool state_changed = true; // since the last recorded pipeline
    bool in_scene = false;
    gfx::Recording rec;        // being recorded
    std::vector<gfx::Raw> raw; // the vertices of the draw being recorded
    int thread_count = 1;
    std::unique_ptr<gfx::Workers, gfx::WorkersDeleter> workers;
    bool workers_drawing = false; // the workers draw this frame
    int64_t frame_pixels = 0;     // about how many pixels the draws since the last present cover
    uint32_t texture_bytes = 0;
    uint32_t next_texture_id = 1;
};

namespace gfx {

// Starts drawing everything recorded and empties the recording; with worker
// threads the drawing goes on while the caller records what follows.
void Flush(GfxDevice* dev);
// With worker threads, a scene is handed to them in batches of about this many
// commands.
inline constexpr size_t kBatchCommands = 1024;
// Flush, then waits until the target holds everything drawn so far.
void Finish(GfxDevice* dev);
// The index of the pipeline that a draw now uses.
uint32_t CurrentPipeline(GfxDevice* dev);
// Vertices a draw of `count` primitives of a type reads.
uint32_t VertexCount(GfxPrimitiveType type, uint32_t count);
// Records the primitives of one draw call.
void RecordDraw(GfxDevice* dev, GfxPrimitiveType type, uint32_t count, const uint8_t* vertices,
                uint32_t stride);
// Draws the commands of a recording on rows y0..y1-1.
void DrawBand(GfxDevice* dev, const Recording& rec, int y0, int y1);
// Picks the span functions for a primitive of a pipeline.
SpanFns ChooseSpan(const Pipeline& pipe, const PrimHead& head, bool z_is_zero);
// For tests: every primitive recorded from now on uses the general span.
void UseGeneralSpansOnly(bool on);
// For tests: every primitive recorded from now on uses the SSE2 spans, even
// where the processor has AVX2 (nothing changes where there are no x86 spans).
void UseSse2SpansOnly(bool on);

// Whether the workers draw the frame that starts now, from the work of the
// frame before it; called only while no batch is in flight.
void WorkersPlan(GfxDevice* dev);
// For tests: the workers draw every frame, however light, from the next plan on.
void UseWorkersAlways(bool on);

void WorkersStart(GfxDevice* dev, int count);
void WorkersStop(GfxDevice* dev);
// Hands dev->rec to the workers and gives the device an empty recording.
void WorkersSubmit(GfxDevice* dev);
// Waits until the workers have drawn all they were given.
void WorkersWait(GfxDevice* dev);

} // namespace gfx
