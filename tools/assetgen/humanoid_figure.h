// The parts of one humanoid figure in one frame, shared by the files that draw it.
#pragma once
#include <cstdint>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/humanoids.h"

namespace humanoid {

inline constexpr double kCx = 12.0;     // the figure is symmetric about this line
inline constexpr double kGround = 30.4; // the soles; the outline takes the last row

inline bool Has(const Look& l, uint32_t trait) { return (l.traits & trait) != 0; }

// Where the parts of one figure lie in one frame.
struct Figure {
    const Look& look;
    bool back;
    double shoulder, hip, head_cy, head_rx, head_ry, torso_top, waist, leg_top;
    double lift[2];  // leg lift, viewer's left and right
    double swing[2]; // arm swing: +1 forward, -1 back
    double bob;      // floating figures rise and sink instead of stepping

    double Side(int s) const { return s == 0 ? -1.0 : 1.0; }
    // The character's right hand is on the viewer's left when it faces the viewer.
    int WeaponSide() const { return back ? 1 : 0; }
    Point Hand(int s) const {
        const double sw = swing[s];
        return {kCx + Side(s) * (shoulder + 0.7 - 0.5 * sw), waist + 0.2 + 0.5 * sw + bob};
    }
    Point ShoulderPoint(int s) const {
        return {kCx + Side(s) * (shoulder - 0.9), torso_top + 1.3 + bob};
    }
};

// The head with its hair, face and headgear; the severed head of a headless rider.
void DrawHead(Canvas& c, const Figure& f);
void DrawCarriedHead(Canvas& c, const Figure& f);

} // namespace humanoid
