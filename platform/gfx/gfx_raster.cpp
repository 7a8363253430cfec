// Scan conversion of the recorded primitives on a band of rows.
//
// Pixel centres lie at integer coordinates. A triangle covers the pixels whose
// centre lies inside it, or on a left or top edge (the top-left rule), so
// triangles that share an edge never leave a gap or draw a pixel twice; edges
// are walked exactly in integers on vertices snapped to 1/256 pixel. Every
// value of a row is computed from the primitive and the row alone, so a band
// draws its rows exactly as a whole-screen pass would.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_pixel.h"

namespace gfx {
namespace {

int32_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return static_cast<int32_t>(q * b > a ? q - 1 : q);
}

// The first pixel column at or right of an edge on successive rows: the
// ceiling of the edge's x, stepped without error.
struct EdgeWalk {
    int64_t q = 0, r = 0, q_step = 0, r_step = 0, den = 1;

    void Start(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t row) {
        const int64_t dy = y1 - y0, dx = x1 - x0;
        den = static_cast<int64_t>(kSub) * dy;
        const int64_t num =
            static_cast<int64_t>(x0) * dy + (static_cast<int64_t>(row) * kSub - y0) * dx + den - 1;
        q = FloorDiv(num, den);
        r = num - q * den;
        const int64_t step = static_cast<int64_t>(kSub) * dx;
        q_step = FloorDiv(step, den);
        r_step = step - q_step * den;
    }
    void Next() {
        q += q_step;
        r += r_step;
        if (r >= den) {
            ++q;
            r -= den;
        }
    }
};

struct Target {
    uint32_t* color;
    uint16_t* depth;
    const Recording* rec;
};

SpanCtx CtxOf(const Target& t, const PrimHead& h) {
    const Pipeline& p = t.rec->pipes[h.pipe];
    return SpanCtx{&p, p.texels, h.linear, h.gouraud, h.flat_diffuse, h.flat_specular};
}

void Run(const Target& t, const PrimHead& h, const SpanCtx& ctx, int x, int y, const SpanIn& in) {
    const size_t at = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
    h.fns.span_fn(ctx, in, t.color + at, t.depth + at);
}

constexpr double kColorMax = 255.999;
constexpr int32_t kColorFixMax = (256 << 16) - 1;
constexpr int32_t kDepthFixMax = INT32_MAX; // 65535 and 15 fraction bits

// Keeps the span's values of a channel within range at both ends, and so at
// every pixel between them.
[[gnu::always_inline]] inline void KeepInRange(int32_t* start, int32_t* step, int n, int32_t hi) {
    const int64_t end = *start + static_cast<int64_t>(*step) * (n - 1);
    if (*start >= 0 && *start <= hi && end >= 0 && end <= hi) return;
    const int64_t s = std::clamp<int64_t>(*start, 0, hi), e = std::clamp<int64_t>(end, 0, hi);
    *start = static_cast<int32_t>(s);
    *step = n > 1 ? static_cast<int32_t>((e - s) / (n - 1)) : 0;
}

// The row functions fill the values their triangle has in `in`, which the
// triangle's rows share; the others stay 0.
void TriSpanAffine(const Target& t, const Tri& tri, const SpanCtx& ctx, int y, int x, int n,
                   SpanIn& in) {
    const double px = x - tri.xr, py = y - tri.yr;
    auto at = [&](int a) { return tri.a0[a] + tri.dx[a] * px + tri.dy[a] * py; };
    in.n = n;
    in.room = kWidth - x;
    in.z = Fix(at(ATTR_Z), 32768.0);
    in.dz = Fix(tri.dx[ATTR_Z], 32768.0);
    KeepInRange(&in.z, &in.dz, n, kDepthFixMax);
    if (ctx.texels != nullptr) {
        in.u = Fix(at(ATTR_U), 65536.0);
        in.v = Fix(at(ATTR_V), 65536.0);
        in.du = Fix(tri.dx[ATTR_U], 65536.0);
        in.dv = Fix(tri.dx[ATTR_V], 65536.0);
    }
    if (tri.head.gouraud) {
        for (int i = 0; i < 4; ++i) {
            in.c[i] = Fix(at(ATTR_DR + i), 65536.0);
            in.dc[i] = Fix(tri.dx[ATTR_DR + i], 65536.0);
            KeepInRange(&in.c[i], &in.dc[i], n, kColorFixMax);
        }
        if (tri.head.specular) {
            for (int i = 0; i < 4; ++i) {
                in.s[i] = Fix(at(ATTR_SR + i), 65536.0);
                in.ds[i] = Fix(tri.dx[ATTR_SR + i], 65536.0);
                KeepInRange(&in.s[i], &in.ds[i], n, kColorFixMax);
            }
        }
    }
    Run(t, tri.head, ctx, x, y, in);
}

// Perspective-correct values are exact every kPerspStep pixels and stepped
// linearly in between.
constexpr int kPerspStep = 8;

struct PerspPoint {
    float uv[2], c[4], s[4];
};

// q at both ends x and x + n of a row, and 1 / q of each as a float, or 0
// where q is about 0.
struct RowEnds {
    double q[2];
    float inv[2];
};

// The helpers below come twice: in SSE2 on x86, two or four values a step,
// and in plain C++ elsewhere. Every lane is computed as one value alone would
// be, so both give the same bytes.
#if VELDRUNE_GFX_X86

// The planes of a row at x = 0, base = a0 + dy py - dx xr, from depth (unused)
// on, two at a time; the specular ones only where the stage reads them.
[[gnu::always_inline]] inline void RowBase(const Tri& tri, double py, double* base) {
    static_assert(ATTR_SR % 2 == 0 && ATTR_COUNT % 2 == 0);
    const __m128d pys = _mm_set1_pd(py), xrs = _mm_set1_pd(tri.xr);
    auto two = [&](int a) {
        const __m128d at_y =
            _mm_add_pd(_mm_loadu_pd(tri.a0 + a), _mm_mul_pd(_mm_loadu_pd(tri.dy + a), pys));
        _mm_storeu_pd(base + a, _mm_sub_pd(at_y, _mm_mul_pd(_mm_loadu_pd(tri.dx + a), xrs)));
    };
#pragma GCC unroll 4
    for (int a = 0; a < ATTR_SR; a += 2) two(a);
    if (tri.head.specular)
#pragma GCC unroll 2
        for (int a = ATTR_SR; a < ATTR_COUNT; a += 2) two(a);
}

// Attributes a and a + 1 at x of a row whose planes at x = 0 are `base`,
// given inv = 1 / q at x: (base + dx x) as a float times inv, held within
// lo..hi as std::min(std::max(f, lo), hi) holds it, NaN included.
[[gnu::always_inline]] inline void PerspPair(const Tri& tri, const double* base, double x,
                                             float inv, int a, float lo, float hi, float* out) {
    const __m128d v =
        _mm_add_pd(_mm_loadu_pd(base + a), _mm_mul_pd(_mm_loadu_pd(tri.dx + a), _mm_set1_pd(x)));
    const __m128 f = _mm_mul_ps(_mm_cvtpd_ps(v), _mm_set1_ps(inv));
    const __m128 held = _mm_min_ps(_mm_set1_ps(hi), _mm_max_ps(_mm_set1_ps(lo), f));
    out[0] = _mm_cvtss_f32(held);
    out[1] = _mm_cvtss_f32(_mm_shuffle_ps(held, held, 1));
}

[[gnu::always_inline]] inline __m128 Inverses(__m128d q) {
    const __m128d abs_q = _mm_and_pd(q, _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX)));
    const __m128d inv = _mm_div_pd(_mm_set1_pd(1.0), q);
    return _mm_cvtpd_ps(_mm_and_pd(inv, _mm_cmpgt_pd(abs_q, _mm_set1_pd(1e-30))));
}

