// The effects of a blast: the explosion's pictures, the shock ring's growth,
// fade and tumble, the ground flash's brightness, and the debris pieces'
// flights; with where each is queued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/efct_debris.h"
#include "battle/efct_exp_ring.h"
#include "battle/efct_explosion.h"
#include "battle/efct_flash.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "tests/battle/efct_fixture.h"

namespace {

using namespace efct_fixture;

TEST_F(EfctTest, TheExplosionPlaysItsThirtyTwoPicturesTwoFramesEach) {
    Gtsk* t = Make(EfctExplosionInit, TASK_EFCT_EXPLOSION, {{5, kAtX}, {6, -32}, {7, kAtZ}});
    const EfctExplosionWork& w = *TaskWork<EfctExplosionWork>(t);
    std::vector<int> pictures;
    for (int frame = 1; frame <= kEfctExplosionFrames; ++frame) {
        Frame();
        ASSERT_EQ(QueuedDepth(&w.prim.head), kAtDepth);
        // Checked before the division below, which drops remainders: a u of 33 would otherwise
        // pass as column 1.
        ASSERT_EQ(w.bill.u % 32, 0);
        ASSERT_EQ(w.bill.v % 32, 0);
        // The pictures lie on the sheet in rows of eight cells, 32 to a side, so u and v give the
        // number back: u 160 with v 32 is 1 * 8 + 5, picture 13.
        pictures.push_back(w.bill.v / 32 * 8 + w.bill.u / 32);
    }
    std::vector<int> expected;
    for (int f = 0; f < kEfctExplosionFrames; ++f) expected.push_back(f / 2);
    EXPECT_EQ(pictures, expected) << "picture 0 first, picture 31 in the last two frames";

    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_BILL_3D);
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 24u);
    EXPECT_EQ(PrimAlpha(w.prim.head.tag), 1u);
    EXPECT_EQ(PrimSAlp(w.prim.head.tag), uint32_t{GFX_BLEND_SRCALPHA});
    // With the destination kept whole, the picture's light is added to what is already drawn and
    // cannot darken it.
    EXPECT_EQ(PrimDAlp(w.prim.head.tag), uint32_t{GFX_BLEND_ONE});
    EXPECT_EQ(w.prim.coord.parent, g_field_coord);
    // The coordinate is relative to the camera: 700 - 512 = 188 here, and 21000 - 20480 = 520 for
    // tz.
    EXPECT_EQ(w.prim.coord.tx, kAtX - kCamX);
    EXPECT_EQ(w.prim.coord.ty, -256) << "its own height, not the point's";
    EXPECT_EQ(w.prim.coord.tz, kAtZ - kCamZ);
    EXPECT_EQ(w.bill.w, 256);
    EXPECT_EQ(w.bill.h, 256);
    EXPECT_EQ(w.bill.uw, 31);
    EXPECT_EQ(w.bill.color.a, 255);
}

struct QueueCase {
    const char* name;
    int32_t dz; // north of the camera
    int depth;  // -1: not queued
};

// GoogleTest finds this by the argument's namespace and prints the case's name in a failure
// message instead of its raw bytes.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

// The depth is 253 - (dz + 4096) / 32 in whole numbers: dz -4095 gives 253 - 0, dz 0 gives 253 -
// 128 = 125, and dz 520 gives 253 - 144 = 109. Both limits are exclusive, so exactly 4096 either
// way is already out. A larger depth means nearer to the south.
const std::vector<QueueCase> kQueueCases = {
    {"FarSouth", -4096, -1}, {"JustInsideTheSouth", -4095, 253},
    {"AtTheCamera", 0, 125}, {"North", 520, kAtDepth},
    {"FarNorth", 4096, -1},
};

class ExplosionQueue : public EfctTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(ExplosionQueue, NearerExplosionsDrawOverFartherOnes) {
    const QueueCase& c = GetParam();
    Gtsk* t = Make(EfctExplosionInit, TASK_EFCT_EXPLOSION, {{5, kAtX}, {7, kCamZ + c.dz}});
    Frame();
    EXPECT_EQ(QueuedDepth(&TaskWork<EfctExplosionWork>(t)->prim.head), c.depth);
}

// The lambda makes the case's name part of the test's name, so each name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ExplosionQueue, ::testing::ValuesIn(kQueueCases),
                         [](const auto& p) { return std::string(p.param.name); });

