/*
 * Checks how a hash size in megabytes becomes the base-two logarithm of the table size.
 */
#include "uci/engineControl.h"

#include <gtest/gtest.h>

namespace {

// One megabyte gives 2^16, so 3 MB have room for 196608 and round down to 2^17 = 131072; zero and
// negative sizes give 10.
TEST(EngineControl, SizesTheTableToThePowerOfTwoThatFitsTheHashOption) {
    const struct {
        int megabytes;
        int log2Size;
    } cases[] = {{1, 16}, {3, 17}, {16, 20}, {1000, 25}, {524288, 35}, {0, 10}, {-7, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(EngineControl::tableLog2SizeFor(c.megabytes), c.log2Size) << c.megabytes;
}

} // namespace