[[gnu::always_inline]] inline float Inverse(double q) {
    return _mm_cvtss_f32(Inverses(_mm_set1_pd(q)));
}

// Both ends in one division.
[[gnu::always_inline]] inline RowEnds EndsOf(const Tri& tri, const double* base, int x, int n) {
    const __m128d qs = _mm_add_pd(_mm_set1_pd(base[ATTR_Q]),
                                  _mm_mul_pd(_mm_set1_pd(tri.dx[ATTR_Q]), _mm_set_pd(x + n, x)));
    const __m128 invs = Inverses(qs);
    RowEnds e;
    e.q[0] = _mm_cvtsd_f64(qs);
    e.q[1] = _mm_cvtsd_f64(_mm_unpackhi_pd(qs, qs));
    e.inv[0] = _mm_cvtss_f32(invs);
    e.inv[1] = _mm_cvtss_f32(_mm_shuffle_ps(invs, invs, 1));
    return e;
}

// The largest of |b[i] - a[i]| over four channels, or 0; NaN lanes count as 0.
float MaxChange(const float* a, const float* b) {
    const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 d = _mm_and_ps(_mm_sub_ps(_mm_loadu_ps(b), _mm_loadu_ps(a)), abs_mask);
    const __m128 m2 = _mm_max_ps(d, _mm_setzero_ps()); // NaN lanes give 0
    const __m128 m1 = _mm_max_ps(m2, _mm_movehl_ps(m2, m2));
    return _mm_cvtss_f32(_mm_max_ss(m1, _mm_shuffle_ps(m1, m1, 1)));
}

