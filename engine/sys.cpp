/*
 * Holds the one system record; g_sys is null until SysReset points it there.
 */
#include "engine/sys.h"

namespace {
Sys g_sys_record;
constexpr int kKeyRightShift = 0x36;
} // namespace

Sys* g_sys = nullptr;

void SysReset() {
    g_sys = &g_sys_record;
    Sys& s = g_sys_record;
    for (int i = 0; i < 2; ++i) {
        s.pad[i] = 0;
        s.pad_trg[i] = 0;
        s.pad_old[i] = 0;
    }
    s.pause = 0;
    s.quit = 0;
    // The middle of the 0..640 by 0..480 range the pointer is clamped to.
    s.mx = 320;
    s.my = 240;
    s.mdx = 0;
    s.mdy = 0;
    s.mbtn_l = 0;
    s.mbtn_r = 0;
    s.key[kKeyRightShift] = 0;
    s.key_trg[kKeyRightShift] = 0;
    s.key_old[kKeyRightShift] = 0;
}
