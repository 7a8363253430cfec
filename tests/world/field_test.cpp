// The field task: cell queries, the view and its tilts, the light setters.
#include <climits>

#include "tests/world/field_fixture.h"

namespace {

struct QueryCase {
    const char* name;
    int32_t x, z;
    int column, row; // -1: outside
};

// Cells are 256 units square: column (x + 4096) / 256, row (0xc000 - z) / 256, so z falls as rows
// go south. The west and north edges belong to the map, the east and south edges do not. x = 4095
// gives 8191 / 256 = 31, and z = -0xc000 + 1 gives 98303 / 256 = 383. At x = -4097 a truncating
// division would answer column 0, and INT_MAX in x or INT_MIN in z would overflow 32 bits, so the
// bounds have to be settled before the arithmetic.
const QueryCase kQueryCases[] = {
    {"NorthWestCorner", -4096, 0xc000, 0, 0},
    {"JustWestOfTheMap", -4097, 0, -1, -1},
    {"JustNorthOfTheMap", 0, 0xc001, -1, -1},
    {"EastEdgeIsOutside", 4096, 0, -1, -1},
    {"LastColumn", 4095, 0, 31, 192},
    {"Centre", 0, 0, 16, 192},
    {"SouthEastCorner", 4095, -0xc000 + 1, 31, 383},
    {"SouthEdgeIsOutside", 0, -0xc000, -1, -1},
    {"FarEast", INT_MAX, 0, -1, -1},
    {"FarSouth", 0, INT_MIN, -1, -1},
    {"FarWest", INT_MIN, 0, -1, -1},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueryCase; without it a failure prints the raw bytes of the case.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class FieldQueryTest : public FieldFixture, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(FieldQueryTest, GetCellAtAnswersTheCellOrOutside) {
    // Every cell holds its own index, so a wrong cell cannot pass.
    for (int i = 0; i < kFieldCellCount; ++i) g_field_work->field_map[i] = i;
    const QueryCase& q = GetParam();
    // Cells are numbered row by row: the centre, column 16 of row 192, is 192 * 32 + 16 = 6160.
    const int32_t expect = q.column < 0 ? kFieldOutside : q.row * g_map_cols + q.column;
    EXPECT_EQ(FieldGetCellAt(q.x, q.z), expect);
}

INSTANTIATE_TEST_SUITE_P(Edges, FieldQueryTest, ::testing::ValuesIn(kQueryCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FieldFixture, PeekCellAnswersOutsideBeyondEveryEdge) {
    for (int i = 0; i < kFieldCellCount; ++i) g_field_work->field_map[i] = i;
    EXPECT_EQ(FieldPeekCell(0, 0), 0);
    EXPECT_EQ(FieldPeekCell(31, 383), kFieldCellCount - 1);
    for (auto [c, r] : {std::pair{-1, 0}, {32, 0}, {0, -1}, {0, 384}, {INT_MIN, INT_MAX}})
        EXPECT_EQ(FieldPeekCell(c, r), kFieldOutside) << c << "," << r;
}

class FieldViewTest : public FieldFixture {
  protected:
    Field& W() { return *g_field_work; }
    void Frame() { TaskCall(field); }
    // Frames until the view state reaches `state` (at most `limit`).
    int FramesUntil(int32_t state, int limit = 200) {
        // Each pass steps first and looks second, so the count includes the frame that arrives and
        // is at least 1. The -1 after the limit equals no expected count, so a view that hangs
        // fails the test instead of looping.
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (W().state == state) return n;
        }
        return -1;
    }
};

TEST_F(FieldViewTest, StartsInTheTopViewOverTheTown) {
    EXPECT_EQ(W().state, 0);
    EXPECT_EQ(W().view_t[2], 4096);
    EXPECT_EQ(W().view_r[0], 1024);
    EXPECT_EQ(W().light[0], 4096);
    EXPECT_EQ(FieldGetCellAt(0, 0), 8);
    EXPECT_EQ(g_field_work->vcol_base[0][0].r, 240);
    EXPECT_EQ(g_field_work->vcol_add[0][0].a, 0);
}

TEST_F(FieldViewTest, TiltInTakes32FramesAndOneToNoticeThenTiltOutBack) {
    g_field_mode = FIELD_MODE_TOP;
    Frame();
    EXPECT_EQ(g_input_mode, INPUT_CLICKS | INPUT_SCROLL);
    g_field_mode = FIELD_MODE_CLOSE;
    Frame(); // notices the request
    EXPECT_EQ(W().state, 1);
    EXPECT_EQ(g_input_mode, INPUT_NONE);
    // Counting starts after the noticing frame, so state 2 comes 34 frames after the request.
    EXPECT_EQ(FramesUntil(2), 33);
    EXPECT_EQ(g_input_mode, INPUT_NONE); // the tilt keeps clicks and scrolling off
    EXPECT_EQ(W().view_t[2], 5120);
    EXPECT_EQ(W().view_r[0], 512);
    EXPECT_EQ(W().view_r[1], 384);
    // The input mode trails the state by one frame: state 2 was reached above, but scrolling comes
    // on only in the next frame.
    Frame();
    EXPECT_EQ(g_input_mode, INPUT_SCROLL);
    g_field_mode = FIELD_MODE_TOP;
    Frame();
    EXPECT_EQ(W().state, 3);
    EXPECT_EQ(FramesUntil(0), 33);
    EXPECT_EQ(g_input_mode, INPUT_SCROLL); // the tilt out keeps the close view's scrolling
    EXPECT_EQ(W().view_t[2], 4096);
    EXPECT_EQ(W().view_r[0], 1024);
    EXPECT_EQ(W().view_r[1], 0);
    Frame();
    EXPECT_EQ(g_input_mode, INPUT_CLICKS | INPUT_SCROLL);
}

// The noticing frame and 10 tilt frames are spent when the request flips, and 10 + 23 = 33 is the
// length of an undisturbed tilt. The new request waits in g_field_mode until the first frame after
// arrival takes it up.
TEST_F(FieldViewTest, ToggleDuringATiltFinishesTheTiltFirst) {
    g_field_mode = FIELD_MODE_CLOSE;
    Frame();
    for (int i = 0; i < 10; ++i) Frame();
    g_field_mode = FIELD_MODE_TOP;
    EXPECT_EQ(FramesUntil(2), 23);
    Frame();
    EXPECT_EQ(W().state, 3);
}

TEST_F(FieldViewTest, SetModeJumpsStraightToAView) {
    FieldSetMode(FIELD_MODE_CLOSE);
    EXPECT_EQ(g_field_mode, FIELD_MODE_CLOSE);
    EXPECT_EQ(W().state, 2);
    EXPECT_EQ(W().view_t[2], 5120);
    EXPECT_EQ(W().view_r[1], 384);
    FieldSetMode(FIELD_MODE_TOP);
    EXPECT_EQ(g_field_mode, FIELD_MODE_TOP);
    EXPECT_EQ(W().state, 0);
    EXPECT_EQ(W().view_r[0], 1024);
    // This value moves the state alone: mode and view keep what FIELD_MODE_TOP set just before, so
    // view_t[2] stays 4096 instead of the close view's 5120.
    FieldSetMode(kFieldCloseStateOnly);
    EXPECT_EQ(W().state, 2);
    EXPECT_EQ(g_field_mode, FIELD_MODE_TOP);
    EXPECT_EQ(W().view_t[2], 4096);
    FieldSetMode(5);
    EXPECT_EQ(W().state, 2);
}

TEST_F(FieldViewTest, ViewSettersKeepTheirWWords) {
    FieldSetViewRot(512, 100, 3);
    FieldSetViewPos(1, 2, 3192);
    EXPECT_EQ(W().view_r[0], 512);
    EXPECT_EQ(W().view_r[1], 100);
    EXPECT_EQ(W().view_r[2], 3);
    // The setters take three values, so the fourth word of each vector has to survive at 4096.
    EXPECT_EQ(W().view_r[3], 4096);
    EXPECT_EQ(W().view_t[2], 3192);
    EXPECT_EQ(W().view_t[3], 4096);
    FieldSetLight(2048, 1024, 4096);
    EXPECT_EQ(W().light[0], 2048);
    EXPECT_EQ(W().light[1], 1024);
    EXPECT_EQ(W().light[2], 4096);
}

TEST_F(FieldFixture, LightStampWritesTheFourCornersOfTheCellAndSkipsTheRim) {
    const uint8_t rgb[3] = {200, 60, 80};
    FieldLightStamp(0, 0, rgb); // cell (16, 192)
    int stamped = 0;
    for (int r = 0; r < kFieldCornerRows; ++r) {
        for (int c = 0; c < kFieldCornerCols; ++c) {
            const Rgba& k = g_field_work->vcol_add[r][c];
            // Red can tell a stamped corner from an untouched one because the stamp's red is 200
            // and the add colours start at 0.
            if (k.r == 0) continue;
            ++stamped;
            EXPECT_TRUE((c == 16 || c == 17) && (r == 192 || r == 193)) << c << "," << r;
            EXPECT_EQ(k.g, 60);
            EXPECT_EQ(k.b, 80);
            EXPECT_EQ(k.a, 0); // alpha is not touched
        }
    }
    EXPECT_EQ(stamped, 4);
    // The last cell's far corners are the corner map's rim; beyond it nothing is written.
    FieldLightStamp(4095, -0xc000 + 1, rgb);
    EXPECT_EQ(g_field_work->vcol_add[384][32].r, 200);
    FieldLightStamp(4096 + 256, 0, rgb); // corners 33 and 34: both skipped
    FieldLightStamp(-4096 - 256, 0xc000 + 256, rgb);
}

} // namespace
