// The real game on the SDL back end (SDL's dummy video and audio drivers) up
// to its title menu, and a quick click there: press and release both pushed
// as SDL events between two frames, as a touchpad tap or a fast click comes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/game_main.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "platform/video.h"
#include "tests/support/game_folder.h"
#include "tests/support/temp_dir.h"

namespace {

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

// One pass of the game's loop: every waiting event, then a frame.
void Frame() {
    VideoEvent ev;
    while (VideoPollEvent(&ev) != 0) {}
    GameFrame();
}

TEST(TitleClick, AQuickClickOnExitReachesTheStartMenu) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    PrepareGameFolder(dir);
    ScopedChdir in(dir.Path());
    ASSERT_EQ(VideoOpen("Veldrune"), 1);
    ASSERT_EQ(InitGame(), 1);
    VideoShow();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    for (int i = 0; i < 100 && TaskFind(TASK_MWIN_TITLE) == nullptr; ++i) Frame();
    ASSERT_NE(TaskFind(TASK_MWIN_TITLE), nullptr) << "the start menu never opened";
    Frame();

    // "Exit", the menu's third item, lies at 244..369 by 364..383.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 300 - g_sys->mx;
    move.motion.yrel = 374 - g_sys->my;
    Push(move);
    Frame();
    ASSERT_EQ(g_sys->mx, 300);
    ASSERT_EQ(g_sys->my, 374);
    EXPECT_EQ(g_sys->quit, 0);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    Push(click);
    click.type = SDL_MOUSEBUTTONUP;
    click.button.state = SDL_RELEASED;
    Push(click);
    Frame();
    EXPECT_EQ(g_sys->quit, 1) << "the click was lost";
    ReleaseAll();
    VideoClose();
}

} // namespace
