#include "platform/processors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <pthread.h>
#include <sched.h>

namespace {

cpu_set_t affinityOfThisThread() {
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof(set), &set);
    return set;
}

} // namespace

TEST(ProcessorsDeathTest, BindNoThreadOutsideTheProcessorsThatTheProcessStartedWith) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, which has read no topology yet
    EXPECT_EXIT(
        {
            // Start confined to the last processor, as under taskset.
            cpu_set_t start = affinityOfThisThread();
            int last = CPU_SETSIZE - 1;
            while (!CPU_ISSET(last, &start))
                last--;
            CPU_ZERO(&start);
            CPU_SET(last, &start);
            sched_setaffinity(0, sizeof(start), &start);

            // Where the system tells its topology, the one processor left is all that counts. Where it does
            // not, as in a chroot without /sys, no thread may be moved all the same.
            const auto counts = countProcessors();
            bool confined = !counts || counts->logicalProcessors == 1;
            for (int node = 0; node < 4; node++) {
                std::thread worker([&] {
                    bindCurrentThreadToNode(node);
                    const cpu_set_t after = affinityOfThisThread();
                    confined = confined && CPU_EQUAL(&after, &start);
                });
                worker.join();
            }
            // The child of a death test leaves at once, without the exit handlers that it shares with its
            // parent.
            std::_Exit(confined ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
