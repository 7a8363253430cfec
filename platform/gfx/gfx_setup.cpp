// From the caller's vertices to recorded primitives: culling, clipping,
// snapping and the attribute planes, done once per primitive when it is drawn.
//
// Depth outside 0..1: z is linear in screen space, so triangles and lines are
// clipped against z = 0 and z = 1 in screen space, with every other attribute
// (times rhw where rhw varies) cut at the same place; points outside are
// dropped. Vertices beyond the guard band are clipped the same way, so that the
// fixed-point set-up never overflows; primitives with a coordinate that is not
// finite, or beyond 2^24 pixels, are dropped.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_internal.h"

namespace gfx {
namespace {

// Coordinates beyond this are no screen position anything means to draw: such
// primitives are dropped, so that clipping stays exact in double precision.
constexpr double kHuge = 16777216.0;

// Texel coordinates are bounded so that 16.16 fixed point holds them.
constexpr double kTexelLimit = 16384.0;

Raw Fetch(const uint8_t* p, uint32_t fvf) {
    Raw r{};
    std::memcpy(&r.x, p, 16);
    p += 16;
    r.diffuse = 0xffffffffu;
    if ((fvf & GFX_FVF_DIFFUSE) != 0) {
        std::memcpy(&r.diffuse, p, 4);
        p += 4;
    }
    if ((fvf & GFX_FVF_SPECULAR) != 0) {
        std::memcpy(&r.specular, p, 4);
        p += 4;
    }
    if ((fvf & GFX_FVF_TEX1) != 0) std::memcpy(&r.u, p, 8);
    return r;
}

// x - x is 0 for a finite x and NaN for any other, and NaN stays in a sum.
[[gnu::always_inline]] inline bool Finite(const Raw& r) {
    const float zero = (r.z - r.z) + (r.rhw - r.rhw) + (r.u - r.u) + (r.v - r.v);
    return zero == 0 && std::fabs(r.x) <= kHuge && std::fabs(r.y) <= kHuge;
}

// std::lround(v * kSub), halves away from zero, without the library call: for
// coordinates within the guard band the truncation and the fraction are exact.
int32_t Snap(double v) {
    const double s = v * kSub;
    const auto t = static_cast<int64_t>(s);
    const double f = s - static_cast<double>(t);
    return static_cast<int32_t>(t + (f >= 0.5 ? 1 : 0) - (f <= -0.5 ? 1 : 0));
}

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The specular colour is left 0 where the stage does not read it.
Vtx ToVtx(const Raw& r, bool persp, bool specular) {
    Vtx v{};
    v.x = r.x;
    v.y = r.y;
    v.z = r.z;
    v.q = persp ? r.rhw : 1.0;
    const double m = persp ? r.rhw : 1.0;
    v.u = Clamp(static_cast<double>(r.u) * kGfxTextureSize, -kTexelLimit, kTexelLimit) * m;
    v.v = Clamp(static_cast<double>(r.v) * kGfxTextureSize, -kTexelLimit, kTexelLimit) * m;
    for (int i = 0; i < 4; ++i) {
        const int shift = i == 3 ? 24 : 16 - 8 * i; // red, green, blue, alpha
        v.d[i] = (static_cast<double>((r.diffuse >> shift) & 0xff) + 0.5) * m;
        if (specular) v.s[i] = (static_cast<double>((r.specular >> shift) & 0xff) + 0.5) * m;
    }
    return v;
}

Vtx Lerp(const Vtx& a, const Vtx& b, double t) {
    Vtx v;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.z = a.z + (b.z - a.z) * t;
    v.q = a.q + (b.q - a.q) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    for (int i = 0; i < 4; ++i) {
        v.d[i] = a.d[i] + (b.d[i] - a.d[i]) * t;
        v.s[i] = a.s[i] + (b.s[i] - a.s[i]) * t;
    }
    return v;
}

// The six planes a clipped primitive must lie within, as distances that are
// non-negative inside.
constexpr int kPlaneCount = 6;
double PlaneDistance(const Vtx& v, int plane) {
    switch (plane) {
    case 0: return v.z;
    case 1: return 1.0 - v.z;
    case 2: return v.x + kGuard;
    case 3: return kGuard - v.x;
    case 4: return v.y + kGuard;
    default: return kGuard - v.y;
    }
}

// A cut lies exactly on its plane.
Vtx OnPlane(Vtx v, int plane) {
    switch (plane) {
    case 0: v.z = 0; break;
    case 1: v.z = 1; break;
    case 2: v.x = -kGuard; break;
    case 3: v.x = kGuard; break;
    case 4: v.y = -kGuard; break;
    default: v.y = kGuard; break;
    }
    return v;
}

bool Inside(const Vtx& v) {
    for (int p = 0; p < kPlaneCount; ++p)
        if (PlaneDistance(v, p) < 0) return false;
    return true;
}

struct Recorder {
    GfxDevice* dev;
    uint32_t pipe_index;
    const Pipeline* pipe;
    bool textured;
    bool reads_specular;
    // The span chosen last and what it was chosen for: a draw call's
    // primitives mostly share it.
    struct {
        bool valid, linear, gouraud, z_is_zero;
        uint32_t diffuse;
        SpanFns fns;
    } last{};

