// The input task over the headless devices: the pad words, the Right Shift
// edge, the pointer and its buttons, and reads that fail.
#include "engine/sys_input_pad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/mem.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "platform/key_codes.h"

namespace {

// SetUp hands this same memory to MemInit before each test, so nothing allocated by one test may
// be kept for the next.
alignas(128) uint8_t arena[kMemBufferSize];

// Searches the table from the start and compares names exactly. An unknown name fails the test but
// does not stop it: the caller goes on with code 0.
int Code(const char* name) {
    for (const KeyCodeName& k : kKeyCodeNames) {
        if (std::strcmp(k.name, name) == 0) return k.code;
    }
    ADD_FAILURE() << "no key named " << name;
    return 0;
}

class InputPadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MemInit(arena);
        TaskInitPool();
        SysReset();
        // The headless devices are shared by the tests and keep their state, so keys and buttons
        // left down by one test would show up as presses in the next.
        for (int c = 0; c < 256; ++c) HeadlessKey(c, false);
        HeadlessMouseButton(0, false);
        HeadlessMouseButton(1, false);
        HeadlessFocus(true);
        Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
        input = TaskCreate(root, root, Sys_InputPadInit, TASK_SYS_INPUT_PAD);
        TaskCall(input); // the init takes the devices
        Frame();         // drops movement an earlier test left behind
        // The frame above may have moved the pointer. This second reset puts it back at 320, 240,
        // where the pointer cases start counting.
        SysReset();
    }
    // Gives a turn to the input task alone, so one call is one frame of input and no other task
    // can touch the state in between.
    void Frame() { TaskCall(input); }
    void Key(const char* name, bool down) { HeadlessKey(Code(name), down); }
    const Sys& s() const { return *g_sys; }

    Gtsk* input = nullptr;
};

// A press and its release that both fall between two frames (a quick click,
// a short key tap) still reach the game: down in one frame, up in the next.
TEST_F(InputPadTest, APressAndReleaseBetweenTwoFramesReadAsDownForOneFrame) {
    HeadlessMouseButton(0, true);
    HeadlessMouseButton(0, false);
    Key("BACKSLASH", true);
    Key("BACKSLASH", false);
    Frame();
    EXPECT_EQ(s().mbtn_l, 1);
    EXPECT_EQ(s().mtrg_l, 1);
    EXPECT_EQ(s().pad_trg[0], PAD_START);
    Frame();
    EXPECT_EQ(s().mbtn_l, 0);
    EXPECT_EQ(s().mtrg_l, 0);
    EXPECT_EQ(s().pad[0], 0);
}

struct PadKeyCase {
    const char* key;
    uint16_t bit;
};

// Makes googletest show the key's name in a failure instead of the raw bytes of the struct.
void PrintTo(const PadKeyCase& c, std::ostream* os) { *os << c.key; }

class PadKeyTest : public InputPadTest, public ::testing::WithParamInterface<PadKeyCase> {};

TEST_P(PadKeyTest, SetsItsBitHeldNewlyPressedOnceAndInSet1UnderLeftShift) {
    const PadKeyCase& c = GetParam();
    Key(c.key, true);
    Frame();
    EXPECT_EQ(s().pad[0], c.bit);
    EXPECT_EQ(s().pad_trg[0], c.bit);
    EXPECT_EQ(s().pad[1], 0);
    // Nothing changed on the device since the last frame: the held word keeps the bit, while the
    // newly pressed word loses it.
    Frame();
    EXPECT_EQ(s().pad[0], c.bit);
    EXPECT_EQ(s().pad_trg[0], 0) << "held, not newly pressed";

    // Left Shift moves the whole pad word from set 0 to set 1. The key was already down, but set 1
    // did not have it a frame ago, so it counts as newly pressed there.
    Key("LSHIFT", true);
    Frame();
    EXPECT_EQ(s().pad[0], 0);
    EXPECT_EQ(s().pad_trg[0], 0);
    EXPECT_EQ(s().pad[1], c.bit);
    EXPECT_EQ(s().pad_trg[1], c.bit);
}

