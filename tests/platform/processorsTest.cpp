/*
 * Checks the processor counts against each other and against the thread count of the standard
 * library, and skips where no counts can be had.
 */
#include "platform/processors.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Processors, CountNoMoreThanTheSystemRunsThreadsOn) {
    const auto counts = countProcessors();
    if (!counts)
        GTEST_SKIP() << "the system does not tell";
    EXPECT_GE(counts->cores, 1);
    EXPECT_GE(counts->logicalProcessors, counts->cores);
    EXPECT_LE(counts->logicalProcessors, (int)std::thread::hardware_concurrency());
    EXPECT_GE(counts->numaNodes, 0);
    EXPECT_LE(counts->numaNodes, counts->cores);
}
