// The hit rule: whole hit points from the damage formula scaled by the
// skill's power, clamped to 1..99, left pending on the target with the actor
// as its last attacker; ids from records are checked first.
#include "battle/skl_hit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "engine/rand.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/chr_effect.h"

namespace {

constexpr int32_t kOne = 4096;
constexpr int32_t kActor = 12;
constexpr int32_t kTarget = 40;
constexpr int32_t kPending = 3 * kOne; // damage already waiting on the target

enum Match : uint8_t {
    WEAK_ON_STRONG, // the formula's least, 1.0
    STRONG_ON_WEAK, // its most, 128.0
};

struct HitCase {
    const char* name;
    int32_t form;
    int32_t skill; // its power scales the hit
    Match match;
    int32_t defender_effect; // 0, EFCT_HALF or EFCT_BARRIER
    int32_t n;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

void Place(int32_t id, int32_t stat) {
    Chr& c = chr_game[id];
    ChrInitNew(&c, 0);
    c.str = c.iq = c.vit = c.dex = stat;
}

class SklHitRule : public ::testing::TestWithParam<HitCase> {
  protected:
    void SetUp() override {
        std::memset(chr_game, 0, sizeof(chr_game));
        g_rand_seed = 5;
    }
};

TEST_P(SklHitRule, AddsWholeHitPointsAndNamesTheAttacker) {
    const HitCase& c = GetParam();
    const int32_t strong = 99 * kOne;
    Place(kActor, c.match == STRONG_ON_WEAK ? strong : 0);
    Place(kTarget, c.match == STRONG_ON_WEAK ? 0 : strong);
    Chr& t = chr_game[kTarget];
    t.dmg = kPending;
    t.efct_kind[3] = c.defender_effect;
    t.efct_val[3] = c.defender_effect == EFCT_BARRIER ? 1000 * kOne : 0;
    EXPECT_EQ(SklHit(c.form, kActor, kTarget, c.skill), c.n);
    EXPECT_EQ(t.dmg, kPending + c.n * kOne);
    EXPECT_EQ(t.dmg_id, kActor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SklHitRule,
    ::testing::Values(
        // 128 x 1.0 is cut to 99; 224.75 too.
        HitCase{"FullPowerIsCutTo99", CHR_DMG_PHYSICAL, 5, STRONG_ON_WEAK, 0, 99},
        HitCase{"TheStrongestBlowIsCutTo99", CHR_DMG_MAGIC, 98, STRONG_ON_WEAK, 0, 99},
        // 128 x 256/4096 = 8 exactly; 128 x 384/4096 = 12.
        HitCase{"PowerScalesTheWholePoints", CHR_DMG_MAGIC, 33, STRONG_ON_WEAK, 0, 8},
        HitCase{"PowerScalesTheWholePoints384", CHR_DMG_PHYSICAL, 32, STRONG_ON_WEAK, 0, 12},
        // 1 x 256/4096 truncates to 0 and is raised to 1.
        HitCase{"TheWeakestHitStillDoesOne", CHR_DMG_PHYSICAL, 33, WEAK_ON_STRONG, 0, 1},
        // Half of 128 is 64; 64 x 3000/4096 = 46.875, truncated.
        HitCase{"HalfDamageThenPowerTruncates", CHR_DMG_PHYSICAL, 90, STRONG_ON_WEAK, EFCT_HALF,
                46},
        // A barrier swallows the whole hit: 0 is raised to 1.
        HitCase{"ASwallowedHitStillDoesOne", CHR_DMG_PHYSICAL, 98, STRONG_ON_WEAK, EFCT_BARRIER, 1},
        // A skill id off the table reads the empty row, power 1.0.
        HitCase{"ASkillOffTheTableHasFullPower", CHR_DMG_PHYSICAL, 200, STRONG_ON_WEAK, EFCT_HALF,
                64}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SklHitRule, IdsOutsideTheFieldOrAFreeTargetChangeNothing) {
    Place(kActor, 50 * kOne);
    Place(kTarget, 50 * kOne);
    chr_game[kTarget].dmg = kPending;
    const Chr before = chr_game[kTarget];
    for (const auto& [actor, target] : {std::pair{-1, kTarget}, std::pair{kChrGameCount, kTarget},
                                        std::pair{kActor, kChrNone}, std::pair{kActor, -3}}) {
        EXPECT_EQ(SklHit(CHR_DMG_PHYSICAL, actor, target, 5), 0);
    }
    chr_game[kTarget].f = 0;
    EXPECT_EQ(SklHit(CHR_DMG_PHYSICAL, kActor, kTarget, 5), 0);
    chr_game[kTarget].f = 1;
    EXPECT_EQ(std::memcmp(&before, &chr_game[kTarget], sizeof(Chr)), 0);
    EXPECT_EQ(g_rand_seed, 5u) << "no damage was drawn";
}

TEST_F(SklHitRule, AHitOutlivesItsActorsRecord) {
    Place(kActor, 99 * kOne);
    Place(kTarget, 0);
    chr_game[kActor].f = 0; // the caster fell and its record was freed while the shot flew
    EXPECT_EQ(SklHit(CHR_DMG_PHYSICAL, kActor, kTarget, 5), 99);
    EXPECT_EQ(chr_game[kTarget].dmg_id, kActor);
}

} // namespace
