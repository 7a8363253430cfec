// The pointer task: which character lies under it, the pointer and its icons
// as queued at depth 492, the title's pointer band and windows taking the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mwin.h"
#include "engine/ot.h"
#include "tests/battle/pointer_fixture.h"

namespace {

using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::kScreenX;
using pointer_fixture::kScreenY;
using pointer_fixture::PointerTest;
using window_harness::WindowLayout;

// Hit points are kept in 4096ths, so this is 20 of them, and the hp of 100 in the table below is a
// fraction of one.
constexpr int32_t kAlive = 20 * 4096;

// A record placed so that the pointer's world point lies (ox, oz) from it:
// inside its box while |ox| < 128 and 0 < oz < 256.
struct Rec {
    // The defaults describe a living character with the pointer in the middle of its box, so a row
    // spells out just what it varies.
    int id;
    int16_t team;
    int32_t hp = kAlive;
    int32_t ox = 0, oz = 128;
    int32_t f = 1;
};

// Several records around one pointer position, and the id that must come out.
struct HoverCase {
    const char* name;
    std::vector<Rec> recs;
    int32_t picked; // kChrNone: open ground
};

void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

// Among the player's units the lowest id wins, and it beats any other character: of 8, 30 and 40
// the pick is 30. Without one the highest id wins, so 8, 20 and 12 give 20. An hp of 0 removes an
// enemy but not one of the player's units. The sides of the box are outside it: 127 is in and 128
// out, 1 and 255 are in, 0 and 256 out.
const std::vector<HoverCase> kHoverCases = {
    {"TheLowestPlayerUnitWins", {{9, TEAM_ENEMY}, {5, TEAM_PLAYER}, {3, TEAM_PLAYER}}, 3},
    {"APlayerUnitWinsOverEveryOtherCharacter",
     {{8, TEAM_ENEMY}, {30, TEAM_PLAYER}, {40, TEAM_ENEMY}},
     30},
    {"WithoutOneTheHighestOtherCharacterWins",
     {{8, TEAM_ENEMY}, {20, TEAM_ENEMY}, {12, TEAM_RECRUIT}},
     20},
    {"ADeadEnemyCannotBeHovered", {{8, TEAM_ENEMY, 0}}, kChrNone},
    {"ADeadEnemyLeavesTheLivingOneBelowIt", {{8, TEAM_ENEMY}, {9, TEAM_ENEMY, 0}}, 8},
    {"AnEnemyBelowOneHitPointIsStillThere", {{8, TEAM_ENEMY, 100}}, 8},
    {"ADeadPlayerUnitCanBeHovered", {{2, TEAM_PLAYER, 0}}, 2},
    {"AFreeRecordIsNotThere", {{1, TEAM_PLAYER, kAlive, 0, 128, 0}}, kChrNone},
    {"JustInsideTheLeftSide", {{1, TEAM_PLAYER, kAlive, -127, 128}}, 1},
    {"JustInsideTheRightSide", {{1, TEAM_PLAYER, kAlive, 127, 128}}, 1},
    {"JustInFrontOfItsPoint", {{1, TEAM_PLAYER, kAlive, 0, 1}}, 1},
    {"JustInsideTheFarSide", {{1, TEAM_PLAYER, kAlive, 0, 255}}, 1},
    {"OnTheLeftSideIsOutside", {{1, TEAM_PLAYER, kAlive, -128, 128}}, kChrNone},
    {"OnTheRightSideIsOutside", {{1, TEAM_PLAYER, kAlive, 128, 128}}, kChrNone},
    {"OnItsPointIsOutside", {{1, TEAM_PLAYER, kAlive, 0, 0}}, kChrNone},
    {"OnTheFarSideIsOutside", {{1, TEAM_PLAYER, kAlive, 0, 256}}, kChrNone},
};

class CursolHover : public PointerTest, public ::testing::WithParamInterface<HoverCase> {};

// A left click selects the hovered character, so the selection shows which one it was.
TEST_P(CursolHover, PicksTheCharacterUnderThePointer) {
    const HoverCase& c = GetParam();
    for (const Rec& r : c.recs) {
        // The offset is subtracted from the pointer's point, which leaves the pointer at (ox, oz)
        // as seen from the record.
        Chr& chr = Place(r.id, r.team, kPx - r.ox, kPz - r.oz);
        // Place fills in a usable record first; the row's own values have to be written after it
        // or they would be lost.
        chr.hp = r.hp;
        chr.f = r.f;
    }
    PointAt(kPx, kPz);
    Click(0);
    EXPECT_EQ(g_sel_chr, c.picked);
    // Ground in battle gives 32 and a character (team + 3) * 16, so teams 0, 1 and 2 give 48, 64
    // and 80. The icon is thus checked against the same pick as the selection.
    const int32_t state_u = c.picked == kChrNone ? 32 : (chr_game[c.picked].team + 3) * 16;
    EXPECT_EQ(W().state_icon.u, state_u);
    // Nothing is selected beforehand, so a click on open ground has no unit to order and must stay
    // silent.
    EXPECT_EQ(Sounds(), c.picked == kChrNone ? std::vector<int>{} : std::vector<int>{5});
}

INSTANTIATE_TEST_SUITE_P(Cases, CursolHover, ::testing::ValuesIn(kHoverCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The sprites queued at the pointer's depth, in drawing order.
std::vector<const Prim*> QueuedAt492() {
    std::vector<const Prim*> prims;
    // The heads are links in the same chain as the sprites: the walk starts behind the head of 492
    // and ends on reaching the head of 493. With nothing queued the two are neighbours and the
    // list comes back empty.
    for (const Prim* p = g_ot.head[492].next; p != &g_ot.head[493]; p = p->next) prims.push_back(p);
    return prims;
}

constexpr int kNo = -1; // no icon, no team

// What the pointer is over, who is selected, and the icons that must follow from the two.
struct IconCase {
    const char* name;
    int32_t scene;
    bool window;
    int16_t hovered_team; // kNo: open ground
    int16_t selected_team;
    int32_t state_u; // kNo: not queued
    int32_t order_u;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

// The first icon depends on what is hovered: 0 over a window in any scene, otherwise nothing on
// the title, 16 for ground in town, 32 for ground in battle and (team + 3) * 16 for a character.
// The second needs a battle, no window and a selected unit of team 0; it is then 32 on ground and
// (team + 6) * 16 on a character, so an enemy gives 8 * 16 = 128.
const std::vector<IconCase> kIconCases = {
    {"TitleGround", 0, false, kNo, kNo, kNo, kNo},
    {"TitleWindow", 0, true, kNo, kNo, 0, kNo},
    {"TitleCharacter", 0, false, 0, kNo, kNo, kNo},
    {"TownGround", 1, false, kNo, kNo, 16, kNo},
    {"TownRecruit", 1, false, 1, kNo, 64, kNo},
    {"TownGroundWithOneOfOursSelected", 1, false, kNo, 0, 16, kNo},
    {"BattleGround", 2, false, kNo, kNo, 32, kNo},
    {"BattleGroundWithOneOfOursSelected", 2, false, kNo, 0, 32, 32},
    {"BattleOneOfOurs", 2, false, 0, 0, 48, 96},
    {"BattleRecruit", 2, false, 1, 0, 64, 112},
    {"BattleEnemy", 2, false, 2, 0, 80, 128},
    {"BattleEnemyWithNothingSelected", 2, false, 2, kNo, 80, kNo},
    {"BattleEnemyWithAnEnemySelected", 2, false, 2, 2, 80, kNo},
    {"BattleWindowWithOneOfOursSelected", 2, true, 0, 0, 0, kNo},
};

class CursolIcons : public PointerTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(CursolIcons, ShowWhatLiesUnderThePointer) {
    const IconCase& c = GetParam();
    g_mode = c.scene;
    // The window's corner lies 20 up and left of the pointer, which puts the pointer inside it.
    if (c.window) H().Open(WindowLayout{kScreenX - 20, kScreenY - 20});
    if (c.hovered_team != kNo) Place(20, c.hovered_team, kPx, kPz - 128);
    if (c.selected_team != kNo) {
        // The selected character stands 4096 away so that it cannot be the hovered one as well.
        Place(10, c.selected_team, kPx + 4096, kPz);
        g_sel_chr = 10;
    }
    PointAt(kPx, kPz);
    H().Frame();

    // Listed from the top down: the last sprite drawn covers the others, so the pointer's first
    // part comes first and the icons lie beneath.
    std::vector<const Prim*> expected = {&W().part[0].head, &W().part[1].head};
    if (c.state_u != kNo) expected.push_back(&W().state_icon.head);
    if (c.order_u != kNo) expected.push_back(&W().order_icon.head);
    std::vector<const Prim*> queued = QueuedAt492();
    // The queue is read backwards to match that order. Comparing the full lists also catches an
    // icon that was queued when it should not have been.
    EXPECT_EQ(std::vector<const Prim*>(queued.rbegin(), queued.rend()), expected);
    // An icon that was not queued may hold anything, so its cell is looked at just where it is
    // shown.
    if (c.state_u != kNo) { EXPECT_EQ(W().state_icon.u, c.state_u); }
    if (c.order_u != kNo) { EXPECT_EQ(W().order_icon.u, c.order_u); }
}

INSTANTIATE_TEST_SUITE_P(Cases, CursolIcons, ::testing::ValuesIn(kIconCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The placement of a sprite without its tag, so that one comparison covers position, size and
// texture cell.
struct Sprite {
    int x, y, w, h, u, v;
    bool operator==(const Sprite&) const = default;
};

Sprite Of(const PrimSprt& s) { return {s.x, s.y, s.w, s.h, s.u, s.v}; }

void PrintTo(const Sprite& s, std::ostream* os) {
    *os << "(" << s.x << ", " << s.y << ") " << s.w << "x" << s.h << " at (" << s.u << ", " << s.v
        << ")";
}

TEST_F(PointerTest, ThePointerAndItsIconsStandBesideItsPosition) {
    Place(0, TEAM_PLAYER, 0, 0);
    // A selected player unit in battle with the pointer on open ground is what brings out the
    // order icon, so all four sprites can be checked in one frame.
    g_sel_chr = 0;
    H().PointTo(100, 200);
    H().Frame();
    // Offsets from the pointer at (100, 200): the second part stands 4 right and 16 down, the
    // state icon 14 right, and the order icon 18 right and 16 down.
    EXPECT_EQ(Of(W().part[0]), (Sprite{100, 200, 32, 16, 0, 192}));
    EXPECT_EQ(Of(W().part[1]), (Sprite{104, 216, 32, 16, 96, 192}));
    EXPECT_EQ(Of(W().state_icon), (Sprite{114, 200, 16, 16, 32, 208}));
    EXPECT_EQ(Of(W().order_icon), (Sprite{118, 216, 16, 16, 32, 208}));
    for (const PrimSprt* s : {&W().part[0], &W().part[1], &W().state_icon, &W().order_icon}) {
        EXPECT_EQ(PrimKind(s->head.tag), PRIM_SPRT);
        EXPECT_EQ(PrimTpage(s->head.tag), 27u);
        EXPECT_EQ(PrimAlpha(s->head.tag), 0u) << "opaque";
    }
}

TEST_F(PointerTest, TheHeadStepsThroughThreeCellsEverySixteenFrames) {
    // Fifty frames take the head through all three cells and back to the first, which tests the
    // wrap too.
    std::vector<int> cells;
    for (int i = 0; i < 50; ++i) {
        H().Frame();
        cells.push_back(W().part[0].u / 32);
    }
    std::vector<int> expected;
    // Cell 0 lasts for frames 1 to 15, cell 1 for 16 to 31, cell 2 for 32 to 47, and from frame 48
    // on it is cell 0 again.
    for (int frame = 1; frame <= 50; ++frame) expected.push_back(frame / 16 % 3);
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(W().part[1].u, 96) << "the tail does not move";
}

struct BandCase {
    const char* name;
    int32_t scene;
    int to_y;
    int16_t held_y;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// Rows sit on both sides of each bound: on the title 63 becomes 64 and 457 becomes 456, while 64
// and 456 themselves stay. Town and battle let the pointer reach the screen's first and last
// lines.
const std::vector<BandCase> kBandCases = {
    {"TitleTop", 0, 0, 64},           {"TitleJustAboveTheBand", 0, 63, 64},
    {"TitleBandTop", 0, 64, 64},      {"TitleMiddle", 0, 300, 300},
    {"TitleBandBottom", 0, 456, 456}, {"TitleJustBelowTheBand", 0, 457, 456},
    {"TitleBottom", 0, 479, 456},     {"TownTop", 1, 0, 0},
    {"BattleBottom", 2, 479, 479},
};

class CursolBand : public PointerTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CursolBand, TheTitleHoldsThePointerWithinItsBand) {
    const BandCase& c = GetParam();
    g_mode = c.scene;
    H().PointTo(200, c.to_y);
    H().Frame();
    EXPECT_EQ(g_sys->my, c.held_y) << "written back to the system record";
    // The pointer's own record and its sprite must agree with the held value, or it would be drawn
    // in one place and act in another.
    EXPECT_EQ(W().cur_y, c.held_y);
    EXPECT_EQ(W().part[0].y, c.held_y);
    EXPECT_EQ(W().cur_x, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursolBand, ::testing::ValuesIn(kBandCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PointerTest, OverAWindowNothingIsHoveredSelectedOrOrdered) {
    Chr& unit = Place(0, TEAM_PLAYER, kPx + 2048, kPz);
    // The test starts from a known order, so that a walk or an act slipping through the window
    // would show.
    unit.tmode = TMODE_IDLE;
    g_sel_chr = 0;
    Place(8, TEAM_ENEMY, kPx, kPz - 128); // right under the window
    Gtsk* window = H().Open(WindowLayout{kScreenX - 20, kScreenY - 20});
    PointAt(kPx, kPz);
    // The left click would select the enemy and the right one would order an attack on it; the
    // window has to stop both.
    Click(0);
    Click(1);
    EXPECT_NE(g_cr_win, kMWinNone);
    EXPECT_EQ(g_sel_chr, 0);
    EXPECT_EQ(unit.mode, CHR_MODE_STAND);
    EXPECT_EQ(unit.tmode, TMODE_IDLE);
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(W().state_icon.u, 0);

    // The window goes within the next frame. The pointer is not moved afterwards, so the window
    // alone accounts for the different result.
    window->flag |= kTaskEndRequest;
    H().Frame();
    Click(0);
    EXPECT_EQ(g_sel_chr, 8) << "once the window is gone the same click reaches the enemy";
}

} // namespace
