/*
 * Runs one table of packed decimals through both conversions, then reads nibbles above 9 in the
 * one direction that accepts them.
 */
#include "engine/bcd.h"

#include <gtest/gtest.h>

namespace {

TEST(BcdTest, PackedDigitsUnitsLowest) {
    struct Case {
        uint32_t bcd;
        int32_t value;
    };
    const Case round_trips[] = {
        {0, 0}, {0x1234, 1234}, {0x12345678, 12345678}, {0x99999999, 99999999}, {0x00000100, 100}};
    for (const Case& c : round_trips) {
        EXPECT_EQ(BcdToInt(c.bcd), c.value) << std::hex << c.bcd;
        EXPECT_EQ(IntToBcd(c.value), c.bcd) << c.value;
    }
    // Nibbles above 9 count with their own value.
    EXPECT_EQ(BcdToInt(0x1f), 25);
    // Fifteen in each place: 15 * 11111111.
    EXPECT_EQ(BcdToInt(0xffffffff), 166666665);
}

} // namespace
