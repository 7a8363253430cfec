// A key or mouse button as an input back end keeps it between two reads:
// held now, and pressed since the last read. A press and its release that
// both fall between two reads (a quick click, a touchpad tap, a short key tap)
// still read as down once, and as up at the read after.
#pragma once

struct InputLatch {
    bool held = false;
    bool pressed = false; // went down since the last read

    void Set(bool down) {
        if (down && !held) pressed = true;
        held = down;
    }
    // Down while held or when pressed since the last read, which uses the press up.
    bool Read() {
        const bool down = held || pressed;
        pressed = false;
        return down;
    }
    void Clear() { held = pressed = false; }
};