class RingTest : public EfctTest {
  protected:
    // Creates a ring from the words its init reads. It grows by r_max / frames each frame, so a
    // test picks its speed with r_max: 32 * 100 over 32 frames is 100 a frame.
    Gtsk* Ring(int32_t r_max, int32_t width, int32_t frames, int32_t color, int32_t tumble,
               int32_t z = kAtZ) {
        return Make(EfctExpRingInit, TASK_EFCT_EXP_RING,
                    {{5, kAtX},
                     {6, -20},
                     {7, z},
                     {13, r_max},
                     {14, width},
                     {16, frames},
                     {18, color},
                     {19, tumble}});
    }
    // The reference points into the task's own work, so one taken after creation shows the new
    // values after every later frame.
    static const EfctExpRingWork& W(Gtsk* t) { return *TaskWork<EfctExpRingWork>(t); }
};

TEST_F(RingTest, GrowsBy48AFrameFadingInOverEightFramesAndOutOverItsDuration) {
    Gtsk* t = Ring(1536, 384, 32, 0, 0);
    const EfctExpRingWork& w = W(t);
    std::vector<int32_t> radii, alphas, expected_alphas;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        radii.push_back(w.radius);
        alphas.push_back(w.quad[0].c[0].a);
        // Eight frames of fading in take alpha from 0 to 224 in steps of 32. Frame 9 starts the
        // fade out at 255, and the ring's 32 frames then lose 8 each, down to 255 - 8 * 31 = 7 in
        // frame 40.
        expected_alphas.push_back(frame <= 8 ? 32 * (frame - 1) : 255 - 8 * (frame - 9));
        ASSERT_EQ(QueuedDepth(&w.prim.head), 8) << "a fixed depth";
    }
    // Growth runs through both fades, so the radius passes r_max: it is 1536 in frame 33 and 48 *
    // 39 = 1872 in frame 40.
    for (int frame = 1; frame <= 40; ++frame) EXPECT_EQ(radii[frame - 1], 48 * (frame - 1));
    EXPECT_EQ(alphas, expected_alphas);
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_EQ(alphas.back(), 7);
}

TEST_F(RingTest, EachSegmentSpansItsAngleFromTheOuterToTheInnerEdge) {
    Gtsk* t = Ring(32 * 1000, 384, 32, 2, 0); // grows by 1000 a frame
    const EfctExpRingWork& w = W(t);
    // The first frame shows radius 0, so two frames are needed to see one step of growth.
    Frame(2);
    ASSERT_EQ(w.radius, 1000);
    for (int k = 0; k < kExpRingSegments; ++k) {
        const PrimGt4& q = w.quad[k];
        // A full circle is 4096 steps and the table's values are scaled by 4096. The cosine is the
        // sine a quarter turn (1024) on, and the mask wraps the index: 3072 + 1024 reads entry 0.
        const auto at = [](int32_t r, int32_t a) {
            return Vec3{r * sin_tbl[static_cast<size_t>(a & 4095)] / 4096, -32,
                        r * sin_tbl[static_cast<size_t>((a + 1024) & 4095)] / 4096};
        };
        EXPECT_EQ(q.p[0], at(1000, 128 * k)) << k;
        EXPECT_EQ(q.p[1], at(1000, 128 * (k + 1))) << k;
        // The inner edge is the radius less the width, 1000 - 384 = 616. Corners 1 and 3 use the
        // next segment's angle, so neighbours meet without a gap.
        EXPECT_EQ(q.p[2], at(616, 128 * k)) << k;
        EXPECT_EQ(q.p[3], at(616, 128 * (k + 1))) << k;
        for (const Rgba& c : q.c) {
            EXPECT_EQ(c.r, 255);
            EXPECT_EQ(c.g, 128);
            EXPECT_EQ(c.b, 128);
        }
        EXPECT_EQ(q.uv[0][0], 64);
        EXPECT_EQ(q.uv[3][0], 80);
        EXPECT_EQ(q.uv[3][1], 224);
    }
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 20u);
    EXPECT_EQ(PrimKind(w.prim.head.tag), PRIM_GT4_3D);
    EXPECT_EQ(w.prim.coord.tx, kAtX - kCamX);
    EXPECT_EQ(w.prim.coord.ty, -32);
    // The ring is drawn 64 further north than its point: 520 + 64 = 584.
    EXPECT_EQ(w.prim.coord.tz, kAtZ - kCamZ + 64);
}

