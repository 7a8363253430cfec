/*
 * Paints small objects on transparent canvases and composites them over a copy of a ground
 * texture, so the caller's texture can serve many tiles. Shapes are laid down from back to front:
 * shadow, body, then cracks or highlights. Scattered objects take their places from a generator
 * seeded by the variant, within margins that keep them off the tile's edges. Objects wider than a
 * tile are painted whole on a larger canvas over repeated ground and cut apart afterwards, so
 * their pieces meet exactly.
 */
#include "tools/assetgen/terrain_decorations.h"

#include <cmath>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/rng.h"
#include "tools/assetgen/sprite_kit.h"
#include "tools/assetgen/terrain_materials.h"

namespace {

// Coordinates are in tile pixels; the finer drawing grid lets strokes thinner than a pixel, such
// as the 0.3 wide ribs of a shell, come out as soft blends.
constexpr int kDetail = 4;

// Works on a copy of base. Where the canvas is empty the ground stays as it was.
Image Finish(const Image& base, Canvas& c) {
    Image out = base;
    Composite(out, c.ToImage());
    return out;
}

// A stone lying on the ground: a soft shadow to the bottom right, then the lit stone.
void Stone(Canvas& c, double x, double y, double rx, double ry, Rgba tone) {
    c.FillEllipse(x + rx * 0.25, y + ry * 0.45, rx * 1.05, ry * 0.95, Translucent(40, 32, 26, 120));
    ShadedEllipse(c, x, y, rx, ry, tone);
}

// Five petals sit 72 degrees apart on a ring of radius r, and the golden centre goes on last to
// cover their inner ends. The flower reaches 1.8 r from (x, y): r from the ring and 0.8 r from the
// petal.
void Flower(Canvas& c, double x, double y, Rgba petal, double r) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        c.FillEllipse(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.8, r * 0.8, petal);
    }
    c.FillEllipse(x, y, r * 0.6, r * 0.6, pal::kGold);
}

// All offsets and radii are multiples of r. The shadow reaches furthest, 0.3 + 1.1 = 1.4 r to the
// right, so a bush of r 8.5 at x 14 ends at 25.9, within the 30-pixel tile.
void Bush(Canvas& c, double x, double y, double r, Rgba leaf) {
    c.FillEllipse(x + r * 0.3, y + r * 0.45, r * 1.1, r * 0.8, Translucent(20, 40, 20, 110));
    // Each row holds the x offset, y offset and radius of one clump of leaves; later rows cover
    // earlier ones.
    const double blobs[5][3] = {{-0.5, 0.1, 0.62},
                                {0.5, 0.15, 0.6},
                                {0, -0.35, 0.66},
                                {-0.2, 0.35, 0.55},
                                {0.3, -0.1, 0.5}};
    for (const auto& b : blobs)
        ShadedEllipse(c, x + b[0] * r, y + b[1] * r, b[2] * r, b[2] * r * 0.9, leaf);
}

} // namespace

Image SandWithShells(const Image& sand, int variant) {
    Canvas c(kTileInner, kTileInner, kDetail);
    Rng rng(0x5e11 + static_cast<uint64_t>(variant));
    for (int i = 0; i < 3; ++i) {
        const double x = 7 + rng.Unit() * 16, y = 7 + rng.Unit() * 16;
        // Variant 0 gets three shells. Variant 1 gets one shell and two pebbles, and the starfish
        // below.
        if (variant == 0 || i == 0) {
            // a scallop shell
            c.FillEllipse(x + 0.5, y + 0.7, 2.4, 1.8, Translucent(150, 120, 90, 120));
            ShadedPolygon(
                c,
                {{x - 2.2, y}, {x, y - 2.0}, {x + 2.2, y}, {x + 0.8, y + 1.4}, {x - 0.8, y + 1.4}},
                Opaque(246, 226, 214));
            for (int k = -1; k <= 1; ++k)
                c.Line({x, y + 1.0}, {x + k * 1.5, y - 1.2}, 0.3, Opaque(210, 160, 150));
        } else {
            Stone(c, x, y, 1.4, 1.0, Opaque(170, 160, 150));
        }
    }
    if (variant == 1) {
        // a starfish
        const double x = 15, y = 13;
        for (int k = 0; k < 5; ++k) {
            // Starting at minus a quarter turn points the first arm up, since y grows downward.
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            c.Line({x, y}, {x + std::cos(a) * 2.8, y + std::sin(a) * 2.8}, 1.2,
                   Opaque(230, 120, 80));
        }
    }
    return Finish(sand, c);
}

