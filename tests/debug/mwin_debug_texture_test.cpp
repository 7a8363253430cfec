// The texture tester: its rows edit the test sprite and the program's stage
// values, colour words wrap at a byte, and the sprite is built from them.
#include <gtest/gtest.h>

#include <string>

#include "debug/mwin_debug_texture.h"
#include "engine/prim.h"
#include "engine/str.h"
#include "engine/task.h"
#include "tests/debug/debug_fixture.h"

namespace {

using debug_fixture::DebugWindows;
using debug_fixture::Queued;
using debug_fixture::TextAt;

// Opens the texture tester and edits it row by row, checking both the words and the sprite built
// from them. The first DEBUG_TEX_WORDS rows are the window's own words and the ones after them the
// program's stage values, from c_op down to a_a2. Row r is drawn at y 20 + 18 * r, with button 2 *
// r lowering its value and 2 * r + 1 raising it.
class TextureTester : public DebugWindows {
  protected:
    void SetUp() override {
        DebugWindows::SetUp();
        tester_ = Open(TASK_MWIN_DEBUG_TEXTURE);
        ASSERT_NE(tester_, nullptr);
        Place(&Tex()->win, 400, 10); // every row on the screen
    }
    MWinDebugTextureWork* Tex() { return TaskWork<MWinDebugTextureWork>(tester_); }
    std::string Value(int row) { return TextAt(Tex()->win, Tex()->value, 96, 20 + 18 * row); }
    void Left(int row) { ClickButton(Tex()->win, 2 * row); }
    void Right(int row) { ClickButton(Tex()->win, 2 * row + 1); }

    Gtsk* tester_ = nullptr;
};

TEST_F(TextureTester, StartsWithItsWordsAndBuildsTheTagFromThem) {
    const int32_t start[DEBUG_TEX_WORDS] = {1, 8, 5, 2, 0, 0, 240, 255, 255, 255, 255, 0, 0, 0, 0};
    for (int w = 0; w < DEBUG_TEX_WORDS; ++w) EXPECT_EQ(Tex()->word[w], start[w]) << w;
    // The texture page, 8, is the middle byte, and the low bit of alpha is bit 1 of the lowest.
    EXPECT_EQ(DebugTexTag(Tex()->word), 0x250803u);
    const PrimSprtB& s = Tex()->sprite;
    EXPECT_EQ(s.head.tag, 0x0d250803u) << "queued as kind 13";
    EXPECT_TRUE(Queued(&s.head, MWinFrameDepth(&Tex()->win)));
    // The sprite stands left of the window with a gap of 16: 400 - 240 - 16 = 144.
    EXPECT_EQ(s.x, 400 - 240 - 16);
    EXPECT_EQ(s.y, 10);
    EXPECT_EQ(s.w, 240);
    EXPECT_EQ(s.h, 240);
    EXPECT_EQ(s.uw, 240);
    EXPECT_EQ(s.vh, 240);
    EXPECT_EQ(s.color.r, 255);
    EXPECT_EQ(s.color.a, 255);
    EXPECT_EQ(s.specular.g, 0);
    // Row 20 is the last: 15 words, then the sixth stage value.
    EXPECT_EQ(TextAt(Tex()->win, Tex()->label, 40, 20 + 18 * 20), "a_a2");
}

TEST_F(TextureTester, ColourWordsWrapAtAByteAndTheOthersDoNot) {
    Right(DEBUG_TEX_R);
    // A colour steps by 8: 255 + 8 = 263, less 256 is 7.
    EXPECT_EQ(Tex()->word[DEBUG_TEX_R], 7);
    EXPECT_EQ(Value(DEBUG_TEX_R), "  7");
    Left(DEBUG_TEX_SG);
    // Down from 0 the wrap gives 256 - 8 = 248.
    EXPECT_EQ(Tex()->word[DEBUG_TEX_SG], 248);
    Left(DEBUG_TEX_TU);
    EXPECT_EQ(Tex()->word[DEBUG_TEX_TU], -8);
    EXPECT_EQ(Value(DEBUG_TEX_TU), "  8") << "shown by its magnitude";
    // The word itself keeps -8; only the copy in the sprite is cut to a byte.
    EXPECT_EQ(Tex()->sprite.u, 248) << "the texel takes the low byte";
    Right(DEBUG_TEX_ALPHA);
    // Alpha steps by 1, and 2 has a clear low bit.
    EXPECT_EQ(Tex()->word[DEBUG_TEX_ALPHA], 2);
    EXPECT_EQ(Tex()->sprite.head.tag & 0x2u, 0u) << "only its low bit reaches the tag";
    Left(DEBUG_TEX_TW);
    EXPECT_EQ(Tex()->word[DEBUG_TEX_TW], 232);
    // A narrower sprite keeps its right edge by the window, so x moves from 144 to 152.
    EXPECT_EQ(Tex()->sprite.x, 400 - 232 - 16);
}

TEST_F(TextureTester, TheStageValuesAreTheProgramsAndOutliveTheTester) {
    // Read first and compared by difference, since these globals may hold anything when the test
    // starts.
    const int32_t c_op_before = c_op, a_a2_before = a_a2;
    Right(DEBUG_TEX_WORDS + 0);
    Left(DEBUG_TEX_WORDS + 5);
    EXPECT_EQ(c_op, c_op_before + 1);
    EXPECT_EQ(a_a2, a_a2_before - 1);
    ClickClose(Tex()->win);
    EXPECT_EQ(TaskCount(TASK_MWIN_DEBUG_TEXTURE), 0);
    EXPECT_EQ(c_op, c_op_before + 1);
    Gtsk* again = Open(TASK_MWIN_DEBUG_TEXTURE);
    // The row texts are built in a frame, so one must run before they are read.
    h_.Frame();
    auto* m = TaskWork<MWinDebugTextureWork>(again);
    char s[4];
    // The rows show three digits without a sign, so the expected text is made by the same rule.
    StrDec3Abs(s, c_op_before + 1);
    EXPECT_EQ(TextAt(m->win, m->value, 96, 20 + 18 * DEBUG_TEX_WORDS), s);
    EXPECT_EQ(m->word[DEBUG_TEX_TPAGE], 8) << "its own words start afresh";
}

} // namespace
