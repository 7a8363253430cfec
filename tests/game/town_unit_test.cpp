// Town walkers in the real frame on the town field: the walk-in, standing,
// waiting and wandering, the visitor's departure, magic points, walls,
// pushing and the billboard.
#include "game/town_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/sin_tbl.h"
#include "tests/battle/pointer_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/field_gen.h"

namespace {

using pointer_fixture::PointerTest;

class TownUnitTest : public PointerTest {
  protected:
    void SetUp() override {
        PointerTest::SetUp();
        field_ = AddField();
        ASSERT_NE(field_, nullptr);
        FieldGenerate(FIELD_TOWN, 0);
        g_mode = SCENE_TOWN;
        g_field_x = 0;
        g_field_z = 0;
    }

    // A character of class Fighter in record id with a walker behind the
    // field, its init run: at the centre, walking in.
    Gtsk* Walker(int32_t id, int16_t team = TEAM_PLAYER) {
        Chr& c = chr_game[id];
        ChrInitNew(&c, SEX_MALE);
        ChrSetClass(&c, CLS_FIGHTER);
        c.team = team;
        Gtsk* t = TaskCreate(field_, field_, TownUnitInit, TASK_TOWN_UNIT);
        t->param[2] = id;
        TaskCall(t);
        return t;
    }
    // The walker made active, standing at (x, z) in sub-state m0.
    static void Activate(Chr& c, int32_t x, int32_t z, int32_t m0) {
        c.mode = CHR_MODE_ACTIVE;
        c.m0 = m0;
        c.c0 = 0;
        c.x = x;
        c.z = z;
    }
    static TownUnitWork& W(Gtsk* t) { return *TaskWork<TownUnitWork>(t); }