Image SandWithDebris(const Image& sand, int variant) {
    Canvas c(kTileInner, kTileInner, kDetail);
    const Rgba block = Opaque(176, 168, 150);
    if (variant == 0) {
        c.FillRect(9.5, 12.5, 10, 7, Translucent(60, 48, 36, 110));
        ShadedRect(c, 8, 11, 10, 7, block);
        c.Line({10, 13}, {14, 16}, 0.4, Shade(block, 60));
        Stone(c, 21, 20, 2.2, 1.6, block);
    } else {
        Stone(c, 10, 18, 3.0, 2.0, block);
        Stone(c, 17, 11, 2.2, 1.5, Shade(block, 92));
        Stone(c, 20, 19, 1.4, 1.0, block);
    }
    return Finish(sand, c);
}

std::array<Image, 2> SandWithLog(const Image& sand) {
    // The sand repeats every kTileInner pixels, so two copies side by side show no seam under the
    // log.
    Image wide(2 * kTileInner, kTileInner);
    wide.Blit(sand, 0, 0);
    wide.Blit(sand, kTileInner, 0);
    Canvas c(2 * kTileInner, kTileInner, kDetail);
    const Rgba wood = Opaque(170, 130, 90);
    c.FillEllipse(31, 18.5, 24, 3.6, Translucent(60, 44, 30, 110));
    ShadedLimb(c, {9, 15.5}, {52, 17.0}, 5.6, wood);
    c.Line({14, 14.6}, {40, 15.4}, 0.4, Shade(wood, 70));
    c.Line({20, 17.0}, {46, 17.6}, 0.4, Shade(wood, 70));
    // The pale end face is 5.4 tall against the log's width of 5.6, so it reads as the cut end of
    // the same trunk.
    ShadedEllipse(c, 52.4, 17.0, 1.6, 2.7, Opaque(214, 180, 130));
    c.Line({24, 14}, {21, 9}, 1.4, wood); // a broken branch
    Composite(wide, c.ToImage());
    // The log spans x 9 to 52 and so crosses the cut at 30. Cutting only after compositing makes
    // its outline, shading and grain run on from one tile to the next.
    std::array<Image, 2> halves{Image(kTileInner, kTileInner), Image(kTileInner, kTileInner)};
    halves[0].Blit(wide, 0, 0, kTileInner, kTileInner, 0, 0);
    halves[1].Blit(wide, kTileInner, 0, kTileInner, kTileInner, 0, 0);
    return halves;
}

// The variant indexes kPetals directly and must lie in 0..3.
Image LushWithFlowers(const Image& lush, int variant) {
    constexpr Rgba kPetals[4] = {Opaque(236, 70, 80), Opaque(250, 220, 70), Opaque(250, 250, 250),
                                 Opaque(170, 110, 230)};
    Canvas c(kTileInner, kTileInner, kDetail);
    Rng rng(0xf10 + static_cast<uint64_t>(variant));
    for (int i = 0; i < 7; ++i) {
        // Centres stay within 4..26. The largest flower, r 1.2, reaches 2.16 from its centre and
        // the stem 3 below it, so nothing touches the tile's edge.
        const double x = 4 + rng.Unit() * 22, y = 4 + rng.Unit() * 22;
        c.Line({x, y + 0.5}, {x, y + 3}, 0.5, Opaque(30, 90, 30));
        Flower(c, x, y, kPetals[variant], 0.9 + rng.Unit() * 0.3);
    }
    return Finish(lush, c);
}

