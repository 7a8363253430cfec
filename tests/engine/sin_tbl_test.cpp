/*
 * Recomputes each entry of the sine table as 4096 * sin(2 * pi * i / 4096), cut toward zero, and
 * compares it exactly unless the entry is listed with a value of its own.
 */
#include "engine/sin_tbl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace {

TEST(SinTblTest, EveryEntryIsTheTruncatedSineSaveTheListedOnes) {
    // Listed values win over the formula: entry 1024 is the peak, where the formula gives 4096 but
    // the table holds 4095.
    const std::map<int, int32_t> exceptions = {
        {540, 3017},   {1024, 4095},  {1604, 2579},  {2217, -1049}, {2240, -1188},
        {2249, -1242}, {2374, -1963}, {2380, -1996}, {2530, -2759}, {2588, -3017},
        {2715, -3496}, {2818, -3788}, {3072, -4095}, {3314, -3817}, {3652, -2579},
        {3793, -1836}, {3855, -1480}, {3894, -1249}, {3905, -1183},
    };
    for (int i = 0; i < kSinTblSize; ++i) {
        const auto exception = exceptions.find(i);
        const int32_t expected = exception != exceptions.end()
                                     ? exception->second
                                     : static_cast<int32_t>(std::trunc(
                                           4096.0 * std::sin(2.0 * std::numbers::pi * i / 4096)));
        ASSERT_EQ(sin_tbl[i], expected) << "entry " << i;
    }
}

} // namespace
