// One row per battle task kind that is created by kind; a task kind that
// joins the game adds its row here.
#include "battle/battle_task_tbl.h"

#include <array>

#include "battle/arrow.h"
#include "battle/attack.h"
#include "battle/bonus.h"
#include "battle/camp_fire.h"
#include "battle/croud.h"
#include "battle/curve_shot.h"
#include "battle/efct_attack.h"
#include "battle/efct_barrior.h"
#include "battle/efct_debris.h"
#include "battle/efct_exp_ring.h"
#include "battle/efct_explosion.h"
#include "battle/efct_flash.h"
#include "battle/efct_healing.h"
#include "battle/efct_rings.h"
#include "battle/efct_spark.h"
#include "battle/enc_sign.h"
#include "battle/enemy.h"
#include "battle/fire_ball.h"
#include "battle/heal_spring.h"
#include "battle/item.h"
#include "battle/light_ball.h"
#include "battle/line_explosion.h"
#include "battle/mine.h"
#include "battle/nova.h"
#include "battle/point_explosion.h"
#include "battle/resrection.h"
#include "battle/ring_blast.h"
#include "battle/shield.h"
#include "battle/shot.h"
#include "battle/spell_barrior.h"
#include "battle/spell_slow.h"
#include "battle/spell_summon.h"
#include "battle/sword.h"
#include "battle/thunder_ball.h"
#include "battle/unit.h"
#include "battle/water.h"
#include "battle/wave_shot.h"

namespace {

// Ties a task kind to the function that sets it up. Rows are found by kind, so their order carries
// no meaning.
struct BattleTaskRow {
    uint16_t kind;
    TaskFn init;
};

// The array's length is deduced from the rows, so adding one needs no count to be changed. Each
// kind should appear once: the search stops at the first match, and a second row for the same kind
// would never be reached.
constexpr std::array battle_task_tbl = {
    BattleTaskRow{TASK_EFCT00, Efct00Init},
    BattleTaskRow{TASK_EFCT01, Efct01Init},
    BattleTaskRow{TASK_EFCT_RING, EfctRingInit},
    BattleTaskRow{TASK_EFCT_PORTAL, EfctPortalInit},
    BattleTaskRow{TASK_ITEM, ItemInit},
    BattleTaskRow{TASK_EFCT_EXPLOSION, EfctExplosionInit},
    BattleTaskRow{TASK_EFCT_EXP_RING, EfctExpRingInit},
    BattleTaskRow{TASK_EFCT_HEALING, EfctHealingInit},
    BattleTaskRow{TASK_POINT_EXPLOSION, PointExplosionInit},
    BattleTaskRow{TASK_CAMP_FIRE, CampFireInit},
    BattleTaskRow{TASK_EFCT_ATTACK, EfctAttackInit},
    BattleTaskRow{TASK_LINE_EXPLOSION, LineExplosionInit},
    BattleTaskRow{TASK_EFCT_DEBRIS, EfctDebrisInit},
    BattleTaskRow{TASK_EFCT_FLASH, EfctFlashInit},
    BattleTaskRow{TASK_ATTACK, AttackInit},
    BattleTaskRow{TASK_SWORD, SwordInit},
    BattleTaskRow{TASK_SHOT, ShotInit},
    BattleTaskRow{TASK_FIRE_BALL, FireBallInit},
    BattleTaskRow{TASK_LIGHT_BALL, LightBallInit},
    BattleTaskRow{TASK_THUNDER_BALL, ThunderBallInit},
    BattleTaskRow{TASK_NOVA, NovaInit},
    BattleTaskRow{TASK_ARROW, ArrowInit},
    BattleTaskRow{TASK_CROUD, CroudInit},
    BattleTaskRow{TASK_UNIT, UnitInit},
    BattleTaskRow{TASK_SPELL_SLOW, SpellSlowInit},
    BattleTaskRow{TASK_SPELL_BARRIOR, SpellBarriorInit},
    BattleTaskRow{TASK_ENC_SIGN, EncSignInit},
    BattleTaskRow{TASK_EFCT_BARRIOR, EfctBarriorInit},
    BattleTaskRow{TASK_SPELL_SUMMON, SpellSummonInit},
    BattleTaskRow{TASK_WATER, WaterInit},
    BattleTaskRow{TASK_MINE, MineInit},
    BattleTaskRow{TASK_RING_BLAST, RingBlastInit},
    BattleTaskRow{TASK_WAVE_SHOT, WaveShotInit},
    BattleTaskRow{TASK_CURVE_SHOT, CurveShotInit},
    BattleTaskRow{TASK_HEAL_SPRING, HealSpringInit},
    BattleTaskRow{TASK_ENEMY, EnemyInit},
    BattleTaskRow{TASK_RESRECTION, ResrectionInit},
    BattleTaskRow{TASK_SHIELD, ShieldInit},
    BattleTaskRow{TASK_BONUS, BonusInit},
};

} // namespace

// Searches the rows from the top and returns the init without running it or creating anything, so
// a caller can also use it just to learn whether a kind exists.
TaskFn BattleTaskInit(uint16_t kind) {
    for (const BattleTaskRow& row : battle_task_tbl)
        if (row.kind == kind) return row.init;
    // Callers must test for this before creating a task; BattleTaskCreate turns it into a null
    // task.
    return nullptr;
}

// The owner is passed twice because it plays two parts: the task the new one is placed behind, and
// the task it belongs to. The callers here fill in param after the return, while inits such as
// ArrowInit and BonusInit read it, so the init must not run during creation.
Gtsk* BattleTaskCreate(Gtsk* owner, uint16_t kind) {
    const TaskFn init = BattleTaskInit(kind);
    if (owner == nullptr || init == nullptr) return nullptr;
    return TaskCreate(owner, owner, init, kind);
}

// With no anchor task alive TaskFind gives null, which BattleTaskCreate passes on as null, so
// callers need only one test for a missing anchor, an unknown kind or a full pool.
Gtsk* BattleTaskCreateOnAnchor(uint16_t kind) {
    return BattleTaskCreate(TaskFind(TASK_OBJECT00), kind);
}