    // Minification (more than one texel to a pixel) picks the minifying filter.
    bool Linear(double texel_area, double pixel_area) const {
        if (pipe->mag_filter == pipe->min_filter) return pipe->mag_filter == GFX_TEXF_LINEAR;
        const bool minified = std::fabs(texel_area) > std::fabs(pixel_area);
        return (minified ? pipe->min_filter : pipe->mag_filter) == GFX_TEXF_LINEAR;
    }

    PrimHead Head(bool gouraud, uint32_t diffuse, uint32_t specular, bool linear, bool z_is_zero) {
        PrimHead h{};
        h.pipe = pipe_index;
        h.linear = linear;
        h.gouraud = gouraud;
        h.specular = gouraud && reads_specular;
        h.flat_diffuse = diffuse;
        h.flat_specular = specular;
        // The flat colours only count for flat primitives.
        const uint32_t key_diffuse = gouraud ? 0 : diffuse;
        if (!last.valid || last.linear != linear || last.gouraud != gouraud ||
            last.z_is_zero != z_is_zero || last.diffuse != key_diffuse) {
            last = {true, linear, gouraud, z_is_zero, key_diffuse, ChooseSpan(*pipe, h, z_is_zero)};
        }
        h.fns = last.fns;
        return h;
    }

    // A command, with about how many pixels it covers on the screen.
    void Push(CmdType type, uint32_t index, int32_t row_lo, int32_t row_hi, int64_t pixels) {
        const int32_t lo = std::max(row_lo, 0), hi = std::min(row_hi, kHeight);
        dev->rec.cmds.push_back(Cmd{type, index, lo, hi});
        dev->frame_pixels += std::min<int64_t>(pixels, int64_t{hi - lo} * kWidth);
    }

