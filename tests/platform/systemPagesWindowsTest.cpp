#include "platform/systemPages.h"

#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>

#include <psapi.h>

namespace {

/// The bytes of this process that are in memory.
std::size_t workingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        ADD_FAILURE() << "GetProcessMemoryInfo failed with error " << GetLastError();
    return counters.WorkingSetSize;
}

} // namespace

// A table that was cleared holds no more memory than a new one.
TEST(SystemPages, ZeroedTheyHoldNoMemory) {
    constexpr std::size_t Bytes = std::size_t{64} << 20;
    SystemPages pages(Bytes);
    std::memset(pages.data(), 1, pages.size());
    const std::size_t filled = workingSet();
    pages.zero();
    EXPECT_LT(workingSet() + Bytes * 3 / 4, filled);
}
