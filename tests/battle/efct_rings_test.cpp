// The selection rings and the portal in the real frame: their turning and
// pulse, the team colours, where they hang and when they are drawn.
#include "battle/efct_rings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/efct_spawn.h"
#include "engine/scene.h"
#include "tests/battle/pointer_fixture.h"
#include "tests/world/ot_probe.h"

namespace {

using pointer_fixture::kCamX;
using pointer_fixture::kCamZ;
using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

// Spawns a ring or portal task through EfctSpawn, steps the pointer fixture's frame and compares
// the task's RingsWork with numbers worked out in the test. Spawn runs the new task's init at
// once, so W can reach the work and the first Frame is already the first step of the animation.
// Angles, vertex colours and coordinates are read from the work, and QueuedDepth tells whether a
// prim was drawn in the last frame, with -1 for one that was not queued.
class RingsTest : public PointerTest {
  protected:
    Gtsk* Spawn(int32_t type) {
        // A value of 0 and no point do for both types: the portal stands at g_start_x and
        // g_start_z, the ring at the unit in g_sel_chr.
        Gtsk* t = EfctSpawn(type, 0, nullptr);
        EXPECT_NE(t, nullptr);
        TaskCall(t);
        return t;
    }
    static RingsWork& W(Gtsk* t) { return *TaskWork<RingsWork>(t); }
};

TEST_F(RingsTest, ThePortalPulsesOver128FramesAndItsRingsTurn) {
    ASSERT_NE(AddField(), nullptr);
    g_start_x = kPx;
    g_start_z = kPz;
    Gtsk* t = Spawn(EFCT_SPAWN_PORTAL);
    const RingsWork& w = W(t);
    std::vector<int> pulse;
    for (int frame = 1; frame <= 256; ++frame) {
        H().Frame();
        // One vertex channel is enough to follow the pulse. Its base is 128, so a green of 138 is
        // a pulse of 10.
        pulse.push_back(w.quad[1][7].c[2].g - 128);
        ASSERT_EQ(w.angle[0], 2 * frame % 4096);
        // The second ring turns the other way at 6 units a frame: 4090 after frame 1, 2560 after
        // frame 256. The outer modulo maps 4096 to 0 for a frame where 6 * frame is a multiple of
        // 4096.
        ASSERT_EQ(w.angle[1], (4096 - 6 * frame % 4096) % 4096);
        ASSERT_EQ(w.angle[2], 4 * frame % 4096);
        for (int r = 0; r < kRingCount; ++r) ASSERT_EQ(w.prim[r].coord.ry, w.angle[r]);
    }
    std::vector<int> expected;
    // The pulse is not an even triangle. It climbs from 1 to 63 in frames 1 to 63, is 0 in frame
    // 64, falls from 63 to 1 in frames 65 to 127 and is 64 in frame 128. The second cycle shows
    // that it then repeats.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int p = 1; p <= 63; ++p) expected.push_back(p);
        expected.push_back(0);
        for (int p = 63; p >= 1; --p) expected.push_back(p);
        expected.push_back(64);
    }
    EXPECT_EQ(pulse, expected);
    const Rgba c = w.quad[0][0].c[0];
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, c.b);
    EXPECT_EQ(c.a, 255);
}

TEST_F(RingsTest, ThePortalIsAFunnelOverTheStartPoint) {
    ASSERT_NE(AddField(), nullptr);
    g_start_x = kPx;
    g_start_z = kPz;
    Gtsk* t = Spawn(EFCT_SPAWN_PORTAL);
    H().Frame();
    const RingsWork& w = W(t);
    // Radius and height of the outer edge, then of the inner edge, with y negative upwards. The
    // first ring widens from 152 at the ground to 256 at a height of 256; the other two are almost
    // flat.
    const struct {
        double r, yo, ri, yi;
    } shape[kRingCount] = {{256, -256, 152, 0}, {384, -16, 96, -4}, {224, -16, 176, -4}};
    for (int r = 0; r < kRingCount; ++r) {
        const Prim3d& p = w.prim[r];
        EXPECT_EQ(QueuedDepth(&p.head), 261);
        EXPECT_EQ(PrimKind(p.head.tag), PRIM_GT4_3D);
        EXPECT_EQ(PrimTpage(p.head.tag), 20u);
        EXPECT_EQ(PrimSAlp(p.head.tag), 3u);
        EXPECT_EQ(PrimDAlp(p.head.tag), 2u);
        EXPECT_EQ(p.coord.parent, g_field_coord);
        EXPECT_EQ(p.coord.tx, kPx - kCamX);
        EXPECT_EQ(p.coord.ty, 0);
        EXPECT_EQ(p.coord.tz, kPz - kCamZ + 64);
        EXPECT_EQ(p.n, kRingQuads);
        for (int i = 0; i < kRingQuads; ++i) {
            const PrimGt4& q = w.quad[r][i];
            // Corners 0 and 1 lie on the outer edge, 2 and 3 on the inner one. The margin of 1.5
            // leaves room for rounding.
            EXPECT_NEAR(std::hypot(q.p[0].x, q.p[0].z), shape[r].r, 1.5);
            EXPECT_NEAR(std::hypot(q.p[3].x, q.p[3].z), shape[r].ri, 1.5);
            EXPECT_EQ(q.p[1].y, shape[r].yo);
            EXPECT_EQ(q.p[2].y, shape[r].yi);
            // The modulo pairs the last quad with quad 0, so the ring has to close.
            EXPECT_EQ(q.p[1].x, w.quad[r][(i + 1) % kRingQuads].p[0].x) << "quads meet";
            EXPECT_EQ(q.uv[0][0], 64);
            EXPECT_EQ(q.uv[3][1], 224);
        }
    }
    // Only the camera moves and the task is not spawned again, so the distance has to be tested in
    // every frame.
    g_field_z = kPz - 4096; // the start point 4096 north of the camera
    H().Frame();
    EXPECT_EQ(QueuedDepth(&w.prim[0].head), -1);
}