    void AddTriangle(const Raw* r0, const Raw* r1, const Raw* r2);
    void Polygon(const Vtx* v, int n, const PrimHead& head, bool persp);
    void Emit(const Vtx& a, const Vtx& b, const Vtx& c, const PrimHead& head, bool persp);
    bool TryRect(const Raw* const t0[3], const Raw* const t1[3]);
    void AddLine(const Raw& a, const Raw& b);
    void AddPoint(const Raw& r);
};

void Recorder::AddTriangle(const Raw* r0, const Raw* r1, const Raw* r2) {
    if (!Finite(*r0) || !Finite(*r1) || !Finite(*r2)) return;
    const double ex1 = static_cast<double>(r1->x) - r0->x, ey1 = static_cast<double>(r1->y) - r0->y;
    const double ex2 = static_cast<double>(r2->x) - r0->x, ey2 = static_cast<double>(r2->y) - r0->y;
    const double area = ex1 * ey2 - ex2 * ey1;
    // Counter-clockwise on the screen (y down) is culled; degenerate draws nothing.
    if (!(area > 0)) return;
    const bool persp = !(r0->rhw == r1->rhw && r1->rhw == r2->rhw);
    const bool gouraud = !(r0->diffuse == r1->diffuse && r1->diffuse == r2->diffuse &&
                           r0->specular == r1->specular && r1->specular == r2->specular);
    bool linear = false;
    if (textured) {
        const double eu1 = (static_cast<double>(r1->u) - r0->u) * kGfxTextureSize;
        const double ev1 = (static_cast<double>(r1->v) - r0->v) * kGfxTextureSize;
        const double eu2 = (static_cast<double>(r2->u) - r0->u) * kGfxTextureSize;
        const double ev2 = (static_cast<double>(r2->v) - r0->v) * kGfxTextureSize;
        linear = Linear(eu1 * ev2 - eu2 * ev1, area);
    }
    const bool z_is_zero = r0->z == 0 && r1->z == 0 && r2->z == 0;
    const PrimHead head = Head(gouraud, r0->diffuse, r0->specular, linear, z_is_zero);
    const Vtx v[3] = {ToVtx(*r0, persp, reads_specular), ToVtx(*r1, persp, reads_specular),
                      ToVtx(*r2, persp, reads_specular)};
    if (Inside(v[0]) && Inside(v[1]) && Inside(v[2])) {
        Emit(v[0], v[1], v[2], head, persp);
    } else {
        Polygon(v, 3, head, persp);
    }
}

// Clips the polygon against every plane in turn, then draws it as a fan.
void Recorder::Polygon(const Vtx* in, int n, const PrimHead& head, bool persp) {
    Vtx buf[2][3 + kPlaneCount];
    const Vtx* src = in;
    for (int p = 0; p < kPlaneCount && n > 0; ++p) {
        Vtx* dst = buf[p & 1];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vtx& a = src[i];
            const Vtx& b = src[(i + 1) % n];
            const double da = PlaneDistance(a, p), db = PlaneDistance(b, p);
            if (da >= 0) dst[m++] = a;
            if ((da >= 0) != (db >= 0)) dst[m++] = OnPlane(Lerp(a, b, da / (da - db)), p);
        }
        src = dst;
        n = m;
    }
    for (int i = 1; i + 1 < n; ++i) Emit(src[0], src[i], src[i + 1], head, persp);
}

void Recorder::Emit(const Vtx& a, const Vtx& b, const Vtx& c, const PrimHead& head, bool persp) {
    const Vtx* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const Vtx* p, const Vtx* q) { return p->y < q->y; });
    Tri t{};
    t.head = head;
    for (int i = 0; i < 3; ++i) {
        t.x[i] = Snap(v[i]->x);
        t.y[i] = Snap(v[i]->y);
    }
    const int64_t cross = static_cast<int64_t>(t.x[2] - t.x[0]) * (t.y[1] - t.y[0]) -
                          static_cast<int64_t>(t.x[1] - t.x[0]) * (t.y[2] - t.y[0]);
    if (cross == 0) return;
    t.long_left = cross < 0;
    const int32_t row_lo = CeilDiv(t.y[0], kSub), row_hi = CeilDiv(t.y[2], kSub);
    if (row_lo >= row_hi || row_hi <= 0 || row_lo >= kHeight) return;
    t.persp = persp;
    const double px[3] = {t.x[0] / double(kSub), t.x[1] / double(kSub), t.x[2] / double(kSub)};
    const double py[3] = {t.y[0] / double(kSub), t.y[1] / double(kSub), t.y[2] / double(kSub)};
    t.xr = px[0];
    t.yr = py[0];
    const double x1 = px[1] - px[0], y1 = py[1] - py[0], x2 = px[2] - px[0], y2 = py[2] - py[0];
    const double inv_det = 1.0 / (x1 * y2 - x2 * y1);
    auto plane = [&](int attr, double a0, double a1, double a2) {
        t.a0[attr] = a0;
        t.dx[attr] = ((a1 - a0) * y2 - (a2 - a0) * y1) * inv_det;
        t.dy[attr] = ((a2 - a0) * x1 - (a1 - a0) * x2) * inv_det;
    };
    auto z16 = [](double z) { return z * 65535.0 + 0.5; };
    plane(ATTR_Z, z16(v[0]->z), z16(v[1]->z), z16(v[2]->z));
    plane(ATTR_Q, v[0]->q, v[1]->q, v[2]->q);
    if (textured) {
        plane(ATTR_U, v[0]->u, v[1]->u, v[2]->u);
        plane(ATTR_V, v[0]->v, v[1]->v, v[2]->v);
    }
    if (head.gouraud)
        for (int i = 0; i < 4; ++i) plane(ATTR_DR + i, v[0]->d[i], v[1]->d[i], v[2]->d[i]);
    if (head.specular)
        for (int i = 0; i < 4; ++i) plane(ATTR_SR + i, v[0]->s[i], v[1]->s[i], v[2]->s[i]);
    dev->rec.tris.push_back(t);
    // cross is twice the area in 1/kSub pixel squares.
    Push(CMD_TRI, static_cast<uint32_t>(dev->rec.tris.size() - 1), row_lo, row_hi,
         std::abs(cross) / (2 * kSub * kSub));
}

