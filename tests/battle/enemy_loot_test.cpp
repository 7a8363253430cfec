// What a dead enemy leaves, over many seeds: coins most of the time (up to
// lv + 3, never more than 16), else a stat item or the scroll of a defined
// skill, each thrown out behind the field-object anchor; and the killer's
// experience by the two levels.
#include "battle/enemy_loot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/item.h"
#include "tests/battle/enemy_fixture.h"
#include "world/skl_tbl.h"

namespace {

// Calls EnemyDropLoot and EnemyPayKiller directly, with no Enemy task and no frame, and repeats
// each over many seeds to see the whole spread of its draws. Drop clears the last death's items,
// sets the seed and returns the new item tasks, whose parameter words carry the kind and the
// position. The coin and reward tests keep the smallest and largest result and compare them
// exactly, so a change in the number or order of random draws can upset them.
constexpr int32_t kFoe = 30;
constexpr int32_t kKiller = 2;
constexpr int32_t kX = 700, kZ = -12000;

class EnemyLoot : public EnemyField {
  protected:
    // One death's drop with the seed: the parameter words of its items.
    std::vector<Gtsk*> Drop(uint32_t seed, int32_t lv) {
        // The items of the last seed are still children of the anchor and would be counted again.
        // It also means that the pointers returned hold only until the next call.
        TaskKillChildren(anchor);
        Chr& e = PlaceEnemy(kFoe, kX, kZ, CHR_ALG_NONE);
        // Written after placing, which sets a level of its own.
        e.lv = lv;
        // Set right before the drop, so that the outcome depends on the seed and the level alone.
        g_rand_seed = seed;
        EnemyDropLoot(e);
        return Tasks(TASK_ITEM);
    }
};

TEST_F(EnemyLoot, EveryDropIsCoinsAStatItemAScrollOrNothing) {
    int coins = 0, stats = 0, scrolls = 0, deaths = 0;
    std::set<int32_t> stat_kinds;
    for (uint32_t seed = 1; seed <= 960; ++seed) {
        const auto items = Drop(seed, 20);
        ++deaths;
        for (Gtsk* t : items) {
            ASSERT_EQ(t->parent, anchor);
            EXPECT_EQ(t->param[5], kX);
            EXPECT_EQ(t->param[7], kZ);
        }
        // A death may leave nothing at all, and then there is no first item to look at.
        if (items.empty()) continue;
        const int32_t kind = items[0]->param[1];
        if (kind == ITEM_COIN) {
            ++coins;
            EXPECT_LE(items.size(), 16u);
            for (Gtsk* t : items) EXPECT_EQ(t->param[1], ITEM_COIN);
            continue;
        }
        ASSERT_EQ(items.size(), 1u) << "one stat item or scroll";
        EXPECT_EQ(items[0]->param[19], kEnemyLootSpeed);
        EXPECT_GE(items[0]->param[15], 0);
        EXPECT_LT(items[0]->param[15], 4096);
        // Scroll kinds start at ITEM_SCROLL and add the skill's row, so every smaller kind that is
        // not a coin has to be a stat item.
        if (kind < ITEM_SCROLL) {
            ++stats;
            EXPECT_GE(kind, ITEM_STR);
            EXPECT_LE(kind, ITEM_DEX);
            stat_kinds.insert(kind);
        } else {
            ++scrolls;
            // Asserted first, so that the row is known to lie inside the table before SklGet reads
            // it.
            ASSERT_LT(kind - ITEM_SCROLL, kSklCount);
            EXPECT_NE(SklGet(kind - ITEM_SCROLL).cat, SKL_CAT_NONE) << "a defined skill";
        }
    }
    // 11 in 12 coins; of the rest 10 in 16 a stat item.
    EXPECT_GT(coins, deaths * 85 / 100);
    // Of 960 deaths 11 in 12 are 880; the two limits work out to 816 and 931 and leave room for
    // chance on both sides.
    EXPECT_LT(coins, deaths * 97 / 100);
    EXPECT_GT(stats, 0);
    EXPECT_GT(scrolls, 0);
    EXPECT_EQ(stat_kinds, (std::set<int32_t>{ITEM_STR, ITEM_IQ, ITEM_VIT, ITEM_DEX}));
}

struct CoinCase {
    const char* name;
    int32_t lv;
    size_t most;
};

class EnemyCoins : public EnemyLoot, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(EnemyCoins, ASprayHoldsOneToLevelPlusThreeCoinsAndNeverMoreThanSixteen) {
    // The start values lie outside every possible spray, so a run without a single coin drop fails
    // instead of passing.
    size_t least = 99, most = 0;
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        const auto items = Drop(seed, GetParam().lv);
        if (items.empty() || items[0]->param[1] != ITEM_COIN) continue;
        least = std::min(least, items.size());
        most = std::max(most, items.size());
    }
    EXPECT_EQ(least, 1u);
    EXPECT_EQ(most, GetParam().most);
}

