// The small pictures on the skill icons and effect signs, drawn on a 16 x 16 canvas
// in light colours; the icon page puts them on their framed tiles.
#pragma once
#include <cstdint>

#include "tools/assetgen/canvas.h"

enum class Picture : uint8_t {
    Hourglass,
    Pebbles,
    Sword,
    HeavySword,
    QuickSword,
    TwinSwords,
    Fist,
    Arrow,
    Dagger,
    Star,
    BigStar,
    Orb,
    FireBall,
    Thunder,
    LightBall,
    Wave,
    CurveShots,
    Heal,
    Flask,
    Spring,
    Ankh,
    Dash,
    WaterPull,
    Mine,
    Slow,
    Haste,
    StrDown,
    StrUp,
    IqDown,
    IqUp,
    VitDown,
    VitUp,
    DexDown,
    DexUp,
    Hold,
    Weaken,
    Drain,
    Barrier,
    Shield,
    Golem,
    Skull,
    Elements,
    Flame,
    Drop,
    Crystal,
    Whirlwind,
    BoltArrow,
    FireSword,
    Sniper,
    RainCloud,
    Rings
};

void DrawPicture(Canvas& c, Picture p);
