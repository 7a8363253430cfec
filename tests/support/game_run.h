// The real game loop on the headless back end, run in the current folder with
// a test's hooks between frames, and what its pictures are checked against.
#pragma once
#include <cstdint>

#include "engine/game_main.h"
#include "engine/task.h"
#include "platform/headless/headless.h"

namespace game_run {

// The colour every frame is cleared to before anything is drawn.
inline constexpr uint32_t kClearColor = 0xff4054a0u;

inline void Run(void (*before_frame)(int, void*), int (*after_frame)(int, void*)) {
    HeadlessHooks hooks;
    hooks.before_frame = before_frame;
    hooks.after_frame = after_frame;
    HeadlessSetHooks(hooks);
    GameMain();
}

// For a before-frame hook: the root controller taken out before the first
// frame, so that it never makes the title and a test's own scene stands alone.
inline void WithoutRootController(int frame) {
    if (frame == 1) TaskKill(TaskFind(TASK_GAME_CTRL));
}

// Water as the generated tiles draw it under the corner light: blue well above red.
inline bool Watery(uint32_t c) {
    const uint32_t r = c >> 16 & 0xff, b = c & 0xff;
    return b > r + 40 && c != kClearColor;
}

} // namespace game_run
