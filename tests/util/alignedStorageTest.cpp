/*
 * Checks that the vector's data begins at a multiple of 64 bytes after each resize.
 */
#include "util/alignedStorage.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(AlignedStorage, StartsOnACacheLineWhateverItsSize) {
    AlignedVector<char> bytes;
    // The sizes grow, so the one vector has to move to larger blocks.
    for (int size : {1, 3, 100, 5000, 1 << 20}) {
        bytes.resize(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % 64, 0u) << size;
    }
}
