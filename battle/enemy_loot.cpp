#include "battle/enemy_loot.h"

#include <array>

#include "battle/battle_task_tbl.h"
#include "battle/efct_spawn.h"
#include "battle/item.h"
#include "engine/math.h"
#include "engine/rand.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/skl_tbl.h"

namespace {

constexpr uint32_t kStatKinds = 4; // ITEM_STR .. ITEM_DEX
constexpr int32_t kScrollDrawPerLevel = 4;
constexpr uint32_t kScrollDraw = 4096;

void DropCoins(const Chr& e) {
    const int32_t most = MathClamp(ChrWrap(int64_t{e.lv} + 3), 1, kEnemyLootCoinsMax + 1);
    const auto n = static_cast<int32_t>(Rand(static_cast<uint32_t>(most))) + 1;
    const Vec3 at{e.x, 0, e.z};
    EfctSpawn(EFCT_SPAWN_COINS, n, &at);
}

// An item thrown out in a random direction; the drop is heard whether or
// not the pool had room for it.
void DropItem(const Chr& e, int32_t kind) {
    Gtsk* t = BattleTaskCreateOnAnchor(TASK_ITEM);
    const auto dir = static_cast<int32_t>(Rand(4096));
    if (t != nullptr) {
        t->param[1] = kind;
        t->param[5] = e.x;
        t->param[7] = e.z;
        t->param[15] = dir;
        t->param[19] = kEnemyLootSpeed;
    }
    SndPlay(kEnemySndLoot);
}

// Every defined skill draws; a draw at or below its loot weight plus four
// times the enemy's level puts its scroll in the lot, and one of the lot drops.
void DropScroll(const Chr& e) {
    std::array<int32_t, kSklCount> lot{};
    uint32_t n = 0;
    for (int32_t i = 0; i < kSklCount; ++i) {
        const Skl& row = skl_tbl[static_cast<size_t>(i)];
        if (row.cat == SKL_CAT_NONE) continue;
        const auto draw = static_cast<int64_t>(Rand(kScrollDraw));
        if (draw <= row.drop + int64_t{kScrollDrawPerLevel} * e.lv) lot[n++] = i;
    }
    if (n == 0) return;
    const uint32_t k = Rand(n);
    DropItem(e, ITEM_SCROLL + lot[k]);
}

} // namespace

void EnemyDropLoot(const Chr& enemy) {
    if (Rand(kEnemyLootOdds) >= 1) {
        DropCoins(enemy);
        return;
    }
    if (Rand(kEnemyLootStatOdds) < kEnemyLootStatWins) {
        const auto kind = static_cast<int32_t>(Rand(kStatKinds)) + ITEM_STR;
        DropItem(enemy, kind);
        return;
    }
    DropScroll(enemy);
}

void EnemyPayKiller(const Chr& enemy) {
    if (!ChrIsUnitId(enemy.dmg_id)) return;
    Chr& k = chr_game[enemy.dmg_id];
    // The random part grows as the enemy outranks half the killer's level.
    const int32_t c = MathClamp(ChrWrap(int64_t{enemy.lv} - k.lv / 2), 1, 8);
    const auto random = static_cast<int32_t>(Rand(static_cast<uint32_t>(2 * c + 1)));
    k.exp = ChrWrap(int64_t{k.exp} + random + MathClamp(enemy.lv, 1, 100));
}
