// The real game booted in-process into a battle: start-up, the title, "New
// Game", the open town, then the town's leave for the place and level given,
// in a game folder with a "replay" folder. Frames of the battle are counted
// from the one in which its controller's init ran.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "battle/battle_ctrl.h"
#include "battle/mwin_system.h"
#include "engine/mwin.h"
#include "engine/task.h"
#include "game/town_ctrl.h"
#include "tests/game/town_fixture.h"
#include "world/battle_stage.h"
#include "world/chr.h"

namespace battle_fixture {

class BattleBoot : public town_fixture::TownBoot {
  protected:
    // From the open town into a battle; B, the frame of the controller's init.
    int EnterBattle(int32_t place = 0, int32_t level = 0) {
        std::filesystem::create_directory("replay");
        EnterOpenTown();
        g_btl_place = place;
        g_btl_lv = level;
        g_ret_title = 0;
        Town()->flag |= kTaskEndRequest;
        while (Battle() == nullptr && FrameNo() < 1000) Frame();
        EXPECT_NE(Battle(), nullptr);
        battle_frame_ = FrameNo();
        return battle_frame_;
    }
    // Into the battle and through its first frame: the system menu is open.
    void EnterOpenBattle(int32_t place = 0, int32_t level = 0) {
        EnterBattle(place, level);
        Frame();
    }
    int BattleFrame() const { return FrameNo() - battle_frame_; }

    static Gtsk* Battle() { return TaskFind(TASK_BATTLE_CTRL); }
    static BattleCtrlWork& BattleWork() { return *TaskWork<BattleCtrlWork>(Battle()); }
    static MWin& SystemWin() { return WorkOf<MWinSystemWork>(TASK_MWIN_SYSTEM)->win; }

    // The enemies' records, in index order.
    static std::vector<int32_t> Enemies() {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < kChrGameCount; ++i)
            if (chr_game[i].f != 0 && chr_game[i].team == TEAM_ENEMY) out.push_back(i);
        return out;
    }
    // What a dead enemy's task does as it frees its record.
    static void FreeEnemy(int32_t id) {
        chr_game[id].f = 0;
        g_enemy_down = 1;
    }
    // Every enemy record freed at once, as a test's shortcut to a won field.
    static void ClearEnemies() {
        for (int32_t id : Enemies()) chr_game[id].f = 0;
    }

  private:
    int battle_frame_ = 0;
};

} // namespace battle_fixture