Image LushWithBush(const Image& lush, int variant) {
    Canvas c(kTileInner, kTileInner, kDetail);
    if (variant == 2) {
        Bush(c, 15, 15, 5.0, Opaque(70, 150, 60));
    } else {
        Bush(c, 14, 14, 8.5, variant == 0 ? Opaque(50, 120, 50) : Opaque(70, 130, 46));
        if (variant == 1) {
            // The remainder makes the berries zigzag: (10, 12), (13, 16), (16, 12), (19, 16).
            for (int i = 0; i < 4; ++i)
                c.FillEllipse(10 + i * 3.0, 12 + (i % 2) * 4.0, 0.9, 0.9,
                              Opaque(220, 40, 60)); // berries
        }
    }
    return Finish(lush, c);
}

Image GrassWithFlowers(const Image& grass, int variant) {
    Canvas c(kTileInner, kTileInner, kDetail);
    Rng rng(0x9a55 + static_cast<uint64_t>(variant));
    // There is no default case, so a variant outside 0..3 draws nothing and returns plain grass.
    switch (variant) {
    case 0:
    case 1:
        for (int i = 0; i < 6; ++i) {
            const double x = 4 + rng.Unit() * 22, y = 4 + rng.Unit() * 22;
            Flower(c, x, y, variant == 0 ? Opaque(250, 230, 90) : Opaque(252, 252, 248), 0.9);
        }
        break;
    case 2:
        // a tuft of tall grass
        for (int i = 0; i < 14; ++i) {
            const double x = 10 + rng.Unit() * 10;
            // The blades share a base line at y 21 and spread towards their tips, which end
            // between y 10 and 14. Every third blade is light, so the tuft does not merge into one
            // dark patch.
            c.Line({x, 21}, {x + rng.Signed() * 3, 10 + rng.Unit() * 4}, 0.8,
                   i % 3 == 0 ? Opaque(170, 210, 100) : Opaque(80, 136, 48));
        }
        break;
    case 3:
        // clover
        for (int i = 0; i < 5; ++i) {
            const double x = 5 + rng.Unit() * 20, y = 5 + rng.Unit() * 20;
            for (int k = 0; k < 3; ++k) {
                const double a = k * 2 * M_PI / 3;
                // Each leaf's radius equals its distance from the middle, so the three leaves meet
                // there.
                c.FillEllipse(x + std::cos(a) * 0.9, y + std::sin(a) * 0.9, 0.9, 0.9,
                              Opaque(70, 140, 60));
            }
        }
        Flower(c, 16, 14, Opaque(240, 200, 230), 0.8);
        break;
    }
    return Finish(grass, c);
}

// The rock is painted on a 60 x 60 picture of four grass tiles, with the cuts at x 30 and y 30
// running through it.
std::array<Image, 4> GrassWithBoulder(const Image& grass) {
    constexpr int kSize = 2 * kTileInner;
    Image big(kSize, kSize);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) big.Blit(grass, i * kTileInner, j * kTileInner);
    }
    Canvas c(kSize, kSize, kDetail);
    const Rgba rock = Opaque(150, 146, 140);
    c.FillEllipse(33, 36, 22, 15, Translucent(30, 40, 20, 120));
    ShadedPolygon(
        c, {{10, 34}, {14, 20}, {26, 12}, {40, 13}, {50, 22}, {52, 36}, {44, 46}, {22, 47}}, rock);
    // The paler facet gives the rock a lit upper side. The cracks below start at its corner (30,
    // 24), so it must keep that corner if it is reshaped.
    ShadedPolygon(c, {{16, 23}, {26, 14}, {37, 15}, {30, 24}, {20, 28}},
                  Mix(rock, pal::kWhite, 60));
    c.Line({30, 24}, {36, 38}, 0.6, Shade(rock, 55));
    c.Line({36, 38}, {44, 41}, 0.6, Shade(rock, 55));
    c.FillEllipse(20, 38, 5, 3, Translucent(90, 140, 60, 200)); // moss
    c.FillEllipse(44, 30, 3, 2, Translucent(90, 140, 60, 200));
    Composite(big, c.ToImage());
    std::array<Image, 4> parts{Image(kTileInner, kTileInner), Image(kTileInner, kTileInner),
                               Image(kTileInner, kTileInner), Image(kTileInner, kTileInner)};
    // Pieces are cut row by row: k = 2 gives column 0, row 1, the square starting at (0, 30).
    for (int k = 0; k < 4; ++k)
        parts[static_cast<size_t>(k)].Blit(big, (k % 2) * kTileInner, (k / 2) * kTileInner,
                                           kTileInner, kTileInner, 0, 0);
    return parts;
}

