// The night camp in a running battle: at 22:00 each living unit not yet
// gathered lights a fire beside it and calls up to three neighbours to the
// seats around it; dispatched units then walk there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "battle/battle_ctrl.h"
#include "battle/mwin_chr_sel.h"
#include "tests/battle/battle_fixture.h"
#include "world/time.h"

namespace {

using battle_fixture::BattleBoot;

struct Fire {
    int32_t x, z;
};

class NightCampTest : public BattleBoot {
  protected:
    void SetUp() override {
        BattleBoot::SetUp();
        EnterOpenBattle();
    }
    // The clock turns to 22:00:00 in the coming frame, before the controller runs.
    static void ClockBeforeTen() {
        g_time = 21;
        g_minute = 59;
        g_second = 11;
    }
    // A standing player unit without a task: the camp only gives orders.
    static Chr& Place(int32_t id, int32_t x, int32_t z) {
        Chr& c = chr_game[id];
        c = Chr{};
        c.f = 1;
        c.team = TEAM_PLAYER;
        c.hp = 10 * 4096;
        c.mode = CHR_MODE_ACTIVE;
        c.tmode = TMODE_IDLE;
        c.x = x;
        c.z = z;
        return c;
    }
    static std::vector<Fire> Fires() {
        std::vector<Fire> out;
        for (Gtsk* t = TaskFind(TASK_CAMP_FIRE); t != nullptr; t = TaskFindNext(t, TASK_CAMP_FIRE))
            out.push_back({t->param[5], t->param[7]});
        return out;
    }
    static void ExpectWalksTo(int32_t id, int32_t x, int32_t z) {
        const Chr& c = chr_game[id];
        EXPECT_EQ(c.mode, CHR_MODE_ACTIVE) << id;
        EXPECT_EQ(c.tmode, TMODE_WALK) << id;
        EXPECT_EQ(c.x1, x) << id;
        EXPECT_EQ(c.z1, z) << id;
    }
    static void ExpectUntouched(int32_t id) { EXPECT_EQ(chr_game[id].tmode, TMODE_IDLE) << id; }
};

TEST_F(NightCampTest, SixUnitsTogetherLightTwoFiresAndTakeTheirSeats) {
    for (int32_t id = 0; id < 6; ++id) Place(id, 100 * id, 1000);
    ClockBeforeTen();
    Frame();
    ASSERT_EQ(g_time, 22);
    const std::vector<Fire> fires = Fires();
    ASSERT_EQ(fires.size(), 2u);
    // The lowest index lights the first, three neighbours join it; the
    // lowest index still free lights the next, and the last joins that.
    const Fire f0 = {0 + 256, 1000 - 288}, f1 = {400 + 256, 1000 - 288};
    EXPECT_EQ(fires[1].x, f0.x) << "created first, so the older of the two behind the anchor";
    EXPECT_EQ(fires[1].z, f0.z);
    EXPECT_EQ(fires[0].x, f1.x);
    ExpectWalksTo(0, f0.x, f0.z + 255);
    ExpectWalksTo(1, f0.x + 255, f0.z);
    ExpectWalksTo(2, f0.x, f0.z - 255);
    ExpectWalksTo(3, f0.x - 255, f0.z);
    ExpectWalksTo(4, f1.x, f1.z + 255);
    ExpectWalksTo(5, f1.x + 255, f1.z);
    Frame(12 * 60);
    EXPECT_EQ(Fires().size(), 2u) << "once a day only";
}

TEST_F(NightCampTest, TheDeadTheFallenTheFarAndOneOnTheFirePointAreNotCalled) {
    Place(0, 0, 0);
    Place(1, 256, -288); // on the fire point: distance 0
    Place(2, 300, 0).mode = CHR_MODE_DEAD;
    Place(3, 200, 0).hp = 0;
    Place(4, 0, 1536 - 288); // 1536 from the fire: out of reach
    chr_game[5] = chr_game[0];
    chr_game[5].team = TEAM_ENEMY; // enemies never camp
    chr_game[5].tmode = TMODE_IDLE;
    ClockBeforeTen();
    Frame();
    // Unit 1 was left by the first fire, so it lights its own, as unit 4 does.
    EXPECT_EQ(Fires().size(), 3u);
    ExpectWalksTo(0, 256, -288 + 255);
    ExpectWalksTo(1, 256 + 256, -288 - 288 + 255);
    ExpectUntouched(2);
    ExpectUntouched(3);
    ExpectWalksTo(4, 256, 1536 - 288 - 288 + 255);
    ExpectUntouched(5);
}

TEST_F(NightCampTest, DispatchedUnitsGatherAroundTheFireAtTen) {
    // The three starting members sent out through the dispatch list.
    ClickItemOf(SystemWin(), MWIN_SYSTEM_DISPATCH);
    const MWin& list = WorkOf<MWinChrSelWork>(TASK_MWIN_CHR_SEL)->win;
    for (int row = 0; row < 3; ++row) ClickItemOf(list, CHR_SEL_ROW + row);
    Frame(200); // they appear and walk in
    for (int32_t id = 0; id < 3; ++id) ASSERT_EQ(chr_game[id].mode, CHR_MODE_ACTIVE);
    ClockBeforeTen();
    Frame();
    const std::vector<Fire> fires = Fires();
    ASSERT_GE(fires.size(), 1u);
    Frame(300);
    const Fire f = fires.back();
    EXPECT_LT(std::abs(chr_game[0].x - f.x) + std::abs(chr_game[0].z - (f.z + 255)), 2 * 64)
        << "the lighter stands at its seat";
}

} // namespace
