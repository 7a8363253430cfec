// The system record: input and frame state of the whole run.
#pragma once
#include <cstdint>

// Pad bits, laid out like a console pad.
inline constexpr uint16_t PAD_LEFT = 0x8000;
inline constexpr uint16_t PAD_DOWN = 0x4000;
inline constexpr uint16_t PAD_RIGHT = 0x2000;
inline constexpr uint16_t PAD_UP = 0x1000;
inline constexpr uint16_t PAD_START = 0x0800;
inline constexpr uint16_t PAD_SELECT = 0x0100;
inline constexpr uint16_t PAD_R_LEFT = 0x0080;
inline constexpr uint16_t PAD_R_DOWN = 0x0040;
inline constexpr uint16_t PAD_R_RIGHT = 0x0020;
inline constexpr uint16_t PAD_R_UP = 0x0010;
inline constexpr uint16_t PAD_R1 = 0x0008;
inline constexpr uint16_t PAD_L1 = 0x0004;
inline constexpr uint16_t PAD_R2 = 0x0002;
inline constexpr uint16_t PAD_L2 = 0x0001;

struct Sys {
    uint16_t pad[2];     // held bits: set 0 with Left Shift up, set 1 with it down
    uint16_t pad_trg[2]; // newly pressed this frame
    uint16_t pad_old[2]; // the previous frame's held bits
    uint8_t key[256];    // by DirectInput key code, 0x80 = down
    uint8_t key_trg[256];
    uint8_t key_old[256];
    uint8_t frame_step;
    uint8_t pause;
    int16_t mx, my;
    int16_t mdx, mdy;
    int16_t mbtn_l, mbtn_r;
    int16_t mtrg_l, mtrg_r;
    int16_t mold_l, mold_r;
    int32_t quit;
    int32_t p0, p1, p2, p3;
};

extern Sys* g_sys;

// Points g_sys at the one record and clears it for start-up.
void SysReset();