// The limit lv + 3 gives 15 at level 12 and reaches 16 at level 13. Level 40 would give 43 and is
// cut to 16, and level -10 would give -7 and is raised to 1.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyCoins,
                         ::testing::Values(CoinCase{"Zero", 0, 3}, CoinCase{"One", 1, 4},
                                           CoinCase{"Twelve", 12, 15}, CoinCase{"Thirteen", 13, 16},
                                           CoinCase{"Forty", 40, 16},
                                           CoinCase{"BelowZero", -10, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemyLoot, AtAVeryHighLevelEveryDefinedSkillCanDropAsAScroll) {
    std::set<int32_t> rows;
    for (uint32_t seed = 1; seed <= 6000; ++seed) {
        const auto items = Drop(seed, 3000);
        // A spray of one coin also has a size of 1, so the kind has to be checked as well.
        if (items.size() == 1 && items[0]->param[1] >= ITEM_SCROLL)
            rows.insert(items[0]->param[1] - ITEM_SCROLL);
    }
    size_t defined = 0;
    for (const Skl& row : skl_tbl) defined += row.cat != SKL_CAT_NONE ? 1 : 0;
    // One death drops a single scroll however many rows win, so the seeds are asked for more than
    // half of the rows and not for all of them.
    EXPECT_GT(rows.size(), defined / 2) << "every row wins its draw, one of them drops";
    for (const int32_t row : rows) EXPECT_NE(SklGet(row).cat, SKL_CAT_NONE);
}

struct PayCase {
    const char* name;
    int32_t enemy_lv, killer_lv;
    int32_t least, most; // experience gained
};

class EnemyReward : public EnemyLoot, public ::testing::WithParamInterface<PayCase> {};

TEST_P(EnemyReward, TheKillerGainsAFixedPartByTheEnemyLevelAndARandomPartByBothLevels) {
    const PayCase& k = GetParam();
    int32_t least = 1 << 30, most = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        g_rand_seed = seed;
        // Placed again for every seed, so that the experience gained does not add up from one to
        // the next.
        Chr& killer = Place(kKiller, TEAM_PLAYER, kX, kZ);
        killer.lv = k.killer_lv;
        killer.exp = 500;
        Chr& e = PlaceEnemy(kFoe, kX, kZ, CHR_ALG_NONE);
        e.lv = k.enemy_lv;
        e.dmg_id = kKiller;
        EnemyPayKiller(e);
        least = std::min(least, killer.exp - 500);
        most = std::max(most, killer.exp - 500);
    }
    EXPECT_EQ(least, k.least);
    EXPECT_EQ(most, k.most);
}

// The random part is Rand(2 x n + 1), where n is the enemy's level less half the killer's, held
// between 1 and 7. Level 6 against 7 gives 6 - 3 = 3, so 0 to 6 on top of 6. Level 5 against 40
// gives -15, held at 1, so 0 to 2. Level 20 against 2 gives 19, held at 7, so 0 to 14. The fixed
// part is the enemy's level held between 1 and 99.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyReward,
                         ::testing::Values(PayCase{"HalvedLevelAtTheEnemysLessOne", 5, 8, 5, 7},
                                           PayCase{"HalvedLevelFarAbove", 5, 40, 5, 7},
                                           PayCase{"OddKillerLevelHalvesDown", 6, 7, 6, 12},
                                           PayCase{"HalvedLevelSevenBelow", 20, 2, 20, 34},
                                           PayCase{"EnemyAtLevelZeroStillPaysOne", 0, 1, 1, 3},
                                           PayCase{"FixedPartStopsAt99", 150, 0, 99, 113}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
