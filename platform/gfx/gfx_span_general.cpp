// The general span: every texture-stage operation and argument, every alpha
// test, depth and blend setting. It works in passes over the span (values,
// stage, tests, blend), each pass chosen once per span, and serves whatever
// the specialised spans do not cover.
#include <algorithm>
#include <array>
#include <utility>

#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gfx_pixel.h"

namespace gfx {
namespace {

// Sizes the stack buffers of SpanGeneral, which clamps its pixel count to this value. Raising it
// adds to the stack use of every call, since the buffers are declared at full width.
constexpr int kMaxSpan = kWidth;

// The channels come in r, g, b, a order as 16.16 fixed point, while Argb takes alpha first, hence
// c[3] in front. The shift drops the fraction: 0x00ff8000 gives 255.
uint32_t PackColor(const int32_t c[4]) {
    return Argb(static_cast<uint32_t>(c[3] >> 16), static_cast<uint32_t>(c[0] >> 16),
                static_cast<uint32_t>(c[1] >> 16), static_cast<uint32_t>(c[2] >> 16));
}

// Each pixel is packed before the step is added, so out[0] is exactly the start colour. The
// caller's start values are copied and stay unchanged.
void Interpolate(const int32_t* start, const int32_t* step, int n, uint32_t* out) {
    int32_t c[4] = {start[0], start[1], start[2], start[3]};
    for (int i = 0; i < n; ++i) {
        out[i] = PackColor(c);
        for (int k = 0; k < 4; ++k) c[k] = SpanAdvance(c[k], step[k]);
    }
}

// What one channel of a stage operation gives. x1, x2, x0: the channel of the
// three arguments; cur: of CURRENT; a1: the alpha of argument 1; da, ta, fa:
// the alphas of the diffuse colour, the texture and the texture factor.
template <uint32_t Op>
uint32_t OpChannel(uint32_t x1, uint32_t x2, uint32_t x0, uint32_t cur, uint32_t a1, uint32_t da,
                   uint32_t ta, uint32_t fa) {
    // Op is a template argument, so the choice falls away at compile time and the pixel loops
    // carry no switch.
    switch (Op) {
    case GFX_TOP_SELECTARG1: return x1;
    case GFX_TOP_SELECTARG2: return x2;
    case GFX_TOP_MODULATE: return Mul8(x1, x2);
    // The product is already reduced to 8 bits before it is scaled, so the doubled result moves in
    // steps of 2, and the 4X form below in steps of 4.
    case GFX_TOP_MODULATE2X: return Sat8(2 * Mul8(x1, x2));
    case GFX_TOP_MODULATE4X: return Sat8(4 * Mul8(x1, x2));
    case GFX_TOP_ADD: return Sat8(x1 + x2);
    case GFX_TOP_ADDSIGNED:
        // The sum becomes signed before 128 is taken off, because it may drop below zero. 200 and
        // 100 give 172, while 50 and 60 give -18, clamped to 0.
        return static_cast<uint32_t>(std::clamp(static_cast<int>(x1 + x2) - 128, 0, 255));
    case GFX_TOP_ADDSIGNED2X:
        return static_cast<uint32_t>(std::clamp(2 * (static_cast<int>(x1 + x2) - 128), 0, 255));
    // The values are unsigned, so the comparison keeps a larger x2 from wrapping round to a huge
    // number.
    case GFX_TOP_SUBTRACT: return x1 > x2 ? x1 - x2 : 0;
    case GFX_TOP_ADDSMOOTH: return x1 + x2 - Mul8(x1, x2);
    case GFX_TOP_BLENDDIFFUSEALPHA: return Lerp8(x1, x2, da);
    case GFX_TOP_BLENDTEXTUREALPHA: return Lerp8(x1, x2, ta);
    case GFX_TOP_BLENDFACTORALPHA: return Lerp8(x1, x2, fa);
    case GFX_TOP_BLENDTEXTUREALPHAPM: return Sat8(x1 + Mul8(x2, 255 - ta));
    case GFX_TOP_BLENDCURRENTALPHA: return Lerp8(x1, x2, da);
    case GFX_TOP_PREMODULATE: return x1;
    case GFX_TOP_MODULATEALPHA_ADDCOLOR: return Sat8(x1 + Mul8(a1, x2));
    case GFX_TOP_MODULATECOLOR_ADDALPHA: return Sat8(Mul8(x1, x2) + a1);
    case GFX_TOP_MODULATEINVALPHA_ADDCOLOR: return Sat8(Mul8(255 - a1, x2) + x1);
    case GFX_TOP_MODULATEINVCOLOR_ADDALPHA: return Sat8(Mul8(255 - x1, x2) + a1);
    case GFX_TOP_MULTIPLYADD: return Sat8(x0 + Mul8(x1, x2));
    case GFX_TOP_LERP: return Lerp8(x1, x2, x0);
    default: return cur; // DISABLE, the bump operations and unknown numbers
    }
}

// 4 * the dot product of the colours taken as signed vectors, saturated.
uint32_t Dot3(uint32_t a, uint32_t b) {
    // Each channel 0..255 maps to an odd number from -255 to 255, so no channel value stands for
    // exactly zero; 128 becomes 1. For (255, 128, 128) with itself, d = 65025 + 1 + 1 = 65027, and
    // d / 255 gives 255. Opposed vectors make d negative and clamp to 0.
    const int d = (2 * static_cast<int>(ChR(a)) - 255) * (2 * static_cast<int>(ChR(b)) - 255) +
                  (2 * static_cast<int>(ChG(a)) - 255) * (2 * static_cast<int>(ChG(b)) - 255) +
                  (2 * static_cast<int>(ChB(a)) - 255) * (2 * static_cast<int>(ChB(b)) - 255);
    return static_cast<uint32_t>(std::clamp(d / 255, 0, 255));
}

// Inputs of one stage, one entry per pixel except factor, which holds for the whole span.
// ColorPass loads arg1, arg2, arg0 and current whatever the operation, so these must point at n
// readable pixels even where the operation ignores them.
struct StageIn {
    const uint32_t* arg1;
    const uint32_t* arg2;
    const uint32_t* arg0;
    const uint32_t* current;
    const uint32_t* diffuse;
    const uint32_t* texture;
    uint32_t factor;
};

template <uint32_t Op> void ColorPass(const StageIn& s, int n, uint32_t* out) {
    for (int i = 0; i < n; ++i) {
        const uint32_t x1 = s.arg1[i], x2 = s.arg2[i], x0 = s.arg0[i], cur = s.current[i];
        if constexpr (Op == GFX_TOP_DOTPRODUCT3) {
            // Copies the 8-bit result into all four bytes: 0x80 becomes 0x80808080. SpanGeneral
            // therefore skips the alpha pass after this operation.
            out[i] = Dot3(x1, x2) * 0x01010101u; // alpha too
        } else {
            const uint32_t a1 = ChA(x1), da = ChA(s.diffuse[i]), ta = ChA(s.texture[i]),
                           fa = ChA(s.factor);
            // Alpha is left at 0 here and filled in by AlphaPass afterwards.
            out[i] = Argb(0, OpChannel<Op>(ChR(x1), ChR(x2), ChR(x0), ChR(cur), a1, da, ta, fa),
                          OpChannel<Op>(ChG(x1), ChG(x2), ChG(x0), ChG(cur), a1, da, ta, fa),
                          OpChannel<Op>(ChB(x1), ChB(x2), ChB(x0), ChB(cur), a1, da, ta, fa));
        }
    }
}

// Runs after ColorPass on the same buffer: it replaces the top byte and keeps the colours already
// there. The alpha of argument 1 serves as both x1 and a1, so operations that mix colour and alpha
// work on alpha alone.
template <uint32_t Op> void AlphaPass(const StageIn& s, int n, uint32_t* out) {
    for (int i = 0; i < n; ++i) {
        const uint32_t x1 = ChA(s.arg1[i]);
        uint32_t a;
        if constexpr (Op == GFX_TOP_DOTPRODUCT3) {
            a = Dot3(s.arg1[i], s.arg2[i]);
        } else {
            a = OpChannel<Op>(x1, ChA(s.arg2[i]), ChA(s.arg0[i]), ChA(s.current[i]), x1,
                              ChA(s.diffuse[i]), ChA(s.texture[i]), ChA(s.factor));
        }
        out[i] = (out[i] & 0x00ffffffu) | a << 24;
    }
}

using PassFn = void (*)(const StageIn&, int, uint32_t*);

template <uint32_t... Ops> constexpr auto MakeColorPasses(std::integer_sequence<uint32_t, Ops...>) {
    return std::array<PassFn, sizeof...(Ops)>{&ColorPass<Ops>...};
}
template <uint32_t... Ops> constexpr auto MakeAlphaPasses(std::integer_sequence<uint32_t, Ops...>) {
    return std::array<PassFn, sizeof...(Ops)>{&AlphaPass<Ops>...};
}
// Indexed by operation number, 0 to LERP; 0 and unknown numbers pass CURRENT.
constexpr uint32_t kOpCount = GFX_TOP_LERP + 1;
// The sequence counts up from 0, so an entry's position equals its operation number. Numbers in
// the range without a case of their own still get a pass, which returns CURRENT.
constexpr auto kColorPasses = MakeColorPasses(std::make_integer_sequence<uint32_t, kOpCount>());
constexpr auto kAlphaPasses = MakeAlphaPasses(std::make_integer_sequence<uint32_t, kOpCount>());
static_assert(kColorPasses.size() == kOpCount && kAlphaPasses.size() == kOpCount);

struct Args {
    const uint32_t* diffuse;
    const uint32_t* texture;
    const uint32_t* specular;
    const uint32_t* factor;
    const uint32_t* zero;
};

// CURRENT shares the diffuse buffer because only one stage runs and nothing precedes it. The
// argument is matched as a whole number, so a value with further bits set reads as zero.
const uint32_t* ArgOf(const Args& a, uint32_t arg) {
    switch (arg) {
    case GFX_TA_DIFFUSE:
    case GFX_TA_CURRENT: return a.diffuse;
    case GFX_TA_TEXTURE: return a.texture;
    case GFX_TA_TFACTOR: return a.factor;
    case GFX_TA_SPECULAR: return a.specular;
    default: return a.zero; // TEMP, and values that name no register
    }
}

// The blend factor of a pixel for channel value s (source) and d (destination)
// with source alpha sa; the target's alpha is opaque.
template <uint32_t F> uint32_t Factor(uint32_t s, uint32_t sa, uint32_t d) {
    switch (F) {
    case GFX_BLEND_ZERO: return 0;
    case GFX_BLEND_ONE: return 255;
    case GFX_BLEND_SRCCOLOR: return s;
    case GFX_BLEND_INVSRCCOLOR: return 255 - s;
    case GFX_BLEND_SRCALPHA: return sa;
    case GFX_BLEND_INVSRCALPHA: return 255 - sa;
    // The constants 255 and 0 for destination alpha rely on SpanGeneral writing each pixel with
    // alpha 0xff.
    case GFX_BLEND_DESTALPHA: return 255;
    case GFX_BLEND_INVDESTALPHA: return 0;
    case GFX_BLEND_DESTCOLOR: return d;
    case GFX_BLEND_INVDESTCOLOR: return 255 - d;
    default: return 0; // SRCALPHASAT: min(source alpha, 1 - destination alpha) = 0
    }
}

// Per pixel: the factor of each channel packed as 0x00RRGGBB.
template <uint32_t F>
void FactorPass(const uint32_t* src, const uint32_t* dst, int n, uint32_t* out) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i], sa = ChA(s);
        out[i] = Argb(0, Factor<F>(ChR(s), sa, ChR(d)), Factor<F>(ChG(s), sa, ChG(d)),
                      Factor<F>(ChB(s), sa, ChB(d)));
    }
}

