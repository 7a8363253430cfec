/*
 * Checks the task pool by building small run lists, then comparing which state functions ran, in
 * what order, and which tasks are left. A test starts from a fresh pool holding just the root in
 * slot 0, hooks tasks in behind an anchor, and drives them with a full pass or a single call.
 * Record logs its task's kind and tag to a shared trace, while RunListKinds follows the links
 * themselves, so running order and list membership are checked separately. The trace outlives a
 * test, which is why the fixture clears it.
 */
#include "engine/task.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mem.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];
std::vector<std::string> trace; // "kind:param0" of every state call, in order

// Leaves t->fn alone, so a task in this state stays on the list and adds one entry in every pass.
void Record(Gtsk* t) {
    trace.push_back(std::to_string(t->kind) + ":" + std::to_string(t->param[0]));
}

class TaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MemInit(arena);
        TaskInitPool();
        root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
        trace.clear();
    }
    // Sets the tag even when it is 0, because a reused slot still holds the params of its last
    // task. The result is used unchecked, so the pool must have a free slot.
    Gtsk* Make(Gtsk* after, Gtsk* parent, TaskFn fn, uint16_t kind, int tag) {
        Gtsk* t = TaskCreate(after, parent, fn, kind);
        t->param[0] = tag;
        return t;
    }
    std::vector<uint16_t> RunListKinds() {
        std::vector<uint16_t> kinds;
        for (Gtsk* t = root; t != nullptr; t = t->next) kinds.push_back(t->kind);
        return kinds;
    }
    Gtsk* root = nullptr;
};

// Each new task goes directly behind its anchor, pushing earlier ones back: 50, 51 becomes 50, 52,
// 51. The root runs in the pass too but writes nothing to the trace.
TEST_F(TaskTest, TasksCreatedAfterOneAnchorRunNewestFirst) {
    Gtsk* anchor = Make(root, root, Record, 50, 0);
    Make(anchor, anchor, Record, 51, 1);
    Make(anchor, anchor, Record, 52, 2);
    TaskRunAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"50:0", "52:2", "51:1"}));
}

// Creates a task behind itself (reached this pass) and one behind the root
// (already passed, so first reached in the next pass).
void Spawner(Gtsk* t) {
    Record(t);
    Gtsk* behind = TaskCreate(t, t, Record, 60);
    behind->param[0] = 1;
    Gtsk* ahead = TaskCreate(&gtsk_pool[0], t, Record, 61);
    ahead->param[0] = 2;
    // Changing state here makes the spawning happen once; otherwise every pass would add two more
    // tasks.
    t->fn = Record;
}

TEST_F(TaskTest, CreatedBehindTheRunningTaskRunsThisFrameAheadOfItTheNext) {
    Make(root, root, Spawner, 55, 0);
    TaskRunAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"55:0", "60:1"}));
    trace.clear();
    TaskRunAll();
    // After the first pass the list reads root, 61, 55, 60, and the second pass follows it from
    // the front.
    EXPECT_EQ(trace, (std::vector<std::string>{"61:2", "55:0", "60:1"}));
}

void EndsAtOnce(Gtsk* t) {
    Record(t);
    // Only the state changes here; the task is still linked and in use until its next turn runs
    // TaskDie.
    t->fn = TaskDie;
}

TEST_F(TaskTest, TaskDieRemovesOnTheNextTurnAndTheTaskBehindStillRuns) {
    Gtsk* a = Make(root, root, EndsAtOnce, 70, 0);
    Make(a, a, Record, 71, 1);
    TaskRunAll();
    trace.clear();
    TaskRunAll(); // a's TaskDie turn
    // Task a unlinks itself while the list is being walked, so seeing 71 shows that the walk does
    // not lose its place.
    EXPECT_EQ(trace, (std::vector<std::string>{"71:1"}));
    EXPECT_EQ(RunListKinds(), (std::vector<uint16_t>{TASK_SYS_SYSTEM, 71}));
    EXPECT_EQ(a->used, 0);
}

