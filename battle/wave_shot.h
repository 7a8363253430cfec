// WaveShot (kind 108): a shot that flies straight at where its target stood,
// weaving out and in around its line of flight, with a two-strand ribbon of
// its recent weave around it. It flies for 180 frames and fades for 32; a hit
// starts the fade at once and freezes the weave while the shot flies on.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/ribbon.h"
#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int32_t kWaveShotFlight = 180;
inline constexpr int32_t kWaveShotFade = 32;
inline constexpr int32_t kWaveShotHitHalf = 256;
inline constexpr int32_t kWaveShotRadiusMax = 170; // the weave turns inward past it

// WaveShotWork.state
enum WaveShotState : int32_t {
    WAVE_SHOT_FLIGHT = 0,
    WAVE_SHOT_FADE = 1,
};

// WaveShotWork.weave_dir
enum WaveShotWeaveDir : int32_t {
    WAVE_SHOT_OUTWARD = 0,
    WAVE_SHOT_INWARD = 1,
};

struct WaveShotWork {
    int32_t state;   // WaveShotState
    int32_t count;   // frames in the state
    int32_t stopped; // non-zero once it has hit: the weave stands still
    int32_t aim;     // heading 0..4095
    int32_t length;  // ribbon sections drawn, 0..30
    int32_t colour, shade;
    int32_t actor, target, skill;
    int32_t step;
    int32_t weave_dir; // WaveShotWeaveDir
    int32_t radius, phase;
    int32_t base_x, base_z; // the point flying along the aim
    int32_t ox, oz;         // the weave's offset from the base
    Ribbon ribbon;          // offsets from the base
    Prim3d prim;
    PrimFt4 quad[kRibbonQuads];
};
static_assert(std::is_standard_layout_v<WaveShotWork>);

// Reads the user (param[2]), its target (param[3]), the skill (param[4]), the
// step (param[11]), the colour 0..3 (param[18]) and the shade 0..1
// (param[19]); aims at the target's position and draws the weave's phase. A
// user or target id outside the field ends it at once.
void WaveShotInit(Gtsk* task);
void WaveShotMain(Gtsk* task);