Image RuinFloor(const Image& dirt, int variant) {
    Canvas c(kTileInner, kTileInner, kDetail);
    const Rgba marble = Opaque(196, 190, 174);
    // As with the grass, a variant outside the cases returns the bare ground.
    switch (variant) {
    case 0: // rubble
        Stone(c, 9, 10, 3.2, 2.2, marble);
        Stone(c, 19, 15, 2.6, 1.8, Shade(marble, 90));
        Stone(c, 12, 21, 2.0, 1.4, marble);
        Stone(c, 22, 23, 1.4, 1.0, marble);
        break;
    case 1: // the stump of a column
        c.FillEllipse(17, 18, 8, 5, Translucent(40, 30, 24, 120));
        ShadedRect(c, 8.5, 9, 13, 9, marble);
        // The ellipse spans 15 - 6.5 to 15 + 6.5, the same 8.5 to 21.5 as the shaft, and is
        // painted after it to hide its flat top edge.
        ShadedEllipse(c, 15, 9, 6.5, 3.0, Mix(marble, pal::kWhite, 80));
        for (int i = 0; i < 3; ++i)
            c.Line({10.5 + i * 4.0, 11}, {10.5 + i * 4.0, 17.5}, 0.5, Shade(marble, 70));
        c.FillPolygon({{12, 7.5}, {16, 10}, {13.5, 11}}, Shade(marble, 75)); // broken top
        break;
    case 2: // cracked flagstones
        for (int j = 0; j < 2; ++j) {
            // Slabs of 10.5 set 11.5 apart leave one pixel of dirt as a joint, and the last ends
            // at 26. Their shades alternate like a chessboard: 88 and 96, then 96 and 88.
            for (int i = 0; i < 2; ++i)
                ShadedRect(c, 4 + i * 11.5, 4 + j * 11.5, 10.5, 10.5,
                           Shade(marble, 88 + (i + j) % 2 * 8));
        }
        c.Line({6, 8}, {12, 12}, 0.45, Shade(marble, 50));
        c.Line({18, 18}, {24, 25}, 0.45, Shade(marble, 50));
        break;
    case 3: // a fallen drum of a column
        c.FillEllipse(16, 19, 11, 4, Translucent(40, 30, 24, 120));
        ShadedLimb(c, {6, 15}, {24, 17}, 7.5, marble);
        ShadedEllipse(c, 24.5, 17, 2.4, 3.8, Mix(marble, pal::kWhite, 90));
        c.Line({8, 13}, {22, 14.3}, 0.4, Shade(marble, 70));
        break;
    }
    return Finish(dirt, c);
}

Image DirtWithStones(const Image& dirt, int variant) {
    Canvas c(kTileInner, kTileInner, kDetail);
    Rng rng(0x570e + static_cast<uint64_t>(variant));
    // The largest stone has rx 3.4, and its shadow reaches 1.3 rx to the right. At x 25 that ends
    // at about 29.4, still inside the tile.
    for (int i = 0; i < 5; ++i) {
        Stone(c, 5 + rng.Unit() * 20, 5 + rng.Unit() * 20, 1.6 + rng.Unit() * 1.8,
              1.2 + rng.Unit() * 1.0, Opaque(140 + rng.Below(30), 136 + rng.Below(24), 128));
    }
    return Finish(dirt, c);
}