// Two triangles that together make an axis-aligned rectangle with a plain
// mapping (as every sprite, glyph and box of the game does) are drawn as one
// rectangle: the same pixels as the two triangles, in fewer steps.
bool Recorder::TryRect(const Raw* const t0[3], const Raw* const t1[3]) {
    const Raw& f = *t0[0];
    const Raw* all[6] = {t0[0], t0[1], t0[2], t1[0], t1[1], t1[2]};
    float xs[2] = {f.x, f.x}, ys[2] = {f.y, f.y};
    for (const Raw* r : all) {
        if (r->z != f.z || r->rhw != f.rhw || r->diffuse != f.diffuse ||
            r->specular != f.specular || !Finite(*r))
            return false;
        xs[0] = std::min(xs[0], r->x);
        xs[1] = std::max(xs[1], r->x);
        ys[0] = std::min(ys[0], r->y);
        ys[1] = std::max(ys[1], r->y);
    }
    if (!(xs[0] < xs[1] && ys[0] < ys[1]) || f.z < 0 || f.z > 1 || xs[0] < -kGuard ||
        xs[1] > kGuard || ys[0] < -kGuard || ys[1] > kGuard)
        return false;
    // Corner i is (xs[i & 1], ys[i >> 1]); its texel coordinates as first seen.
    float cu[4], cv[4];
    int seen[2] = {0, 0};
    for (int k = 0; k < 6; ++k) {
        const Raw& r = *all[k];
        const int cx = r.x == xs[0] ? 0 : (r.x == xs[1] ? 1 : -1);
        const int cy = r.y == ys[0] ? 0 : (r.y == ys[1] ? 1 : -1);
        if (cx < 0 || cy < 0) return false;
        const int corner = cy * 2 + cx;
        int& mask = seen[k / 3];
        if ((mask & (1 << corner)) != 0) return false;
        if ((seen[0] | seen[1]) & (1 << corner)) {
            if (cu[corner] != r.u || cv[corner] != r.v) return false;
        } else {
            cu[corner] = r.u;
            cv[corner] = r.v;
        }
        mask |= 1 << corner;
    }
    // Each triangle leaves out one corner, and the two left out are opposite
    // (top-left and bottom-right, or top-right and bottom-left).
    const int missing0 = 0xf & ~seen[0], missing1 = 0xf & ~seen[1];
    if (missing0 == missing1 || ((missing0 | missing1) != 0x9 && (missing0 | missing1) != 0x6))
        return false;
    // Both halves must face the viewer.
    for (const Raw* const* t : {t0, t1}) {
        const double a =
            (static_cast<double>(t[1]->x) - t[0]->x) * (static_cast<double>(t[2]->y) - t[0]->y) -
            (static_cast<double>(t[2]->x) - t[0]->x) * (static_cast<double>(t[1]->y) - t[0]->y);
        if (!(a > 0)) return false;
    }
    if (cu[0] != cu[2] || cu[1] != cu[3] || cv[0] != cv[1] || cv[2] != cv[3]) return false;

    Rect r{};
    const int32_t sx0 = Snap(xs[0]), sx1 = Snap(xs[1]), sy0 = Snap(ys[0]), sy1 = Snap(ys[1]);
    r.x0 = CeilDiv(sx0, kSub);
    r.x1 = CeilDiv(sx1, kSub);
    r.y0 = CeilDiv(sy0, kSub);
    r.y1 = CeilDiv(sy1, kSub);
    if (r.x0 >= r.x1 || r.y0 >= r.y1 || r.x1 <= 0 || r.x0 >= kWidth || r.y1 <= 0 || r.y0 >= kHeight)
        return true;
    const double x0 = sx0 / double(kSub), x1 = sx1 / double(kSub);
    const double y0 = sy0 / double(kSub), y1 = sy1 / double(kSub);
    const double u0 =
        Clamp(static_cast<double>(cu[0]) * kGfxTextureSize, -kTexelLimit, kTexelLimit);
    const double u1 =
        Clamp(static_cast<double>(cu[1]) * kGfxTextureSize, -kTexelLimit, kTexelLimit);
    const double v0 =
        Clamp(static_cast<double>(cv[0]) * kGfxTextureSize, -kTexelLimit, kTexelLimit);
    const double v1 =
        Clamp(static_cast<double>(cv[2]) * kGfxTextureSize, -kTexelLimit, kTexelLimit);
    r.du = (u1 - u0) / (x1 - x0);
    r.u0 = u0 - r.du * x0;
    r.dv = (v1 - v0) / (y1 - y0);
    r.v0 = v0 - r.dv * y0;
    r.z = static_cast<int32_t>((static_cast<double>(f.z) * 65535.0 + 0.5) * 32768.0);
    const bool linear = textured && Linear((u1 - u0) * (v1 - v0), (x1 - x0) * (y1 - y0));
    r.head = Head(false, f.diffuse, f.specular, linear, f.z == 0);
    dev->rec.rects.push_back(r);
    Push(CMD_RECT, static_cast<uint32_t>(dev->rec.rects.size() - 1), r.y0, r.y1,
         int64_t{std::min(r.x1, kWidth) - std::max(r.x0, 0)} * (r.y1 - r.y0));
    return true;
}