TEST_F(TaskTest, RemovalHandsChildrenToTheOwner) {
    Gtsk* owner = Make(root, root, Record, 80, 0);
    Gtsk* middle = Make(owner, owner, Record, 81, 0);
    Gtsk* c1 = Make(middle, middle, Record, 82, 0);
    Gtsk* c2 = Make(middle, middle, Record, 83, 0);
    TaskKill(middle);
    EXPECT_EQ(c1->parent, owner);
    EXPECT_EQ(c2->parent, owner);
    // Flagging through the owner confirms the new parent links by a second route: c1 and c2 are
    // reached only if they count as its direct children.
    TaskFlagChildren(owner, kTaskEndRequest);
    EXPECT_EQ(c1->flag, kTaskEndRequest);
    EXPECT_EQ(c2->flag, kTaskEndRequest);
    EXPECT_EQ(owner->flag, 0u);
}

TEST_F(TaskTest, FlagDescendantsReachesEveryGenerationButNotTheTaskItself) {
    Gtsk* owner = Make(root, root, Record, 85, 0);
    Gtsk* child = Make(owner, owner, Record, 86, 0);
    Gtsk* grandchild = Make(child, child, Record, 87, 0);
    Gtsk* great = Make(grandchild, grandchild, Record, 88, 0);
    // A sibling of the owner, there to show that the flag does not spread through the run list or
    // up to the root.
    Gtsk* other = Make(root, root, Record, 89, 0);
    TaskFlagChildren(owner, kTaskEndRequest);
    EXPECT_EQ(grandchild->flag, 0u) << "children only";
    TaskFlagDescendants(owner, kTaskEndRequest);
    for (const Gtsk* t : {child, grandchild, great}) EXPECT_EQ(t->flag, kTaskEndRequest) << t->kind;
    EXPECT_EQ(owner->flag, 0u);
    EXPECT_EQ(other->flag, 0u);
    EXPECT_EQ(root->flag, 0u);
}

TEST_F(TaskTest, SlotsAreReusedLowestFirstAndKeepTheOldParams) {
    Gtsk* a = Make(root, root, Record, 90, 0);
    Gtsk* b = Make(a, root, Record, 91, 0);
    a->param[7] = 1234;
    TaskKill(a);
    // Slots 1 and 3 onwards are free here, and the lower one is taken. Since param[7] survives, a
    // new task must set every param it reads.
    Gtsk* c = TaskCreate(b, root, Record, 92);
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->id, 1);
    EXPECT_EQ(c->param[7], 1234);
}

TEST_F(TaskTest, FindWalksTheRunListAndFindNextStopsAtTheEnd) {
    Gtsk* a = Make(root, root, Record, 100, 0);
    Gtsk* b = Make(a, root, Record, 100, 0);
    EXPECT_EQ(TaskFind(100), a);
    EXPECT_EQ(TaskFindNext(a, 100), b);
    // The search starts behind the given task and does not wrap round to the front, so a loop over
    // one kind ends.
    EXPECT_EQ(TaskFindNext(b, 100), nullptr);
    EXPECT_EQ(TaskCount(100), 2);
    TaskKillKind(100);
    EXPECT_EQ(TaskCount(100), 0);
    EXPECT_EQ(TaskFind(100), nullptr);
}

TEST_F(TaskTest, KillChildrenRemovesDescendantsLeavesFirstAndKeepsTheTask) {
    Gtsk* top = Make(root, root, Record, 110, 0);
    Gtsk* child = Make(top, top, Record, 111, 0);
    Make(child, child, Record, 112, 0);
    // Made last behind the root, so it runs ahead of top: root, 113, 110, 111, 112.
    Gtsk* other = Make(root, root, Record, 113, 0);
    TaskKillChildren(top);
    EXPECT_EQ(RunListKinds(), (std::vector<uint16_t>{TASK_SYS_SYSTEM, 113, 110}));
    TaskKillTree(top);
    EXPECT_EQ(RunListKinds(), (std::vector<uint16_t>{TASK_SYS_SYSTEM, 113}));
    EXPECT_EQ(other->used, 1);
}

TEST_F(TaskTest, AFullPoolCreatesNothing) {
    Gtsk* last = root;
    // Starts at 1 because the root already holds a slot.
    for (int i = 1; i < kTaskPoolSize; ++i) last = TaskCreate(last, root, Record, 120);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TaskCreate(last, root, Record, 121), nullptr);
    EXPECT_EQ(TaskCount(121), 0);
}

