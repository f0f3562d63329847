/*
 * Exercises blocks from one byte to several megabytes: each must come zeroed and page aligned,
 * take writes up to its last byte, and read as zero after zero().
 */
#include "platform/systemPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

/// Small blocks, and blocks of huge pages whose ends are trimmed.
constexpr std::size_t BlockSizes[] = {1, 5000, (std::size_t{2} << 20) + 1, std::size_t{8} << 20};

bool isZero(const SystemPages& pages) {
    return std::ranges::all_of(std::span(pages.data(), pages.size()),
                               [](std::byte b) { return b == std::byte{0}; });
}

void fill(const SystemPages& pages) {
    std::ranges::fill(std::span(pages.data(), pages.size()), std::byte{0xA5});
}

} // namespace

TEST(SystemPages, ComeZeroedOnAPageAndCanBeWrittenWhole) {
    EXPECT_EQ(SystemPages().size(), 0u);
    for (const std::size_t bytes : BlockSizes) {
        SystemPages pages(bytes);
        // The block may be larger than asked for, so the checks below run over pages.size() and
        // not over bytes.
        ASSERT_GE(pages.size(), bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages.data()) % 4096, 0u) << bytes;
        EXPECT_TRUE(isZero(pages)) << bytes;
        fill(pages);
        EXPECT_EQ(pages.data()[pages.size() - 1], std::byte{0xA5});
    }
}

TEST(SystemPages, ZeroedAgainTheyCanBeWrittenAgain) {
    SystemPages none;
    none.zero();
    EXPECT_EQ(none.size(), 0u);
    for (const std::size_t bytes : BlockSizes) {
        SystemPages pages(bytes);
        // The second round shows that zero() leaves the block writable and clears what was written
        // after an earlier zero().
        for (int round = 0; round < 2; round++) {
            fill(pages);
            pages.zero();
            ASSERT_GE(pages.size(), bytes);
            EXPECT_TRUE(isZero(pages)) << bytes << " bytes, round " << round;
        }
    }
}
