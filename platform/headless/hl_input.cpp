// Keyboard and mouse as the driver's input script leaves them. There is no
// game controller, and the window has the focus unless a test takes it away.
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/input.h"

namespace {
uint8_t g_keys[kInputKeyCount];
int g_mouse_dx = 0;
int g_mouse_dy = 0;
bool g_buttons[2];
bool g_acquired = false;
bool g_focused = true;

bool Readable() { return g_acquired && g_focused; }
} // namespace

void HeadlessKey(int key_code, bool down) {
    if (key_code >= 0 && key_code < kInputKeyCount) g_keys[key_code] = down ? 0x80 : 0;
}

void HeadlessMouseMove(int dx, int dy) {
    g_mouse_dx += dx;
    g_mouse_dy += dy;
}

void HeadlessMouseButton(int button, bool down) {
    if (button == 0 || button == 1) g_buttons[button] = down;
}

void HeadlessFocus(bool focused) { g_focused = focused; }

int InputInit() { return 0; }

void InputAcquire() { g_acquired = true; }

void InputRelease() { g_acquired = false; }

int InputReadKeys(uint8_t keys[kInputKeyCount]) {
    if (!Readable()) return 0;
    std::memcpy(keys, g_keys, kInputKeyCount);
    return 1;
}

int InputReadMouse(InputMouse* out) {
    // Movement made while the mouse cannot be read is lost, as a window
    // without the focus never hears of it.
    const int dx = g_mouse_dx, dy = g_mouse_dy;
    g_mouse_dx = 0;
    g_mouse_dy = 0;
    if (!Readable()) return 0;
    *out = InputMouse{
        dx,
        dy,
        {g_buttons[0] ? uint8_t{0x80} : uint8_t{0}, g_buttons[1] ? uint8_t{0x80} : uint8_t{0}}};
    return 1;
}
