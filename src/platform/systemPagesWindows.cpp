#include "platform/systemPages.h"

#include <cstring>
#include <new>

#include <windows.h>

// Large pages would need a privilege that a user seldom has, granted by hand: ordinary pages it is.

namespace {

/// Below this, writing the block costs less than the faults that would follow handing its pages back.
constexpr std::size_t SmallestBlockHandedBack = std::size_t{2} << 20;

} // namespace

void SystemPages::Releaser::operator()(std::byte* start) const {
    VirtualFree(start, 0, MEM_RELEASE);
}

SystemPages::SystemPages(std::size_t bytes) {
    if (bytes == 0)
        return;
    void* const start = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (start == nullptr)
        throw std::bad_alloc();
    block = {static_cast<std::byte*>(start), Releaser{bytes}};
}

void SystemPages::zero() {
    const std::size_t bytes = size();
    if (bytes == 0)
        return;
    if (bytes < SmallestBlockHandedBack || !VirtualFree(data(), bytes, MEM_DECOMMIT)) {
        std::memset(data(), 0, bytes);
        return;
    }
    // Committed again, the pages read as zero.
    if (VirtualAlloc(data(), bytes, MEM_COMMIT, PAGE_READWRITE))
        return;
    // Another program took the memory meanwhile. A new block, if the system will give one.
    block.reset();
    *this = SystemPages(bytes);
}
