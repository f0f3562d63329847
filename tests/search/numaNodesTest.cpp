/*
 * Checks how threads are spread over NUMA nodes, from counts written into the tests, so the
 * results do not depend on the machine that runs them.
 */
#include "search/numaNodes.h"

#include <gtest/gtest.h>

TEST(NumaNodes, FillTheNodesCoreByCoreThenDealOutTheFurtherLogicalProcessors) {
    struct Machine {
        ProcessorCounts counts;
        std::vector<int> nodeOfThread;
    };
    // With {8, 16, 2} each node has 4 cores: threads 0 to 3 go to node 0, 4 to 7 to node 1, and
    // the 8 further ones alternate.
    const Machine machines[] = {
        {{4, 8, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{8, 16, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {{5, 5, 2}, {0, 0, 1, 1}}, // the core left over gets no thread of its own
        {{6, 6, 0}, {}},           // no NUMA node reported
    };
    for (const Machine& machine : machines)
        EXPECT_EQ(NumaNodes::nodeTable(machine.counts), machine.nodeOfThread) << machine.counts.cores;
}

TEST(NumaNodes, KnowWhichThreadsShareTheMainThreadsNode) {
    NumaNodes nodes(ProcessorCounts{8, 16, 2});
    EXPECT_EQ(nodes.nodeOf(9), 1);
    EXPECT_EQ(nodes.nodeOf(16), -1); // beyond the table: never bound
    EXPECT_TRUE(nodes.sameNodeAsMain(2));
    EXPECT_FALSE(nodes.sameNodeAsMain(9));
    EXPECT_FALSE(nodes.sameNodeAsMain(16));

    // Thread 16 did not share the main thread's node above; with binding off, it does.
    nodes.disableBinding();
    for (int threadNo : {0, 9, 16}) {
        EXPECT_EQ(nodes.nodeOf(threadNo), -1);
        EXPECT_TRUE(nodes.sameNodeAsMain(threadNo));
    }
    const NumaNodes unknown(std::nullopt);
    EXPECT_TRUE(unknown.sameNodeAsMain(5));
    EXPECT_EQ(unknown.nodeOf(0), -1);
}
