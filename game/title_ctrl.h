// TitleCtrl (kind 34): the title scene. A camera glides over a generated
// field, fading out and in between passes; two white bars and a four-piece
// logo lie over everything; the start menu opens once the picture has faded
// in. An end request ("New Game", or a load) starts a 50-frame hand-over that
// fades to black and passes the game on to the town.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/prim.h"

struct Gtsk;

// The title's own flag: 1 after "New Game", 0 after "Continue". The hand-over
// turns it into g_townin_mode.
extern int32_t g_new_game;

enum TitleState : int32_t {
    TITLE_BLACK = 0,      // 8 frames of black
    TITLE_FADE_IN = 1,    // 4 frames into the fade in, then the tune and the menu
    TITLE_DEMO_START = 2, // one frame: the camera to the start of a pass
    TITLE_DEMO = 3,       // gliding until the pass reaches its end
    TITLE_DEMO_FADE = 4,  // 64 frames gliding on under the fade out
};

inline constexpr int kTitleBarCount = 2;
inline constexpr int kTitleLogoCount = 4;

struct TitleCtrlWork {
    int32_t state;      // TitleState
    int32_t counter;    // frames in the state, or of the hand-over
    int32_t demo_dir;   // 0 or 1, the sense in which the camera turns
    int32_t rx, ry, rz; // view rotation handed to the field, 4096 to a turn
    int32_t px, py, pz; // view translation, world units
    PrimTile bar[kTitleBarCount];
    PrimSprt logo[kTitleLogoCount];
};
static_assert(std::is_standard_layout_v<TitleCtrlWork>);

void TitleCtrlInit(Gtsk* task);