// Fix of both lanes of v: in the low two lanes of the result.
__m128i FixPd(__m128d v, double scale) {
    const __m128d f = _mm_mul_pd(v, _mm_set1_pd(scale));
    // std::min(std::max(f, lo), hi), NaN included.
    return _mm_cvtpd_epi32(
        _mm_min_pd(_mm_set1_pd(2147483647.0), _mm_max_pd(_mm_set1_pd(-2147483647.0), f)));
}

// The same of the low two lanes of v (floats).
__m128i Fix2(__m128 v, double scale) { return FixPd(_mm_cvtps_pd(v), scale); }

__m128 LoadPair(const float* two) {
    return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(two));
}

// The four channels at a as Fix(a[i], 65536), and their steps to b over the
// pixels as Fix(b[i] - a[i], per_pixel).
void FixValuesAndSteps(const float* a, const float* b, double per_pixel, int32_t* values,
                       int32_t* steps) {
    const __m128 va = _mm_loadu_ps(a), d = _mm_sub_ps(_mm_loadu_ps(b), va);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values),
                     _mm_unpacklo_epi64(Fix2(va, 65536.0), Fix2(_mm_movehl_ps(va, va), 65536.0)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(steps),
                     _mm_unpacklo_epi64(Fix2(d, per_pixel), Fix2(_mm_movehl_ps(d, d), per_pixel)));
}

// u, v, du and dv of a subspan from p0 to p1, the same way.
[[gnu::always_inline]] inline void FixUv(const PerspPoint& p0, const PerspPoint& p1,
                                         double per_pixel, SpanIn& in) {
    // u, v, du and dv lie one after another.
    static_assert(offsetof(SpanIn, dv) == offsetof(SpanIn, u) + 3 * sizeof(int32_t));
    const __m128 uv0 = LoadPair(p0.uv), duv = _mm_sub_ps(LoadPair(p1.uv), uv0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&in.u),
                     _mm_unpacklo_epi64(Fix2(uv0, 65536.0), Fix2(duv, per_pixel)));
}

// Fix(std::clamp((a + (b - a) s) inv, lo, hi), 65536) of two values at once,
// stored at `out`.
void MixFix2(const double* a, const double* b, double s, double inv, double lo, double hi,
             int32_t* out) {
    const __m128d va = _mm_loadu_pd(a);
    const __m128d v =
        _mm_mul_pd(_mm_add_pd(va, _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(b), va), _mm_set1_pd(s))),
                   _mm_set1_pd(inv));
    // std::clamp, NaN included.
    const __m128d held = _mm_min_pd(_mm_set1_pd(hi), _mm_max_pd(_mm_set1_pd(lo), v));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), FixPd(held, 65536.0));
}

