// The summons in the real frame with their Unit tasks: the creature of each
// summon skill on the ordered point, its level from its caster's, its
// lifetime and its end; a full field and a full task pool.
#include "battle/spell_summon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/rand.h"
#include "tests/battle/spell_fixture.h"
#include "world/cls_tbl.h"

namespace {

using namespace spell_fixture;

// Away from both the caster and the target, so a creature or explosion placed on either of them
// fails the position checks.
constexpr int32_t kSpotX = kPx + 700, kSpotZ = kPz + 400;
constexpr int32_t kGolemSkill = 48;

class SummonTest : public SpellTest {
  protected:
    // The base SetUp orders the caster onto a unit and writes 77 into x1 and z1, so the point
    // order has to be written after it.
    void SetUp() override {
        SpellTest::SetUp();
        Caster().tmode = TMODE_POINT;
        Caster().x1 = kSpotX;
        Caster().z1 = kSpotZ;
    }
    // The record the next summon fills.
    static int32_t NextRecord() { return ChrFindFreeGameSlot(); }
};

// `classes` is a set because one skill draws its creature at random; the other rows name a single
// class.
struct SummonCase {
    const char* name;
    int32_t skill;
    std::set<int32_t> classes;
};

void PrintTo(const SummonCase& c, std::ostream* os) { *os << c.name; }

class Summon : public SummonTest, public ::testing::WithParamInterface<SummonCase> {};

TEST_P(Summon, CallsAPlayerSideCreatureOntoTheOrderedPoint) {
    const SummonCase& c = GetParam();
    // Asked before the cast, because the summon then takes this record and the next call would
    // return another.
    const int32_t id = NextRecord();
    Cast(c.skill);
    const Chr& s = chr_game[id];
    ASSERT_NE(s.f, 0);
    EXPECT_EQ(c.classes.count(s.cls), 1u) << s.cls;
    EXPECT_EQ(s.team, TEAM_PLAYER);
    EXPECT_EQ(s.sex, SEX_ENEMY);
    // The creature remembers its master as the caster's record index added to a base.
    EXPECT_EQ(s.sou_id, kChrSummonMaster + kCaster);
    EXPECT_EQ(s.hp, s.max_hp);
    EXPECT_EQ(s.mp, s.max_mp / 3);
    EXPECT_EQ(s.exp, 0);
    EXPECT_EQ(s.cost, 0);
    EXPECT_EQ(s.mode, CHR_MODE_APPEAR);
    // The lifetime is an ordinary effect in slot 0, still at its full 5000 because the creature's
    // task has not yet counted a frame.
    EXPECT_EQ(s.efct_kind[0], EFCT_SUMMON);
    EXPECT_EQ(s.efct_time[0], 5000);
    for (int i = 1; i < kChrEfctSlots; ++i) EXPECT_EQ(s.efct_kind[i], 0);
    EXPECT_EQ(s.x, kSpotX);
    EXPECT_EQ(s.z, kSpotZ);
    // Its order point is where it stands, so it starts with nowhere else to go.
    EXPECT_EQ(s.x1, kSpotX);
    EXPECT_EQ(s.z1, kSpotZ);
    const std::string name = ChrGetName(&s).data();
    ASSERT_GE(name.size(), 2u);
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    for (int i = 0; i < kChrSkillSlots; ++i)
        EXPECT_EQ(s.skill[i], ClsGet(s.cls).skill[i]) << "the class's skills";
    EXPECT_EQ(Caster().tmode, TMODE_IDLE);
    // Blasts() lists the oldest first, so this also fixes the order in which they are asked for:
    // the centre, then 32 to either side in z, then in x.
    EXPECT_EQ(Blasts(), (std::vector<Vec3>{{kSpotX, -32, kSpotZ},
                                           {kSpotX, -32, kSpotZ + 32},
                                           {kSpotX, -32, kSpotZ - 32},
                                           {kSpotX - 32, -32, kSpotZ},
                                           {kSpotX + 32, -32, kSpotZ}}));

    const auto units = Tasks(TASK_UNIT);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->param[2], id);
    H().Frame(); // the spell ends and hands its creature's task on
    EXPECT_EQ(Tasks(TASK_SPELL_SUMMON).size(), 0u);
    // The creature's task must hang from the anchor once the spell has ended, or it would not
    // outlive the spell.
    EXPECT_EQ(units[0]->parent, Anchor());
    EXPECT_EQ(s.x, kSpotX) << "a summon is not moved to the start point";
}

INSTANTIATE_TEST_SUITE_P(
    Skills, Summon,
    ::testing::Values(
        SummonCase{"Golem", 48, {CLS_GOLEM}}, SummonCase{"Skelton", 49, {CLS_SKELTON}},
        SummonCase{"AnyElement", 50, {CLS_FIRE_ELM, CLS_WATER_ELM, CLS_EARTH_ELM, CLS_AIR_ELM}},
        SummonCase{"FireElm", 51, {CLS_FIRE_ELM}}, SummonCase{"WaterElm", 52, {CLS_WATER_ELM}},
        SummonCase{"EarthElm", 53, {CLS_EARTH_ELM}}, SummonCase{"AirElm", 54, {CLS_AIR_ELM}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SummonTest, TheDrawnSummonCallsEachOfTheFourElements) {
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const int32_t id = NextRecord();
        // Set just before the cast so that each draw is repeatable; the 40 fixed seeds must
        // between them give all four classes.
        g_rand_seed = seed;
        Cast(50);
        seen.insert(chr_game[id].cls);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{CLS_FIRE_ELM, CLS_WATER_ELM, CLS_EARTH_ELM, CLS_AIR_ELM}));
}

