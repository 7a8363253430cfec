// Decorated ground tiles (128 to 157): small objects on a plain material that
// keep the material's edges, so they sit seamlessly among plain tiles.
#pragma once
#include <array>

#include "tools/assetgen/image.h"

// Shells and pebbles on sand; variant 0 or 1.
Image SandWithShells(const Image& sand, int variant);
// Broken stones of the ruins half buried in sand; variant 0 or 1.
Image SandWithDebris(const Image& sand, int variant);
// A driftwood log lying across two cells: the left and right tile.
std::array<Image, 2> SandWithLog(const Image& sand);
// Seasonal flowers in lush grass; variant 0..3 by colour.
Image LushWithFlowers(const Image& lush, int variant);
// Bushes in lush grass; variant 0..2 (the last a small shrub).
Image LushWithBush(const Image& lush, int variant);
// Flowers and tufts in grass; variant 0..3.
Image GrassWithFlowers(const Image& grass, int variant);
// A big mossy rock over 2 x 2 cells: top-left, top-right, bottom-left, bottom-right.
std::array<Image, 4> GrassWithBoulder(const Image& grass);
// Ruin floors on dirt: rubble, a broken column, cracked flagstones, a fallen drum; 0..3.
Image RuinFloor(const Image& dirt, int variant);
// Loose stones on dirt; variant 0 or 1.
Image DirtWithStones(const Image& dirt, int variant);
