// MWinDebugTexture (kind 65), "debug <tex>": an editor for one blended
// sprite, shown left of the window: its tag's alpha bit, page and blend
// factors, its texels and size, its diffuse and specular colours, and the
// texture-stage values that every blended sprite is drawn with. The stage
// values are the program's own and keep what the tester made of them.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/mwin.h"
#include "engine/prim.h"

struct Gtsk;

// The tester's own words, in this order.
enum DebugTexWord : int {
    DEBUG_TEX_ALPHA,
    DEBUG_TEX_TPAGE,
    DEBUG_TEX_S_ALP,
    DEBUG_TEX_D_ALP,
    DEBUG_TEX_TU,
    DEBUG_TEX_TV,
    DEBUG_TEX_TW,
    DEBUG_TEX_R, // the diffuse colour, four words
    DEBUG_TEX_G,
    DEBUG_TEX_B,
    DEBUG_TEX_A,
    DEBUG_TEX_SR, // the specular colour, four words
    DEBUG_TEX_SG,
    DEBUG_TEX_SB,
    DEBUG_TEX_SA,
    DEBUG_TEX_WORDS,
};

inline constexpr int kDebugTexRows = DEBUG_TEX_WORDS + 6;  // then c_op .. a_a2
inline constexpr int kDebugTexButtons = 2 * kDebugTexRows; // a left and a right arrow a row

struct MWinDebugTextureWork {
    int32_t word[DEBUG_TEX_WORDS];
    MWin win;
    MWinBlk blk[MWIN_BLK_ITEM + kDebugTexButtons];
    PrimText label[kDebugTexRows];
    PrimText value[kDebugTexRows];
    PrimSprtB sprite;
};
static_assert(std::is_standard_layout_v<MWinDebugTextureWork>);

// The test sprite's tag: blend factors, page, and the alpha bit over the
// opaque bit.
uint32_t DebugTexTag(const int32_t* word);

void MWinDebugTextureInit(Gtsk* task);