using FactorFn = void (*)(const uint32_t*, const uint32_t*, int, uint32_t*);
template <uint32_t... F> constexpr auto MakeFactorPasses(std::integer_sequence<uint32_t, F...>) {
    return std::array<FactorFn, sizeof...(F)>{&FactorPass<F>...};
}
// Starts at 0 so that a blend number is its own index.
constexpr auto kFactorPasses =
    MakeFactorPasses(std::make_integer_sequence<uint32_t, GFX_BLEND_SRCALPHASAT + 1>());

} // namespace

void SpanGeneral(const SpanCtx& ctx, const SpanIn& in, uint32_t* color, uint16_t* depth) {
    // The clamp protects the fixed buffers; pixels beyond it are not drawn. With a count of zero
    // or less no loop runs and the target stays untouched.
    const int n = std::min(in.n, kMaxSpan);
    const Pipeline& p = *ctx.pipe;
    uint32_t tex[kMaxSpan], dif[kMaxSpan], spe[kMaxSpan], src[kMaxSpan];
    if (ctx.texels == nullptr) {
        // Without a texture each texel reads as opaque white, so the stage needs no separate path.
        std::fill_n(tex, n, 0xffffffffu);
    } else {
        int32_t u = in.u, v = in.v;
        for (int i = 0; i < n; ++i, u = SpanAdvance(u, in.du), v = SpanAdvance(v, in.dv))
            tex[i] = ctx.linear ? SampleLinear(ctx.texels, u, v) : SamplePoint(ctx.texels, u, v);
    }
    if (ctx.gouraud) {
        Interpolate(in.c, in.dc, n, dif);
        Interpolate(in.s, in.ds, n, spe);
    } else {
        std::fill_n(dif, n, ctx.flat_diffuse);
        std::fill_n(spe, n, ctx.flat_specular);
    }

    // Constant arguments are spread over a full span so that the passes can index them per pixel
    // like any other argument.
    static constexpr std::array<uint32_t, kMaxSpan> kZero{};
    static constexpr auto kFactor = [] {
        std::array<uint32_t, kMaxSpan> a{};
        a.fill(0xffffffffu);
        return a;
    }();
    const Args args{dif, tex, spe, kFactor.data(), kZero.data()};
    StageIn st{
        ArgOf(args, p.color_arg1), ArgOf(args, p.color_arg2), dif, dif, dif, tex, kFactor[0]};
    // Numbers past the table fall back to entry 0, which passes the diffuse colour through as
    // CURRENT. This pass must come first, as it writes whole pixels.
    kColorPasses[p.color_op < kOpCount ? p.color_op : 0](st, n, src);
    if (p.color_op != GFX_TOP_DOTPRODUCT3) {
        st.arg1 = ArgOf(args, p.alpha_arg1);
        st.arg2 = ArgOf(args, p.alpha_arg2);
        st.arg0 = ArgOf(args, p.alpha_arg0);
        kAlphaPasses[p.alpha_op < kOpCount ? p.alpha_op : 0](st, n, src);
    }

    bool pass[kMaxSpan];
    uint16_t z16[kMaxSpan];
    int32_t z = in.z;
    for (int i = 0; i < n; ++i, z = SpanAdvance(z, in.dz)) {
        // Depth is stepped with 15 fraction bits, so the largest positive value, 0x7fffffff,
        // becomes 0xffff and the full 16-bit range is used.
        z16[i] = static_cast<uint16_t>(z >> 15);
        // Decided before blending, because the blend below clears the alpha in src that the alpha
        // test needs. Equal depth passes, so a surface drawn again at the same depth is still
        // visible.
        pass[i] = AlphaPasses(p, ChA(src[i])) && (p.z_enable == 0 || z16[i] <= depth[i]);
    }
    if (p.blend != 0) {
        uint32_t sf[kMaxSpan], df[kMaxSpan];
        // Both factor sets are taken from the unblended src and color, so they must be complete
        // before the loop below overwrites src. The two blend numbers must not exceed
        // GFX_BLEND_SRCALPHASAT, the last entry of the table.
        kFactorPasses[p.src_blend](src, color, n, sf);
        kFactorPasses[p.dst_blend](src, color, n, df);
        for (int i = 0; i < n; ++i) {
            const uint32_t s = src[i], d = color[i], fs = sf[i], fd = df[i];
            // Pixels that failed the tests are blended as well, which keeps this loop free of
            // branches; their results are dropped at the final write.
            src[i] = Argb(0, Sat8(Mul8(ChR(s), ChR(fs)) + Mul8(ChR(d), ChR(fd))),
                          Sat8(Mul8(ChG(s), ChG(fs)) + Mul8(ChG(d), ChG(fd))),
                          Sat8(Mul8(ChB(s), ChB(fs)) + Mul8(ChB(d), ChB(fd))));
        }
    }
    // Depth is written only while the depth test is on; z_write alone has no effect.
    const bool write_z = p.z_enable != 0 && p.z_write != 0;
    for (int i = 0; i < n; ++i) {
        if (!pass[i]) continue;
        // Forces alpha to opaque whether or not blending ran. A rejected pixel keeps both its old
        // colour and its old depth.
        color[i] = src[i] | 0xff000000u;
        if (write_z) depth[i] = z16[i];
    }
}

} // namespace gfx