// The level is half the caster's, rounded down, plus 1 to 3: a caster at 41 gives 20 + 1 to 20 +
// 3, so 21 to 23. Caster level 1 halves to 0 and still gives at least 1.
TEST_F(SummonTest, TheCreaturesLevelIsHalfItsCastersAndUpToTwoMore) {
    struct Case {
        int32_t caster_lv;
        std::set<int32_t> levels;
    };
    for (const Case& c :
         {Case{1, {1, 2, 3}}, Case{2, {2, 3, 4}}, Case{20, {11, 12, 13}}, Case{41, {21, 22, 23}}}) {
        std::set<int32_t> seen;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Caster().lv = c.caster_lv;
            const int32_t id = NextRecord();
            g_rand_seed = seed;
            Cast(kGolemSkill);
            const Chr& s = chr_game[id];
            seen.insert(s.lv);
            EXPECT_GT(s.max_hp, 0);
            // The task is ended and given its frame before the record is wiped, so no task is left
            // driving a record that the next seed's summon will take again.
            for (Gtsk* t : Tasks(TASK_UNIT)) t->flag |= kTaskEndRequest;
            H().Frame();
            std::memset(&chr_game[id], 0, sizeof(Chr));
        }
        EXPECT_EQ(seen, c.levels) << "caster level " << c.caster_lv;
    }
}

// Half of 0x7ffffff0 is over a billion levels, yet the climb stops at 820. The price of a level up
// is ten times the current level, and 8200 is the first one above the fixed amount granted for
// each.
TEST_F(SummonTest, AHugeCasterLevelLevelsItsCreatureOnlyAsFarAsOneLevelUpCanPay) {
    Caster().lv = 0x7ffffff0;
    const int32_t id = NextRecord();
    Cast(kGolemSkill);
    EXPECT_EQ(chr_game[id].lv, 820) << "level 820 costs 8200, more than each level is given";
}

TEST_F(SummonTest, TheCreatureVanishesWhenItsLifetimeRunsOut) {
    const int32_t id = NextRecord();
    Cast(kGolemSkill);
    Gtsk* unit = Tasks(TASK_UNIT).at(0);
    int frames = 0;
    // The 6000 limit only ends the loop if the creature never vanishes; the count below then
    // fails.
    while (chr_game[id].f != 0 && frames < 6000) {
        H().Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 5001) << "5000 frames of life, then gone on the next";
    // The record is freed one frame before its task leaves the run list.
    H().Frame();
    EXPECT_EQ(Tasks(TASK_UNIT).size(), 0u);
    EXPECT_NE(unit->kind, TASK_UNIT);
}

TEST_F(SummonTest, AFallenCreatureVanishesOnItsNextFrame) {
    const int32_t id = NextRecord();
    Cast(kGolemSkill);
    H().Frame(10);
    // Damage is left pending in dmg and taken by the creature's own task on its next frame; as
    // much as its hit points fells it.
    chr_game[id].dmg = chr_game[id].hp;
    H().Frame(); // it falls
    EXPECT_EQ(chr_game[id].mode, CHR_MODE_DEAD);
    EXPECT_NE(chr_game[id].f, 0);
    H().Frame(); // and vanishes
    EXPECT_EQ(chr_game[id].f, 0);
    H().Frame();
    EXPECT_EQ(Tasks(TASK_UNIT).size(), 0u);
}

TEST_F(SummonTest, AFullFieldShowsTheExplosionsAndCallsNothingButTheCasterPays) {
    // Every record is marked used, so the search for a free one fails. The copy is taken
    // afterwards, so it includes these marks.
    for (Chr& c : chr_game) c.f = 1;
    std::vector<Chr> before(chr_game, chr_game + kChrGameCount);
    Cast(kGolemSkill);
    EXPECT_EQ(Blasts().size(), 5u);
    EXPECT_EQ(Tasks(TASK_UNIT).size(), 0u);
    EXPECT_EQ(Caster().mp, Caster().max_mp - SklGet(kGolemSkill).cost * kOne);
    EXPECT_EQ(Caster().cool, SklGet(kGolemSkill).cool);
    // The caster's own record changes by paying, which is checked above. Copying it over leaves
    // the byte comparison to prove that no other record was touched.
    before[kCaster] = Caster();
    EXPECT_EQ(std::memcmp(before.data(), chr_game, sizeof(chr_game)), 0);
}

TEST_F(SummonTest, ACreatureNoTaskCanDriveIsGivenBackItsRecord) {
    const int32_t id = NextRecord();
    // Cast() is not used here because it runs both frames at once, and the pool has to be filled
    // between the spell's init and its working frame.
    Caster().skill[kSpellSlot] = kGolemSkill;
    Caster().mp = Caster().max_mp;
    ChrUseSkill(kCaster);
    H().Frame(); // the spell's init
    // Creates idle tasks until the pool refuses one, so the spell can claim a record but gets no
    // task to drive it.
    while (TaskCreate(
               Anchor(), Anchor(), [](Gtsk*) {}, TASK_TREE) != nullptr) {}
    H().Frame(); // its one frame, with the pool full
    EXPECT_EQ(chr_game[id].f, 0);
    EXPECT_EQ(NextRecord(), id);
}

// The spell's task is made directly, with a caster index whose record is free. Two frames cover
// its init and its working frame. In contrast to a full field, not even the explosions appear.
TEST_F(SummonTest, ASummonWhoseCasterIsGoneCallsNothing) {
    Gtsk* t = BattleTaskCreateOnAnchor(TASK_SPELL_SUMMON);
    ASSERT_NE(t, nullptr);
    t->param[1] = 0;
    t->param[2] = 300; // a free record
    const int32_t id = NextRecord();
    H().Frame(2);
    EXPECT_EQ(chr_game[id].f, 0);
    EXPECT_EQ(Blasts().size(), 0u);
}

} // namespace
