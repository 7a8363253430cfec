// The save and load windows in the real game, booted in-process to its title
// in a game folder that holds the five slots and a replay folder: the test
// opens the save window by kind as the town does, or reaches the load window
// through the start menu, and clicks their items.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene.h"
#include "game/mwin_save.h"
#include "game/mwin_slot.h"
#include "game/mwin_title.h"
#include "tests/game/save_fixture.h"
#include "tests/game/title_fixture.h"

namespace slot_window_fixture {

inline constexpr int kMenuOpenFrame = 12; // the start menu is up

// Files of the game folder, which is the current directory.
inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
}
inline std::string ReadFile(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
inline std::string Slot(int s) { return ReadFile(save_fixture::SlotName(s)); }

class SlotBoot : public title_fixture::TitleBoot {
  protected:
    void SetUp() override {
        TitleBoot::SetUp();
        for (int s = 0; s < kSaveSlotCount; ++s)
            WriteFile(save_fixture::SlotName(s), std::string(save_fixture::kSlotSize, '\0'));
        std::filesystem::create_directory("replay");
    }

    // The save window, opened as the town's command window opens it: by
    // kind, with its position in param[5] and param[6]; its init runs in
    // the next frame.
    static Gtsk* OpenSave(int32_t x, int32_t y) {
        Gtsk* ctrl = TaskFind(TASK_GAME_CTRL);
        Gtsk* t = TaskCreate(ctrl, ctrl, SceneInit(TASK_MWIN_SAVE), TASK_MWIN_SAVE);
        t->param[5] = x;
        t->param[6] = y;
        return t;
    }
    static MWinSlotWork* List(uint16_t kind) {
        Gtsk* t = TaskFind(kind);
        return t != nullptr ? TaskWork<MWinSlotWork>(t) : nullptr;
    }
    static MWinSaveWork& Save() { return *TaskWork<MWinSaveWork>(TaskFind(TASK_MWIN_SAVE)); }

    // A click, and a frame with the button up, so that the next click is a
    // new press.
    void Tap(int x, int y) {
        Click(x, y);
        Frame();
    }
    // Item rectangles are relative to the window; a click lands on its centre.
    void ClickItem(uint16_t kind, int item) {
        const MWin& w = List(kind)->win;
        const MWinBlk& b = List(kind)->blk[MWIN_BLK_ITEM + item];
        Tap(w.x0 + b.x + b.w / 2, w.y0 + b.y + b.h / 2);
    }
    void ClickClose(uint16_t kind) {
        const MWin& w = List(kind)->win;
        Tap(w.x0 + 200 - 16 + 7, w.y0 + 2 + 7);
    }
    // "Continue" on the start menu: the menu is gone and the load window up.
    void Continue() {
        FrameTo(kMenuOpenFrame);
        TitleBoot::ClickItem(MWIN_TITLE_CONTINUE);
        Frame();
    }
};

} // namespace slot_window_fixture
