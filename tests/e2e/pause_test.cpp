// The pause key end to end: the real game loop on the headless back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/key_codes.h"
#include "tests/support/driver.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kBackslash = 0x2B;
constexpr int kLeftShift = 0x2A;

// Presses before a frame, and what that frame must leave.
struct PauseStep {
    int frame;
    std::vector<std::pair<int, bool>> keys; // set before the frame runs
    int pause;                              // after the frame
    bool game_ran;                          // the task pass ran in the frame
};

int g_runs = 0; // task passes seen by the watcher
const std::vector<PauseStep>* g_steps = nullptr;
std::vector<std::string> g_failures;

// A task behind the input task that counts the frames in which the game runs.
void Watch(Gtsk*) { ++g_runs; }

void BeforeFrame(int frame, void*) {
    for (const PauseStep& st : *g_steps) {
        if (st.frame != frame) continue;
        for (auto [code, down] : st.keys) HeadlessKey(code, down);
    }
}

int AfterFrame(int frame, void*) {
    static int runs_before = 0;
    if (frame == 1) {
        Gtsk* input = TaskFind(TASK_SYS_INPUT_PAD);
        TaskCreate(input, input, Watch, 200);
    }
    const bool ran = g_runs != runs_before;
    runs_before = g_runs;
    for (const PauseStep& st : *g_steps) {
        if (st.frame != frame) continue;
        if (g_sys->pause != st.pause || ran != st.game_ran)
            g_failures.push_back("frame " + std::to_string(frame) + ": pause " +
                                 std::to_string(g_sys->pause) + ", game " +
                                 (ran ? "ran" : "stood"));
    }
    return frame < g_steps->back().frame ? 1 : 0;
}

TEST(Pause, BackslashFreezesTheGameASecondPressResumesAndLeftShiftBlocksIt) {
    // The input task reads from frame 2 on (its init runs in frame 1).
    const std::vector<PauseStep> steps = {
        {2, {}, 0, true},
        {3, {{kBackslash, true}}, 1, true}, // the pass ran, then the pause began
        {4, {{kBackslash, false}}, 1, false},
        {5, {}, 1, false},
        {6, {{kBackslash, true}}, 0, false}, // resumes at the end of the frame
        {7, {{kBackslash, false}}, 0, true},
        {8, {{kLeftShift, true}}, 0, true},
        {9, {{kBackslash, true}}, 0, true}, // goes to set 1: no pause
        {10, {{kBackslash, false}, {kLeftShift, false}}, 0, true},
        {11, {{kBackslash, true}}, 1, true},
        {12, {}, 1, false},
    };
    g_steps = &steps;
    TempDir dir;
    ScopedChdir in(dir.Path());
    game_run::Run(BeforeFrame, AfterFrame);
    EXPECT_EQ(HeadlessFramesRun(), 12);
    EXPECT_TRUE(g_failures.empty()) << ::testing::PrintToString(g_failures);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Pause, TheDriversStateShowsThePauseAndTheInputStillRead) {
    TempDir dir;
    dir.Write("db.log", "");
    dir.Write("in.txt", "3 key down BACKSLASH\n"
                        "4 key up BACKSLASH\n"
                        "5 move 10 -20        # the pointer still moves while paused\n"
                        "5 button left down\n"
                        "6 key down BACKSLASH # resumes\n"
                        "8 key down LSHIFT\n"
                        "9 key up BACKSLASH\n"
                        "10 key down BACKSLASH\n"
                        "10 key down RSHIFT\n");
    ASSERT_EQ(
        RunDriver(dir.Path(), {"--frames", "10", "--input", "in.txt", "--state", "5:paused.json",
                               "--state", "7:resumed.json", "--state", "10:shift.json"}),
        0);
    const std::string paused = dir.Read("paused.json");
    EXPECT_TRUE(Has(paused, "\"pause\":1")) << paused;
    EXPECT_TRUE(Has(paused, "\"mx\":330,\"my\":220")) << paused;
    EXPECT_TRUE(Has(paused, "\"mdx\":10,\"mdy\":-20,\"mbtn_l\":1,\"mbtn_r\":0,\"mtrg_l\":1"))
        << paused;

    const std::string resumed = dir.Read("resumed.json");
    EXPECT_TRUE(Has(resumed, "\"pause\":0")) << resumed;
    EXPECT_TRUE(Has(resumed, "\"key_down\":[43]")) << resumed;
    EXPECT_TRUE(Has(resumed, "\"mtrg_l\":0")) << resumed;

    const std::string shift = dir.Read("shift.json");
    EXPECT_TRUE(Has(shift, "\"pause\":0")) << shift;
    EXPECT_TRUE(Has(shift, "\"pad\":[0,2048],\"pad_trg\":[0,2048]")) << shift;
    EXPECT_TRUE(Has(shift, "\"key_down\":[42,43,54],\"key_trg_rshift\":128")) << shift;

    EXPECT_TRUE(Has(dir.Read("db.log"),
                    "================================================\n>>>InitInput NG\n"))
        << "no game controller: the log says so, and input works regardless";
}

} // namespace
