// Keyboard and mouse from the window's SDL events. SDL's own state functions
// do not see events pushed into the queue, so the state kept here is built
// from the events alone; a press between two reads is latched until the next. The mouse is taken in
// relative mode while the window has the focus; without the focus every read fails.
#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/input.h"
#include "platform/input_latch.h"
#include "platform/sdl/sdl_input_events.h"

namespace {

// Two scancodes may share one code, as with 0x2B, 0xA0 and 0xB7, so the table is walked from
// scancode to code and not the other way.
struct ScancodeKey {
    SDL_Scancode scancode;
    uint8_t code; // DirectInput key code
};

// Every key SDL knows that has a DirectInput key code.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B}, // the same key on ISO keyboards
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, // Kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73}, // Ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, // Convert
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B}, // No convert
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, // Yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_AUDIOMUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_SYSREQ, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// Kept by scancode rather than by DirectInput code, so that releasing one of two keys that share a
// code does not release the other.
InputLatch g_scancode[SDL_NUM_SCANCODES];
InputLatch g_button[2];
// Movement summed over the motion events since the last successful mouse read or loss of focus.
int32_t g_motion_x = 0;
int32_t g_motion_y = 0;
// Set by window events and by InputAcquire. Together with g_acquired it decides both whether reads
// succeed and whether the mouse is in relative mode.
bool g_focused = false;
bool g_acquired = false;
// Opened by InputInit and closed by InputRelease; null when none was found.
SDL_GameController* g_controller = nullptr;

// The mouse belongs to the game, in relative mode, only while the window has
// the focus.
void TakeMouse() {
    // Once the window is gone it has taken relative mode with it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Works from the two flags as they stand, so callers change a flag first and call this
    // afterwards.
    SDL_SetRelativeMouseMode(g_acquired && g_focused ? SDL_TRUE : SDL_FALSE);
}

// Without the focus no key or button releases arrive: forget what was held.
void LoseFocus() {
    // Must come before TakeMouse below, or the mouse would stay in relative mode.
    g_focused = false;
    // Clear also drops presses not yet read, so a tap made just before the focus went does not
    // turn up after it returns.
    for (InputLatch& k : g_scancode) k.Clear();
    for (InputLatch& b : g_button) b.Clear();
    // Otherwise the first read after the focus returns would report the old movement.
    g_motion_x = g_motion_y = 0;
    TakeMouse();
}

// SDL repeats key-down events while a key is held. The latch takes a press only when the key was
// up, so repeats do not count as new presses.
void OnKey(const SDL_KeyboardEvent& k) {
    const int sc = k.keysym.scancode;
    // The scancode indexes the array directly, and an event pushed into the queue may carry any
    // value.
    if (sc >= 0 && sc < SDL_NUM_SCANCODES) g_scancode[sc].Set(k.state == SDL_PRESSED);
}

// Buttons other than left and right are ignored.
void OnButton(const SDL_MouseButtonEvent& b) {
    const bool down = b.state == SDL_PRESSED;
    if (b.button == SDL_BUTTON_LEFT) g_button[0].Set(down);
    if (b.button == SDL_BUTTON_RIGHT) g_button[1].Set(down);
}

void OnWindow(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // Held keys are not looked up on return: a key already down reads as up until SDL sends an
        // event for it.
        g_focused = true;
        TakeMouse();
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        LoseFocus();
    }
}

bool Readable() { return g_acquired && g_focused; }

} // namespace

// The only way keys, buttons and movement get in, so each event taken from the queue has to be
// passed here before the frame's reads. Keys and buttons are latched even without the focus, while
// movement is dropped.
void SdlInputEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnButton(e.button); break;
    case SDL_MOUSEMOTION:
        // Only relative movement counts: an absolute move carries none.
        if (g_focused) {
            // Several events may fall between two reads: xrel 3 and then -1 read as 2.
            g_motion_x += e.motion.xrel;
            g_motion_y += e.motion.yrel;
        }
        break;
    case SDL_WINDOWEVENT: OnWindow(e.window); break;
    default: break;
    }
}

// A return of 0 means only that there is no controller, even when the subsystem would not start;
// keyboard and mouse need nothing set up here.
int InputInit() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    // A controller that fails to open leaves the pointer null, so the search goes on to the next
    // device; the first one that opens ends it.
    for (int i = 0; i < SDL_NumJoysticks() && g_controller == nullptr; ++i) {
        if (SDL_IsGameController(i)) g_controller = SDL_GameControllerOpen(i);
    }
    return g_controller != nullptr ? 1 : 0;
}

void InputAcquire() {
    g_acquired = true;
    // The focus may have come before the window's first event was taken.
    if (SDL_GetKeyboardFocus() != nullptr) g_focused = true;
    // Comes after both flags are settled, so the mouse is taken at once if the window already has
    // the focus.
    TakeMouse();
}

// Latches and movement are left alone; it is the cleared flag that makes later reads fail.
void InputRelease() {
    g_acquired = false;
    TakeMouse();
    // Closed before its subsystem is shut down below, while the handle is still valid.
    if (g_controller != nullptr) SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int InputReadKeys(uint8_t keys[kInputKeyCount]) {
    // A failed read leaves the caller's array untouched and uses up no presses.
    if (!Readable()) return 0;
    // The loop writes only the keys that are down, so the rest must be zeroed first. Writing zeros
    // in the loop instead would break shared codes: with BACKSLASH down and NONUSHASH up, the
    // second would wipe the 0x80 that the first put at 0x2B.
    std::memset(keys, 0, kInputKeyCount);
    for (const ScancodeKey& k : kScancodeKeys) {
        // Read uses up the press: a key tapped between two reads gives 0x80 now and 0 next time.
        // Scancodes not in the table are latched but never reported.
        if (g_scancode[k.scancode].Read()) keys[k.code] = 0x80;
    }
    return 1;
}

int InputReadMouse(InputMouse* out) {
    // Returns before anything is used up, so movement and presses wait for the next read that
    // succeeds, unless the focus is lost first.
    if (!Readable()) return 0;
    *out = InputMouse{g_motion_x,
                      g_motion_y,
                      {g_button[0].Read() ? uint8_t{0x80} : uint8_t{0},
                       g_button[1].Read() ? uint8_t{0x80} : uint8_t{0}}};
    // Reset only after the copy, so each count of movement is reported once.
    g_motion_x = g_motion_y = 0;
    return 1;
}
