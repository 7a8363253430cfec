/*
 * Edits a set of numbers and draws one sprite from them each frame. The first 15 rows are words in
 * the window's own work, the last 6 are globals reached by pointer, and RowValue hides that
 * difference from the click and display code. A click is applied before the rows and the sprite
 * are built, so both show the new value. DebugTexTag packs the first four words into the sprite's
 * tag.
 */
#include "debug/mwin_debug_texture.h"

#include <array>
#include <cstddef>

#include "debug/debug_window.h"
#include "engine/str.h"
#include "engine/task.h"

namespace {

constexpr DebugWinShape kShape = {320, 240, 140, 450, 132};
constexpr int kRowTop = 20, kRowStep = 18;
constexpr int kSpriteGap = 16; // between the sprite and the window

// In DebugTexWord order, so tw starts at 240, the diffuse words at 255 and the specular words at
// 0.
constexpr std::array<int32_t, DEBUG_TEX_WORDS> kStartWords = {1,   8,   5,   2, 0, 0, 240, 255,
                                                              255, 255, 255, 0, 0, 0, 0};

// Must follow DebugTexWord and then kStageValues, since one row number indexes all of them.
constexpr std::array<const char*, kDebugTexRows> kRowNames = {
    "alpha", "tpage", "s_alp", "d_alp", "tu",   "tv",   "tw",   "r",    "g",    "b",   "a",
    "sr",    "sg",    "sb",    "sa",    "c_op", "c_a1", "c_a2", "a_op", "a_a1", "a_a2"};

// Rows 0-3 and the stage values move by 1, the texels and colours by 8.
constexpr int32_t RowStep(int row) { return row >= DEBUG_TEX_TU && row < DEBUG_TEX_WORDS ? 8 : 1; }

constexpr auto kButtons = DebugArrowButtons<kDebugTexRows>({10, 24, kRowTop, kRowStep, 14, 18});
constexpr auto kLabels = DebugArrowLabels<kDebugTexRows>();

constexpr std::array<int32_t*, kDebugTexRows - DEBUG_TEX_WORDS> kStageValues = {
    &c_op, &c_a1, &c_a2, &a_op, &a_a1, &a_a2};

// The value a row edits: one of the window's words or a stage value.
int32_t* RowValue(MWinDebugTextureWork* m, int row) {
    // Row 17 lies past the 15 words, so it maps to stage value 2, c_a2.
    return row < DEBUG_TEX_WORDS ? &m->word[row]
                                 : kStageValues[static_cast<size_t>(row - DEBUG_TEX_WORDS)];
}

// Keeps the value modulo 256: 256 becomes 0 and -8 becomes 248.
uint8_t Low8(int32_t v) { return static_cast<uint8_t>(v); }

// Button 2r subtracts the row's step, button 2r + 1 adds it; then the colour
// words keep only their low bytes, so they wrap around.
void TexAct(MWinDebugTextureWork* m, int32_t button) {
    if (button != kMWinNone) {
        // Button 13 is row 6, tw, and odd, so 240 becomes 248.
        const int row = button / 2;
        int32_t* v = RowValue(m, row);
        *v += button % 2 == 0 ? -RowStep(row) : RowStep(row);
    }
    // Adding 8 to 255 gives 263, kept as 7, and taking 8 from 0 gives 248. The other words stay
    // unmasked and are narrowed where the sprite and its tag are built.
    for (int w = DEBUG_TEX_R; w <= DEBUG_TEX_SA; ++w) m->word[w] &= 0xff;
}

void TexSprite(MWinDebugTextureWork* m) {
    const int32_t* w = m->word;
    PrimSprtB& s = m->sprite;
    // One word sets both the size on screen and the texel extent, so at 240 the picture is drawn
    // one texel to a pixel.
    const int tw = w[DEBUG_TEX_TW];
    s.head.tag = DebugTexTag(w);
    s.color = {Low8(w[DEBUG_TEX_R]), Low8(w[DEBUG_TEX_G]), Low8(w[DEBUG_TEX_B]),
               Low8(w[DEBUG_TEX_A])};
    s.specular = {Low8(w[DEBUG_TEX_SR]), Low8(w[DEBUG_TEX_SG]), Low8(w[DEBUG_TEX_SB]),
                  Low8(w[DEBUG_TEX_SA])};
    // The right edge stays 16 pixels left of the window whatever the size: with the window at 320
    // and tw 240, x is 64.
    s.x = static_cast<int16_t>(m->win.x0 - tw - kSpriteGap);
    s.y = m->win.y0;
    s.w = static_cast<int16_t>(tw);
    s.h = static_cast<int16_t>(tw);
    s.u = Low8(w[DEBUG_TEX_TU]);
    s.v = Low8(w[DEBUG_TEX_TV]);
    s.uw = Low8(tw);
    s.vh = Low8(tw);
    OtAdd(&g_ot, PRIM_SPRT_B, &s.head, MWinFrameDepth(&m->win));
}

void MWinDebugTextureMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugTextureWork>(task);
    const DebugWinFrame f = DebugWinDraw(&m->win, "debug <tex>", kLabels.data(), kDebugTexButtons);
    TexAct(m, f.act);
    for (int r = 0; r < kDebugTexRows; ++r) {
        const int y = kRowTop + kRowStep * r;
        char s[4];
        StrDec3Abs(s, *RowValue(m, r));
        DebugWinText(&m->win, &m->label[r], 40, y, kRowNames[static_cast<size_t>(r)]);
        DebugWinText(&m->win, &m->value[r], 96, y, s);
    }
    TexSprite(m);
    DebugWinClose(task, &m->win, f);
}

} // namespace

// Each mask stops an edited word from spilling into its neighbour's bits; a factor of -1 packs as
// 15. The starting words 1, 8, 5 and 2 give 0x250803.
uint32_t DebugTexTag(const int32_t* word) {
    const auto bits = [&](int w, uint32_t mask) { return static_cast<uint32_t>(word[w]) & mask; };
    return bits(DEBUG_TEX_D_ALP, 15) << 20 | bits(DEBUG_TEX_S_ALP, 15) << 16 |
           bits(DEBUG_TEX_TPAGE, 255) << 8 | bits(DEBUG_TEX_ALPHA, 1) << 1 | 1;
}

void MWinDebugTextureInit(Gtsk* task) {
    auto* m = DebugWinStart<MWinDebugTextureWork>(task, kShape, kButtons, MWinDebugTextureMain);
    if (m == nullptr) return;
    // Refilled at each opening, unlike the stage values, which are left as they are.
    for (int w = 0; w < DEBUG_TEX_WORDS; ++w) m->word[w] = kStartWords[static_cast<size_t>(w)];
}
