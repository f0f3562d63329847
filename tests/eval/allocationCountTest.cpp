// The counter behind the tests that an evaluation allocates nothing: it must see every form of new, and the
// aligned forms must keep their alignment.
#include "support/allocationCount.h"

#include <gtest/gtest.h>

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

TEST(AllocationCount, AlignedFormsKeepTheirAlignment) {
    for (int count = 1; count <= 5; count++) {
        Overaligned* many = kept(new Overaligned[count]);
        Overaligned* one = kept(new (std::nothrow) Overaligned);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(many) % alignof(Overaligned), 0U) << count;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(one) % alignof(Overaligned), 0U);
        delete[] many;
        delete one;
    }
}
