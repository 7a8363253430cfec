// The SDL input over SDL's dummy video driver: events pushed into SDL's queue
// reach it through the window's event loop, as a player's keys and mouse do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/video.h"

namespace {

int Code(const char* name) {
    for (const KeyCodeName& k : kKeyCodeNames) {
        if (std::strcmp(k.name, name) == 0) return k.code;
    }
    ADD_FAILURE() << "no key named " << name;
    return 0;
}

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(VideoOpen("Veldrune"), 1);
        EXPECT_EQ(InputInit(), 0) << "no game controller here";
        InputAcquire();
        Window(SDL_WINDOWEVENT_FOCUS_LOST);
        Drain();
    }
    // In the game's order: the window goes first, the input at shutdown.
    void TearDown() override {
        VideoClose();
        InputRelease();
    }
    // Runs the window's event loop dry; returns the key messages it handed over.
    std::string Drain() {
        std::string keys;
        VideoEvent ev;
        while (VideoPollEvent(&ev) != 0) {
            if (ev.kind == VIDEO_EVENT_KEY_DOWN) keys += std::to_string(ev.key) + " ";
        }
        return keys;
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    void Key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        Push(e);
    }
    void Motion(int x, int y, int xrel, int yrel) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        Push(e);
    }
    void Button(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    // The key codes that read as down, or "failed".
    std::string Down() {
        uint8_t keys[kInputKeyCount];
        if (InputReadKeys(keys) == 0) return "failed";
        std::string s;
        for (int c = 0; c < kInputKeyCount; ++c) {
            if (keys[c] == 0x80)
                s += std::to_string(c) + " ";
            else if (keys[c] != 0)
                s += "odd ";
        }
        return s;
    }
};

struct ScancodeCase {
    SDL_Scancode scancode;
    const char* key; // its DirectInput key name
};

void PrintTo(const ScancodeCase& c, std::ostream* os) { *os << c.key; }

class ScancodeTest : public SdlInputTest, public ::testing::WithParamInterface<ScancodeCase> {};

TEST_P(ScancodeTest, ReadsAsItsDirectInputKeyCode) {
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Key(GetParam().scancode, true);
    Drain();
    EXPECT_EQ(Down(), std::to_string(Code(GetParam().key)) + " ");
    Key(GetParam().scancode, false);
    Drain();
    EXPECT_EQ(Down(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScancodeTest,
    ::testing::Values(
        ScancodeCase{SDL_SCANCODE_LEFT, "LEFT"}, ScancodeCase{SDL_SCANCODE_DOWN, "DOWN"},
        ScancodeCase{SDL_SCANCODE_RIGHT, "RIGHT"}, ScancodeCase{SDL_SCANCODE_UP, "UP"},
        ScancodeCase{SDL_SCANCODE_BACKSLASH, "BACKSLASH"},
        ScancodeCase{SDL_SCANCODE_SLASH, "SLASH"}, ScancodeCase{SDL_SCANCODE_A, "A"},
        ScancodeCase{SDL_SCANCODE_Z, "Z"}, ScancodeCase{SDL_SCANCODE_X, "X"},
        ScancodeCase{SDL_SCANCODE_S, "S"}, ScancodeCase{SDL_SCANCODE_LEFTBRACKET, "LBRACKET"},
        ScancodeCase{SDL_SCANCODE_Q, "Q"}, ScancodeCase{SDL_SCANCODE_INTERNATIONAL3, "YEN"},
        ScancodeCase{SDL_SCANCODE_1, "1"}, ScancodeCase{SDL_SCANCODE_LSHIFT, "LSHIFT"},
        ScancodeCase{SDL_SCANCODE_RSHIFT, "RSHIFT"}, ScancodeCase{SDL_SCANCODE_ESCAPE, "ESCAPE"},
        ScancodeCase{SDL_SCANCODE_F12, "F12"}, ScancodeCase{SDL_SCANCODE_KP_ENTER, "NUMPADENTER"},
        ScancodeCase{SDL_SCANCODE_RCTRL, "RCONTROL"},
        ScancodeCase{SDL_SCANCODE_KP_DIVIDE, "DIVIDE"},
        ScancodeCase{SDL_SCANCODE_PAGEDOWN, "NEXT"}),
    [](const ::testing::TestParamInfo<ScancodeCase>& p) {
        return std::string(p.param.key == std::string("1") ? "One" : p.param.key);
    });

TEST_F(SdlInputTest, EscAndF12AlsoReachTheWindowAsKeyMessages) {
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_F12, true);
    EXPECT_EQ(Drain(), std::to_string(VIDEO_VK_ESCAPE) + " " + std::to_string(VIDEO_VK_F12) + " ");
    EXPECT_EQ(Down(), std::to_string(KEY_ESCAPE) + " " + std::to_string(KEY_F12) + " ");
}

TEST_F(SdlInputTest, WithoutTheFocusReadsFailAndHeldKeysAreForgotten) {
    EXPECT_EQ(Down(), "failed");
    InputMouse m;
    EXPECT_EQ(InputReadMouse(&m), 0);

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Key(SDL_SCANCODE_Z, true);
    Button(SDL_BUTTON_LEFT, true);
    Drain();
    ASSERT_EQ(Down(), std::to_string(Code("Z")) + " ");

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Motion(0, 0, 30, 30);
    Drain();
    EXPECT_EQ(Down(), "failed");
    EXPECT_EQ(InputReadMouse(&m), 0);

    // No release came while the window was away: nothing is held on return.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Drain();
    EXPECT_EQ(Down(), "");
    ASSERT_EQ(InputReadMouse(&m), 1);
    EXPECT_EQ(m.dx, 0);
    EXPECT_EQ(m.button[0], 0);
}

// A press and its release between two reads (a quick click, a 6 ms key tap)
// read as down once and as up at the next read; a held key stays down.
TEST_F(SdlInputTest, APressAndReleaseBetweenTwoReadsReadAsDownOnce) {
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Key(SDL_SCANCODE_Z, true);
    Key(SDL_SCANCODE_Z, false);
    Key(SDL_SCANCODE_X, true);
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    Drain();
    EXPECT_EQ(Down(), std::to_string(Code("Z")) + " " + std::to_string(Code("X")) + " ");
    InputMouse m;
    ASSERT_EQ(InputReadMouse(&m), 1);
    EXPECT_NE(m.button[0], 0);
    EXPECT_EQ(Down(), std::to_string(Code("X")) + " ");
    ASSERT_EQ(InputReadMouse(&m), 1);
    EXPECT_EQ(m.button[0], 0);
}

TEST_F(SdlInputTest, OnlyRelativeMovementCountsAndEachReadTakesIt) {
    // Taking the mouse drops motion still queued, so move after the focus came.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Drain();
    Motion(100, 100, 3, -4);
    Motion(103, 96, 5, 2);
    Motion(600, 400, 0, 0); // an absolute move carries no movement
    Button(SDL_BUTTON_RIGHT, true);
    Button(SDL_BUTTON_MIDDLE, true);
    Drain();
    InputMouse m;
    ASSERT_EQ(InputReadMouse(&m), 1);
    EXPECT_EQ(m.dx, 8);
    EXPECT_EQ(m.dy, -2);
    EXPECT_EQ(m.button[0], 0);
    EXPECT_NE(m.button[1], 0);

    Button(SDL_BUTTON_RIGHT, false);
    Drain();
    ASSERT_EQ(InputReadMouse(&m), 1);
    EXPECT_EQ(m.dx, 0);
    EXPECT_EQ(m.dy, 0);
    EXPECT_EQ(m.button[1], 0);
}

} // namespace
