// The soak's random player stays within legal input, and its checks catch a
// scene that leaves tasks behind and a save slot touched outside a save.
#include "tools/headless/soak.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "game/save.h"
#include "platform/key_codes.h"
#include "tests/support/task_pool.h"
#include "tests/support/temp_dir.h"

namespace {

// Does nothing when run, so a task made with it stays until the test kills it, and only its kind
// matters to the soak.
void Idle(Gtsk*) {}

// Hangs the task directly under slot 0 of the pool, so TestStartTaskPool must have run first.
Gtsk* Make(uint16_t kind) {
    Gtsk* root = &gtsk_pool[0];
    return TaskCreate(root, root, Idle, kind);
}

TEST(Soak, ThePlayerPointsOnTheScreenAndLetsGoOfWhatItPresses) {
    TestStartTaskPool();
    Soak soak(7);
    // An entry lives from the press to the release. A second press of the same code before its
    // release just overwrites the frame.
    std::map<int, int> held_keys, held_buttons; // code -> frame pressed
    int clicks = 0, keys = 0;
    for (int frame = 1; frame <= 20000; ++frame) {
        std::vector<ScriptEvent> events;
        soak.Input(frame, &events);
        for (const ScriptEvent& e : events) {
            ASSERT_EQ(e.frame <= frame, true);
            switch (e.kind) {
            case SCRIPT_POINT:
                EXPECT_TRUE(e.a >= 0 && e.a < 640 && e.b >= 0 && e.b < 480) << e.a << ", " << e.b;
                break;
            case SCRIPT_KEY:
                EXPECT_NE(e.a, KEY_ESCAPE) << "it would close the window";
                EXPECT_NE(e.a, KEY_F12) << "it would close the window";
                if (e.b != 0) {
                    ++keys;
                    held_keys[e.a] = frame;
                } else {
                    // erase returns the number of entries removed, so a release with no press
                    // before it gives 0 and fails.
                    EXPECT_EQ(held_keys.erase(e.a), 1u);
                }
                break;
            case SCRIPT_BUTTON:
                if (e.b != 0) {
                    ++clicks;
                    held_buttons[e.a] = frame;
                } else {
                    EXPECT_EQ(held_buttons.erase(e.a), 1u);
                }
                break;
            case SCRIPT_MOVE: ADD_FAILURE() << "the player points, it does not push"; break;
            }
        }
        // Runs after the frame's events have been applied. A key pressed on frame 100 may still be
        // down on frame 109, where the difference is 9, but not on frame 110.
        for (const auto& [code, since] : held_keys) EXPECT_LT(frame - since, 10) << code;
        for (const auto& [button, since] : held_buttons) EXPECT_LT(frame - since, 10) << button;
    }
    EXPECT_GT(clicks, 1000);
    EXPECT_GT(keys, 200);
}

// Title to town and back, each change leaving `trees` of the old scene's
// tasks alive past the settling frames.
TEST(Soak, ASceneThatLeavesMoreBehindThanTheFirstTimeFails) {
    TestStartTaskPool();
    TempDir dir;
    ScopedChdir in(dir.Path());
    Soak soak(1);
    int frame = 0;
    // Stops at the first failure and leaves frame at the number of the Check that reported it,
    // which the last expectation of this test relies on.
    auto run = [&](int frames) {
        std::string failure;
        for (int i = 0; i < frames && failure.empty(); ++i) failure = soak.Check(++frame);
        return failure;
    };
    Gtsk* title = Make(TASK_TITLE_CTRL);
    Gtsk* tree = Make(TASK_TREE);
    EXPECT_EQ(run(5), "");
    Gtsk* town = Make(TASK_TOWN_CTRL);
    TaskKill(title);
    // The tree made under the title is still alive here, so the first change from title to town
    // leaves one tree behind, and that count is accepted as the level to compare with.
    EXPECT_EQ(run(kSoakSettleFrames + 5), "") << "the first time sets the level";
    title = Make(TASK_TITLE_CTRL);
    TaskKill(town);
    // With the tree gone, the way back to the title leaves nothing behind. The two trees made next
    // are then the only ones alive at the second change to the town, against one the first time.
    TaskKill(tree);
    EXPECT_EQ(run(kSoakSettleFrames + 5), "");
    Make(TASK_TREE);
    Make(TASK_TREE);
    EXPECT_EQ(run(5), "");
    Make(TASK_TOWN_CTRL);
    TaskKill(title);
    // The first Check that can see the town is the next one, as run raises frame before calling
    // it.
    const int change = frame + 1;
    const std::string failure = run(kSoakSettleFrames + 5);
    EXPECT_NE(failure.find("from TitleCtrl to TownCtrl"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Treex2"), std::string::npos) << failure;
    EXPECT_EQ(frame, change + kSoakSettleFrames) << "counted once the old scene has settled";
}

// Builds an image exactly as long as SaveFile, zero except for its first four bytes, which hold
// used in the machine's own byte order. A value of 1 passes as a slot in use and 0 as an unused
// one.
std::string WholeSlot(int32_t used) {
    std::string bytes(sizeof(SaveFile), '\0');
    std::memcpy(bytes.data(), &used, sizeof used);
    return bytes;
}

// One change to the save folder, made between two Check calls. The lambdas in the table capture
// nothing, which lets them convert to the plain function pointer touch.
struct SlotCase {
    const char* name;
    bool save_window;
    void (*touch)(const TempDir& dir);
    const char* failure; // a part of the message, or empty: accepted
};

const SlotCase kSlotCases[] = {
    {"a save writes a whole slot in use", true,
     [](const TempDir& d) { d.Write("save/save01.dat", WholeSlot(1)); }, ""},
    {"a slot written with no save window", false,
     [](const TempDir& d) { d.Write("save/save01.dat", WholeSlot(1)); },
     "save01.dat changed with no save window open"},
    {"a part of a slot", true, [](const TempDir& d) { d.Write("save/save01.dat", "12345"); },
     "save01.dat holds 5 bytes, not a whole slot in use"},
    {"a slot written as unused", true,
     [](const TempDir& d) { d.Write("save/save01.dat", WholeSlot(0)); }, "not a whole slot in use"},
    {"a file left beside the slots", true,
     [](const TempDir& d) { d.Write("save/save01.tmp", "x"); }, "save01.tmp appeared"},
    {"a slot removed", true,
     [](const TempDir& d) { std::filesystem::remove(d.Path() / "save/save00.dat"); },
     "save00.dat went"},
};

// Each case gets a new pool, folder and Soak, so no case sees another's files or save window. The
// first Check runs on two empty slots and must accept them; the second is the one that can notice
// what touch did.
TEST(Soak, OnlyASaveWritesASlotAndOnlyAWholeImage) {
    for (const SlotCase& c : kSlotCases) {
        TestStartTaskPool();
        TempDir dir;
        // Declared after dir and so destroyed before it at the end of each pass.
        ScopedChdir in(dir.Path());
        dir.Write("save/save00.dat", "");
        dir.Write("save/save01.dat", "");
        Soak soak(1);
        if (c.save_window) Make(TASK_MWIN_SAVE);
        EXPECT_EQ(soak.Check(1), "") << c.name;
        c.touch(dir);
        const std::string failure = soak.Check(2);
        if (c.failure[0] == 0) {
            EXPECT_EQ(failure, "") << c.name;
            EXPECT_NE(soak.Summary(2).find("1 saves"), std::string::npos) << c.name;
        } else {
            EXPECT_NE(failure.find(c.failure), std::string::npos) << c.name << ": " << failure;
        }
    }
}

} // namespace
