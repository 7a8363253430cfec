// The real game booted in-process on the headless back end, from start-up
// through the root controller into the title, in a game folder that holds the
// sounds (so the title tune reaches the audio layer) and, only for a fixture
// that asks for it, the build's archive. Frames are counted from the first
// one the game runs.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/fade.h"
#include "engine/game_main.h"
#include "engine/ot.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "game/title_ctrl.h"
#include "platform/headless/headless.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace title_fixture {

// The menu's items on screen: (240, 310) plus (4, 14 + 20 i), 126 by 20.
inline constexpr int kItemCentreX = 240 + 4 + 63;
inline int ItemCentreY(int item) { return 310 + 14 + 20 * item + 10; }

// The primitives queued in one bucket of this frame's draw list, drawn first first.
inline std::vector<Prim*> OtBucket(int depth) {
    std::vector<Prim*> out;
    for (Prim* p = g_ot.head[depth].next; p != nullptr && p != &g_ot.head[depth + 1]; p = p->next)
        out.push_back(p);
    return out;
}

class TitleBoot : public ::testing::Test {
  protected:
    void SetUp() override {
        sound_files::WriteSoundFolder(dir_);
        if (with_archive_)
            std::filesystem::copy_file(std::filesystem::path(VELDRUNE_RUN_DIR) / "DATA.BIN",
                                       dir_.Path() / "DATA.BIN");
        in_ = std::make_unique<ScopedChdir>(dir_.Path());
        g_quit = 0; // the one flag start-up leaves alone: a boot after an "Exit" in this process
        ASSERT_EQ(InitGame(), 1);
    }
    void TearDown() override {
        HeadlessMouseButton(0, false);
        ReleaseAll();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            GameFrame();
            ++frame_;
        }
        pending_x_ = 0;
        pending_y_ = 0;
    }
    void FrameTo(int frame) { Frame(frame - frame_); }
    int FrameNo() const { return frame_; }

    // The pointer stands at (x, y) from the next frame on.
    void PointTo(int x, int y) {
        HeadlessMouseMove(x - (g_sys->mx + pending_x_), y - (g_sys->my + pending_y_));
        pending_x_ = x - g_sys->mx;
        pending_y_ = y - g_sys->my;
    }
    // Pressed for the next frame, released for the one after.
    void Click(int x, int y) {
        PointTo(x, y);
        HeadlessMouseButton(0, true);
        Frame();
        HeadlessMouseButton(0, false);
    }
    void ClickItem(int item) { Click(kItemCentreX, ItemCentreY(item)); }

    static Gtsk* Title() { return TaskFind(TASK_TITLE_CTRL); }
    static TitleCtrlWork& TitleWork() { return *TaskWork<TitleCtrlWork>(Title()); }
    static FadeWork& Fade() { return *TaskWork<FadeWork>(TaskFind(TASK_FADE)); }

    // Set in a fixture's constructor: the folder holds DATA.BIN, so that the
    // fields and characters draw with their textures.
    bool with_archive_ = false;

  private:
    TempDir dir_;
    std::unique_ptr<ScopedChdir> in_;
    int frame_ = 0;
    int pending_x_ = 0;
    int pending_y_ = 0;
};

} // namespace title_fixture
