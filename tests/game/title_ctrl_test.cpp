/*
 * Steps the booted title frame by frame and compares its controller with tables of expected
 * values: the opening, the camera's glide over the field, the change from one pass to the next,
 * and the draw order of the overlay. The frame numbers count from boot and FrameTo only runs
 * forward to them, so the rows of a table must stay in ascending order. Camera values are checked
 * both in the controller's work and in the field's view, which has to receive them in the same
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/mwin.h"
#include "engine/snd.h"
#include "game/mwin_title.h"
#include "tests/game/title_fixture.h"
#include "world/field.h"
#include "world/field_work.h"

namespace {

using title_fixture::OtBucket;
using title_fixture::TitleBoot;

bool MenuOpen() { return TaskFind(TASK_MWIN_TITLE) != nullptr; }
bool TitleTunePlays() {
    // The null check matters: with no music playing and no segment loaded, two null pointers would
    // compare equal.
    return HeadlessAudioMusic() != nullptr && HeadlessAudioMusic() == snd_segment[0];
}

// What a frame of the title's opening must leave behind.
struct OpeningCheck {
    int frame;
    int32_t state;
    int32_t fade;
    bool menu;
    bool music;
};

// Black holds through frame 7. The fade in covers the 64 frames 8 to 71, so it is still running
// when the menu and the tune start together at frame 12.
TEST_F(TitleBoot, TheOpeningHoldsBlackFadesInAndOpensTheMenuWithTheTune) {
    const OpeningCheck table[] = {
        {1, TITLE_BLACK, FADE_BLACK, false, false},
        {7, TITLE_BLACK, FADE_BLACK, false, false},
        {8, TITLE_FADE_IN, FADE_FROM_BLACK, false, false},
        {11, TITLE_FADE_IN, FADE_FROM_BLACK, false, false},
        {12, TITLE_DEMO_START, FADE_FROM_BLACK, true, true},
        {13, TITLE_DEMO, FADE_FROM_BLACK, true, true},
        {71, TITLE_DEMO, FADE_FROM_BLACK, true, true},
        {72, TITLE_DEMO, FADE_OFF, true, true},
    };
    for (const OpeningCheck& c : table) {
        FrameTo(c.frame);
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_EQ(TitleWork().state, c.state);
        EXPECT_EQ(Fade().type, c.fade);
        EXPECT_EQ(MenuOpen(), c.menu);
        EXPECT_EQ(TitleTunePlays(), c.music);
    }
}

// The camera of a frame of the first pass, and what the field was handed.
struct GlideCheck {
    int frame;
    int32_t field_z, rx, ry, pz;
};

// The camera takes its first step at frame 14, so n = frame - 13 steps are done. The field moves 4
// a step and ry grows by 1; rx falls from 1024 by 1 and stops at 512, pz falls from 8192 by 8 and
// stops at 3192. Frame 638 has n = 625: 4 * 625 = 2500 and 8192 - 8 * 625 = 3192.
TEST_F(TitleBoot, TheFirstPassGlidesForwardTurningTiltingDownAndClosingIn) {
    const GlideCheck table[] = {
        {14, 4, 1023, 1, 8184},      {15, 8, 1022, 2, 8176},      {525, 2048, 512, 512, 4096},
        {526, 2052, 512, 513, 4088}, {638, 2500, 512, 625, 3192}, {639, 2504, 512, 626, 3192},
    };
    for (const GlideCheck& c : table) {
        FrameTo(c.frame);
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        const TitleCtrlWork& w = TitleWork();
        EXPECT_EQ(g_field_z, c.field_z);
        EXPECT_EQ(g_field_x, 0);
        EXPECT_EQ(w.rx, c.rx);
        EXPECT_EQ(w.ry, c.ry);
        EXPECT_EQ(w.pz, c.pz);
        EXPECT_EQ(g_field_work->view_r[0], c.rx);
        EXPECT_EQ(g_field_work->view_r[1], c.ry);
        EXPECT_EQ(g_field_work->view_r[2], 0);
        EXPECT_EQ(g_field_work->view_t[2], c.pz);
    }
}

// A pass ends at 0xb000: 64 frames gliding on under a fade to black, then the
// next pass starts from the south turning the other way, fading in.
struct LoopCheck {
    int frame;
    int32_t state;
    int32_t fade;
    int32_t field_z;
    int32_t demo_dir;
    int32_t ry;
};

TEST_F(TitleBoot, APassEndsInAFadeOutAndTheNextTurnsTheOtherWay) {
    FrameTo(80);
    // Jumps to two steps before the end of the pass; at 4 a frame, gliding to 0xb000 would take
    // 11,264 frames. The camera's other values stay those of frame 80.
    g_field_z = 0xb000 - 8;
    const LoopCheck table[] = {
        {81, TITLE_DEMO, FADE_OFF, 0xaffc, 0, 68},
        {82, TITLE_DEMO, FADE_OFF, 0xb000, 0, 69},
        {83, TITLE_DEMO_FADE, FADE_TO_BLACK, 0xb004, 0, 70},
        {146, TITLE_DEMO_FADE, FADE_TO_BLACK, 0xb100, 0, 133},
        {147, TITLE_DEMO, FADE_FROM_BLACK, 4, 1, 132},
        {148, TITLE_DEMO, FADE_FROM_BLACK, 8, 1, 131},
    };
    for (const LoopCheck& c : table) {
        FrameTo(c.frame);
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        const TitleCtrlWork& w = TitleWork();
        EXPECT_EQ(w.state, c.state);
        EXPECT_EQ(Fade().type, c.fade);
        EXPECT_EQ(g_field_z, c.field_z);
        EXPECT_EQ(w.demo_dir, c.demo_dir);
        EXPECT_EQ(w.ry, c.ry);
    }
    // Tilt and distance are not reset between passes.
    EXPECT_EQ(TitleWork().rx, 1024 - 135);
}

// A piece of the overlay as the draw list holds it.
struct Piece {
    uint32_t kind;
    int x, y, w, h, u, v;
    bool operator==(const Piece&) const = default;
};

// Turns a bucket of the draw list into comparable pieces, checking on the way what they share:
// opacity, white tiles and one texture page for the sprites. Tiles have no texture, so their u and
// v are 0.
std::vector<Piece> Pieces(int depth) {
    std::vector<Piece> out;
    for (Prim* p : OtBucket(depth)) {
        EXPECT_EQ(PrimAlpha(p->tag), 0u) << "the overlay is opaque";
        if (PrimKind(p->tag) == PRIM_TILE) {
            const auto* t = reinterpret_cast<const PrimTile*>(p);
            EXPECT_EQ(RgbaToArgb(t->color), 0xffffffffu);
            out.push_back({PRIM_TILE, t->x, t->y, t->w, t->h, 0, 0});
        } else {
            const auto* s = reinterpret_cast<const PrimSprt*>(p);
            EXPECT_EQ(PrimTpage(p->tag), 29u);
            out.push_back({PrimKind(p->tag), s->x, s->y, s->w, s->h, s->u, s->v});
        }
    }
    // Sorting makes the result independent of the order within the bucket. The sums differ within
    // each expected set, such as 312, 457, 472 and 612 for the logo, so the order is unambiguous.
    std::sort(out.begin(), out.end(),
              [](const Piece& a, const Piece& b) { return a.x + a.y < b.x + b.y; });
    return out;
}

const std::vector<Piece> kBars = {{PRIM_TILE, 0, 0, 640, 64, 0, 0},
                                  {PRIM_TILE, 0, 460, 640, 20, 0, 0}};
// Listed in the order Pieces sorts them; only the emblem's u changes between the demo and the
// hand-over.
std::vector<Piece> Logo(int emblem_u) {
    return {{PRIM_SPRT, 300, 12, 145, 31, 0, 0},
            {PRIM_SPRT, 445, 12, 145, 31, 0, 32},
            {PRIM_SPRT, 428, 44, 140, 15, 0, 65},
            {PRIM_SPRT, 568, 44, 31, 15, emblem_u, 81}};
}

// The demo keeps the bars and logo over the fade (502); the hand-over puts
// them under it, with the emblem from its hand-over cell.
TEST_F(TitleBoot, TheOverlayLiesOverTheFadeInTheDemoAndUnderItInTheHandOver) {
    FrameTo(20);
    EXPECT_EQ(OtBucket(502).size(), 1u) << "the fade in";
    EXPECT_EQ(Pieces(503), kBars);
    EXPECT_EQ(Pieces(504), Logo(32));
    EXPECT_TRUE(OtBucket(500).empty());
    EXPECT_TRUE(OtBucket(501).empty());

    // Requests the title's end as a task flag, which starts the hand-over and its fade out.
    Title()->flag |= kTaskEndRequest;
    Frame(2);
    EXPECT_EQ(OtBucket(502).size(), 1u) << "the fade out";
    EXPECT_EQ(Pieces(500), kBars);
    EXPECT_EQ(Pieces(501), Logo(0));
    // The upper buckets must be empty now, or the overlay would be drawn a second time over the
    // fade.
    EXPECT_TRUE(OtBucket(503).empty());
    EXPECT_TRUE(OtBucket(504).empty());
}

} // namespace
