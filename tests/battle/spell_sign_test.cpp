// The pictures over effect slots in the real frame: where a unit's signs
// stand and how they move up when a slot before them clears; and for both
// the signs and the barrier's domes, the blinking in the effect's last
// frames, the end with the effect or the unit, and bad words.
#include "battle/enc_sign.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "battle/efct_barrior.h"
#include "tests/battle/spell_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using namespace spell_fixture;

const Prim* Head(Gtsk* t) {
    if (t->kind == TASK_ENC_SIGN) return &TaskWork<EncSignWork>(t)->prim.head;
    return &TaskWork<EfctBarriorWork>(t)->prim.head;
}
bool Queued(Gtsk* t) { return QueuedDepth(Head(t)) >= 0; }

TEST_F(SpellTest, ASignStandsRightOfItsUnitOneStepPerUsedSlotBeforeIt) {
    Chr& t = Target();
    SetSlot(t, 0, EFCT_HALF, 0, 3000);
    SetSlot(t, 2, EFCT_STR, -12288, 3000);
    SetSlot(t, 5, EFCT_WEAKEN, 0, 3000);
    Gtsk* str = Make(TASK_ENC_SIGN, kTarget, 2);
    Gtsk* weak = Make(TASK_ENC_SIGN, kTarget, 5);
    H().Frame();
    const EncSignWork& ws = *TaskWork<EncSignWork>(str);
    const EncSignWork& ww = *TaskWork<EncSignWork>(weak);
    EXPECT_EQ(ws.bill.p, (Vec3{384, -160, 0}));
    EXPECT_EQ(ww.bill.p, (Vec3{576, -160, 0}));
    EXPECT_EQ(ws.bill.w, 256);
    EXPECT_EQ(ws.bill.h, 256);
    EXPECT_EQ(ws.bill.color.r + ws.bill.color.g + ws.bill.color.b + ws.bill.color.a, 4 * 255);
    EXPECT_EQ(ws.bill.u, 64) << "STR down";
    EXPECT_EQ(ws.bill.v, 128);
    EXPECT_EQ(ww.bill.u, 96) << "weaken";
    EXPECT_EQ(ww.bill.v, 160);
    EXPECT_EQ(ws.prim.n, 1);
    EXPECT_EQ(ws.prim.coord.parent, g_field_coord);
    EXPECT_EQ(ws.prim.coord.tx, kTargetX - kCamX);
    EXPECT_EQ(ws.prim.coord.ty, 0);
    EXPECT_EQ(ws.prim.coord.tz, kTargetZ + 192 - kCamZ);
    EXPECT_EQ(ws.prim.coord.ry, 0);
    EXPECT_EQ(PrimKind(ws.prim.head.tag), PRIM_BILL_3D);
    EXPECT_EQ(PrimTpage(ws.prim.head.tag), 26u);
    EXPECT_EQ(PrimAlpha(ws.prim.head.tag), 0u) << "opaque";

    SetSlot(t, 0, 0, 0, 0);
    t.efct_val[2] = 0; // 0 counts as a bonus
    t.x += 100;
    H().Frame();
    EXPECT_EQ(ws.bill.p, (Vec3{192, -160, 0}));
    EXPECT_EQ(ww.bill.p, (Vec3{384, -160, 0}));
    EXPECT_EQ(ws.bill.u, 96) << "STR up";
    EXPECT_EQ(ws.prim.coord.tx, kTargetX + 100 - kCamX) << "it follows its unit";
}

TEST_F(SpellTest, ASignIsDrawnOnlyWithin4096OfTheCamera) {
    SetSlot(Target(), 0, EFCT_SPEED, 8192, 3000);
    Gtsk* sign = Make(TASK_ENC_SIGN, kTarget, 0);
    const EncSignWork& w = *TaskWork<EncSignWork>(sign);
    struct Case {
        int32_t dz; // the sign's point from the camera
        int depth;  // -1: not drawn (far, or its depth would fall below 0)
    };
    for (const Case& c : {Case{4096, -1}, Case{4095, -1}, Case{3967, 0}, Case{0, 123},
                          Case{-4000, 248}, Case{-4095, 251}, Case{-4096, -1}, Case{9000, -1}}) {
        Target().z = kCamZ + c.dz - 192;
        H().Frame();
        EXPECT_EQ(QueuedDepth(&w.prim.head), c.depth) << c.dz;
    }
}

