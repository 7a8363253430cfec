// Effect pages. Page 20 holds opaque weapon pictures (shots' glow, mine, stars, the
// arrow, the shield sign, six blades) and the strips of the ribbons, selection rings
// and radial rings; pages 21, 22 and 24 hold glows, flame puffs and the explosion,
// drawn on black for additive blending.
#pragma once
#include "tools/assetgen/image.h"

Image MakeWeaponPage();    // page 20
Image MakeGlowPage();      // page 21
Image MakeFlamePage();     // page 22
Image MakeExplosionPage(); // page 24

// Black texels of a glow picture become (0, 0, 0, 0); every lit one is opaque. The
// additive blends ignore the texture's alpha, so only the colour counts.
void ClearBlack(Image& img);
