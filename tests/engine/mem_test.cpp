/*
 * Exercises the handle-based arena allocator through the offsets it assigns. Blocks are placed
 * first fit from offset 64, and handles are given out lowest first, with 0 meaning failure. Each
 * test starts from a newly initialized arena, so exact handles and offsets can be expected.
 */
#include "engine/mem.h"

#include <gtest/gtest.h>

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

class MemTest : public ::testing::Test {
  protected:
    void SetUp() override { MemInit(arena); }
    static uint32_t Ofs(int16_t h) { return mem_entry[h].ofs; }
};

TEST_F(MemTest, TheArenaStartsAtA128ByteBoundaryAndTheFirstBlockAtOffset64) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(MemBase()) % 128, 0u);
    // The buffer is already aligned to 128, yet the base must still lie above its start.
    EXPECT_GT(MemBase(), arena);
    // The count is 1 before anything is allocated, so later counts are one above the number of
    // live blocks.
    EXPECT_EQ(MemCountUsed(), 1);
    const int16_t h = MemAlloc(256);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(Ofs(h), 64u);
    EXPECT_EQ(static_cast<uint8_t*>(MemPtr(h)), MemBase() + 64);
}

TEST_F(MemTest, AFreedGapIsReusedFirstFitAndAnExactFitSucceeds) {
    const int16_t a = MemAlloc(128);
    const int16_t b = MemAlloc(256);
    const int16_t c = MemAlloc(128);
    // Read before the free, because the next allocation takes over b's handle.
    const uint32_t b_ofs = Ofs(b);
    MemFree(b);
    const int16_t big = MemAlloc(512); // does not fit the gap: goes to the end
    EXPECT_EQ(big, b);                 // the lowest free handle
    EXPECT_EQ(Ofs(big), Ofs(c) + 128);
    const int16_t exact = MemAlloc(256);
    EXPECT_EQ(Ofs(exact), b_ofs);
    MemFree(a);
    const int16_t small = MemAlloc(64);
    EXPECT_EQ(Ofs(small), 64u);
}

TEST_F(MemTest, TinyRequestsFailAndOddSizesKeepBlocksAligned) {
    for (uint32_t size : {0u, 1u, 2u, 3u}) EXPECT_EQ(MemAlloc(size), 0) << size;
    const int16_t odd = MemAlloc(5);
    const int16_t next = MemAlloc(4);
    // A size of 5 is rounded up to 8, a multiple of 4.
    EXPECT_EQ(Ofs(next) - Ofs(odd), 8u);
    EXPECT_EQ(Ofs(next) % 4, 0u);
}

TEST_F(MemTest, TheEndOfTheArenaCannotBeReached) {
    testing::internal::CaptureStdout();
    const uint32_t room = kMemArenaSize - 64;
    // A block ending exactly at the arena's end is refused; 4 bytes less fits. The message gives
    // offset 64 and the size in hex.
    EXPECT_EQ(MemAlloc(room), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "]]]] Memory-Over 40 7fffc0\n");
    const int16_t h = MemAlloc(room - 4);
    EXPECT_NE(h, 0);
    EXPECT_EQ(Ofs(h) + MemSize(h), kMemArenaSize - 4);
    testing::internal::CaptureStdout();
    // In 32 bits, 64 + 0xfffffff0 would wrap to 0x30 and seem to fit.
    EXPECT_EQ(MemAlloc(0xfffffff0u), 0); // no wrap-around past the end
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
}

TEST_F(MemTest, Handles1To1022AreAllThereIs) {
    for (int i = 1; i <= 1022; ++i) ASSERT_EQ(MemAlloc(4), i);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MemAlloc(4), 0);
    // Running out of handles fails silently, unlike running out of room.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(MemCountUsed(), 1023);
}

TEST_F(MemTest, DoubleFreeAndFreeOfNoneAreIgnored) {
    const int16_t a = MemAlloc(64);
    const int16_t b = MemAlloc(64);
    MemFree(a);
    MemFree(a);
    MemFree(0);
    MemFree(-5);
    MemFree(2000);
    EXPECT_EQ(MemPtr(a), nullptr);
    EXPECT_EQ(MemPtr(0), nullptr);
    EXPECT_NE(MemPtr(b), nullptr);
    EXPECT_EQ(MemSize(a), 0u);
    // Only b is left, plus the one counted from the start.
    EXPECT_EQ(MemCountUsed(), 2);
}

} // namespace
