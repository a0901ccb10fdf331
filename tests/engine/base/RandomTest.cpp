/*
 * Checks that the shared random generator repeats its sequence for a given seed and keeps its
 * draws in range. All draws advance one common state, so each test seeds it first and the order of
 * calls decides which number each call gets. Integer and float ranges include the lower end and
 * exclude the upper one.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace ec {
namespace {

std::vector<float> Draws(std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < 20; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
    }
    return draws;
}

TEST(RandomTest, SameSeedSameDrawsAndOtherSeedOtherDraws) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomTest, FixedSequenceForASeedOnEveryPlatform) {
    // The first two std::mt19937 outputs for seed 5489 are 3499211612 and 581869302 on every standard
    // library; the draws built on them use no library distribution, so these values hold everywhere.
    Random::Seed(5489u);
    // The first output modulo 100: 3499211612 leaves 12.
    EXPECT_EQ(Random::Range(0, 100), 12);
    // The top 24 bits of the second output, which a float holds exactly, divided by 2^24: 2272926
    // / 16777216, about 0.135. The result therefore stays below 1.
    EXPECT_EQ(Random::Value(), static_cast<float>(581869302u >> 8) / 16777216.0f);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float ranged = Random::Range(10.0f, 10.5f);
        ASSERT_GE(ranged, 10.0f);
        ASSERT_LT(ranged, 10.5f);
    }
    // Every value from -2 to 2 turned up, so neither end of the range is lost.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives its lower argument instead of failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    // The width of this range is 2^32 - 1, which overflows an int if computed as one.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace ec
