// Storage that begins on a cache line, so that a bucket of a hash table never straddles two.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

inline constexpr std::size_t CacheLineSize = 64;

template <typename T>
struct CacheAlignedAllocator {
    using value_type = T;

    CacheAlignedAllocator() = default;
    template <typename U>
    CacheAlignedAllocator(const CacheAlignedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{CacheLineSize}));
    }
    void deallocate(T* block, std::size_t) { ::operator delete (block, std::align_val_t{CacheLineSize}); }

    bool operator==(const CacheAlignedAllocator&) const = default;
};

template <typename T>
using AlignedVector = std::vector<T, CacheAlignedAllocator<T>>;
