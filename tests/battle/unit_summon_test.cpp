// Summoned creatures choosing their own targets every 64 frames, by class,
// and walking back to a master they have left behind; the two short-range
// searches they use.
#include <gtest/gtest.h>

#include "battle/chr_find_near.h"
#include "battle/item.h"
#include "battle/unit.h"
#include "battle/unit_summon.h"
#include "engine/math.h"
#include "tests/battle/unit_fixture.h"

namespace {

// The ids matter because the searches take the lowest one. The master at 2 comes before the
// creature at 20, so a test that wants another ally found must move the master out of reach, and
// allies on both sides of 20 show where the creature itself comes in the search.
constexpr int32_t kMaster = 2;
constexpr int32_t kSummon = 20;

// Square searches: the half width on both axes, strict; hp 0 and free records
// are passed over, and the lowest id wins.
struct NearCase {
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    int16_t team;
    int32_t dx, dz; // of the one candidate from the point
    int32_t hp;
    // 0 marks a free record, which must be passed over even when its hp and place would match.
    int32_t f;
    bool enemy_found, ally_found;
};

class ChrFindNear : public UnitField, public ::testing::WithParamInterface<NearCase> {};

// Record 30 is the candidate. Record 31 is of the same team but 5000 units off along z, beyond
// both squares, so a search that skipped the distance check would return 31 in the cases that
// expect none.
TEST_P(ChrFindNear, FindsTheSideWithinTheSquare) {
    const NearCase& k = GetParam();
    Chr& c = Place(30, k.team, 1000 + k.dx, -3000 + k.dz);
    // Set after Place, so that the case's values are the ones the searches see.
    c.hp = k.hp;
    c.f = k.f;
    Place(31, k.team, 1000, -3000 + 5000); // far off
    EXPECT_EQ(ChrFindEnemyNear(1000, -3000), k.enemy_found ? 30 : kChrNearNone);
    EXPECT_EQ(ChrFindAllyNear(1000, -3000), k.ally_found ? 30 : kChrNearNone);
}

// The enemy square has a half width of 1536 and the ally square 768. The just-inside cases go to
// the corner: (1535, -1535) is about 2171 units from the point, so a circular test would miss it.
// A recruit belongs to neither search.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChrFindNear,
    ::testing::Values(NearCase{"EnemyOnThePoint", TEAM_ENEMY, 0, 0, kOne, 1, true, false},
                      NearCase{"EnemyJustInside", TEAM_ENEMY, 1535, -1535, kOne, 1, true, false},
                      NearCase{"EnemyOnTheEdge", TEAM_ENEMY, 1536, 0, kOne, 1, false, false},
                      NearCase{"EnemyFallen", TEAM_ENEMY, 10, 10, 0, 1, false, false},
                      NearCase{"EnemyFreed", TEAM_ENEMY, 10, 10, kOne, 0, false, false},
                      NearCase{"AllyOnThePoint", TEAM_PLAYER, 0, 0, kOne, 1, false, true},
                      NearCase{"AllyJustInside", TEAM_PLAYER, -767, 767, kOne, 1, false, true},
                      NearCase{"AllyOnTheEdge", TEAM_PLAYER, 0, -768, kOne, 1, false, false},
                      NearCase{"AllyFallen", TEAM_PLAYER, 0, 0, 0, 1, false, false},
                      NearCase{"Recruit", TEAM_RECRUIT, 0, 0, kOne, 1, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Unit 12 wins though 50 is nearer and was placed first. In the second half the x difference is 2
// * 0x7fffff00, which cut to 32 bits would be -512 and fall inside the 768 square, so the search
// must not subtract in 32 bits.
TEST_F(UnitField, ChrFindNearTakesTheLowestIdAndAFarPointNeverWraps) {
    Place(50, TEAM_ENEMY, 100, 100);
    Place(12, TEAM_ENEMY, -100, 200);
    EXPECT_EQ(ChrFindEnemyNear(0, 0), 12);
    Place(0, TEAM_PLAYER, 0x7fffff00, 0);
    EXPECT_EQ(ChrFindAllyNear(-0x7fffff00, 0), kChrNearNone);
}

class UnitSummon : public UnitField {
  protected:
    void SetUp() override {
        UnitField::SetUp();
        Place(kMaster, TEAM_PLAYER, kStartX, kStartZ);
    }
    // A creature of the class 400 units east of its master, its task running
    // and its next look around `frames` frames away.
    Gtsk* Summon(int32_t cls, int32_t skill = kSklSword, int frames = 1) {
        Chr& s = Place(kSummon, TEAM_PLAYER, kStartX + 400, kStartZ, skill);
        s.cls = cls;
        // The master is stored as an offset: the master's id is sou_id less kChrSummonMaster,
        // valid from 0 up to kChrGameCount - 1.
        s.sou_id = kChrSummonMaster + kMaster;
        // This effect is what makes the unit count as a summon. Its time of 5000 is more than the
        // frames that any test here runs.
        s.efct_kind[0] = EFCT_SUMMON;
        s.efct_time[0] = 5000;
        Gtsk* t = Deploy(kSummon);
        // Written after Deploy, so the start of the task cannot disturb it. With frames = 3 the
        // counter starts at 61, stands at 63 after two frames and reaches 64 on the third, when
        // the creature looks around.
        s.ai_c = kUnitSummonThinkFrames - frames;
        return t;
    }
    static Chr& S() { return chr_game[kSummon]; }
};

TEST_F(UnitSummon, FightingCreaturesTakeTheLowestEnemyNearThemEvery64Frames) {
    for (int32_t cls : {CLS_SKELTON, CLS_FIRE_ELM, CLS_EARTH_ELM, CLS_AIR_ELM}) {
        SCOPED_TRACE(cls);
        Gtsk* t = Summon(cls, kSklSword, 3);
        // At 1400 and 1000 units this enemy is inside the square but farther than unit 60, so the
        // choice goes by id and not by distance.
        Place(0, TEAM_ENEMY, kStartX + 400 + 1400, kStartZ - 1000); // id 0 counts as found
        Place(60, TEAM_ENEMY, kStartX + 400, kStartZ + 300);
        // Two of the three frames pass first, to show that the creature does nothing before its
        // counter is full.
        Frame(2);
        EXPECT_EQ(S().tmode, TMODE_IDLE);
        Frame();
        EXPECT_EQ(S().mode, CHR_MODE_ACTIVE);
        EXPECT_EQ(S().tmode, TMODE_UNIT);
        EXPECT_EQ(S().id1, 0);
        EXPECT_EQ(S().ai_c, 0);
        // Each class deploys a new task for the same record, so the old one has to go first.
        TaskKill(t);
    }
}

// The search takes the lowest ally within 768; when that is the creature
// itself it looks no further.
TEST_F(UnitSummon, TheWaterElementalTendsTheLowestAllyNearItUnlessThatIsItself) {
    Summon(CLS_WATER_ELM);
    chr_game[kMaster].x = kStartX + 400 - 1000; // out of the square, too near to follow
    // Ally 5 has an id below the creature's 20 and ally 40 one above it, both within 768 on each
    // axis.
    Chr& low = Place(5, TEAM_PLAYER, kStartX + 400 + 700, kStartZ + 700);
    Place(40, TEAM_PLAYER, kStartX + 400 - 700, kStartZ - 700);
    Frame();
    EXPECT_EQ(S().tmode, TMODE_UNIT);
    EXPECT_EQ(S().id1, 5);
    // With 5 freed and the master out of the square, the lowest ally in reach is the creature
    // itself, at distance 0. The order is put back to idle by hand, so that a new order would
    // show.
    low.f = 0;
    S().tmode = TMODE_IDLE;
    Frame(kUnitSummonThinkFrames);
    EXPECT_EQ(S().tmode, TMODE_IDLE) << "ally 40 stands near, but the creature comes first";
}

TEST_F(UnitSummon, TheGolemWalksToTheNearestItem) {
    // Two frames leave the item in place before the look on the second one.
    Summon(CLS_GOLEM, kSklSword, 2);
    Gtsk* item = TaskCreate(anchor, anchor, ItemInit, TASK_ITEM);
    item->param[1] = ITEM_COIN;
    item->param[5] = kStartX + 400 + 900;
    item->param[7] = kStartZ - 600;
    item->param[15] = 0;
    item->param[19] = 0;
    TaskCall(item);
    Frame(2);
    EXPECT_EQ(S().tmode, TMODE_WALK);
    EXPECT_EQ(S().x1, kStartX + 400 + 900);
    EXPECT_EQ(S().z1, kStartZ - 600);
    // The coin is about 1082 units away, so 400 frames suffice at 2.7 units a frame or more.
    Frame(400);
    EXPECT_EQ(TaskCount(TASK_ITEM), 0) << "it walks over the coin, which a unit of ours takes";
}

TEST_F(UnitSummon, ACreatureLeftBehindWalksBackToItsMasterAndOneToldToWaitOnlyFollows) {
    Summon(CLS_SKELTON, kSklWait, 1);
    Place(60, TEAM_ENEMY, kStartX + 400, kStartZ + 300); // near, but it waits
    chr_game[kMaster].z = kStartZ + 1535;
    // The same x as the creature, so the z difference alone decides whether it follows.
    chr_game[kMaster].x = kStartX + 400;
    Frame();
    EXPECT_EQ(S().tmode, TMODE_IDLE) << "1535 away is near enough";
    chr_game[kMaster].z = kStartZ + 1536;
    // The last look set the counter back to 0, so the next one falls on the 64th frame, the last
    // of this run.
    Frame(kUnitSummonThinkFrames);
    EXPECT_EQ(S().mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(S().tmode, TMODE_WALK);
    EXPECT_EQ(S().id1, kMaster);
    // The goal is the master's place plus 0 to 511 on each axis, not the exact spot.
    EXPECT_GE(S().x1, kStartX + 400);
    EXPECT_LT(S().x1, kStartX + 400 + 512);
    EXPECT_GE(S().z1, kStartZ + 1536);
    EXPECT_LT(S().z1, kStartZ + 1536 + 512);
    // Enough for the longest way, about 2110 units. The looks that fall after the arrival give no
    // new order, as the master is then within 1536.
    Frame(1000);
    EXPECT_EQ(S().tmode, TMODE_IDLE);
    EXPECT_LT(VecDistance64(Vec3{S().x, 0, S().z}, Vec3{S().x1, 0, S().z1}), 65);
}

TEST_F(UnitSummon, AMasterThatIsGoneOfAnotherSideOrNoUnitAtAllIsNotFollowed) {
    Summon(CLS_SKELTON, kSklWait, 1);
    Chr& m = chr_game[kMaster];
    // Far beyond 1536, so the creature would follow if its master were accepted; each case removes
    // one condition for that.
    m.z = kStartZ + 5000;
    struct Case {
        const char* name;
        void (*change)(Chr& master, Chr& summon);
    };
    const Case cases[] = {
        {"freed", [](Chr& master, Chr&) { master.f = 0; }},
        {"enemy", [](Chr& master, Chr&) { master.team = TEAM_ENEMY; }},
        {"below", [](Chr&, Chr& s) { s.sou_id = kChrSummonMaster - 1; }},
        {"past", [](Chr&, Chr& s) { s.sou_id = kChrSummonMaster + kChrGameCount; }},
        {"huge", [](Chr&, Chr& s) { s.sou_id = 0x7fffffff; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Undoes the previous case, so that one change at a time is tested.
        m.f = 1;
        m.team = TEAM_PLAYER;
        S().sou_id = kChrSummonMaster + kMaster;
        k.change(m, S());
        // The counter enters each case at 63, so the look comes on the first frame and 64 frames
        // bring it back to 63.
        Frame(kUnitSummonThinkFrames);
        EXPECT_EQ(S().tmode, TMODE_IDLE);
        // Catches a walk that began and ended within the run.
        EXPECT_EQ(S().x, kStartX + 400);
    }
}

TEST_F(UnitSummon, OnlyAnActiveCreatureWithItsLifetimeLooksAround) {
    Summon(CLS_SKELTON, kSklSword, 1);
    Place(60, TEAM_ENEMY, kStartX + 400, kStartZ + 300);
    S().mode = CHR_MODE_STAND;
    // Enough frames for a look if the counter moved at all.
    Frame(kUnitSummonThinkFrames);
    EXPECT_EQ(S().tmode, TMODE_IDLE);
    EXPECT_EQ(S().ai_c, kUnitSummonThinkFrames - 1) << "its counter stands";
    S().mode = CHR_MODE_ACTIVE;
    // The effect's time stays at 5000; clearing the kind alone is enough to stop the looks.
    S().efct_kind[0] = 0; // a unit of ours with no lifetime is not a summon
    Frame(kUnitSummonThinkFrames);
    EXPECT_EQ(S().tmode, TMODE_IDLE);
}

} // namespace
