#include "world/enemy_spawn.h"

#include "engine/math.h"
#include "engine/rand.h"
#include "world/chr.h"
#include "world/chr_create.h"
#include "world/cls_tbl.h"
#include "world/enemy_form.h"
#include "world/field.h"

char enemy_name_buf[kEnemyNameBufSize];

namespace {

constexpr int kDraws = 32; // draws of a point before a blocked one is kept

// Whole cells of the draws.
constexpr int32_t kSpreadX = 12;
constexpr int32_t kSpreadZ = 160;
constexpr int32_t kNearSpreadZ = 96; // the island's first levels: the south end only
constexpr int32_t kNearShiftZ = 90;
constexpr int32_t kNearLevels = 3;
constexpr int32_t kLeaderSpread = 2;
constexpr int32_t kMemberSpread = 3;

bool Blocked(int32_t x, int32_t z) { return (FieldGetCellAt(x, z) & CELL_BLOCK) != 0; }

// A point for a single or a group's centre.
Vec3 DrawPoint(int32_t place, int32_t level) {
    Vec3 at{};
    for (int draw = 0; draw < kDraws; ++draw) {
        at.x = RandSigned(kSpreadX) * kFieldCellSize;
        if (place == 0 && level < kNearLevels) {
            const int32_t cells = RandSigned(kNearSpreadZ);
            at.z = (cells - kNearShiftZ) * kFieldCellSize;
        } else {
            at.z = RandSigned(kSpreadZ) * kFieldCellSize;
        }
        if (!Blocked(at.x, at.z)) break;
    }
    return at;
}

// A point around a group's centre.
Vec3 DrawAround(const Vec3& centre, int32_t spread) {
    Vec3 at{};
    for (int draw = 0; draw < kDraws; ++draw) {
        const int32_t dx = RandSignedAvg2(spread);
        const int32_t dz = RandSignedAvg2(spread);
        at.x = centre.x + dx * kFieldCellSize;
        at.z = centre.z + dz * kFieldCellSize;
        if (!Blocked(at.x, at.z)) break;
    }
    return at;
}

// A class that is a row of the class table and not row 0.
bool PlaceableClass(int32_t cls) { return cls >= 1 && cls < kClsCount; }

// How much stronger a role makes an enemy, per point of level bonus.
struct RoleBonus {
    int32_t max_hp, speed, max_mp;
};
constexpr RoleBonus kMemberBonus{4, 2, 2}; // singles, pack members, followers
constexpr RoleBonus kLeaderBonus{8, 3, 4};

class Spawner {
  public:
    Spawner(int32_t place, int32_t level)
        : place_(place), level_(level), bonus_(EnemyLevelBonus(place, level)) {}

    bool Full() const { return next_ >= kChrGameCount; }

    void Row(const EnemyForm& row) {
        switch (row.kind) {
        case ENEMY_FORM_SINGLES:
            if (!PlaceableClass(row.cls_a)) return;
            for (int32_t i = 0; i < row.count && !Full(); ++i)
                Make(row.cls_a, row.lv_a, row.alg_a, DrawPoint(place_, level_), kMemberBonus);
            return;
        case ENEMY_FORM_PACKS:
            if (!PlaceableClass(row.cls_a)) return;
            for (int32_t i = 0; i < row.count && !Full(); ++i) {
                const Vec3 centre = DrawPoint(place_, level_);
                Group(centre, row.n_a, kMemberSpread, row.cls_a, row.lv_a, row.alg_a, kMemberBonus);
            }
            return;
        case ENEMY_FORM_TROOPS:
            if (!PlaceableClass(row.cls_a) || !PlaceableClass(row.cls_b)) return;
            for (int32_t i = 0; i < row.count && !Full(); ++i) {
                const Vec3 centre = DrawPoint(place_, level_);
                Group(centre, row.n_a, kLeaderSpread, row.cls_a, row.lv_a, row.alg_a, kLeaderBonus);
                Group(centre, row.n_b, kMemberSpread, row.cls_b, row.lv_b, row.alg_b, kMemberBonus);
            }
            return;
        default: return;
        }
    }

  private:
    // Each member's offset is drawn just before that member is made, so its
    // draws come right before its name's.
    void Group(const Vec3& centre, int32_t n, int32_t spread, int32_t cls, int32_t lv, int32_t alg,
               const RoleBonus& role) {
        for (int32_t i = 0; i < n && !Full(); ++i)
            Make(cls, lv, alg, DrawAround(centre, spread), role);
    }

    void Make(int32_t cls, int32_t lv, int32_t alg, const Vec3& at, const RoleBonus& role) {
        Chr* c = &chr_game[next_++];
        EnemyMakeName();
        ChrCreateEnemy(c, cls, enemy_name_buf, SEX_ENEMY, lv + bonus_, alg, at.x, at.z);
        // Raw fixed-point additions: the bonus acts through the extra levels
        // and the speed.
        c->max_hp = ChrWrap(int64_t{c->max_hp} + role.max_hp * bonus_);
        c->speed = ChrWrap(int64_t{c->speed} + role.speed * bonus_);
        c->max_mp = ChrWrap(int64_t{c->max_mp} + role.max_mp * bonus_);
        c->hp = c->max_hp;
        c->mp = c->max_mp;
    }

    int32_t place_, level_, bonus_;
    int next_ = kEnemyFirstRecord;
};

} // namespace

void EnemyMakeName() { ChrMakeRandomName(enemy_name_buf); }

int32_t EnemyLevelBonus(int32_t place, int32_t level) {
    const int32_t p = MathClamp(place, 0, kBtlPlaceCount);
    const int32_t l = MathClamp(level, 0, kBtlLevelCount);
    const int32_t cleared = g_clear_cnt[p][l];
    if (p == 0 || cleared < 1) return 0;
    return form_lv_bonus[MathClamp(cleared, 0, kFormLvBonusCount)];
}

void EnemySpawnRows(const EnemyForm* rows, int n, int32_t place, int32_t level) {
    Spawner spawner(MathClamp(place, 0, kBtlPlaceCount), MathClamp(level, 0, kBtlLevelCount));
    for (int i = 0; i < n && !spawner.Full(); ++i) spawner.Row(rows[i]);
}

void EnemySpawnFormation(int32_t place, int32_t level) {
    const int32_t p = MathClamp(place, 0, kBtlPlaceCount);
    const int32_t l = MathClamp(level, 0, kBtlLevelCount);
    EnemySpawnRows(enemy_form[p][l], kEnemyFormRows, p, l);
}
