/*
 * Checks highestSetBit, the index of the top one bit, for 0 and all 32 bits.
 */
#include "util/bits.h"

#include <gtest/gtest.h>

TEST(Bits, HighestSetBitAtBothEndsOfEachRange) {
    EXPECT_EQ(highestSetBit(0), 0);
    for (int bit = 0; bit < 32; bit++) {
        const U32 lowest = 1u << bit;
        EXPECT_EQ(highestSetBit(lowest), bit);
        // Fills every lower bit: for bit 3, 8 | 7 = 15, whose highest bit is still 3.
        EXPECT_EQ(highestSetBit(lowest | (lowest - 1)), bit);
    }
}