TEST_F(RingTest, ARingAtLeastAsWideAsItsRadiusIsAFullDisc) {
    Gtsk* t = Ring(32 * 100, 384, 32, 1, 0);
    Frame(4);
    // Three steps of 100. The width of 384 would put the inner edge at -84, so it is held at 0 and
    // every segment's inner corners meet in the centre.
    ASSERT_EQ(W(t).radius, 300);
    for (const PrimGt4& q : W(t).quad) {
        EXPECT_EQ(q.p[2], (Vec3{0, -32, 0}));
        EXPECT_EQ(q.p[3], (Vec3{0, -32, 0}));
    }
}

TEST_F(RingTest, ColoursByType) {
    const std::vector<std::vector<int>> expected = {
        {128, 128, 255}, {255, 255, 128}, {255, 128, 128},
        {128, 255, 128}, {128, 128, 128}, {128, 128, 128},
    };
    // Paired with the rows above by position, so the two lists must stay the same length. Types 4
    // and -1 have no colour of their own and come out grey.
    const int32_t types[] = {0, 1, 2, 3, 4, -1};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Rgba c = ExpRingColor(types[i]);
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), expected[i]) << "type " << types[i];
    }
}

TEST_F(RingTest, ATumblingRingTurnsAboutAllThreeAxesAndAFlatOneNever) {
    g_rand_seed = 1234;
    Gtsk* flat = Ring(1536, 384, 32, 0, 0);
    EXPECT_EQ(g_rand_seed, 1234u) << "a flat ring draws no angles";
    Gtsk* tumbling = Ring(1536, 384, 32, 0, 1);
    const EfctExpRingWork& w = W(tumbling);
    // The starting angles are random, so they are read from the work after init and before the
    // first frame turns them.
    int32_t rx = w.rx, ry = w.ry, rz = w.rz;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        // Each axis turns at its own rate, and the mask keeps the angle in 0 to 4095 in both
        // directions: 16 - 32 = -16 becomes 4080.
        rx = (rx + 64) & 4095;
        ry = (ry + 48) & 4095;
        rz = (rz - 32) & 4095;
        ASSERT_EQ(w.prim.coord.rx, rx);
        ASSERT_EQ(w.prim.coord.ry, ry);
        ASSERT_EQ(w.prim.coord.rz, rz);
        const Coord& c = W(flat).prim.coord;
        ASSERT_EQ(c.rx | c.ry | c.rz, 0);
    }
}

// The depth is always 8 for a queued ring, so distance only decides whether it is queued: 4095
// south is in, 4096 north is out.
TEST_F(RingTest, ARingFarFromTheCameraIsNotQueued) {
    Gtsk* near = Ring(1536, 384, 32, 0, 0, kCamZ - 4095);
    Gtsk* far = Ring(1536, 384, 32, 0, 0, kCamZ + 4096);
    Frame();
    EXPECT_EQ(QueuedDepth(&W(near).prim.head), 8);
    EXPECT_EQ(QueuedDepth(&W(far).prim.head), -1);
}

TEST_F(EfctTest, TheFlashBrightensOverSixteenFramesAndFadesOverFortyFive) {
    g_field_z = kCamZ + 20000; // drawn wherever the camera is
    Gtsk* t = Make(EfctFlashInit, TASK_EFCT_FLASH, {{5, kAtX}, {6, -8}, {7, kAtZ}});
    const EfctFlashWork& w = *TaskWork<EfctFlashWork>(t);
    std::vector<int> alphas;
    for (int frame = 1; frame <= 61; ++frame) {
        Frame();
        ASSERT_EQ(QueuedDepth(&w.prim.head), 5);
        for (const Rgba& c : w.quad.c) ASSERT_EQ(c.a, w.quad.c[0].a);
        alphas.push_back(w.quad.c[0].a);
    }
    EXPECT_EQ(alphas[0], 0);
    EXPECT_EQ(alphas[15], 120) << "the 16th frame";
    EXPECT_EQ(alphas[16], 92) << "the 17th frame";
    EXPECT_EQ(alphas[60], 4) << "the last frame";
    // The two loops leave out the step from frame 16 to 17, where alpha drops from 120 to 92 at
    // once. From there 44 steps of 2 lead to 92 - 88 = 4.
    for (int i = 1; i < 16; ++i) EXPECT_EQ(alphas[i], alphas[i - 1] + 8);
    for (int i = 17; i < 61; ++i) EXPECT_EQ(alphas[i], alphas[i - 1] - 2);

    // The quad lies flat, 1024 to a side and centred on the flash; corners 0 and 3 are opposite
    // each other.
    EXPECT_EQ(w.quad.p[0], (Vec3{-512, 0, 512}));
    EXPECT_EQ(w.quad.p[3], (Vec3{512, 0, -512}));
    EXPECT_EQ(w.quad.uv[3][0], 32);
    EXPECT_EQ(w.quad.uv[3][1], 96);
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 21u);
    EXPECT_EQ(w.prim.coord.ty, -64);
    EXPECT_EQ(w.prim.coord.tz, kAtZ - g_field_z);
}