void Recorder::AddLine(const Raw& ra, const Raw& rb) {
    if (!Finite(ra) || !Finite(rb)) return;
    const bool persp = ra.rhw != rb.rhw;
    Vtx a = ToVtx(ra, persp, reads_specular), b = ToVtx(rb, persp, reads_specular);
    double t0 = 0, t1 = 1;
    for (int p = 0; p < kPlaneCount; ++p) {
        const double da = PlaneDistance(a, p), db = PlaneDistance(b, p);
        if (da < 0 && db < 0) return;
        if (da < 0) t0 = std::max(t0, da / (da - db));
        if (db < 0) t1 = std::min(t1, da / (da - db));
    }
    if (t0 > t1) return;
    if (t0 > 0 || t1 < 1) {
        const Vtx ca = Lerp(a, b, t0), cb = Lerp(a, b, t1);
        a = ca;
        b = cb;
    }
    Line l{};
    const bool gouraud = ra.diffuse != rb.diffuse || ra.specular != rb.specular;
    const bool linear = textured && Linear(0, 1);
    l.head = Head(gouraud, ra.diffuse, ra.specular, linear, ra.z == 0 && rb.z == 0);
    l.persp = persp;
    l.a = a;
    l.b = b;
    dev->rec.lines.push_back(l);
    const double lo = std::floor(std::min(a.y, b.y) - 1), hi = std::ceil(std::max(a.y, b.y) + 1);
    Push(CMD_LINE, static_cast<uint32_t>(dev->rec.lines.size() - 1), static_cast<int32_t>(lo),
         static_cast<int32_t>(hi),
         static_cast<int64_t>(std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y))));
}