    Gtsk* field_ = nullptr;
};

// Truncated toward zero, as the walkers' steps are.
int32_t StepX(int32_t s, int32_t a) { return -(s * sin_tbl[a & 4095] / 4096); }
int32_t StepZ(int32_t s, int32_t a) { return -(s * sin_tbl[(a + 1024) & 4095] / 4096); }

struct WalkInCase {
    int32_t id;
    int walk_frames; // 96 + 64 for each sixteen ids, and one
};

class WalkIn : public TownUnitTest, public ::testing::WithParamInterface<WalkInCase> {};

TEST_P(WalkIn, PausesAtTheCentreThenWalksOutInItsDirection) {
    const WalkInCase& k = GetParam();
    Gtsk* t = Walker(k.id);
    Chr& c = chr_game[k.id];
    H().Frame(65);
    EXPECT_EQ(c.mode, CHR_MODE_APPEAR);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.z, 0);
    const int32_t yaw = (k.id * 256) & 4095;
    EXPECT_EQ(c.yaw, yaw);
    H().Frame(k.walk_frames - 1);
    EXPECT_EQ(c.mode, CHR_MODE_APPEAR);
    H().Frame();
    EXPECT_EQ(c.mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(c.m0, 0);
    EXPECT_EQ(c.x, k.walk_frames * StepX(6, yaw));
    EXPECT_EQ(c.z, k.walk_frames * StepZ(6, yaw));
    EXPECT_EQ(c.x1, c.x);
    EXPECT_EQ(c.z1, c.z);
    EXPECT_EQ(W(t).active, 0);
}

INSTANTIATE_TEST_SUITE_P(Ids, WalkIn,
                         ::testing::Values(WalkInCase{0, 97}, WalkInCase{3, 97},
                                           WalkInCase{17, 161}, WalkInCase{32, 225}),
                         [](const auto& p) { return "Id" + std::to_string(p.param.id); });

// After 300 frames standing, a walker waits and wanders by turns, switching
// only on every 32nd frame of either, stepping speed / 2 along a heading
// that turns by its rate.
TEST_F(TownUnitTest, StandsThenWaitsAndWandersByTurns) {
    Gtsk* t = Walker(5);
    Chr& c = chr_game[5];
    Activate(c, -2000, -2000, 0);
    c.speed = 2; // a step of 1: far from every wall
    H().Frame(299);
    EXPECT_EQ(c.m0, 0);
    H().Frame();
    EXPECT_EQ(c.m0, 1);
    int starts = 0, stops = 0;
    for (int f = 0; f < 1600; ++f) {
        const Chr before = c;
        H().Frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        if (c.m0 != before.m0) {
            ASSERT_EQ(c.c0, 0);
            ASSERT_EQ(before.c0, 31) << "only on every 32nd frame";
            (c.m0 == 2 ? starts : stops) += 1;
        }
        if (before.m0 == 1) {
            ASSERT_EQ(c.x, before.x);
            ASSERT_EQ(c.z, before.z);
            if (c.m0 == 1) { ASSERT_EQ(c.yaw, 0); }
        } else {
            ASSERT_EQ(c.x, before.x + StepX(1, before.yaw));
            ASSERT_EQ(c.z, before.z + StepZ(1, before.yaw));
            ASSERT_EQ(c.yaw, (before.yaw + c.r0) & 4095);
            ASSERT_GE(c.r0, -8);
            ASSERT_LE(c.r0, 7);
        }
    }
    EXPECT_GT(starts, 0);
    EXPECT_GT(stops, 0);
    EXPECT_EQ(W(t).active, 1900);
}

// A visitor nobody hires blinks out after 10,200 active frames: drawn on odd
// frames for 180 frames, its record freed on the 181st.
TEST_F(TownUnitTest, AVisitorNotHiredBlinksOutAndFreesItsRecord) {
    Gtsk* t = Walker(7, TEAM_RECRUIT);
    Chr& c = chr_game[7];
    Activate(c, 0, -1000, 0);
    W(t).active = kTownVisitFrames - 1;
    H().Frame();
    EXPECT_EQ(c.mode, CHR_MODE_DEAD);
    for (int frame = 1; frame <= 181; ++frame) {
        H().Frame();
        SCOPED_TRACE("leaving frame " + std::to_string(frame));
        ASSERT_EQ(QueuedDepth(&W(t).prim.head) >= 0, frame % 2 == 1);
        ASSERT_EQ(c.f, frame <= 180 ? 1 : 0);
    }
    EXPECT_TRUE(t->fn == TaskDie);
    H().Frame();
    EXPECT_EQ(TaskCount(TASK_TOWN_UNIT), 0);
}

TEST_F(TownUnitTest, AVisitorHiredWhileLeavingStaysAndAMemberNeverLeaves) {
    Gtsk* visitor = Walker(7, TEAM_RECRUIT);
    Gtsk* member = Walker(8);
    Activate(chr_game[7], 0, -1000, 0);
    Activate(chr_game[8], 1000, -1000, 0);
    W(visitor).active = kTownVisitFrames - 1;
    W(member).active = kTownVisitFrames - 1;
    H().Frame(50);
    EXPECT_EQ(chr_game[7].mode, CHR_MODE_DEAD);
    EXPECT_EQ(chr_game[8].mode, CHR_MODE_ACTIVE);
    chr_game[7].team = TEAM_PLAYER; // "Employ"
    H().Frame();
    EXPECT_EQ(chr_game[7].mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(chr_game[7].m0, 0);
    EXPECT_EQ(chr_game[7].c0, 0);
    H().Frame(300);
    EXPECT_EQ(chr_game[7].f, 1);
    EXPECT_EQ(chr_game[7].mode, CHR_MODE_ACTIVE);
    EXPECT_EQ(TaskCount(TASK_TOWN_UNIT), 2);
}

// Magic points come back one whole point every mp_c_la frames while active,
// never past the top; not while walking in.
TEST_F(TownUnitTest, RegainsAMagicPointEveryPeriodWhileActive) {
    Walker(2);
    Chr& c = chr_game[2];
    c.mp = 0;
    c.max_mp = 2 * 4096 + 100;
    c.mp_c_la = 3;
    c.mp_c0 = 0;
    H().Frame(10);
    EXPECT_EQ(c.mp, 0) << "walking in";
    Activate(c, 0, -1000, 0);
    const int32_t expected[] = {0, 0, 4096, 4096, 4096, 8192, 8192, 8192, c.max_mp, c.max_mp};
    for (int32_t mp : expected) {
        H().Frame();
        ASSERT_EQ(c.mp, mp);
    }
    EXPECT_EQ(c.mp_c0, 0);
}

// Walls: a walker stepping into a blocked cell steps a quarter of its speed
// on each axis instead, x toward +x when x did not change, and keeps an
// axis where that is blocked too.
TEST_F(TownUnitTest, AWallTurnsAStepIntoAQuarterSpeedStepOnEachAxis) {
    Walker(4);
    Chr& c = chr_game[4];
    // Row 200 (z -2304 .. -2049) blocked; the walker just north of it heads south.
    for (int col = 0; col < g_map_cols; ++col) FieldSetCell(col, 200, kTileWall | CELL_BLOCK);
    Activate(c, 0, -2046, 2);
    c.yaw = 0;
    c.r0 = 0;
    c.c0 = 5;
    c.speed = 8; // a wandering step of 4
    H().Frame();
    EXPECT_EQ(c.x, 2) << "x unchanged: a quarter speed toward +x";
    EXPECT_EQ(c.z, -2046) << "z - 2 still lies in the wall: z stays";
    EXPECT_EQ(c.y, 0);
}

// Two player-side characters closer than 128 step apart, a quarter turn to
// each side of the walker's heading: it by 7, the other by 8, truncated.
struct PushCase {
    const char* name;
    int16_t other_team;
    bool walker_entering;
    int32_t walker_dx, other_dx;
};

class Push : public TownUnitTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, StepsApartFromPlayerSideCharacters) {
    const PushCase& k = GetParam();
    Walker(10);
    Chr& c = chr_game[10];
    Chr& other = chr_game[20];
    other = Chr{};
    other.f = 1;
    other.team = k.other_team;
    if (k.walker_entering) {
        c.m0 = 1; // pausing at the centre
        c.c0 = 0;
    } else {
        Activate(c, 0, 0, 0);
    }
    other.x = c.x + 50;
    other.z = c.z;
    H().Frame();
    EXPECT_EQ(c.x, k.walker_dx);
    EXPECT_EQ(other.x, 50 + k.other_dx);
    EXPECT_EQ(c.z, 0);
    EXPECT_EQ(other.z, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Push,
                         ::testing::Values(PushCase{"Member", TEAM_PLAYER, false, -6, 7},
                                           PushCase{"Recruit", TEAM_RECRUIT, false, 0, 0},
                                           PushCase{"WhileEntering", TEAM_PLAYER, true, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The billboard: 192 by 256 units, the class's cell by walk frame and
// facing, at depth 251 less the distance band, only within 4096 of the camera.
TEST_F(TownUnitTest, DrawsTheClassCellByWalkFrameAndFacing) {
    Gtsk* t = Walker(1);
    Chr& c = chr_game[1];
    ChrSetClass(&c, CLS_WIZARD);
    const Cls& row = ClsGet(CLS_WIZARD);
    Activate(c, 0, -1000, 2); // wandering, heading 1024 (facing row 1)
    c.yaw = 1024;
    c.r0 = 0;
    const struct {
        int frames; // so far: the walk counter
        int column;
    } table[] = {{1, 0}, {16, 1}, {32, 0}, {48, 2}, {64, 0}};
    int run = 0;
    for (const auto& k : table) {
        for (; run < k.frames; ++run) {
            c.c0 = 1; // never the 32nd frame: it keeps wandering, facing the same way
            H().Frame();
        }
        SCOPED_TRACE(k.frames);
        const PrimBill& b = W(t).bill;
        EXPECT_EQ(b.u, row.spr_u + 24 * k.column);
        EXPECT_EQ(b.v, row.spr_v + 32);
        EXPECT_EQ(b.w, 192);
        EXPECT_EQ(b.h, 256);
        EXPECT_EQ(b.uw, 24);
        EXPECT_EQ(b.vh, 32);
        EXPECT_EQ(PrimTpage(W(t).prim.head.tag), static_cast<uint32_t>(row.page + 4));
        EXPECT_EQ(QueuedDepth(&W(t).prim.head), 251 - MathClamp((c.z + 4096) / 32, 0, 256));
    }
    g_field_z = c.z + 4096;
    H().Frame();
    EXPECT_EQ(QueuedDepth(&W(t).prim.head), -1) << "4096 away";
}

} // namespace