// Rows are whole multiples of four pixels and eight depth values.
void Fill(uint32_t* color, uint16_t* depth, size_t from, size_t to, const ClearCmd& c) {
    static_assert(kWidth % 8 == 0);
    const __m128i color4 = _mm_set1_epi32(static_cast<int>(c.color));
    const __m128i depth8 = _mm_set1_epi16(static_cast<int16_t>(c.depth));
    for (size_t i = from; i < to; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(color + i), color4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(color + i + 4), color4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(depth + i), depth8);
    }
}

#else

void RowBase(const Tri& tri, double py, double* base) {
    const int attrs = tri.head.specular ? ATTR_COUNT : ATTR_SR;
    for (int a = 0; a < attrs; ++a) base[a] = tri.a0[a] + tri.dy[a] * py - tri.dx[a] * tri.xr;
}

void PerspPair(const Tri& tri, const double* base, double x, float inv, int a, float lo, float hi,
               float* out) {
    for (int i = 0; i < 2; ++i) {
        const float f = static_cast<float>(base[a + i] + tri.dx[a + i] * x) * inv;
        out[i] = std::min(std::max(f, lo), hi);
    }
}

float Inverse(double q) { return std::fabs(q) > 1e-30 ? static_cast<float>(1.0 / q) : 0.0f; }

RowEnds EndsOf(const Tri& tri, const double* base, int x, int n) {
    RowEnds e;
    e.q[0] = base[ATTR_Q] + tri.dx[ATTR_Q] * x;
    e.q[1] = base[ATTR_Q] + tri.dx[ATTR_Q] * (x + n);
    e.inv[0] = Inverse(e.q[0]);
    e.inv[1] = Inverse(e.q[1]);
    return e;
}

float MaxChange(const float* a, const float* b) {
    float m = 0;
    for (int i = 0; i < 4; ++i) {
        const float d = std::fabs(b[i] - a[i]);
        if (d > m) m = d;
    }
    return m;
}

void FixValuesAndSteps(const float* a, const float* b, double per_pixel, int32_t* values,
                       int32_t* steps) {
    for (int i = 0; i < 4; ++i) {
        values[i] = Fix(a[i], 65536.0);
        steps[i] = Fix(b[i] - a[i], per_pixel);
    }
}

void FixUv(const PerspPoint& p0, const PerspPoint& p1, double per_pixel, SpanIn& in) {
    in.u = Fix(p0.uv[0], 65536.0);
    in.v = Fix(p0.uv[1], 65536.0);
    in.du = Fix(p1.uv[0] - p0.uv[0], per_pixel);
    in.dv = Fix(p1.uv[1] - p0.uv[1], per_pixel);
}

void MixFix2(const double* a, const double* b, double s, double inv, double lo, double hi,
             int32_t* out) {
    for (int i = 0; i < 2; ++i) {
        const double v = (a[i] + (b[i] - a[i]) * s) * inv;
        out[i] = Fix(std::min(std::max(v, lo), hi), 65536.0);
    }
}

void Fill(uint32_t* color, uint16_t* depth, size_t from, size_t to, const ClearCmd& c) {
    std::fill(color + from, color + to, c.color);
    std::fill(depth + from, depth + to, c.depth);
}

#endif

// The values at x of a row whose planes at x = 0 are `base`, given inv = 1 / q
// at x. Inlined, as every row takes it at least twice.
[[gnu::always_inline]] inline PerspPoint PerspWith(const Tri& tri, const double* base, double x,
                                                   float inv, bool textured) {
    PerspPoint p{};
    if (textured) PerspPair(tri, base, x, inv, ATTR_U, -16384.0f, 16384.0f, p.uv);
    if (tri.head.gouraud) {
        constexpr float kHi = static_cast<float>(kColorMax);
        PerspPair(tri, base, x, inv, ATTR_DR, 0.0f, kHi, &p.c[0]);
        PerspPair(tri, base, x, inv, ATTR_DB, 0.0f, kHi, &p.c[2]);
        if (tri.head.specular) {
            PerspPair(tri, base, x, inv, ATTR_SR, 0.0f, kHi, &p.s[0]);
            PerspPair(tri, base, x, inv, ATTR_SB, 0.0f, kHi, &p.s[2]);
        }
    }
    return p;
}

