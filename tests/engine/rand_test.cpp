/*
 * Checks the random draws against fixed results for known seeds, then their ranges over a long
 * run. A table row sets g_rand_seed, makes one draw through a function pointer and compares the
 * result; the integer rows also compare the seed left behind. Since the seed is global and set
 * before each row, the rows do not depend on one another.
 */
#include "engine/rand.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct DrawCase {
    const char* name;
    uint32_t seed;
    // int64_t holds both the full unsigned range of Rand and the negative results of the signed
    // draws, so one table serves them all.
    int64_t (*draw)();
    int64_t expected;
    // This pins how many steps a draw takes: from seed 1 one step gives 29785766, two give
    // 108966119, so the averaged draws must step twice.
    uint32_t seed_after;
};

// Seeds 251908025 and 230538014 step to 0x0ffffffe and 0x0fffffff, the
// highest seeds, whose quotient reaches n.
const DrawCase kDrawCases[] = {
    {"one step from seed 1", 1, [] { return int64_t{Rand(256)}; }, 28, 29785766},
    {"Rand(1) is 0", 1, [] { return int64_t{Rand(1)}; }, 0, 29785766},
    {"Rand(2) of seed 0x0ffffffe is capped", 251908025, [] { return int64_t{Rand(2)}; }, 1,
     0x0ffffffe},
    {"Rand(2) of seed 0x0fffffff is capped", 230538014, [] { return int64_t{Rand(2)}; }, 1,
     0x0fffffff},
    {"Rand(0) steps and gives 0", 1, [] { return int64_t{Rand(0)}; }, 0, 29785766},
    {"Rand(2^28) gives the seed", 230538014, [] { return int64_t{Rand(1u << 28)}; }, 0x0fffffff,
     0x0fffffff},
    {"Rand of the largest n gives the seed", 1, [] { return int64_t{Rand(0xffffffffu)}; }, 29785766,
     29785766},
    {"RandAvg2 halves two draws", 1, [] { return int64_t{RandAvg2(100)}; }, (11 + 40) >> 1,
     108966119},
    {"RandSigned(4)", 1, [] { return int64_t{RandSigned(4)}; }, -4, 29785766},
    {"RandSigned(1000)", 1, [] { return int64_t{RandSigned(1000)}; }, -779, 29785766},
    {"RandSignedAvg2(10)", 1, [] { return int64_t{RandSignedAvg2(10)}; }, ((2 + 8) >> 1) - 10,
     108966119},
};

TEST(RandTest, DrawsFromKnownSeeds) {
    for (const DrawCase& c : kDrawCases) {
        g_rand_seed = c.seed;
        EXPECT_EQ(c.draw(), c.expected) << c.name;
        EXPECT_EQ(g_rand_seed, c.seed_after) << c.name;
    }
}

struct FloatCase {
    const char* name;
    uint32_t seed;
    float (*draw)();
    float expected;
};

const FloatCase kFloatCases[] = {
    {"RandF(1) from seed 1", 1, [] { return RandF(1.0f); }, 0.11096062511205673f},
    // Rounding the seed to a float before dividing would give 1.407636284828186.
    {"RandF divides the whole seed", 108966119, [] { return RandF(3.0f); }, 1.4076364040374756f},
    {"RandFSigned(10) from seed 1", 1, [] { return RandFSigned(10.0f); }, -7.780787467956543f},
    {"RandFSignedAvg2(10) from seed 1", 1, [] { return RandFSignedAvg2(10.0f); },
     -4.831089496612549f},
};

TEST(RandTest, FloatDrawsAreSinglePrecisionQuotients) {
    for (const FloatCase& c : kFloatCases) {
        g_rand_seed = c.seed;
        EXPECT_EQ(c.draw(), c.expected) << c.name;
    }
}

TEST(RandTest, DrawsCoverTheirRangeAndNoMore) {
    g_rand_seed = 1;
    // With n = 3 the average of two draws from 0..5 less 3 gives -3..2. The top value needs 5
    // twice, one chance in 36, hence the many rounds.
    std::set<int64_t> signed4, avg3;
    for (int i = 0; i < 4000; ++i) {
        signed4.insert(RandSigned(4));
        avg3.insert(RandSignedAvg2(3));
        EXPECT_LT(Rand(7), 7u);
        const float f = RandFSigned(2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LT(f, 2.0f);
    }
    EXPECT_EQ(signed4, (std::set<int64_t>{-4, -3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(avg3, (std::set<int64_t>{-3, -2, -1, 0, 1, 2}));
}

} // namespace
