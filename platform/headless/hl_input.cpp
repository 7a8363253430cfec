// Keyboard and mouse as the driver's input script leaves them.
#include "platform/headless/headless.h"

namespace {
uint8_t g_keys[256];
int g_mouse_dx = 0;
int g_mouse_dy = 0;
bool g_buttons[2];
} // namespace

void HeadlessKey(int key_code, bool down) {
    if (key_code >= 0 && key_code < 256) g_keys[key_code] = down ? 0x80 : 0;
}

void HeadlessMouseMove(int dx, int dy) {
    g_mouse_dx += dx;
    g_mouse_dy += dy;
}

void HeadlessMouseButton(int button, bool down) {
    if (button == 0 || button == 1) g_buttons[button] = down;
}
