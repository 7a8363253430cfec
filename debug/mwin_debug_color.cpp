/*
 * Draws a fixed grey ramp, rebuilding its texts and boxes from the window's corner each frame so
 * that they move with it. The work block holds only the window and these primitives, and the frame
 * result is used just for closing.
 */
#include "debug/mwin_debug_color.h"

#include <array>

#include "debug/debug_window.h"
#include "engine/str.h"
#include "engine/task.h"

namespace {

constexpr DebugWinShape kShape = {320, 240, 300, 56, 140};
constexpr std::array<DebugRect, kDebugColorButtons> kButtons = {
    {{20, 20, 48, 14}, {20, 34, 48, 14}}};
constexpr std::array<const char*, kDebugColorButtons> kLabels = {"----", "----"};

constexpr int kRampX = 96, kRampY = 32, kBoxW = 12, kBoxH = 28, kGreyStep = 16;
constexpr int kLevelY = 18;
constexpr int kBoxesPerLevel = kDebugColorBoxes / kDebugColorTexts;
constexpr uint32_t kTagOpaque = 1;

void MWinDebugColorMain(Gtsk* task) {
    auto* m = TaskWork<MWinDebugColorWork>(task);
    const DebugWinFrame f =
        DebugWinDraw(&m->win, "debug <color>", kLabels.data(), kDebugColorButtons);
    for (int i = 0; i < kDebugColorTexts; ++i) {
        char s[4];
        // The levels are 16 * 4 * i, so the texts read 0, 64, 128 and 192 in hexadecimal, each
        // starting at the left edge of the box with that grey.
        StrHex2(s, kGreyStep * kBoxesPerLevel * i);
        DebugWinText(&m->win, &m->text[i], kRampX + kBoxW * kBoxesPerLevel * i, kLevelY, s);
    }
    for (int i = 0; i < kDebugColorBoxes; ++i) {
        PrimTile& b = m->box[i];
        // The last box is 16 * 15 = 240, which still fits eight bits; the ramp stops short of full
        // white.
        const auto grey = static_cast<uint8_t>(kGreyStep * i);
        b.head.tag = kTagOpaque;
        b.color = {grey, grey, grey, 255};
        // The step equals the box width, so the boxes touch, and the ramp ends at 96 + 12 * 16 =
        // 288, inside the 300 wide body.
        b.x = static_cast<int16_t>(m->win.x0 + kRampX + kBoxW * i);
        b.y = static_cast<int16_t>(m->win.y0 + kRampY);
        b.w = kBoxW;
        b.h = kBoxH;
        OtAdd(&g_ot, PRIM_TILE, &b.head, MWinContentDepth(&m->win));
    }
    DebugWinClose(task, &m->win, f);
}

} // namespace

void MWinDebugColorInit(Gtsk* task) {
    DebugWinStart<MWinDebugColorWork>(task, kShape, kButtons, MWinDebugColorMain);
}