// Fourteen keys, as many as the bits the all-keys test below finds set. Each case also proves that
// its key sets no second bit, since the whole word is compared.
INSTANTIATE_TEST_SUITE_P(
    PadWord, PadKeyTest,
    ::testing::Values(PadKeyCase{"LEFT", PAD_LEFT}, PadKeyCase{"DOWN", PAD_DOWN},
                      PadKeyCase{"RIGHT", PAD_RIGHT}, PadKeyCase{"UP", PAD_UP},
                      PadKeyCase{"BACKSLASH", PAD_START}, PadKeyCase{"SLASH", PAD_SELECT},
                      PadKeyCase{"A", PAD_R_LEFT}, PadKeyCase{"Z", PAD_R_DOWN},
                      PadKeyCase{"X", PAD_R_RIGHT}, PadKeyCase{"S", PAD_R_UP},
                      PadKeyCase{"LBRACKET", PAD_R1}, PadKeyCase{"Q", PAD_L1},
                      PadKeyCase{"YEN", PAD_R2}, PadKeyCase{"1", PAD_L2}),
    [](const ::testing::TestParamInfo<PadKeyCase>& p) {
        // Going through std::string compares the characters; comparing two char pointers would
        // compare addresses.
        return std::string(p.param.key == std::string("1") ? "One" : p.param.key);
    });

TEST_F(InputPadTest, EveryKeyDownLeavesBits0400And0200Clear) {
    // Left Shift stays up because it would send the word to set 1 and leave pad[0] empty.
    for (int c = 0; c < 256; ++c) HeadlessKey(c, c != Code("LSHIFT"));
    Frame();
    // 0xffff without 0x0600 is 0xf9ff, so no key on the board reaches those two bits.
    EXPECT_EQ(s().pad[0], 0xffff & ~0x0600);
}

TEST_F(InputPadTest, AKeyHeldThroughAShiftChangeIsNewlyPressedInTheOtherSet) {
    Key("Z", true);
    Frame();
    // The second frame uses up the first press, so that a later trigger can come only from the
    // change of set.
    Frame();
    ASSERT_EQ(s().pad_trg[0], 0);
    Key("LSHIFT", true);
    Frame();
    EXPECT_EQ(s().pad_trg[1], PAD_R_DOWN);
    Key("LSHIFT", false);
    Frame();
    EXPECT_EQ(s().pad[0], PAD_R_DOWN);
    EXPECT_EQ(s().pad_trg[0], PAD_R_DOWN);
    EXPECT_EQ(s().pad[1], 0);
    // Set 1 held Z one frame earlier, yet its old word is 0 as well: the set not selected keeps no
    // history. That is why a key becomes newly pressed each time its set comes back.
    EXPECT_EQ(s().pad_old[1], 0);
}

TEST_F(InputPadTest, RightShiftIsNewlyPressedForExactlyOneFrame) {
    std::vector<int> trg;
    Key("RSHIFT", true);
    for (int i = 0; i < 3; ++i) {
        Frame();
        trg.push_back(s().key_trg[0x36]);
    }
    Key("RSHIFT", false);
    Frame();
    trg.push_back(s().key_trg[0x36]);
    Key("RSHIFT", true);
    Frame();
    trg.push_back(s().key_trg[0x36]);
    // Three frames held, one released, one pressed again: only the first frame of each press gives
    // 0x80.
    EXPECT_EQ(trg, (std::vector<int>{0x80, 0, 0, 0, 0x80}));
    EXPECT_EQ(s().pad[0] | s().pad[1], 0) << "Right Shift is no pad key";
}

struct PointerCase {
    const char* name;
    int dx, dy;           // one frame's movement from 320, 240
    int mx, my, mdx, mdy; // what the frame leaves
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerTest : public InputPadTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, MovesByTheCountsAndStaysOnTheScreen) {
    const PointerCase& c = GetParam();
    HeadlessMouseMove(c.dx, c.dy);
    Frame();
    EXPECT_EQ(s().mx, c.mx);
    EXPECT_EQ(s().my, c.my);
    EXPECT_EQ(s().mdx, c.mdx);
    EXPECT_EQ(s().mdy, c.mdy);
}

