// Keyboard and mouse as the driver's input script leaves them. There is no
// game controller, and the window has the focus unless a test takes it away.
// As in the real back end, a press between two reads reads as down once.
#include <cstdint>
#include <limits>

#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/input_latch.h"

namespace {
InputLatch g_keys[kInputKeyCount];
int32_t g_mouse_dx = 0;
int32_t g_mouse_dy = 0;
InputLatch g_buttons[2];
bool g_acquired = false;
bool g_focused = true;

bool Readable() { return g_acquired && g_focused; }

uint8_t State(InputLatch& l) { return l.Read() ? uint8_t{0x80} : uint8_t{0}; }
} // namespace

int32_t HeadlessSaturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

void HeadlessKey(int key_code, bool down) {
    if (key_code >= 0 && key_code < kInputKeyCount) g_keys[key_code].Set(down);
}

void HeadlessMouseMove(int dx, int dy) {
    g_mouse_dx = HeadlessSaturate(int64_t{g_mouse_dx} + dx);
    g_mouse_dy = HeadlessSaturate(int64_t{g_mouse_dy} + dy);
}

void HeadlessMouseButton(int button, bool down) {
    if (button == 0 || button == 1) g_buttons[button].Set(down);
}

void HeadlessFocus(bool focused) { g_focused = focused; }

int InputInit() { return 0; }

void InputAcquire() { g_acquired = true; }

void InputRelease() { g_acquired = false; }

int InputReadKeys(uint8_t keys[kInputKeyCount]) {
    if (!Readable()) return 0;
    for (int c = 0; c < kInputKeyCount; ++c) keys[c] = State(g_keys[c]);
    return 1;
}

int InputReadMouse(InputMouse* out) {
    // Movement made while the mouse cannot be read is lost, as a window
    // without the focus never hears of it.
    const int32_t dx = g_mouse_dx, dy = g_mouse_dy;
    g_mouse_dx = 0;
    g_mouse_dy = 0;
    if (!Readable()) return 0;
    *out = InputMouse{dx, dy, {State(g_buttons[0]), State(g_buttons[1])}};
    return 1;
}
