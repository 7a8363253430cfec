// The eight colours of the sword trails and the rain cloud's puffs, picked by
// a colour index 0..7.
#pragma once
#include <array>
#include <cstdint>

#include "engine/prim.h"

struct EfctRgb {
    uint8_t r, g, b;
};

inline constexpr std::array<EfctRgb, 8> efct_rgb = {{
    {255, 255, 255},
    {255, 128, 128},
    {128, 255, 128},
    {128, 128, 255},
    {255, 255, 128},
    {255, 128, 255},
    {128, 255, 255},
    {255, 255, 255},
}};

// The colour of an index with the alpha; an index outside 0..7 reads as 0.
constexpr Rgba EfctRgbColor(int32_t index, uint8_t alpha) {
    const bool known = index >= 0 && index < static_cast<int32_t>(efct_rgb.size());
    const EfctRgb& c = efct_rgb[known ? static_cast<size_t>(index) : 0];
    return {c.r, c.g, c.b, alpha};
}
