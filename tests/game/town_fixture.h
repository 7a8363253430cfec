// The real game booted in-process into its town: start-up, the title, then
// "New Game" (or a load's end request) and the title's hand-over. Frames of
// the town are counted from the one in which its controller came up.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "battle/mwin_chr_status.h"
#include "engine/mwin.h"
#include "game/mwin_title.h"
#include "game/mwin_town.h"
#include "game/title_ctrl.h"
#include "game/town_ctrl.h"
#include "game/town_unit.h"
#include "tests/game/title_fixture.h"

namespace town_fixture {

// The town's timetable from the controller's first frame T: the fade in,
// the first wave of walkers, and the windows with the clock.
inline constexpr int kFadeIn = 3;
inline constexpr int kFirstWave = kFadeIn + 32;
inline constexpr int kWindowsOpen = kFadeIn + 104;

class TownBoot : public title_fixture::TitleBoot {
  protected:
    // Leaves the title by "New Game", or as a load does; the frame T in
    // which the town controller came up.
    int EnterTown(bool new_game = true) {
        FrameTo(20);
        if (new_game) {
            ClickItem(MWIN_TITLE_NEW_GAME);
        } else {
            g_new_game = 0;
            Title()->flag |= kTaskEndRequest;
        }
        while (Town() == nullptr && FrameNo() < 200) Frame();
        EXPECT_NE(Town(), nullptr);
        town_frame_ = FrameNo();
        return town_frame_;
    }
    // Runs to frame T + n of the town.
    void TownTo(int n) { FrameTo(town_frame_ + n); }
    int TownFrame() const { return FrameNo() - town_frame_; }

    static Gtsk* Town() { return TaskFind(TASK_TOWN_CTRL); }
    static TownCtrlWork& TownWork() { return *TaskWork<TownCtrlWork>(Town()); }

    // The walkers in run-list order.
    static std::vector<Gtsk*> Walkers() {
        std::vector<Gtsk*> out;
        for (Gtsk* t = TaskFind(TASK_TOWN_UNIT); t != nullptr; t = TaskFindNext(t, TASK_TOWN_UNIT))
            out.push_back(t);
        return out;
    }
    static int32_t WalkerId(Gtsk* t) { return TaskWork<TownUnitWork>(t)->id; }

    static Gtsk* Status() { return TaskFind(TASK_MWIN_CHR_STATUS); }
    static MWin& StatusWin() { return TaskWork<MWinChrStatusWork>(Status())->win; }

    // The work record of the first task of a kind, or none.
    template <class Work> static Work* WorkOf(uint16_t kind) {
        Gtsk* t = TaskFind(kind);
        return t != nullptr && t->work != 0 ? TaskWork<Work>(t) : nullptr;
    }
    static MWin& TownWin() { return WorkOf<MWinTownWork>(TASK_MWIN_TOWN)->win; }

    // Runs into the town until its windows are open.
    void EnterOpenTown() {
        EnterTown();
        TownTo(kWindowsOpen + 1);
    }

    // Clicks the centre of a menu item of a window: pressed in one frame,
    // released in the next.
    void ClickItemOf(const MWin& win, int item) {
        const MWinBlk& b = win.blk[MWIN_BLK_ITEM + item];
        ClickAt(win.x0 + b.x + b.w / 2, win.y0 + b.y + b.h / 2);
    }
    void ClickAt(int x, int y) {
        Click(x, y);
        Frame();
    }

  private:
    int town_frame_ = 0;
};

} // namespace town_fixture
