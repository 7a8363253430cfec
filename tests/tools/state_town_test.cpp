/*
 * Builds a small task tree by hand and compares the town part of a state snapshot with its exact
 * text. The controller's work record supplies the state and counter, a board's task parameters its
 * position, and a walker's character record its cost. The controller and the first walker are each
 * called once before the snapshot, so that their init has run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/mem.h"
#include "engine/task.h"
#include "game/town_ctrl.h"
#include "game/town_unit.h"
#include "tools/headless/state.h"
#include "world/advertisement.h"
#include "world/chr.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

// Cuts from the town key to the first "]}" after the walkers key, or gives an empty string when
// there is no town.
std::string TownPart(const std::string& state) {
    const size_t at = state.find("\"town\":{");
    if (at == std::string::npos) return std::string();
    return state.substr(at, state.find("]}", state.find("\"walkers\"", at)) + 2 - at);
}

// A town controller that only holds its work record, in state 8.
void StandInTownInit(Gtsk* task) {
    auto* w = TaskAllocWork<TownCtrlWork>(task);
    w->state = TOWN_RECRUIT;
    w->counter = 17;
    task->fn = TaskDie;
}

TEST(StateTown, ShowsTheControllerTheBoardsAndTheWalkersWhileTheTownRuns) {
    MemInit(arena);
    TaskInitPool();
    std::memset(chr_game, 0, sizeof(chr_game));
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    EXPECT_EQ(TownPart(StateSnapshot(0)), "") << "no town, no town part";

    Gtsk* town = TaskCreate(root, root, StandInTownInit, TASK_TOWN_CTRL);
    TaskCall(town);
    g_ret_title = 1;
    Gtsk* board = TaskCreate(town, town, AdvertisementInit, TASK_ADVERTISEMENT);
    board->param[5] = -512;
    board->param[7] = 1024;
    ChrInitNew(&chr_game[4], SEX_FEMALE);
    chr_game[4].cost = 95;
    Gtsk* walker = TaskCreate(town, town, TownUnitInit, TASK_TOWN_UNIT);
    // Selects chr_game[4], so it is set before the call that runs the init.
    walker->param[2] = 4;
    TaskCall(walker);
    TaskCreate(town, town, TownUnitInit, TASK_TOWN_UNIT); // its init has not run: left out

    EXPECT_EQ(TownPart(StateSnapshot(1)),
              "\"town\":{\"state\":8,\"counter\":17,\"leave\":0,\"g_ret_title\":1,"
              "\"boards\":[{\"slot\":" +
                  std::to_string(board->id) +
                  ",\"x\":-512,\"z\":1024}],\"walkers\":[{\"slot\":" + std::to_string(walker->id) +
                  ",\"id\":4,\"active\":0,\"mode\":2,\"m0\":0,\"team\":1,\"cost\":95}]}");
    // The flag is global and would otherwise carry over into later tests.
    g_ret_title = 0;
}

} // namespace
