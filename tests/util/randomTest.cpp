/*
 * Pins the generator's draws to fixed 64-bit values, and nextBelow to the scaled first draw.
 */
#include "util/random.h"

#include <gtest/gtest.h>

TEST(RandomGenerator, GivesThePublishedSequence) {
    RandomGenerator random;
    random.reseed(5489);
    EXPECT_EQ(random.next64(), 14514284786278117030u);
    // Discards draws 2 to 9999, so the next check sees the 10000th.
    for (int i = 2; i < 10000; i++)
        random.next64();
    EXPECT_EQ(random.next64(), 9981545732273789042u);
}

TEST(RandomGenerator, NextBelowScalesOneDrawDown) {
    // The first draw of this seed lies at 78.68 % of the 64-bit range.
    const std::pair<int, U64> cases[] = {{0, 14514284786278117030u}, {1, 0}, {2, 1}, {10, 7}, {10000, 7868}};
    for (const auto& [limit, expected] : cases) {
        RandomGenerator random(5489);
        EXPECT_EQ(random.nextBelow(limit), expected) << limit;
        // The seed's second draw: nextBelow must use up exactly one, even for limits 0 and 1.
        EXPECT_EQ(random.next64(), 4620546740167642908u) << limit;
    }
}
