// The counter behind the tests that an evaluation allocates nothing: it must see every form of new, and the
// aligned forms must keep their alignment.
#include "support/allocationCount.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

void* volatile lastAllocated; // so that no allocation can be optimised away

struct alignas(256) Overaligned {
    char byte;
};

template <typename T>
T* kept(T* memory) {
    lastAllocated = memory;
    return memory;
}

} // namespace

TEST(AllocationCount, SeesEveryFormOfNew) {
    const struct {
        const char* form;
        void (*allocateAndRelease)();
    } forms[] = {
        {"new", [] { delete kept(new int(1)); }},
        {"new[]", [] { delete[] kept(new int[3]); }},
        {"nothrow new", [] { delete kept(new (std::nothrow) int(1)); }},
        {"nothrow new[]", [] { delete[] kept(new (std::nothrow) int[3]); }},
        {"aligned new", [] { delete kept(new Overaligned); }},
        {"aligned new[]", [] { delete[] kept(new Overaligned[3]); }},
        {"aligned nothrow new", [] { delete kept(new (std::nothrow) Overaligned); }},
        {"aligned nothrow new[]", [] { delete[] kept(new (std::nothrow) Overaligned[3]); }},
    };
    for (const auto& [form, allocateAndRelease] : forms) {
        const long before = allocationCount();
        allocateAndRelease();
        EXPECT_EQ(allocationCount() - before, 1) << form;
    }
}

TEST(AllocationCount, AlignedFormsKeepTheirAlignmentForAnySize) {
    for (const std::size_t alignment : {16, 32, 64, 4096}) {
        for (const std::size_t size : {0, 1, 100, 257, 5000}) {
            void* memory = ::operator new (size, std::align_val_t{alignment});
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0U) << size << " bytes";
            ::operator delete (memory, std::align_val_t{alignment});
        }
        // A size that the rounding up to whole alignments would take past the largest. It is read at run
        // time, since the compiler refuses it as a constant.
        const volatile std::size_t tooLarge = SIZE_MAX - 1;
        EXPECT_THROW(lastAllocated = ::operator new (tooLarge, std::align_val_t{alignment}), std::bad_alloc);
        EXPECT_EQ(::operator new (tooLarge, std::align_val_t{alignment}, std::nothrow), nullptr);
    }
}