[[gnu::always_inline]] inline PerspPoint PerspAt(const Tri& tri, const double* base, double x,
                                                 bool textured) {
    return PerspWith(tri, base, x, Inverse(base[ATTR_Q] + tri.dx[ATTR_Q] * x), textured);
}

// 65536 / m for subspans of m pixels.
constexpr auto kPerPixel = [] {
    std::array<double, kPerspStep + 1> a{};
    for (int m = 1; m <= kPerspStep; ++m) a[static_cast<size_t>(m)] = 65536.0 / m;
    return a;
}();

// How many pixels of a row may be stepped linearly between exact values: the
// error of a linear step over L pixels is about grad * e * L^2 / 4, for an
// attribute changing by grad a pixel and rhw by the fraction e a pixel. It is
// kept below 1/32 texel and 1/4 colour unit; rows along which rhw barely
// changes (most of the ground) take one step, found without a division.
int PerspStep(const Tri& tri, double q0, double q1, int n, const PerspPoint& a,
              const PerspPoint& b) {
    if (n <= kPerspStep) return kPerspStep;
    const double q_min = std::min(std::fabs(q0), std::fabs(q1));
    if (!(q_min > 0)) return kPerspStep;
    const double dq = std::fabs(tri.dx[ATTR_Q]);
    if (dq == 0) return n;
    // The whole change of each kind over the row, grad * n.
    const double texel_change =
        std::max(std::fabs(b.uv[0] - a.uv[0]), std::fabs(b.uv[1] - a.uv[1]));
    float change = MaxChange(a.c, b.c);
    if (tri.head.specular) change = std::max(change, MaxChange(a.s, b.s));
    const double color_change = static_cast<double>(change);
    // One step while grad * e * n^2 stays within 4/32 texel and 4/4 colour unit.
    const double reach = dq * n;
    if (texel_change * reach * 8.0 <= q_min && color_change * reach <= q_min) return n;
    const double e = dq / q_min;
    const double texel_grad = texel_change / n, color_grad = color_change / n;
    const double l2 = std::min(texel_grad > 0 ? 4.0 / 32.0 / (texel_grad * e) : 1e30,
                               color_grad > 0 ? 4.0 / 4.0 / (color_grad * e) : 1e30);
    const double l = std::sqrt(l2);
    return l >= n ? n : std::max(kPerspStep, static_cast<int>(l));
}

void TriSpanPersp(const Target& t, const Tri& tri, const SpanCtx& ctx, int y, int x, int n,
                  SpanIn& in) {
    const bool textured = ctx.texels != nullptr;
    double base[ATTR_COUNT];
    const double py = y - tri.yr;
    RowBase(tri, py, base);
    // Depth is linear on the screen: one step for the whole row.
    int32_t z = Fix(tri.a0[ATTR_Z] + tri.dx[ATTR_Z] * (x - tri.xr) + tri.dy[ATTR_Z] * py, 32768.0);
    int32_t dz = Fix(tri.dx[ATTR_Z], 32768.0);
    KeepInRange(&z, &dz, n, kDepthFixMax);
    const RowEnds ends = EndsOf(tri, base, x, n);
    PerspPoint p0 = PerspWith(tri, base, x, ends.inv[0], textured);
    const PerspPoint end = PerspWith(tri, base, x + n, ends.inv[1], textured);
    const int step = PerspStep(tri, ends.q[0], ends.q[1], n, p0, end);
    PerspPoint next;
    for (int done = 0;;) {
        const int m = std::min(step, n - done);
        const double per_pixel = m <= kPerspStep ? kPerPixel[static_cast<size_t>(m)] : 65536.0 / m;
        const int xs = x + done;
        const bool last = done + m == n;
        const PerspPoint& p1 = last ? end : (next = PerspAt(tri, base, xs + m, textured));
        in.n = m;
        in.room = kWidth - xs;
        in.z = z + done * dz;
        in.dz = dz;
        if (textured) FixUv(p0, p1, per_pixel, in);
        // The ends lie within the colour range with room for the steps' rounding.
        if (tri.head.gouraud) {
            FixValuesAndSteps(p0.c, p1.c, per_pixel, in.c, in.dc);
            if (tri.head.specular) FixValuesAndSteps(p0.s, p1.s, per_pixel, in.s, in.ds);
        }
        Run(t, tri.head, ctx, xs, y, in);
        if (last) return;
        p0 = next;
        done += m;
    }
}