void Recorder::AddPoint(const Raw& r) {
    if (!Finite(r) || r.z < 0 || r.z > 1) return;
    const double fx = std::floor(static_cast<double>(r.x) + 0.5),
                 fy = std::floor(static_cast<double>(r.y) + 0.5);
    if (fx < 0 || fx >= kWidth || fy < 0 || fy >= kHeight) return;
    Point p{};
    p.x = static_cast<int32_t>(fx);
    p.y = static_cast<int32_t>(fy);
    const Vtx v = ToVtx(r, false, reads_specular);
    p.in.n = 1;
    p.in.u = static_cast<int32_t>(std::floor(v.u * 65536.0));
    p.in.v = static_cast<int32_t>(std::floor(v.v * 65536.0));
    p.in.z = static_cast<int32_t>((static_cast<double>(r.z) * 65535.0 + 0.5) * 32768.0);
    for (int i = 0; i < 4; ++i) {
        p.in.c[i] = static_cast<int32_t>(v.d[i] * 65536.0);
        p.in.s[i] = static_cast<int32_t>(v.s[i] * 65536.0);
    }
    p.head = Head(false, r.diffuse, r.specular, textured && Linear(0, 1), r.z == 0);
    dev->rec.points.push_back(p);
    Push(CMD_POINT, static_cast<uint32_t>(dev->rec.points.size() - 1), p.y, p.y + 1, 1);
}

} // namespace

uint32_t VertexCount(GfxPrimitiveType type, uint32_t count) {
    if (count == 0) return 0;
    switch (type) {
    case GFX_PT_POINTLIST: return count;
    case GFX_PT_LINELIST: return count * 2;
    case GFX_PT_LINESTRIP: return count + 1;
    case GFX_PT_TRIANGLELIST: return count * 3;
    case GFX_PT_TRIANGLESTRIP: return count + 2;
    }
    return 0;
}

void RecordDraw(GfxDevice* dev, GfxPrimitiveType type, uint32_t count, const uint8_t* vertices,
                uint32_t stride) {
    const uint32_t n = VertexCount(type, count);
    if (n == 0) return;
    Recorder rec{dev, CurrentPipeline(dev), nullptr, false, false};
    rec.pipe = &dev->rec.pipes[rec.pipe_index];
    rec.textured = rec.pipe->texels != nullptr;
    const Pipeline& p = *rec.pipe;
    for (uint32_t arg : {p.color_arg1, p.color_arg2, p.alpha_arg1, p.alpha_arg2, p.alpha_arg0})
        rec.reads_specular = rec.reads_specular || arg == GFX_TA_SPECULAR;
    std::vector<Raw>& raw = dev->raw;
    raw.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        raw[i] = Fetch(vertices + static_cast<size_t>(i) * stride, dev->fvf);
    switch (type) {
    case GFX_PT_POINTLIST:
        for (uint32_t i = 0; i < n; ++i) rec.AddPoint(raw[i]);
        break;
    case GFX_PT_LINELIST:
        for (uint32_t i = 0; i + 1 < n; i += 2) rec.AddLine(raw[i], raw[i + 1]);
        break;
    case GFX_PT_LINESTRIP:
        for (uint32_t i = 0; i + 1 < n; ++i) rec.AddLine(raw[i], raw[i + 1]);
        break;
    case GFX_PT_TRIANGLELIST:
    case GFX_PT_TRIANGLESTRIP: {
        // Triangle i of a strip keeps the winding of the first by swapping its
        // first two vertices when i is odd.
        auto tri = [&](uint32_t i, const Raw* out[3]) {
            if (type == GFX_PT_TRIANGLELIST) {
                out[0] = &raw[3 * i];
                out[1] = &raw[3 * i + 1];
                out[2] = &raw[3 * i + 2];
            } else {
                out[0] = &raw[(i & 1) != 0 ? i + 1 : i];
                out[1] = &raw[(i & 1) != 0 ? i : i + 1];
                out[2] = &raw[i + 2];
            }
        };
        uint32_t i = 0;
        while (i < count) {
            const Raw* t0[3];
            tri(i, t0);
            if (i + 1 < count) {
                const Raw* t1[3];
                tri(i + 1, t1);
                if (rec.TryRect(t0, t1)) {
                    i += 2;
                    continue;
                }
            }
            rec.AddTriangle(t0[0], t0[1], t0[2]);
            ++i;
        }
        break;
    }
    }
}

} // namespace gfx
