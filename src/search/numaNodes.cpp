/*
 * Turns the machine's processor counts into a list of nodes indexed by thread number, which
 * binding and the same-node test look up; an empty list disables binding.
 */
#include "search/numaNodes.h"

NumaNodes& NumaNodes::shared() {
    // A 32-bit program binds nothing, and does not even ask.
    static NumaNodes nodes(sizeof(void*) >= 8 ? countProcessors() : std::nullopt);
    return nodes;
}

std::vector<int> NumaNodes::nodeTable(const ProcessorCounts& counts) {
    std::vector<int> table;
    // Also keeps the division below from dividing by zero.
    if (counts.numaNodes <= 0)
        return table;
    // With 2 nodes, 4 cores and 6 logical processors the table becomes 0, 0, 1, 1, 0, 1.
    const int coresPerNode = counts.cores / counts.numaNodes;
    for (int node = 0; node < counts.numaNodes; node++)
        table.insert(table.end(), coresPerNode, node);
    const int extra = counts.logicalProcessors - counts.cores;
    for (int i = 0; i < extra; i++)
        table.push_back(i % counts.numaNodes);
    return table;
}

NumaNodes::NumaNodes(const std::optional<ProcessorCounts>& counts) {
    if (counts)
        nodeOfThread = nodeTable(*counts);
}

int NumaNodes::nodeOf(int threadNo) const {
    return threadNo >= 0 && threadNo < (int)nodeOfThread.size() ? nodeOfThread[threadNo] : -1;
}

void NumaNodes::bindCurrentThread(int threadNo) const {
    if (const int node = nodeOf(threadNo); node >= 0)
        bindCurrentThreadToNode(node);
}

bool NumaNodes::sameNodeAsMain(int threadNo) const {
    // With a filled table, a thread number past its end gives -1 and so counts as off the main
    // thread's node.
    return nodeOfThread.empty() || nodeOf(threadNo) == nodeOfThread[0];
}
