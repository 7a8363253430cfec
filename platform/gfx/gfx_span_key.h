// The state combinations that have a span function of their own, and the
// tables of those functions, one per instruction set.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gfx/gfx_internal.h"

namespace gfx {

enum class Tex : uint8_t { None, Point, Linear };
enum class Color : uint8_t { Texture, Diffuse, Modulate };
enum class Alpha : uint8_t { Texture, Diffuse, One };
enum class Depth : uint8_t { None, Test, Write, TestWrite };
enum class Blend : uint8_t { Off, AlphaInv, AlphaOne, ColorOne };

struct Key {
    Tex tex;
    bool gouraud;
    Color color;
    Alpha alpha;
    bool alpha_test;
    Depth depth;
    Blend blend;
};

constexpr int kKeySpace = 3 * 2 * 3 * 3 * 2 * 4 * 4;

constexpr int IndexOf(const Key& k) {
    int i = static_cast<int>(k.tex);
    i = i * 2 + (k.gouraud ? 1 : 0);
    i = i * 3 + static_cast<int>(k.color);
    i = i * 3 + static_cast<int>(k.alpha);
    i = i * 2 + (k.alpha_test ? 1 : 0);
    i = i * 4 + static_cast<int>(k.depth);
    return i * 4 + static_cast<int>(k.blend);
}

// A key is specialised when a primitive can arrive with it: untextured
// drawing modulates the diffuse colour; shading only counts when the colour or
// alpha comes from the vertices; a constant alpha has its test settled before
// drawing; blended drawing writes no depth.
constexpr bool Specialised(const Key& k) {
    if (k.tex == Tex::None) {
        if (k.color != Color::Diffuse || k.alpha == Alpha::Texture) return false;
    } else if (k.color == Color::Diffuse || k.alpha == Alpha::One) {
        return false;
    }
    const bool uses_vertex = k.color != Color::Texture || k.alpha == Alpha::Diffuse;
    if (k.gouraud && !uses_vertex) return false;
    const bool constant_alpha = k.alpha == Alpha::One || (k.alpha == Alpha::Diffuse && !k.gouraud);
    if (constant_alpha && k.alpha_test) return false;
    if (k.blend != Blend::Off && (k.depth == Depth::Write || k.depth == Depth::TestWrite))
        return false;
    return true;
}

constexpr Key KeyAt(int index) {
    Key k{};
    k.blend = static_cast<Blend>(index % 4);
    index /= 4;
    k.depth = static_cast<Depth>(index % 4);
    index /= 4;
    k.alpha_test = index % 2 != 0;
    index /= 2;
    k.alpha = static_cast<Alpha>(index % 3);
    index /= 3;
    k.color = static_cast<Color>(index % 3);
    index /= 3;
    k.gouraud = index % 2 != 0;
    index /= 2;
    k.tex = static_cast<Tex>(index);
    return k;
}

constexpr int CountSpecialised() {
    int n = 0;
    for (int i = 0; i < kKeySpace; ++i) n += Specialised(KeyAt(i)) ? 1 : 0;
    return n;
}
constexpr int kSpecialisedCount = CountSpecialised();

constexpr auto kKeys = [] {
    std::array<Key, kSpecialisedCount> keys{};
    int n = 0;
    for (int i = 0; i < kKeySpace; ++i)
        if (Specialised(KeyAt(i))) keys[static_cast<size_t>(n++)] = KeyAt(i);
    return keys;
}();

using SpanTable = std::array<SpanFns, kKeySpace>;

// The specialised spans, indexed by IndexOf their key (none where a key is not
// specialised): in SSE2, which every x86-64 processor has, and in AVX2, eight
// pixels at a time, for the processors that have it. Both give the same bytes.
const SpanTable& SpanTableSse2();
const SpanTable& SpanTableAvx2();

} // namespace gfx
