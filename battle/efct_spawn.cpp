#include "battle/efct_spawn.h"

#include "battle/battle_task_tbl.h"
#include "battle/item.h"
#include "engine/task.h"
#include "world/chr.h"

namespace {

constexpr int32_t kCoinSpeed = 2; // world units per frame of a coin in a spray

Gtsk* Create(uint16_t kind) { return BattleTaskCreateOnAnchor(kind); }

void SetPoint(Gtsk* t, const Vec3& at) {
    t->param[5] = at.x;
    t->param[6] = at.y;
    t->param[7] = at.z;
}

// The burst and the column: at a point, or following unit `value`.
Gtsk* Sparks(uint16_t kind, int32_t value, const Vec3* at) {
    Gtsk* t = Create(kind);
    if (t == nullptr) return nullptr;
    if (at != nullptr) {
        SetPoint(t, *at);
        t->param[2] = kChrNone;
    } else {
        t->param[2] = value;
    }
    return t;
}

Gtsk* ExpRing(int32_t value, const Vec3& at) {
    Gtsk* t = Create(TASK_EFCT_EXP_RING);
    if (t == nullptr) return nullptr;
    const auto v = static_cast<uint32_t>(value);
    SetPoint(t, at);
    t->param[14] = kEfctExpRingWidth;
    t->param[18] = static_cast<int32_t>(v & 0xf);
    t->param[19] = static_cast<int32_t>(v >> 4 & 1);
    t->param[16] = static_cast<int32_t>(v >> 8 & 0xff);
    t->param[13] = static_cast<int32_t>(v >> 16 & 0xff) * 32;
    return t;
}

Gtsk* PointExplosion(int32_t value, const Vec3& at) {
    Gtsk* t = Create(TASK_POINT_EXPLOSION);
    if (t == nullptr) return nullptr;
    SetPoint(t, at);
    // Only the colour's three bytes are the spawner's to write.
    const auto rgb = static_cast<uint32_t>(value) & 0x00ffffffu;
    const auto kept = static_cast<uint32_t>(t->param[20]) & 0xff000000u;
    t->param[20] = static_cast<int32_t>(kept | rgb);
    return t;
}

// One coin straight down, or n coins sprayed at equal angles. A coin that
// finds no room is not made, and neither are the ones after it.
Gtsk* Coins(int32_t n, const Vec3& at) {
    const int32_t coins = n >= 2 ? n : 1;
    const int32_t step = n >= 2 ? 4096 / n : 0;
    const int32_t speed = n >= 2 ? kCoinSpeed : 0;
    Gtsk* last = nullptr;
    for (int32_t i = 0; i < coins; ++i) {
        Gtsk* t = Create(TASK_ITEM);
        if (t == nullptr) break;
        t->param[1] = ITEM_COIN;
        t->param[5] = at.x;
        t->param[7] = at.z;
        t->param[15] = i * step;
        t->param[19] = speed;
        last = t;
    }
    return last;
}

} // namespace

Gtsk* EfctSpawn(int32_t type, int32_t value, const Vec3* at) {
    switch (type) {
    case EFCT_SPAWN_BURST: return Sparks(TASK_EFCT00, value, at);
    case EFCT_SPAWN_COLUMN: return Sparks(TASK_EFCT01, value, at);
    case EFCT_SPAWN_RING: return Create(TASK_EFCT_RING);
    case EFCT_SPAWN_PORTAL: return Create(TASK_EFCT_PORTAL);
    case EFCT_SPAWN_EXPLOSION: {
        if (at == nullptr) return nullptr;
        Gtsk* t = Create(TASK_EFCT_EXPLOSION);
        if (t != nullptr) SetPoint(t, *at);
        return t;
    }
    case EFCT_SPAWN_EXP_RING: return at != nullptr ? ExpRing(value, *at) : nullptr;
    case EFCT_SPAWN_POINT_EXPLOSION: return at != nullptr ? PointExplosion(value, *at) : nullptr;
    case EFCT_SPAWN_COINS: return at != nullptr ? Coins(value, *at) : nullptr;
    default: return nullptr;
    }
}