// --- Both pictures: blinking and ending ---------------------------------

struct PictureCase {
    const char* name;
    uint16_t kind;
    int32_t effect;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class SlotPicture : public SpellTest, public ::testing::WithParamInterface<PictureCase> {
  protected:
    Gtsk* Start(int32_t timer) {
        SetSlot(Target(), 3, GetParam().effect, 4096, timer);
        return Make(GetParam().kind, kTarget, 3, 2);
    }
};

TEST_P(SlotPicture, BlinksInTheLast120FramesOfItsEffect) {
    Gtsk* t = Start(125);
    std::string seen;
    for (int32_t timer = 125; timer >= 110; --timer) {
        Target().efct_time[3] = timer;
        H().Frame();
        seen += Queued(t) ? '#' : '.';
    }
    // timers 125..120 always, then only the odd ones
    EXPECT_EQ(seen, "#######.#.#.#.#.");
}

struct EndCase {
    const char* name;
    void (*end)(Gtsk* task);
    bool sign_drawn; // in its last frame; a sign has no icon for a slot that holds
                     // no status effect, a dome is drawn in its last frame always
};

const EndCase kEnds[] = {
    {"TheEffectIsCleared", [](Gtsk*) { chr_game[kTarget].efct_kind[3] = 0; }, false},
    {"TheSlotHoldsAnotherKind", [](Gtsk*) { chr_game[kTarget].efct_kind[3] = EFCT_SUMMON; }, false},
    {"TheUnitFalls",
     [](Gtsk*) {
         chr_game[kTarget].hp = 0;
         chr_game[kTarget].mode = CHR_MODE_DEAD;
     },
     true},
    {"TheUnitHasNoHitPoints", [](Gtsk*) { chr_game[kTarget].hp = 0; }, true},
    {"TheUnitIsDead", [](Gtsk*) { chr_game[kTarget].mode = CHR_MODE_DEAD; }, true},
    {"TheRecordIsFreed", [](Gtsk*) { chr_game[kTarget].f = 0; }, true},
    {"TheSceneEnds", [](Gtsk* t) { t->flag |= kTaskEndRequest; }, true},
};

TEST_P(SlotPicture, EndsAtOnceWithItsEffectOrItsUnit) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.name);
        std::memset(chr_game, 0, sizeof(chr_game));
        Place(kTarget, TEAM_PLAYER, kTargetX, kTargetZ);
        Gtsk* t = Start(3000);
        H().Frame();
        ASSERT_TRUE(Queued(t));
        c.end(t);
        H().Frame();
        EXPECT_EQ(Queued(t), c.sign_drawn || GetParam().kind == TASK_EFCT_BARRIOR);
        EXPECT_EQ(t->fn, TaskDie);
        H().Frame();
        EXPECT_EQ(Tasks(GetParam().kind).size(), 0u);
    }
}

TEST_P(SlotPicture, GivenAUnitPastTheFieldOrASlotPast16EndsWithoutDrawing) {
    for (const auto& [unit, slot] :
         {std::pair{kChrGameCount, 0}, std::pair{-1, 0}, std::pair{kChrNone, 0},
          std::pair{kTarget, 16}, std::pair{kTarget, -1}}) {
        Gtsk* t = Make(GetParam().kind, unit, slot);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->fn, TaskDie) << unit << " " << slot;
        H().Frame();
        EXPECT_EQ(Tasks(GetParam().kind).size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotPicture,
                         ::testing::Values(PictureCase{"Sign", TASK_ENC_SIGN, EFCT_DEX},
                                           PictureCase{"Dome", TASK_EFCT_BARRIOR, EFCT_BARRIER}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
