#include "engine/sys_input_pad.h"

#include <array>
#include <cstring>

#include "engine/math.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "platform/input.h"

namespace {

constexpr uint8_t kKeyLeftShift = 0x2A;
constexpr uint8_t kKeyRightShift = 0x36;

struct PadKey {
    uint16_t bit;
    uint8_t code; // DirectInput key code
};

constexpr std::array<PadKey, 14> kPadKeys = {{
    {PAD_LEFT, 0xCB},    // Left arrow
    {PAD_DOWN, 0xD0},    // Down arrow
    {PAD_RIGHT, 0xCD},   // Right arrow
    {PAD_UP, 0xC8},      // Up arrow
    {PAD_START, 0x2B},   // Backslash
    {PAD_SELECT, 0x35},  // Slash
    {PAD_R_LEFT, 0x1E},  // A
    {PAD_R_DOWN, 0x2C},  // Z
    {PAD_R_RIGHT, 0x2D}, // X
    {PAD_R_UP, 0x1F},    // S
    {PAD_R1, 0x1A},      // Left bracket
    {PAD_L1, 0x10},      // Q
    {PAD_R2, 0x7D},      // Yen
    {PAD_L2, 0x02},      // 1 on the top row
}};
static_assert(kPadKeys.size() == 14);

struct InputPadWork {
    static constexpr uint32_t kWorkBlock = 128; // the arena block the task takes
    InputMouse mouse;                           // this frame's mouse state
};

// A keyboard that cannot be read counts as all keys up.
void ReadKeyboard(Sys& s) {
    if (InputReadKeys(s.key) != 0) return;
    std::memset(s.key, 0, sizeof(s.key));
    std::memset(s.key_trg, 0, sizeof(s.key_trg));
    std::memset(s.key_old, 0, sizeof(s.key_old));
}

uint16_t PadValue(const Sys& s) {
    uint16_t v = 0;
    for (const PadKey& k : kPadKeys) {
        if (s.key[k.code] != 0) v |= k.bit;
    }
    return v;
}

// Left Shift moves every bit to set 1. The set left behind is cleared, so a
// key still held when Shift changes counts as newly pressed in the other set.
void UpdatePad(Sys& s, uint16_t value) {
    const int set = s.key[kKeyLeftShift] != 0 ? 1 : 0;
    const int other = 1 - set;
    s.pad[other] = 0;
    s.pad_trg[other] = 0;
    s.pad_old[other] = 0;
    s.pad[set] = value;
    s.pad_trg[set] = static_cast<uint16_t>(value & ~s.pad_old[set]);
    s.pad_old[set] = value;
}

void UpdateRightShift(Sys& s) {
    s.key_trg[kKeyRightShift] =
        static_cast<uint8_t>(s.key[kKeyRightShift] & ~s.key_old[kKeyRightShift]);
    s.key_old[kKeyRightShift] = s.key[kKeyRightShift];
}

int16_t ButtonEdge(int16_t held, int16_t* old) {
    const int16_t edge = static_cast<int16_t>(held & ~*old);
    *old = held;
    return edge;
}

// A mouse that cannot be read counts as still, with no button down.
void UpdateMouse(Sys& s, InputMouse& m) {
    if (InputReadMouse(&m) == 0) m = InputMouse{};
    // Movement keeps its low 16 bits; the pointer is summed in full width so
    // that a huge movement pins it at the edge instead of wrapping.
    s.mdx = static_cast<int16_t>(m.dx);
    s.mdy = static_cast<int16_t>(m.dy);
    s.mbtn_l = m.button[0] != 0 ? 1 : 0;
    s.mbtn_r = m.button[1] != 0 ? 1 : 0;
    s.mx = static_cast<int16_t>(MathClamp(s.mx + s.mdx, 0, 640));
    s.my = static_cast<int16_t>(MathClamp(s.my + s.mdy, 0, 480));
    s.mtrg_l = ButtonEdge(s.mbtn_l, &s.mold_l);
    s.mtrg_r = ButtonEdge(s.mbtn_r, &s.mold_r);
}

void Sys_InputPadMain(Gtsk* task) {
    Sys& s = *g_sys;
    ReadKeyboard(s);
    UpdatePad(s, PadValue(s));
    UpdateRightShift(s);
    UpdateMouse(s, TaskWork<InputPadWork>(task)->mouse);
}

} // namespace

int InitInput() { return InputInit(); }

void Sys_InputPadInit(Gtsk* task) {
    if (TaskAllocWork<InputPadWork>(task) == nullptr) return;
    InputAcquire();
    task->fn = Sys_InputPadMain;
}

void ReleaseInput() { InputRelease(); }
