#include "platform/systemPages.h"

#include <new>

#include <windows.h>

// Large pages would need a privilege that a user seldom has, granted by hand: ordinary pages it is.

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
