// The pointer's camera scrolling: screen edges and arrow keys, the steps of
// each scene and view, the limits, and the views in which clicks are off.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/battle/pointer_fixture.h"

namespace {

using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

// Keyboard scan codes in DirectInput's numbering. kLeft and kRight are arrow keys here, not mouse
// buttons.
constexpr int kUp = 0xC8, kDown = 0xD0, kLeft = 0xCB, kRight = 0xCD, kLShift = 0x2A;
// The two limits differ, so a mix-up of the axes would show in the limit rows.
constexpr int32_t kLimX = 4096, kLimZ = 0x8000;

using Cam = std::pair<int32_t, int32_t>; // g_field_x, g_field_z

// One camera run. The pointer and the keys are held still throughout, and the length of after sets
// how many frames are measured.
struct ScrollCase {
    const char* name;
    // Scene and view choose the step, while the input mode decides whether the camera may scroll
    // at all.
    int32_t scene, field_mode, input_mode;
    int px, py;
    std::vector<int> keys;
    Cam start;
    std::vector<Cam> after; // the camera after each frame
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

// Edge and arrow each add a step of their own. In the top view a step is 32 in x and 128 in z, so
// the top left corner with Up gives -32 and 128 + 128 = 256. The close view steps by 48 and 256,
// and the town's arrows by 48 and 80. A limit is tested before each step and not after it: from
// -kLimX + 32 the edge reaches the limit exactly, the arrow still passes and ends at -kLimX - 32,
// and the next frame adds nothing.
const std::vector<ScrollCase> kScrollCases = {
    {"TopViewTopLeftCornerAndUp",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     0,
     0,
     {kUp},
     {0, 0},
     {{-32, 256}, {-64, 512}}},
    {"TopViewRightEdge",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     639,
     240,
     {},
     {0, 0},
     {{32, 0}}},
    {"CloseViewBottomRightCornerAndDown",
     SCENE_BATTLE,
     FIELD_MODE_CLOSE,
     INPUT_SCROLL,
     639,
     479,
     {kDown},
     {0, 0},
     {{48, -512}}},
    {"CloseViewArrows",
     SCENE_BATTLE,
     FIELD_MODE_CLOSE,
     INPUT_SCROLL,
     320,
     240,
     {kLeft, kUp},
     {0, 0},
     {{-48, 256}}},
    {"TownLeftEdge",
     SCENE_TOWN,
     FIELD_MODE_CLOSE,
     INPUT_SCROLL,
     0,
     240,
     {},
     {0, 0},
     {{-48, 0}, {-96, 0}}},
    {"TownArrows",
     SCENE_TOWN,
     FIELD_MODE_CLOSE,
     INPUT_SCROLL,
     320,
     240,
     {kRight, kDown},
     {0, 0},
     {{48, -80}}},
    {"TheTitleStandsStill",
     SCENE_TITLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     0,
     240,
     {kLeft, kUp},
     {0, 0},
     {{0, 0}}},
    {"NotWhileTheViewTilts",
     SCENE_BATTLE,
     FIELD_MODE_CLOSE,
     INPUT_NONE,
     0,
     0,
     {kLeft},
     {0, 0},
     {{0, 0}}},
    {"NotWithClicksAlone",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS,
     0,
     0,
     {kLeft},
     {0, 0},
     {{0, 0}}},
    {"NoArrowsWhileLeftShiftIsHeld",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     320,
     240,
     {kLShift, kLeft, kUp},
     {0, 0},
     {{0, 0}}},
    {"OppositeArrowsCancel",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     320,
     240,
     {kUp, kDown},
     {0, 0},
     {{0, 0}}},
    {"AnEdgeAtTheLeftLimitStepsOnceBeyond",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     0,
     240,
     {},
     {-kLimX, 0},
     {{-kLimX - 32, 0}, {-kLimX - 32, 0}}},
    {"PastTheLeftLimitNothingMoves",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     0,
     240,
     {kLeft},
     {-kLimX - 1, 0},
     {{-kLimX - 1, 0}}},
    {"AnEdgeAndAnArrowTogetherEndOneStepBeyond",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     0,
     240,
     {kLeft},
     {-kLimX + 32, 0},
     {{-kLimX - 32, 0}, {-kLimX - 32, 0}}},
    {"AnEdgeAndAnArrowAtTheRightLimit",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     639,
     240,
     {kRight},
     {kLimX - 40, 0},
     {{kLimX + 24, 0}, {kLimX + 24, 0}}},
    {"TheTopLimit",
     SCENE_BATTLE,
     FIELD_MODE_TOP,
     INPUT_CLICKS | INPUT_SCROLL,
     320,
     0,
     {},
     {0, kLimZ},
     {{0, kLimZ + 128}, {0, kLimZ + 128}}},
    {"TheBottomLimit",
     SCENE_BATTLE,
     FIELD_MODE_CLOSE,
     INPUT_SCROLL,
     320,
     479,
     {},
     {0, -kLimZ},
     {{0, -kLimZ - 256}, {0, -kLimZ - 256}}},
};

class CursolScroll : public PointerTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(CursolScroll, MovesTheCameraEveryFrame) {
    const ScrollCase& c = GetParam();
    // Scene, view and input mode are set by hand, with no field task added, so combinations can be
    // tried without waiting for the view to turn.
    g_mode = c.scene;
    g_field_mode = c.field_mode;
    g_input_mode = c.input_mode;
    // The limits must be in place before the first frame, because the camera may scroll as soon as
    // the pointer arrives at an edge.
    g_field_lim_x = kLimX;
    g_field_lim_z = kLimZ;
    H().PointTo(c.px, c.py);
    for (int key : c.keys) Key(key, true);
    H().Frame(); // the pointer and the keys arrive
    // The start is written after the arriving frame, so whatever that frame did to the camera is
    // discarded and the first measured step begins exactly here.
    g_field_x = c.start.first;
    g_field_z = c.start.second;
    std::vector<Cam> seen;
    // The whole path is gathered before it is compared, so a failure shows every frame rather than
    // the first bad one.
    for (size_t i = 0; i < c.after.size(); ++i) {
        H().Frame();
        seen.emplace_back(g_field_x, g_field_z);
    }
    EXPECT_EQ(seen, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursolScroll, ::testing::ValuesIn(kScrollCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The field task turns the view and with it the pointer's input: once the
// close view stands, clicks neither select nor order while the camera scrolls
// at the close view's steps.
TEST_F(PointerTest, InTheFieldsCloseViewOnlyTheCameraMoves) {
    // Here the field task sets g_input_mode itself, unlike the table's cases, which write it
    // directly.
    ASSERT_NE(AddField(), nullptr);
    g_field_mode = FIELD_MODE_CLOSE;
    // Long enough for the view to finish turning; the ASSERT that follows makes sure of it before
    // any click is tried.
    H().Frame(40);
    ASSERT_EQ(g_input_mode, INPUT_SCROLL);

    Chr& unit = Place(0, TEAM_PLAYER, kPx + 2048, kPz);
    // Nothing is selected and an enemy stands right under the pointer, so a click that got through
    // would change the selection.
    g_sel_chr = kChrNone;
    Place(8, TEAM_ENEMY, kPx, kPz - 128);
    PointAt(kPx, kPz);
    Click(0);
    EXPECT_EQ(g_sel_chr, kChrNone) << "no selection";
    // With a unit selected by hand and the pointer moved to open ground, 800 from the enemy's
    // point, the same clicks would now give orders if they were let through.
    g_sel_chr = 0;
    PointAt(kPx + 800, kPz);
    Click(0);
    Click(1);
    EXPECT_EQ(unit.mode, CHR_MODE_STAND) << "no order";
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(Sounds().empty());

    H().PointTo(0, 0);
    Key(kUp, true);
    H().Frame();
    // The camera is read after the frame in which the pointer and the key arrive, so exactly one
    // frame is measured: 48 to the left from the edge, and 256 from the edge plus 256 from the
    // arrow.
    const Cam from{g_field_x, g_field_z};
    H().Frame();
    EXPECT_EQ(Cam(g_field_x, g_field_z), Cam(from.first - 48, from.second + 512));
}

// Scrolling is no click: a window at the screen's edge does not stop it.
TEST_F(PointerTest, TheCameraScrollsOverAWindowAtTheEdge) {
    // The window begins at x 0 and y 100, so a pointer at (0, 150) is over it and on the left edge
    // at once.
    H().Open(window_harness::WindowLayout{0, 100});
    H().PointTo(0, 150);
    H().Frame();
    // Proves that the window really has the pointer; without it the test could pass with the
    // window out of the way.
    ASSERT_NE(g_cr_win, kMWinNone);
    const int32_t from = g_field_x;
    H().Frame();
    // A single top view step, the same as over open ground.
    EXPECT_EQ(g_field_x, from - 32);
}

} // namespace