// The position is pinned to 0..639 and 0..479, but the movement is reported unpinned: 320 - 1000
// gives mx 0 and mdx -1000. 65536 + 5 keeps 5 as its low 16 bits. 320 + 32767 is 33087, which
// would turn negative in a signed 16-bit sum, so the pinning has to come before any such
// narrowing.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerTest,
    ::testing::Values(
        PointerCase{"Inside", 5, -7, 325, 233, 5, -7},
        PointerCase{"FarLeftAndUp", -1000, -1000, 0, 0, -1000, -1000},
        PointerCase{"FarRightAndDown", 1000, 1000, 639, 479, 1000, 1000},
        PointerCase{"OntoTheTopLeftCorner", -320, -240, 0, 0, -320, -240},
        PointerCase{"OntoTheLastPixel", 319, 239, 639, 479, 319, 239},
        PointerCase{"OnePastTheLastPixel", 320, 240, 639, 479, 320, 240},
        PointerCase{"MovementKeepsItsLow16Bits", 65536 + 5, -65536 - 7, 325, 233, 5, -7},
        PointerCase{"HugeMovementPinsInsteadOfWrapping", 32767, 32767, 639, 479, 32767, 32767}),
    [](const ::testing::TestParamInfo<PointerCase>& p) { return std::string(p.param.name); });

TEST_F(InputPadTest, ClicksAreNewlyPressedForOneFrameWhileHeldStaysUntilRelease) {
    struct Step {
        bool left, right;                   // buttons down before the frame
        int mbtn_l, mtrg_l, mbtn_r, mtrg_r; // after it
    };
    // The last step lets go of the right button and presses the left one again after a frame up,
    // so mtrg_l fires a second time. In the fourth step the left release gives no trigger.
    const Step steps[] = {
        {true, false, 1, 1, 0, 0}, {true, true, 1, 0, 1, 1},  {true, true, 1, 0, 1, 0},
        {false, true, 0, 0, 1, 0}, {true, false, 1, 1, 0, 0},
    };
    int frame = 0;
    for (const Step& st : steps) {
        HeadlessMouseButton(0, st.left);
        HeadlessMouseButton(1, st.right);
        Frame();
        SCOPED_TRACE("frame " + std::to_string(++frame));
        EXPECT_EQ(s().mbtn_l, st.mbtn_l);
        EXPECT_EQ(s().mtrg_l, st.mtrg_l);
        EXPECT_EQ(s().mbtn_r, st.mbtn_r);
        EXPECT_EQ(s().mtrg_r, st.mtrg_r);
    }
}

TEST_F(InputPadTest, AFailedReadCountsAsAllKeysUpAndAStillMouse) {
    Key("LEFT", true);
    Key("RSHIFT", true);
    // W is no pad key, so it shows only in the key arrays and makes their check cover more than
    // the pad word.
    Key("W", true);
    HeadlessMouseButton(0, true);
    Frame();
    // Without proof that the keys had been seen, the zeros after the loss of focus would mean
    // nothing.
    ASSERT_EQ(s().pad[0], PAD_LEFT);

    HeadlessFocus(false);
    HeadlessMouseMove(50, 50);
    Frame();
    // The old word must be cleared too; if it still held LEFT, the key would not count as newly
    // pressed when reads work again.
    EXPECT_EQ(s().pad[0] | s().pad_trg[0] | s().pad_old[0], 0);
    const uint8_t none[256] = {};
    EXPECT_EQ(std::memcmp(s().key, none, 256), 0);
    EXPECT_EQ(std::memcmp(s().key_trg, none, 256), 0);
    EXPECT_EQ(std::memcmp(s().key_old, none, 256), 0);
    EXPECT_EQ(s().mbtn_l, 0);
    EXPECT_EQ(s().mdx, 0);
    EXPECT_EQ(s().mx, 320) << "movement while the mouse cannot be read is lost";

    // The keys and the button were never released on the device, so the first good read finds them
    // down against an empty history.
    HeadlessFocus(true);
    Frame();
    EXPECT_EQ(s().pad_trg[0], PAD_LEFT) << "still held, so newly pressed again";
    EXPECT_EQ(s().key_trg[0x36], 0x80);
    EXPECT_EQ(s().mtrg_l, 1);
    EXPECT_EQ(s().mx, 320);
}

} // namespace