void DrawTri(const Target& t, const Tri& tri, int y0, int y1) {
    const int top = CeilDiv(tri.y[0], kSub), mid = CeilDiv(tri.y[1], kSub),
              bottom = CeilDiv(tri.y[2], kSub);
    const int first = std::max(top, y0), last = std::min(bottom, y1);
    if (first >= last) return;
    const SpanCtx ctx = CtxOf(t, tri.head);
    SpanIn in;
    EdgeWalk long_edge, short_edge;
    long_edge.Start(tri.x[0], tri.y[0], tri.x[2], tri.y[2], first);
    bool upper = first < mid;
    if (upper) {
        short_edge.Start(tri.x[0], tri.y[0], tri.x[1], tri.y[1], first);
    } else {
        short_edge.Start(tri.x[1], tri.y[1], tri.x[2], tri.y[2], first);
    }
    for (int y = first; y < last; ++y) {
        if (upper && y == mid) {
            upper = false;
            short_edge.Start(tri.x[1], tri.y[1], tri.x[2], tri.y[2], y);
        }
        const int64_t left = tri.long_left ? long_edge.q : short_edge.q;
        const int64_t right = tri.long_left ? short_edge.q : long_edge.q;
        const int xl = static_cast<int>(std::max<int64_t>(left, 0));
        const int xr = static_cast<int>(std::min<int64_t>(right, kWidth));
        if (xl < xr) {
            if (tri.persp) {
                TriSpanPersp(t, tri, ctx, y, xl, xr - xl, in);
            } else {
                TriSpanAffine(t, tri, ctx, y, xl, xr - xl, in);
            }
        }
        long_edge.Next();
        short_edge.Next();
    }
}

void DrawRect(const Target& t, const Rect& r, int y0, int y1) {
    const int first = std::max(r.y0, y0), last = std::min(r.y1, y1);
    const int xl = std::max(r.x0, 0), xr = std::min(r.x1, kWidth);
    if (first >= last || xl >= xr) return;
    const SpanCtx ctx = CtxOf(t, r.head);
    SpanIn in;
    in.n = xr - xl;
    in.z = r.z;
    if (ctx.texels != nullptr) {
        in.u = Fix(r.u0 + r.du * xl, 65536.0);
        in.du = Fix(r.du, 65536.0);
    }
    // Rows that read one texel a pixel without wrapping go to the rows
    // function, all at once.
    const uint32_t x0 = static_cast<uint32_t>(in.u >> 16) & kTexMask;
    if (r.head.fns.rows_fn != nullptr &&
        (ctx.texels == nullptr ||
         (in.du == 0x10000 && x0 + static_cast<uint32_t>(in.n) <= kTexMask + 1))) {
        r.head.fns.rows_fn(ctx, RowsIn{xl, in.n, first, last, x0, r.v0, r.dv, r.z}, t.color,
                           t.depth);
        return;
    }
    for (int y = first; y < last; ++y) {
        if (ctx.texels != nullptr) in.v = Fix(r.v0 + r.dv * y, 65536.0);
        Run(t, r.head, ctx, xl, y, in);
    }
}

