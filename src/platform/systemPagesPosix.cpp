#include "platform/systemPages.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include <sys/mman.h>

namespace {

/// The size of a huge page on the processors that have them, and the boundary that one must begin on.
constexpr std::size_t HugePageSize = std::size_t{2} << 20;

} // namespace

void SystemPages::Releaser::operator()(std::byte* start) const {
    munmap(start, size);
}

SystemPages::SystemPages(std::size_t bytes) {
    if (bytes == 0)
        return;
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * HugePageSize)
        throw std::bad_alloc();
    // Only a block of whole huge pages can have them. It is mapped with one huge page to spare, so that it
    // can begin on a boundary; the ends are given back.
    const bool huge = bytes >= HugePageSize;
    const std::size_t size = huge ? (bytes + HugePageSize - 1) / HugePageSize * HugePageSize : bytes;
    const std::size_t mapped = huge ? size + HugePageSize : size;
    void* const start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();

    auto* first = static_cast<std::byte*>(start);
    if (huge) {
        const std::size_t lead =
            (HugePageSize - reinterpret_cast<std::uintptr_t>(first) % HugePageSize) % HugePageSize;
        if (lead > 0)
            munmap(first, lead);
        munmap(first + lead + size, HugePageSize - lead);
        first += lead;
#ifdef MADV_HUGEPAGE
        // Only a hint: where it is not taken, the pages are ordinary ones.
        madvise(first, size, MADV_HUGEPAGE);
#endif
    }
    block = {first, Releaser{size}};
}

void SystemPages::zero() {
    if (!block)
        return;
#ifdef __linux__
    // Linux gives a private anonymous page that was handed back as a zero page again; other systems may
    // give back the old bytes. A page handed back costs a fault when it is touched again, which for a small
    // block costs more than writing it.
    if (size() >= HugePageSize && madvise(data(), size(), MADV_DONTNEED) == 0)
        return;
#endif
    std::memset(data(), 0, size());
}