TEST_F(TaskTest, KillingTwiceOrKillingTheRootChangesNothing) {
    Gtsk* a = Make(root, root, Record, 130, 0);
    Make(a, root, Record, 131, 0);
    TaskKill(a);
    // The slot is already free. A second unlinking through its stale links could damage the list,
    // which is why the neighbour 131 is checked.
    TaskKill(a);
    TaskKill(root);
    TaskKill(nullptr);
    EXPECT_EQ(RunListKinds(), (std::vector<uint16_t>{TASK_SYS_SYSTEM, 131}));
}

void NeedsHugeWork(Gtsk* t) {
    // Returns without choosing a next state, so ending the task is left to the failed
    // TaskAllocWork. The empty trace in the test below shows that Record is never reached.
    if (TaskAllocWork(t, kMemArenaSize) == nullptr) return;
    t->fn = Record;
}

TEST_F(TaskTest, AnInitWithoutArenaRoomEndsItsTask) {
    Gtsk* t = Make(root, root, NeedsHugeWork, 140, 0);
    TaskCall(t);
    EXPECT_EQ(t->work, 0);
    TaskRunAll();
    EXPECT_EQ(TaskCount(140), 0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(TaskTest, WorkBlocksAreFreedWithTheirTask) {
    Gtsk* t = Make(root, root, Record, 150, 0);
    ASSERT_NE(TaskAllocWork(t, 256), nullptr);
    // The handle is copied first, since the slot no longer belongs to the task after the kill.
    const int16_t h = t->work;
    TaskKill(t);
    EXPECT_EQ(MemPtr(h), nullptr);
    EXPECT_EQ(MemCountUsed(), 1);
}

// Work records hold pointers; a block behind one of an odd size must still
// start aligned for them.
TEST_F(TaskTest, WorkBlocksStartAlignedWhateverTheSizeOfTheBlockBefore) {
    // None of these sizes is a multiple of 8, so packing blocks without rounding would misalign
    // the next one. The tasks stay alive to keep each block in front of the following one.
    for (uint32_t size : {4u, 12u, 20u, 36u}) {
        Gtsk* t = Make(root, root, Record, 160, 0);
        const auto at = reinterpret_cast<uintptr_t>(TaskAllocWork(t, size));
        EXPECT_EQ(at % alignof(std::max_align_t), 0u) << size;
        EXPECT_GE(MemSize(t->work), size);
    }
    // Checks the block that lands behind the 36-byte one, which the loop itself never does.
    Gtsk* t = Make(root, root, Record, 161, 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(TaskAllocWork(t, 8)) % alignof(std::max_align_t), 0u);
}

// A record that names its kind's block takes that block, the rest their own size.
struct SmallWork {
    int32_t a;
};
struct BlockWork {
    // TaskAllocWork picks this size up from the record type in place of sizeof; SmallWork has no
    // such member and gets its 4 bytes rounded up to kTaskWorkAlign.
    static constexpr uint32_t kWorkBlock = 2048;
    int32_t a;
};

TEST_F(TaskTest, ARecordTakesTheBlockItsKindNames) {
    Gtsk* small = Make(root, root, Record, 170, 0);
    ASSERT_NE(TaskAllocWork<SmallWork>(small), nullptr);
    EXPECT_EQ(MemSize(small->work), kTaskWorkAlign);
    Gtsk* block = Make(root, root, Record, 171, 0);
    ASSERT_NE(TaskAllocWork<BlockWork>(block), nullptr);
    EXPECT_EQ(MemSize(block->work), 2048u);
}

TEST(TaskKindNames, CoverTheTableAndTheKindsPastIt) {
    EXPECT_STREQ(TaskKindName(0), "NO_ENTRY");
    EXPECT_STREQ(TaskKindName(TASK_GAME_CTRL), "GameCtrl");
    EXPECT_STREQ(TaskKindName(TASK_MINE), "ToolMdlCtrl");
    EXPECT_STREQ(TaskKindName(105), "Fish");
    EXPECT_STREQ(TaskKindName(TASK_SND_SLOT), " ");
    EXPECT_STREQ(TaskKindName(TASK_CLICK_MARK), "ClickMark");
    // Callers may print an entry without testing it, so the table must have no null gaps.
    for (const char* name : task_kind_name) EXPECT_NE(name, nullptr);
}

} // namespace