// A pulsing channel holds 128 plus the pulse and the others stay at 255, which gives the hue: in
// frame 10 an enemy's ring has red 255 with green and blue at 138.
struct TeamCase {
    const char* name;
    int16_t team;
    bool r_pulses, g_pulses, b_pulses;
};

void PrintTo(const TeamCase& c, std::ostream* os) { *os << c.name; }

class RingTeam : public RingsTest, public ::testing::WithParamInterface<TeamCase> {};

TEST_P(RingTeam, IsTintedByTheSelectedUnitsTeam) {
    const TeamCase& c = GetParam();
    ASSERT_NE(AddField(), nullptr);
    Place(40, c.team, kPx, kPz);
    g_sel_chr = 40;
    Gtsk* t = Spawn(EFCT_SPAWN_RING);
    H().Frame(10);
    const RingsWork& w = W(t);
    const int p = 10 + 128;
    for (int r = 0; r < kRingCount; ++r) {
        const Rgba col = w.quad[r][3].c[1];
        EXPECT_EQ(col.r, c.r_pulses ? p : 255);
        EXPECT_EQ(col.g, c.g_pulses ? p : 255);
        EXPECT_EQ(col.b, c.b_pulses ? p : 255);
        EXPECT_EQ(col.a, 150);
        const Prim3d& prim = w.prim[r];
        EXPECT_EQ(QueuedDepth(&prim.head), 4);
        EXPECT_EQ(PrimTpage(prim.head.tag), 20u);
        EXPECT_EQ(PrimSAlp(prim.head.tag), 5u);
        EXPECT_EQ(PrimDAlp(prim.head.tag), 6u);
        EXPECT_EQ(prim.coord.tx, kPx - kCamX);
        EXPECT_EQ(prim.coord.ty, -16);
        EXPECT_EQ(prim.coord.tz, kPz - kCamZ + 64);
    }
    const double outer[kRingCount] = {176, 154, 104};
    const double inner[kRingCount] = {159, 115, 99};
    const uint8_t v0[kRingCount] = {192, 197, 205};
    for (int r = 0; r < kRingCount; ++r) {
        const PrimGt4& q = w.quad[r][5];
        EXPECT_NEAR(std::hypot(q.p[1].x, q.p[1].z), outer[r], 1.5);
        EXPECT_NEAR(std::hypot(q.p[2].x, q.p[2].z), inner[r], 1.5);
        EXPECT_EQ(q.p[0].y, -16);
        EXPECT_EQ(q.uv[0][1], v0[r]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teams, RingTeam,
    ::testing::Values(TeamCase{"APlayerUnitIsBluish", TEAM_PLAYER, true, true, false},
                      TeamCase{"ARecruitIsYellowish", TEAM_RECRUIT, false, false, true},
                      TeamCase{"AnEnemyIsReddish", TEAM_ENEMY, false, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RingsTest, TheRingIsHiddenWithoutASelectionOrOnTheTitleButKeepsTurning) {
    ASSERT_NE(AddField(), nullptr);
    Place(40, TEAM_PLAYER, kPx, kPz);
    Gtsk* t = Spawn(EFCT_SPAWN_RING);
    const RingsWork& w = W(t);
    g_sel_chr = kChrNone;
    H().Frame(5);
    EXPECT_EQ(QueuedDepth(&w.prim[0].head), -1);
    // The angle grows by 2 a frame even while nothing is queued, 10 after 5 frames and 20 after
    // 10, so the ring comes back in mid-turn and not from 0.
    EXPECT_EQ(w.angle[0], 10);
    g_sel_chr = 40;
    g_mode = SCENE_TITLE;
    H().Frame(5);
    EXPECT_EQ(QueuedDepth(&w.prim[0].head), -1);
    EXPECT_EQ(w.angle[0], 20);
    g_mode = SCENE_TOWN;
    H().Frame();
    EXPECT_EQ(QueuedDepth(&w.prim[0].head), 4);
    chr_game[40].z = kCamZ - 4096; // too far south
    H().Frame();
    EXPECT_EQ(QueuedDepth(&w.prim[0].head), -1);
}

TEST_F(RingsTest, RingsAndPortalEndWithTheAnchorsChildren) {
    Spawn(EFCT_SPAWN_RING);
    Spawn(EFCT_SPAWN_PORTAL);
    H().Frame(3);
    TaskFlagChildren(Anchor(), kTaskEndRequest);
    H().Frame(2);
    EXPECT_EQ(TaskCount(TASK_EFCT_RING) + TaskCount(TASK_EFCT_PORTAL), 0);
}

} // namespace
