/*
 * Pins the behaviour of the shared random generator: its exact sequence for a seed and the bounds
 * of its ranges. Its state is global, so tests that depend on particular draws seed it first.
 */
#include "platform/app/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace engine;

namespace {
std::vector<int> Draws(uint32_t seed, int count)
{
    // Seeding on every call makes the result depend on the arguments alone, not on earlier draws.
    Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, 1000000));
    return draws;
}
} // namespace

TEST(Random, SeedDecidesTheWholeSequence)
{
    EXPECT_EQ(Draws(7, 50), Draws(7, 50));
    EXPECT_NE(Draws(7, 50), Draws(8, 50));
    // Pinned so that a change of generator, which would change every headless replay, shows.
    EXPECT_EQ(Draws(42, 4), (std::vector<int>{322924, 945897, 756282, 138142}));
    // Continues from the state the four draws above left behind, so it has to stay directly after
    // them.
    EXPECT_FLOAT_EQ(Random::Value(), 0.0791056231f);
}

TEST(Random, WholeRangeExcludesTheUpperBound)
{
    struct Case {
        int min, max;
    };
    // The widest case spans 2^32 - 1 values, so max - min does not fit in an int. Case{3, 4} can
    // only give 3.
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{3, 4}, Case{INT_MIN, INT_MAX}, Case{-3, -1}}) {
        Random::InitState(1);
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
}

TEST(Random, EmptyOrReversedWholeRangeGivesTheMinimum)
{
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, WholeRangeReachesEveryValueEvenly)
{
    Random::InitState(3);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) ++counts[Random::Range(1, 5) - 1];
    for (int n : counts) {
        // Each of the four values is expected 10000 times with a standard deviation of about 87,
        // so a margin of 600 is wide while still catching a skewed range.
        EXPECT_GT(n, 9400);
        EXPECT_LT(n, 10600);
    }
}

TEST(Random, RealRangesStayInsideBothBounds)
{
    Random::InitState(9);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(-0.3f, 0.7f);
        ASSERT_GE(r, -0.3f);
        ASSERT_LE(r, 0.7f);
        // Unlike whole ranges, real ones accept their bounds in either order.
        const float reversed = Random::Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(Random::Range(4.5f, 4.5f), 4.5f);
}
