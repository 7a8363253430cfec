// The enemies' sounds in the real frame with its sounds: a death by a hit
// cries one of two sounds, coins fall silently, a stat item or scroll is
// heard as it drops, and a death by the effect slots makes no sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/enemy.h"
#include "battle/enemy_loot.h"
#include "battle/item.h"
#include "engine/rand.h"
#include "engine/snd.h"
#include "tests/battle/pointer_fixture.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"

namespace {

using pointer_fixture::kCamZ;
using pointer_fixture::PointerTest;

constexpr int32_t kFoe = 20;
constexpr int32_t kHero = 1;

class EnemySound : public PointerTest {
  protected:
    // Builds the scene the tests share. The record is filled first, then the enemy task is tied to
    // it through param[2] and started with TaskCall, so that number must be set before the call.
    // One frame is run and its sounds are taken and dropped, so a test hears just what it causes
    // itself.
    Chr& Foe() {
        Gtsk* field = AddField();
        Chr& e = Place(kFoe, TEAM_ENEMY, 0, kCamZ);
        e.cls = CLS_ORC;
        e.lv = 6;
        Place(kHero, TEAM_PLAYER, 0, kCamZ - 2000);
        Gtsk* t = TaskCreate(field, field, EnemyInit, TASK_ENEMY);
        t->param[2] = kFoe;
        TaskCall(t);
        H().Frame();
        Sounds();
        return e;
    }
    static int ItemsOtherThanCoins() {
        int n = 0;
        for (Gtsk* t = TaskFind(TASK_ITEM); t != nullptr; t = TaskFindNext(t, TASK_ITEM))
            n += t->param[1] != ITEM_COIN ? 1 : 0;
        return n;
    }
};

TEST_F(EnemySound, ADeathByAHitCriesOnceAndOnlyAStatItemOrScrollIsHeardBesides) {
    Chr& e = Foe();
    // Damage equal to the whole hp makes the hit exactly lethal, and dmg_id names the hero as its
    // source.
    e.dmg = e.hp;
    e.dmg_id = kHero;
    H().Frame();
    ASSERT_EQ(e.mode, CHR_MODE_DEAD);
    std::vector<int> heard = Sounds();
    const auto cry = std::find_if(heard.begin(), heard.end(), [](int s) {
        return s >= kEnemySndDeath && s < kEnemySndDeath + static_cast<int>(kEnemySndDeathCount);
    });
    ASSERT_NE(cry, heard.end());
    // One cry is removed, not all in the range, so a second cry would stay in the list and fail
    // the comparison below.
    heard.erase(cry);
    EXPECT_EQ(heard,
              ItemsOtherThanCoins() != 0 ? std::vector<int>{kEnemySndLoot} : std::vector<int>{});
}

TEST_F(EnemySound, AStatItemOrAScrollIsHeardAsItDropsButCoinsAreNot) {
    Chr& e = Foe();
    int heard_items = 0, silent_coins = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Items of the seed before must go first, or they would be counted as this seed's drop.
        TaskKillKind(TASK_ITEM);
        SndSlotClear(); // every drop finds a free voice
        g_rand_seed = seed;
        EnemyDropLoot(e);
        const std::vector<int> heard = Sounds();
        if (ItemsOtherThanCoins() != 0) {
            EXPECT_EQ(heard, std::vector<int>{kEnemySndLoot}) << seed;
            ++heard_items;
        } else {
            EXPECT_TRUE(heard.empty()) << seed;
            // A seed that drops nothing adds to neither counter.
            silent_coins += TaskFind(TASK_ITEM) != nullptr ? 1 : 0;
        }
    }
    // Without these two checks the loop could pass with one of the branches never reached.
    EXPECT_GT(heard_items, 0);
    EXPECT_GT(silent_coins, 0);
}

TEST_F(EnemySound, ADeathByTheEffectSlotsIsSilent) {
    Chr& e = Foe();
    e.efct_kind[0] = EFCT_HP;
    // The whole hp is taken through effect slot 0 while dmg stays untouched, so the death comes
    // without a hit.
    e.efct_val[0] = -e.hp;
    e.efct_time[0] = 10;
    H().Frame();
    ASSERT_EQ(e.mode, CHR_MODE_DEAD);
    EXPECT_TRUE(Sounds().empty());
}

} // namespace
