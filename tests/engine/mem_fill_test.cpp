/*
 * Runs each fill or copy on a small buffer of marker bytes and compares the whole buffer, so a
 * write outside the requested range shows as well as a wrong value. Counts are in elements of the
 * function's own width, and zero or negative counts must write nothing.
 */
#include "engine/mem_fill.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Bytes = std::array<uint8_t, 10>;

constexpr uint8_t E = 0xee; // a byte nothing wrote
constexpr Bytes kUntouched = {E, E, E, E, E, E, E, E, E, E};

// Each operation gets a fresh buffer, so no case can see bytes left by another.
Bytes Filled(void (*op)(Bytes&)) {
    Bytes b = kUntouched;
    op(b);
    return b;
}

TEST(MemFillTest, FillsAndCopiesTouchExactlyTheirCount) {
    struct Case {
        const char* name;
        void (*op)(Bytes&);
        Bytes expected;
    };
    // The wider fills start one byte in, which leaves a marker on both sides. Values are stored
    // low byte first: 0x12345 is cut to 0x2345 and appears as 0x45, 0x23. Two 32-bit words fill
    // bytes 1 to 8 and leave byte 9 alone.
    const Case cases[] = {
        {"MemFill takes the low byte",
         [](Bytes& b) { MemFill(b.data(), 0x1ff, 3); },
         {0xff, 0xff, 0xff, E, E, E, E, E, E, E}},
        {"MemFill of 0 bytes", [](Bytes& b) { MemFill(b.data(), 0, 0); }, kUntouched},
        {"MemFill of -1 bytes", [](Bytes& b) { MemFill(b.data(), 0, -1); }, kUntouched},
        {"MemFill16 takes the low 16 bits",
         [](Bytes& b) { MemFill16(b.data() + 1, 0x12345, 2); },
         {E, 0x45, 0x23, 0x45, 0x23, E, E, E, E, E}},
        {"MemFill16 of -5 words", [](Bytes& b) { MemFill16(b.data(), 1, -5); }, kUntouched},
        {"MemFill32",
         [](Bytes& b) { MemFill32(b.data() + 1, 0x01020304, 2); },
         {E, 4, 3, 2, 1, 4, 3, 2, 1, E}},
        {"MemFill32 of 0 words", [](Bytes& b) { MemFill32(b.data(), 1, 0); }, kUntouched},
        {"MemCopy writes no terminator",
         [](Bytes& b) { MemCopy(b.data(), "abc", 3); },
         {'a', 'b', 'c', E, E, E, E, E, E, E}},
        {"MemCopy of 0 bytes", [](Bytes& b) { MemCopy(b.data(), "abc", 0); }, kUntouched},
        {"MemCopy of -2 bytes", [](Bytes& b) { MemCopy(b.data(), "abc", -2); }, kUntouched},
        // One byte at a time from the first: an overlapping copy one byte up
        // repeats the first byte.
        {"MemCopy runs forward",
         [](Bytes& b) {
             b[0] = 7;
             MemCopy(b.data() + 1, b.data(), 4);
         },
         {7, 7, 7, 7, 7, E, E, E, E, E}},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled(c.op), c.expected) << c.name;
}

} // namespace