// One pixel of a line at parameter s (0..1) from a to b.
void LinePixel(const Target& t, const Line& l, const SpanCtx& ctx, int x, int y, double s) {
    s = std::clamp(s, 0.0, 1.0);
    auto mix = [s](double a, double b) { return a + (b - a) * s; };
    const double q = l.persp ? mix(l.a.q, l.b.q) : 1.0;
    const double inv = std::fabs(q) > 1e-30 ? 1.0 / q : 0.0;
    SpanIn in;
    in.n = 1;
    in.z = Fix(mix(l.a.z, l.b.z) * 65535.0 + 0.5, 32768.0);
    static_assert(offsetof(Vtx, v) == offsetof(Vtx, u) + sizeof(double));
    static_assert(offsetof(SpanIn, v) == offsetof(SpanIn, u) + sizeof(int32_t));
    MixFix2(&l.a.u, &l.b.u, s, inv, -16384.0, 16384.0, &in.u); // u and v
    for (int i = 0; i < 4; i += 2) {
        MixFix2(l.a.d + i, l.b.d + i, s, inv, 0.0, kColorMax, in.c + i);
        MixFix2(l.a.s + i, l.b.s + i, s, inv, 0.0, kColorMax, in.s + i);
    }
    Run(t, l.head, ctx, x, y, in);
}

// Lines take the pixel of every column (or row, for steep lines) whose centre
// they pass, the first end's included and the last end's not, so joined
// lines draw each joint once.
void DrawLine(const Target& t, const Line& l, int y0, int y1) {
    const SpanCtx ctx = CtxOf(t, l.head);
    const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
    const bool x_major = std::fabs(dx) >= std::fabs(dy);
    const double d_major = x_major ? dx : dy, d_minor = x_major ? dy : dx;
    if (d_major == 0) return;
    const double a_major = x_major ? l.a.x : l.a.y, b_major = x_major ? l.b.x : l.b.y;
    const double a_minor = x_major ? l.a.y : l.a.x;
    // Columns (or rows) c with a < c + 1/2 ... going right, first and last.
    int64_t c0, c1, step;
    if (d_major > 0) {
        c0 = static_cast<int64_t>(std::ceil(a_major - 0.5));
        c1 = static_cast<int64_t>(std::ceil(b_major - 0.5));
        step = 1;
    } else {
        c0 = static_cast<int64_t>(std::floor(a_major + 0.5));
        c1 = static_cast<int64_t>(std::floor(b_major + 0.5));
        step = -1;
    }
    // Only what lies on the screen is walked.
    const int64_t lo = 0, hi = x_major ? kWidth - 1 : kHeight - 1;
    if (step > 0) {
        c0 = std::max(c0, lo);
        c1 = std::min(c1, hi + 1);
    } else {
        c0 = std::min(c0, hi);
        c1 = std::max(c1, lo - 1);
    }
    for (int64_t c = c0; c != c1 && (step > 0 ? c < c1 : c > c1); c += step) {
        const double s = (static_cast<double>(c) - a_major) / d_major;
        const double minor = a_minor + s * d_minor;
        const int64_t m = static_cast<int64_t>(std::floor(minor + 0.5));
        const int64_t x = x_major ? c : m, y = x_major ? m : c;
        if (x < 0 || x >= kWidth || y < y0 || y >= y1) continue;
        LinePixel(t, l, ctx, static_cast<int>(x), static_cast<int>(y), s);
    }
}

void DrawClear(const Target& t, const ClearCmd& c, int y0, int y1) {
    Fill(t.color, t.depth, static_cast<size_t>(y0) * kWidth, static_cast<size_t>(y1) * kWidth, c);
}

} // namespace

void DrawBand(GfxDevice* dev, const Recording& rec, int y0, int y1) {
    const Target t{dev->color.get(), dev->depth.get(), &rec};
    for (const Cmd& cmd : rec.cmds) {
        const int lo = std::max(cmd.row_lo, y0), hi = std::min(cmd.row_hi, y1);
        if (lo >= hi) continue;
        switch (cmd.type) {
        case CMD_CLEAR: DrawClear(t, rec.clears[cmd.index], lo, hi); break;
        case CMD_TRI: DrawTri(t, rec.tris[cmd.index], lo, hi); break;
        case CMD_RECT: DrawRect(t, rec.rects[cmd.index], lo, hi); break;
        case CMD_LINE: DrawLine(t, rec.lines[cmd.index], lo, hi); break;
        case CMD_POINT: {
            const Point& p = rec.points[cmd.index];
            Run(t, p.head, CtxOf(t, p.head), p.x, p.y, p.in);
            break;
        }
        }
    }
}

} // namespace gfx
