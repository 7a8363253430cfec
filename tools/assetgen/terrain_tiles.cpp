#include "tools/assetgen/terrain.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/assetgen/palette.h"
#include "tools/assetgen/rng.h"
#include "tools/assetgen/sprite_kit.h"
#include "tools/assetgen/terrain_decorations.h"
#include "tools/assetgen/terrain_materials.h"

namespace {

// Edge bits of a transition tile: the neighbour material shows along these edges.
constexpr int kSouth = 1, kWest = 2, kNorth = 4, kEast = 8;
constexpr Rgba kFoam = Opaque(226, 240, 244);
constexpr Rgba kWetSand = Opaque(186, 160, 116);

struct Materials {
    Image sand = GroundTexture(Ground::Sand);
    Image lush = GroundTexture(Ground::Lush);
    Image grass = GroundTexture(Ground::Grass);
    Image dirt = GroundTexture(Ground::Dirt);
};

// How much of the neighbour material shows at a texel centre (x, y) of the inner square:
// all of it on the edge itself, none past a depth that bulges toward the middle of the
// edge and narrows toward its corners, so that where two fringes meet at a corner they
// differ little, while a long straight border still reads as a natural wavy line.
double FringeWeight(int f, double x, double y, double depth, const TileNoise& along,
                    const TileNoise& rough) {
    double w = 0;
    auto edge = [&](double d, double t, double row) {
        const double taper = std::sin(M_PI * t / kTileInner);
        const double reach = 3.0 + taper * (depth + 4.0 * (along.At(t, row) - 0.5));
        const double raw = (reach - d) / 2.6 + (rough.At(x, y) - 0.5) * 0.9;
        double v = std::clamp(raw * 0.5 + 0.5, 0.0, 1.0);
        if (d < 1.0) v = 1.0;
        w = std::max(w, v);
    };
    if (f & kSouth) edge(kTileInner - y, x, 0);
    if (f & kWest) edge(x, y, 7);
    if (f & kNorth) edge(y, x, 14);
    if (f & kEast) edge(kTileInner - x, y, 21);
    return w * w * (3 - 2 * w);
}

const TileNoise& AlongNoise() {
    static const TileNoise n(0xed9e, 5);
    return n;
}
const TileNoise& RoughNoise() {
    static const TileNoise n(0x70a6, 10);
    return n;
}

// Own material with a fringe of the other along the edges f; a dark rim on the own
// side of the border gives the meeting a little depth.
Image Fringe(const Image& own, const Image& other, int f) {
    Image out(kTileInner, kTileInner);
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            const double w = FringeWeight(f, x + 0.5, y + 0.5, 5.0, AlongNoise(), RoughNoise());
            Rgba o = own.At(x, y);
            if (w > 0.02 && w < 0.5)
                o = Shade(o, static_cast<int>(100 - 16 * std::sin(M_PI * w * 2)));
            out.At(x, y) = Mix(o, other.At(x, y), static_cast<int>(w * 256));
        }
    }
    return out;
}

// Water with a sand fringe: opaque beach (darker where wet) and a line of foam; the rest
// is transparent so that the animated water below shows. The transparent texels carry
// the foam colour, which is what linear filtering bleeds into the edge of the beach.
Image WaterFringe(const Image& sand, int f) {
    Image out(kTileInner, kTileInner);
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            const double w = FringeWeight(f, x + 0.5, y + 0.5, 6.0, AlongNoise(), RoughNoise());
            Rgba p{kFoam.r, kFoam.g, kFoam.b, 0};
            if (w >= 0.5)
                p = Mix(kWetSand, sand.At(x, y),
                        static_cast<int>(std::clamp((w - 0.5) * 4.0, 0.0, 1.0) * 256));
            else if (w >= 0.3)
                p = kFoam;
            if (w >= 0.3) p.a = 255;
            out.At(x, y) = p;
        }
    }
    return out;
}

// A 32 x 32 tile from its inner square: the border repeats the texel next to it, so the
// half texel that linear filtering reads from the border matches the inside.
Image Tile32(const Image& inner) {
    Image t(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            t.At(x, y) = inner.At(std::clamp(x - 1, 0, 29), std::clamp(y - 1, 0, 29));
    }
    return t;
}

// --- town tiles ------------------------------------------------------------------------------

// Plaza paving: warm flagstones in running bond, 10 x 5, repeating every tile.
Image Plaza() {
    Image img(kTileInner, kTileInner);
    Rng rng(0x91a2a);
    const TileNoise n(0x91a2b, 6);
    Rgba stones[6][3];
    for (auto& row : stones) {
        for (Rgba& s : row) s = Shade(Opaque(200, 182, 150), 90 + rng.Below(20));
    }
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            const int row = y / 5;
            const int xs = (x + (row % 2) * 5) % kTileInner;
            const int col = xs / 10;
            const int lx = xs % 10, ly = y % 5;
            Rgba p = stones[row][col];
            p = Shade(p, static_cast<int>(92 + 16 * n.At(x, y)));
            if (lx == 0 || ly == 0)
                p = Opaque(120, 104, 84);
            else if (lx == 1 || ly == 1)
                p = Shade(p, 112);
            else if (lx == 9 || ly == 4)
                p = Shade(p, 86);
            img.At(x, y) = p;
        }
    }
    return img;
}

