#include "platform/systemPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

TEST(SystemPages, ComeZeroedOnAPageAndCanBeWrittenWhole) {
    EXPECT_EQ(SystemPages().size(), 0u);
    // Small blocks, and blocks of huge pages whose ends are trimmed.
    for (std::size_t bytes :
         {std::size_t{1}, std::size_t{5000}, (std::size_t{2} << 20) + 1, std::size_t{8} << 20}) {
        SystemPages pages(bytes);
        ASSERT_GE(pages.size(), bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages.data()) % 4096, 0u) << bytes;
        const std::span<std::byte> block(pages.data(), pages.size());
        EXPECT_TRUE(std::ranges::all_of(block, [](std::byte b) { return b == std::byte{0}; })) << bytes;
        std::ranges::fill(block, std::byte{0xA5});
        EXPECT_EQ(block.back(), std::byte{0xA5});
    }
}
