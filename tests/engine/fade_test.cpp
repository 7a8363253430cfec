// The screen fade through the real frame: after each frame, whether the
// rectangle was queued at depth 502 and with which grey and opacity.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/fade.h"
#include "engine/mem.h"
#include "engine/ot.h"
#include "engine/task.h"
#include "tests/support/window_harness.h"

namespace {

using window_harness::WindowHarness;

// Stands for a frame without the rectangle. Real opacities lie in 0 to 255, so -1 cannot be
// mistaken for one.
constexpr int kNone = -1; // nothing drawn in that frame

// One FadeSet call and the frames drawn after it. run need not equal frames: a longer run shows
// what stays once the fade is over, a shorter one leaves it unfinished for the next step to cut
// off.
struct FadeStep {
    int32_t type, frames; // FadeSet before the run
    int run;              // frames then run
};

// alpha covers all steps in one list, so its length must equal the sum of their runs. grey is
// compared only in frames that queued the rectangle, so it has no effect in OffDrawsNothing.
struct FadeCase {
    const char* name;
    std::vector<FadeStep> steps;
    std::vector<int> alpha; // per frame, kNone when the rectangle is not queued
    int grey;
};

// n opacities from `first`, `step` apart.
std::vector<int> Ramp(int first, int step, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(first + step * i);
    return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The parentheses ask for n copies of value; braces would be taken as a list of two elements.
std::vector<int> Same(int value, int n) { return std::vector<int>(static_cast<size_t>(n), value); }

// A fade over n frames shows n - 1 ramp values, then its nth frame jumps to the end state.
// ToBlackOver64Frames climbs by 4 from 0 to 248 in 63 frames, and the 64th shows 255, not 252.
// FromBlackOver64FramesAfterAHold falls from 255 to 7 and then queues nothing.
const std::vector<FadeCase> kFadeCases = {
    {"ToBlackOver64Frames", {{1, 64, 66}}, Join({Ramp(0, 4, 63), Same(255, 3)}), 1},
    {"FromBlackOver64FramesAfterAHold",
     {{2, 256, 2}, {3, 64, 65}},
     Join({Same(255, 2), Ramp(255, -4, 63), Same(kNone, 2)}),
     1},
    {"ZeroFramesIsAOneFrameFade", {{1, 0, 3}}, Same(255, 3), 1},
    {"OffRemovesTheOverlayAtOnce",
     {{2, 10, 2}, {0, 5, 2}},
     Join({Same(255, 2), Same(kNone, 2)}),
     1},
    {"ToWhiteThenHold", {{4, 4, 6}}, {0, 64, 128, 255, 255, 255}, 255},
    {"FromWhite", {{6, 4, 4}}, {255, 191, 127, kNone}, 255},
    {"HoldWhite", {{5, 1, 2}}, {255, 255}, 255},
    // 1048576 / 6 truncates first: step 3 is 255 - 127, not 255 - 128.
    {"StepsTruncate", {{3, 6, 6}}, {255, 213, 170, 128, 85, kNone}, 1},
    {"ANewFadeStartsFromItsFirstFrame", {{1, 64, 3}, {1, 64, 2}}, {0, 4, 8, 0, 4}, 1},
    {"OffDrawsNothing", {{0, 0, 2}}, Same(kNone, 2), 0},
};

// GoogleTest picks this up by argument lookup and prints the case name in failures instead of raw
// bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeRamp : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeRamp, DrawsTheOpacitiesFrameByFrame) {
    const FadeCase& c = GetParam();
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* fade = h.Create(FadeInit, TASK_FADE, 0, 0);
    FadeWork* f = TaskWork<FadeWork>(fade);
    std::vector<int> seen;
    // Nothing is reset between steps, so each FadeSet acts on the state the previous run left
    // behind.
    for (const FadeStep& st : c.steps) {
        FadeSet(st.type, st.frames);
        for (int i = 0; i < st.run; ++i) {
            h.Frame();
            // An empty depth links straight on to the next one, so this link equals the rectangle
            // only when the fade queued it.
            const bool queued = g_ot.head[502].next == &f->rect.head;
            seen.push_back(queued ? f->rect.color.a : kNone);
            if (queued) {
                EXPECT_EQ(f->rect.color.r, c.grey) << "frame " << seen.size();
                EXPECT_EQ(f->rect.color.g, c.grey);
                EXPECT_EQ(f->rect.color.b, c.grey);
            }
        }
    }
    EXPECT_EQ(seen, c.alpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeRamp, ::testing::ValuesIn(kFadeCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Fade, StartsOffAndSwitchesToHoldAndBackToOff) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    FadeWork* f = TaskWork<FadeWork>(h.Create(FadeInit, TASK_FADE, 0, 0));
    h.Frame();
    EXPECT_EQ(g_ot.head[502].next, &g_ot.head[503]) << "nothing before the first FadeSet";
    FadeSet(1, 2);
    h.Frame();
    // A fade over 2 frames is still type 1 after its first frame; the second completes it and
    // turns it into the hold, type 2.
    EXPECT_EQ(f->type, 1);
    h.Frame();
    EXPECT_EQ(f->type, 2);
    FadeSet(6, 1);
    h.Frame();
    // One frame is the whole length here, so type 6 has already ended as type 0.
    EXPECT_EQ(f->type, 0);
    EXPECT_EQ(f->visible, 0);
}

TEST(Fade, TheRectangleCoversTheWholeScreenOverEveryWindow) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    h.Open({100, 100});
    h.Create(FadeInit, TASK_FADE, 0, 0);
    FadeSet(2, 1);
    h.Frame();
    std::vector<uint32_t> img = h.Picture();
    // The four screen corners and one inner point. The first pair spells out its type because the
    // bare braces after it cannot supply one. Black is drawn as grey 1, hence 0xff010101.
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {150, 150}, {639, 0}, {0, 479}})
        EXPECT_EQ(WindowHarness::Px(img, x, y), 0xff010101u) << x << "," << y;
    FadeSet(5, 1);
    h.Frame();
    img = h.Picture();
    EXPECT_EQ(WindowHarness::Px(img, 150, 150), 0xffffffffu);
}

// A fade task that was ended takes its block with it: a later FadeSet must
// not write into whatever took that arena block since.
TEST(Fade, AnEndedFadeLeavesTheArenaAlone) {
    WindowHarness h;
    ASSERT_TRUE(h.Started());
    Gtsk* fade = h.Create(FadeInit, TASK_FADE, 0, 0);
    // The flag only requests the end; the task goes while the frames run, which TaskFind confirms
    // before the memory is reused.
    fade->flag |= kTaskEndRequest;
    h.Frame(2);
    ASSERT_EQ(TaskFind(TASK_FADE), nullptr);
    // A request of the same size can land where the ended task's FadeWork was, so a stale write by
    // FadeSet would break the pattern.
    const int16_t block = MemAlloc(sizeof(FadeWork));
    std::vector<uint8_t> pattern(sizeof(FadeWork), 0x5a);
    std::memcpy(MemPtr(block), pattern.data(), pattern.size());
    FadeSet(1, 64);
    EXPECT_EQ(std::memcmp(MemPtr(block), pattern.data(), pattern.size()), 0);
}

} // namespace
