/*
 * Checks that the random generator repeats its draws for a given seed and keeps to the bounds of
 * its ranges. Integer ranges leave out the upper bound, while float ranges include both ends. One
 * test recomputes the draws from std::mt19937, so a change of algorithm or scaling fails there.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace Engine {
namespace {

TEST(Random, SameSeedGivesSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 32; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
}

std::vector<int> Draws(std::uint64_t seed) {
    Random random(seed);
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i)
        draws.push_back(random.Range(0, 1 << 30));
    return draws;
}

TEST(Random, TheSeedsHighBitsCount) {
    EXPECT_NE(Draws(1), Draws(std::uint64_t{1} << 32));
    // Both seeds have 1 in their low 32 bits, so they would draw alike if the high half were
    // dropped. The pairs below share a low half of 0.
    EXPECT_NE(Draws(1), Draws((std::uint64_t{1} << 32) | 1));
    EXPECT_NE(Draws(std::uint64_t{1} << 32), Draws(std::uint64_t{2} << 32));
    EXPECT_NE(Draws(0), Draws(std::uint64_t{1} << 63));
    EXPECT_EQ(Draws(UINT64_MAX), Draws(UINT64_MAX));
}

TEST(Random, SeedsBelowTwoToTheThirtyTwoDrawWhatTheyAlwaysDrew) {
    // The generator seeded with the number itself: the draws saved runs and tests rely on.
    for (const std::uint64_t seed :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{42}, std::uint64_t{UINT32_MAX}}) {
        std::mt19937 plain(static_cast<std::uint32_t>(seed));
        Random random(seed);
        for (int i = 0; i < 8; ++i) {
            // Scales a 32-bit draw to 0..999 by keeping the high half of the product: a draw of
            // 2^31 gives 500. The product needs 64 bits.
            const std::uint64_t expected = (std::uint64_t{plain()} * 1000u) >> 32;
            EXPECT_EQ(random.Range(0, 1000), static_cast<int>(expected)) << seed;
        }
    }
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(random.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range gives back its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
}

TEST(Random, IntegerRangeCoversTheWholeIntSpan) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        const int v = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(9);
    bool sawLow = false, sawHigh = false;
    // A range this narrow makes both ends frequent enough to be seen.
    for (int i = 0; i < 200000 && !(sawLow && sawHigh); ++i) {
        // The upper bound is the next float after 1.0f, so the two ends are the only values
        // possible and can be compared exactly.
        const float v = random.Range(1.0f, 1.0000001f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 1.0000001f);
        sawLow |= v == 1.0f;
        sawHigh |= v == 1.0000001f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace Engine