// The top of the town wall: big dressed blocks, a square pattern that reads the same
// in a row and in a column.
Image WallTop() {
    Image img(kTileInner, kTileInner);
    const TileNoise n(0xa11, 5);
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            const int lx = x % 15, ly = y % 15;
            Rgba p = Shade(Opaque(150, 146, 150), static_cast<int>(84 + 26 * n.At(x, y)));
            if (lx == 0 || ly == 0)
                p = Opaque(62, 58, 66);
            else if (lx == 1 || ly == 1)
                p = Shade(p, 118);
            else if (lx >= 13 || ly >= 13)
                p = Shade(p, 78);
            img.At(x, y) = p;
        }
    }
    return img;
}

// The fountain's basin: wet blue-grey slabs, seamless.
Image Basin() {
    Image img(kTileInner, kTileInner);
    const TileNoise n(0xba51, 6);
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            const int lx = x % 10, ly = y % 10;
            Rgba p = Shade(Opaque(128, 150, 170), static_cast<int>(86 + 24 * n.At(x, y)));
            if (lx == 0 || ly == 0)
                p = Opaque(70, 84, 100);
            else if (lx == 1 && ly > 1)
                p = Shade(p, 116);
            img.At(x, y) = p;
        }
    }
    return img;
}

// Open ground outside the walls, and everywhere past the edge of a map, where it is
// drawn at full light: muted and of low contrast, so it never outshines the field.
Image Outskirts(const Materials& m) {
    Image img = m.grass;
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x)
            img.At(x, y) = Shade(Mix(img.At(x, y), m.dirt.At(x, y), 110), 74);
    }
    return img;
}

// Planks laid across a north-south crossing, on two dark beams at the sides.
Image Bridge() {
    Image img(kTileInner, kTileInner);
    const TileNoise n(0xb41d, 15);
    for (int y = 0; y < kTileInner; ++y) {
        for (int x = 0; x < kTileInner; ++x) {
            const int plank = y / 5, ly = y % 5;
            Rgba p =
                Shade(Opaque(170, 124, 78),
                      static_cast<int>(84 + 24 * n.At(x * 0.3 + plank * 7, y)) + (plank % 2) * 6);
            if (ly == 0)
                p = Opaque(70, 46, 28);
            else if (ly == 1)
                p = Shade(p, 114);
            if ((x == 4 || x == 25) && ly == 2) p = Opaque(60, 56, 60); // nails over the beams
            if (x < 2 || x > 27) p = Shade(Opaque(110, 76, 46), x < 2 ? 120 : 80);
            img.At(x, y) = p;
        }
    }
    return img;
}

// The inner square of tile t, or nothing for tiles that stay fully transparent.
std::optional<Image> TileInterior(int t, const Materials& m) {
    const int f = t % 16;
    if (t == 0 || (t >= 4 && t <= 7) || (t >= 12 && t <= 14)) return m.sand;
    if (t == 1) return m.lush;
    if (t == 2) return m.grass;
    if (t == 3) return m.dirt;
    switch (t) {
    case 8: return Plaza();
    case 9: return WallTop();
    case 10: return Bridge();
    case 11: return Basin();
    case 15: return Outskirts(m);
    default: break;
    }
    if (t >= 16 && t < 32) return f == 0 ? m.lush : Fringe(m.lush, m.sand, f);
    if (t >= 32 && t < 48) return f == 0 ? m.grass : Fringe(m.grass, m.sand, f);
    if (t >= 48 && t < 64) return f == 0 ? m.dirt : Fringe(m.dirt, m.sand, f);
    if (t >= 64 && t < 80) return f == 0 ? m.grass : Fringe(m.grass, m.lush, f);
    if (t >= 80 && t < 96) return f == 0 ? m.dirt : Fringe(m.dirt, m.lush, f);
    if (t >= 96 && t < 112) return m.lush;
    if (t >= 112 && t < 128) return f == 0 ? m.dirt : Fringe(m.dirt, m.grass, f);
    if (t == 128 || t == 129) return SandWithShells(m.sand, t - 128);
    if (t == 130 || t == 131) return SandWithLog(m.sand)[static_cast<size_t>(t - 130)];
    if (t == 132 || t == 133) return SandWithDebris(m.sand, t - 132);
    if (t == 134 || t == 135) return SandWithShells(m.sand, 135 - t);
    if (t >= 136 && t <= 139) return LushWithFlowers(m.lush, t - 136);
    if (t >= 140 && t <= 142) return LushWithBush(m.lush, t - 140);
    if (t == 143) return m.lush;
    if (t >= 144 && t <= 147) return GrassWithFlowers(m.grass, t - 144);
    if (t >= 148 && t <= 151) return GrassWithBoulder(m.grass)[static_cast<size_t>(t - 148)];
    if (t >= 152 && t <= 155) return RuinFloor(m.dirt, t - 152);
    if (t == 156 || t == 157) return DirtWithStones(m.dirt, t - 156);
    if (t == 158 || t == 159) return m.dirt;
    if (t > kOpenWaterTile && t < 176) return WaterFringe(m.sand, t - kOpenWaterTile);
    return std::nullopt; // open water (160) and the never-drawn 176-191
}

} // namespace

std::array<Image, kTerrainPages> MakeTerrainPages() {
    std::array<Image, kTerrainPages> pages{Image(256, 256), Image(256, 256), Image(256, 256),
                                           MakeWaterPage()};
    const Materials m;
    for (int t = 0; t < 192; ++t) {
        const std::optional<Image> inner = TileInterior(t, m);
        if (inner)
            pages[static_cast<size_t>(t / 64)].Blit(Tile32(*inner), (t % 8) * 32,
                                                    ((t / 8) % 8) * 32);
    }
    return pages;
}
