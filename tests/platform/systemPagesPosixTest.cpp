#include "platform/systemPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

/// How many of the block's pages are in memory.
std::size_t residentPages(const SystemPages& pages) {
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((pages.size() + pageSize - 1) / pageSize);
    if (mincore(pages.data(), pages.size(), resident.data()) != 0)
        ADD_FAILURE() << "mincore failed with error " << errno;
    return std::ranges::count_if(resident, [](unsigned char page) { return (page & 1) != 0; });
}

} // namespace

#ifdef __linux__
// A table that was cleared holds no more memory than a new one.
TEST(SystemPages, ZeroedTheyHoldNoMemory) {
    SystemPages pages(std::size_t{64} << 20);
    EXPECT_EQ(residentPages(pages), 0u);
    std::memset(pages.data(), 1, pages.size());
    EXPECT_GT(residentPages(pages), 0u);
    pages.zero();
    EXPECT_EQ(residentPages(pages), 0u);
}
#endif
