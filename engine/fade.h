// The screen fade: a full-screen black or white rectangle over everything
// whose opacity ramps, so that scenes fade out and in. One task of kind 48
// lives for the whole run; the scene controllers drive it with FadeSet.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim.h"

struct Gtsk;

enum FadeType : int32_t {
    FADE_OFF = 0,
    FADE_TO_BLACK = 1,   // then FADE_BLACK
    FADE_BLACK = 2,      // hold
    FADE_FROM_BLACK = 3, // then FADE_OFF
    FADE_TO_WHITE = 4,   // then FADE_WHITE
    FADE_WHITE = 5,      // hold
    FADE_FROM_WHITE = 6, // then FADE_OFF
};

struct FadeWork {
    static constexpr uint32_t kWorkBlock = 64; // the arena block the task takes
    int32_t type;                              // FadeType
    int32_t counter;                           // frames of the running fade drawn so far
    int32_t frames;                            // its length N, at least 1
    int32_t visible;
    int32_t grey; // 1 for black, 255 for white
    PrimTile rect;
};
static_assert(std::is_standard_layout_v<FadeWork>);

void FadeInit(Gtsk* task);
void FadeMain(Gtsk* task);
// Starts a fade from its first frame, whatever was running; 0 frames counts
// as 1. Does nothing while there is no fade task.
void FadeSet(int32_t type, int32_t frames);
