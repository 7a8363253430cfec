/*
 * Flies a magic bullet from its actor until it strikes its target or fades out. BulletInit must
 * have filled the words first, because BulletStep reads them unchecked as it goes through placing,
 * flight and fade, testing for a hit after each. BulletEmits and BulletDraw work from the state
 * and point that BulletStep leaves.
 */
#include "battle/bullet.h"

#include "battle/chr_move.h"
#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

void BulletInit(Bullet& b, const Gtsk* task) {
    b.actor = task->param[2];
    b.target = task->param[3];
    b.skill = task->param[4];
    b.step = task->param[11];
    b.flight = task->param[16];
}

bool BulletStep(Gtsk* task, Bullet& b, int32_t fade) {
    switch (b.state) {
    case BULLET_START:
        SklLaunch(b.actor, b.x, b.z, b.heading);
        b.state = BULLET_FLIGHT;
        break;
    case BULLET_FLIGHT:
        ChrStepPoint(b.x, b.z, b.step, b.heading);
        if (++b.count >= b.flight) {
            b.state = BULLET_FADE;
            b.count = 0;
        }
        break;
    default:
        ChrStepPoint(b.x, b.z, b.step, b.heading);
        if (++b.count >= fade) task->flag |= kTaskEndRequest;
        break;
    }
    // The test follows the switch, so a bullet can strike on the frame it is placed, and also on
    // its last fade frame.
    if (ChrHitTest(b.actor, b.target, b.x, b.z, kSklHitHalf) == 0) return false;
    task->flag |= kTaskEndRequest;
    SklStrike(CHR_DMG_MAGIC, b.actor, b.target, b.skill);
    return true;
}

bool BulletEmits(int32_t& emit, const Bullet& b) {
    emit = (emit + 1) & 3;
    return emit == 0 && b.state != BULLET_FADE;
}

void BulletDraw(const Bullet& b, Prim3d& prim, uint32_t kind, uint32_t tag, int32_t ty,
                const void* elem, int32_t n, const Vec3& turn) {
    SceneryHang(&prim, tag, b.x, ty, b.z, elem, n);
    prim.coord.rx = turn.x;
    prim.coord.ry = turn.y;
    prim.coord.rz = turn.z;
    EfctQueue(&prim, kind, b.z);
}
