/*
 * Moves, steers, draws and ends one missile. ArrowInit copies the task's parameters into the work
 * block and hands the task to ArrowMain, which each frame steps the state and then draws the
 * result. The first step only places the missile; flight steps move it, steer it and test for a
 * hit, and rest steps count up to the end request. The variant picks both the picture and the
 * homing turn from one table.
 */
#include "battle/arrow.h"

#include <array>

#include "battle/chr_move.h"
#include "battle/efct_base.h"
#include "battle/skl_task.h"
#include "engine/math.h"
#include "world/chr_damage.h"
#include "world/chr_find.h"

namespace {

constexpr uint32_t kTag = PrimTagOpaque(20);
constexpr int32_t kSpinStep = 72;

struct ArrowLook {
    int32_t homing_turn; // 0: flies straight, turned along its heading
    Vec3 corner[4];
    uint8_t uv[4][2];
};

// The corners are the nominal half sizes 48, 96, 128 and 192 turned through
// the sine table's 4095 at angle 0.
constexpr std::array<ArrowLook, 4> arrow_tbl = {{
    {0,
     {{-47, 0, 0}, {47, 0, 0}, {-47, 0, -191}, {47, 0, -191}},
     {{32, 64}, {48, 64}, {32, 96}, {48, 96}}},
    {4,
     {{-95, 0, 95}, {95, 0, 95}, {-95, 0, -95}, {95, 0, -95}},
     {{16, 64}, {32, 64}, {16, 80}, {32, 80}}},
    {0,
     {{-47, 0, 0}, {47, 0, 0}, {-47, 0, -191}, {47, 0, -191}},
     {{0, 96}, {16, 96}, {0, 128}, {16, 128}}},
    {8,
     {{-127, 0, 127}, {127, 0, 127}, {-127, 0, -127}, {127, 0, -127}},
     {{64, 32}, {96, 32}, {64, 64}, {96, 64}}},
}};

// Indexes without a check, so it relies on ArrowInit having brought the variant into 0..3.
const ArrowLook& Look(const ArrowWork& w) { return arrow_tbl[static_cast<size_t>(w.variant)]; }

// The distance from the target of a point one step along heading from (x, z).
int32_t LookAhead(int32_t heading, int32_t x, int32_t z, int32_t step, int32_t tx, int32_t tz) {
    // x and z are copies, so probing does not move the missile.
    ChrStepPoint(x, z, step, heading);
    return VecDistance64({x, 0, z}, {tx, 0, tz});
}

void ArrowFly(Gtsk* task, ArrowWork& w) {
    ChrStepPoint(w.x, w.z, w.step, w.heading);
    const int32_t turn = Look(w).homing_turn;
    if (turn != 0 && ChrIsUnitId(w.target)) {
        const Chr& t = chr_game[w.target];
        // The turn is worked out from the position just reached, so it bends the next frame's
        // step. Without a valid target id the star keeps its heading and chr_game is not indexed.
        w.heading += ArrowHomingTurn(w.heading, w.x, w.z, w.step, t.x, t.z, turn);
    }
    if (ChrHitTest(w.actor, w.target, w.x, w.z, kSklHitHalf) != 0) {
        SklStrike(CHR_DMG_PHYSICAL, w.actor, w.target, w.skill);
        task->flag |= kTaskEndRequest;
    }
    if (++w.count >= kArrowFlight) {
        w.state = ARROW_REST;
        w.count = 0;
    }
}

void ArrowStep(Gtsk* task, ArrowWork& w) {
    switch (w.state) {
    case ARROW_START:
        SklLaunch(w.actor, w.x, w.z, w.heading);
        w.state = ARROW_FLIGHT;
        w.count = 0;
        break;
    case ARROW_FLIGHT: ArrowFly(task, w); break;
    default:
        if (++w.count >= kArrowRest) task->flag |= kTaskEndRequest;
        break;
    }
}

void ArrowDraw(ArrowWork& w) {
    const ArrowLook& look = Look(w);
    // The z shift moves the picture only; the hit test and the queueing use w.z itself.
    SceneryHang(&w.prim, kTag, w.x, kArrowHeight, w.z + kArrowShiftZ, &w.quad, 1);
    w.prim.coord.ry = look.homing_turn != 0 ? w.spin : w.heading;
    w.quad.color = {255, 255, 255, 255};
    for (int k = 0; k < 4; ++k) {
        w.quad.p[k] = look.corner[k];
        w.quad.uv[k][0] = look.uv[k][0];
        w.quad.uv[k][1] = look.uv[k][1];
    }
    EfctQueue(&w.prim, PRIM_FT4_3D, w.z);
    // Wraps at a full turn of 4096: 4088 + 72 = 4160 becomes 64.
    w.spin = (w.spin + kSpinStep) & 0xfff;
}

} // namespace

int32_t ArrowHomingTurn(int32_t heading, int32_t x, int32_t z, int32_t step, int32_t tx, int32_t tz,
                        int32_t turn) {
    const int32_t plus = LookAhead(heading + kArrowLookAside, x, z, step, tx, tz);
    const int32_t minus = LookAhead(heading - kArrowLookAside, x, z, step, tx, tz);
    // With turn 4 and heading 1000 the probes look along 1032 and 968; if the first ends farther
    // from the target, the result is -4 and the heading becomes 996. A nonzero turn never yields
    // 0, so a star already on course still swings from side to side.
    return plus > minus ? -turn : turn; // a tie turns by +turn
}

void ArrowInit(Gtsk* task) {
    auto* w = SklTaskAlloc<ArrowWork>(task);
    if (w == nullptr) return;
    const int32_t variant = task->param[1];
    w->variant = variant >= 0 && variant < static_cast<int32_t>(arrow_tbl.size()) ? variant : 0;
    w->actor = task->param[2];
    w->target = task->param[3];
    w->skill = task->param[4];
    w->step = task->param[11];
    task->fn = ArrowMain;
}

void ArrowMain(Gtsk* task) {
    ArrowWork& w = *TaskWork<ArrowWork>(task);
    ArrowStep(task, w);
    ArrowDraw(w);
    EfctEndIfAsked(task);
}