class DebrisFlight : public EfctTest, public ::testing::WithParamInterface<uint32_t> {};

// Each piece rises 14 to 19 units in its first frame, slows by one a frame,
// and is gone once it comes down below the ground: 31 to 40 frames in the air.
TEST_P(DebrisFlight, EveryPieceFliesOnceAndIsGoneWhereItLands) {
    // Set before the effect is made, so that all its random draws follow from the seed and a
    // failure can be repeated.
    g_rand_seed = GetParam();
    g_field_z = kCamZ - 20000; // drawn wherever the camera is
    Gtsk* t = Make(EfctDebrisInit, TASK_EFCT_DEBRIS, {{5, kAtX}, {6, -8}, {7, kAtZ}});
    const EfctDebrisWork& w = *TaskWork<EfctDebrisWork>(t);
    // Frames count from 1, so 0 can stand for not yet.
    std::vector<int> started(kDebrisCount, 0), landed(kDebrisCount, 0);
    int far = 0;
    for (int frame = 1; frame <= kEfctDebrisFrames; ++frame) {
        Frame();
        ASSERT_EQ(QueuedDepth(&w.prim.head), 8);
        int out = 0;
        for (int i = 0; i < kDebrisCount; ++i) {
            const DebrisPiece& p = w.piece[i];
            const PrimBill& b = w.bill[i];
            // Spent pieces count too, so the number only rises: 4, 8, 12 and on until every piece
            // has been used.
            out += p.state != DEBRIS_FREE ? 1 : 0;
            if (p.state == DEBRIS_FLYING && started[i] == 0) {
                started[i] = frame;
                EXPECT_EQ(p.y, -16);
                EXPECT_GE(-p.vy, 14);
                EXPECT_LE(-p.vy, 19);
                // Speeds are compared as squares, which avoids a root: a piece counts as far above
                // 20 units a frame, and 32 is the limit.
                const int32_t speed2 = p.vx * p.vx + p.vz * p.vz;
                far += speed2 > 20 * 20 ? 1 : 0;
                EXPECT_LE(speed2, 32 * 32);
            }
            if (p.state == DEBRIS_SPENT && landed[i] == 0) landed[i] = frame;
            if (landed[i] != 0) { ASSERT_NE(p.state, DEBRIS_FLYING) << "never back"; }
            if (p.state == DEBRIS_FLYING) {
                ASSERT_EQ(b.p, (Vec3{p.x, p.y, p.z}));
                ASSERT_EQ(b.color.r, 220);
                ASSERT_EQ(b.color.a, 255 - 4 * p.age);
                ASSERT_EQ(b.w, p.size);
            } else {
                ASSERT_EQ(b.p, kEfctOutOfSight);
            }
        }
        ASSERT_EQ(out, std::min(4 * frame, kDebrisCount)) << "frame " << frame;
    }
    for (int i = 0; i < kDebrisCount; ++i) {
        ASSERT_NE(landed[i], 0) << i;
        // Up is negative. From -16, n moves starting at -14 lead to -16 - 14n + n(n - 1) / 2,
        // which is -1 after 30 and 15, below the ground, after 31. Starting at -19, it takes 40.
        EXPECT_GE(landed[i] - started[i], 31) << i;
        EXPECT_LE(landed[i] - started[i], 40) << i;
    }
    // Half is a loose limit, so that the random draws of each seed fit under it.
    EXPECT_LT(far, kDebrisCount / 2) << "one piece in about thirteen flies far";
    EXPECT_EQ(PrimTpage(w.prim.head.tag), 21u);
    EXPECT_EQ(w.prim.coord.ty, -64);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DebrisFlight, ::testing::Values(1u, 77u, 123456u, 0x0ffffffu));

} // namespace
