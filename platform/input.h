// Keyboard and mouse, read once per frame, and a game controller that is
// looked for and set up but never read. Implemented once per back end.
#pragma once
#include <cstdint>

inline constexpr int kInputKeyCount = 256;

// The mouse since the previous read: movement in counts, the two buttons.
struct InputMouse {
    int32_t dx, dy;
    uint8_t button[2]; // 0 left, 1 right; non-zero = down
};

// Sets up the devices. 1 when a game controller was found and set up too;
// keyboard and mouse work either way.
int InputInit();
// Takes the keyboard and mouse for the game, as long as its window has the focus.
void InputAcquire();
// Gives every device back (shutdown).
void InputRelease();
// The 256 key states by DirectInput key code, 0x80 = down. 0 when the
// keyboard cannot be read (not acquired, or the window lost the focus).
int InputReadKeys(uint8_t keys[kInputKeyCount]);
// The mouse since the previous read. 0 when it cannot be read.
int InputReadMouse(InputMouse* out);
