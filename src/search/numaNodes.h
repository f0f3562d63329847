// On a machine with several NUMA nodes each search thread runs on the processors of one node, so that the
// memory it touches most stays near it. The threads fill the nodes core by core, by their thread number.
#pragma once

#include "platform/processors.h"

#include <optional>
#include <vector>

class NumaNodes {
public:
    /// The process's table, read from the machine on first use.
    static NumaNodes& shared();

    /// The node of each thread number: the cores of node 0, one thread each, then those of node 1 and so on;
    /// then the further logical processors, dealt to the nodes in turn. Cores that the nodes do not share
    /// evenly get no thread of their own. Empty without NUMA nodes.
    static std::vector<int> nodeTable(const ProcessorCounts& counts);

    /// Nothing is bound, and every thread counts as on the main thread's node, without counts.
    explicit NumaNodes(const std::optional<ProcessorCounts>& counts);

    /// For "-nonuma", before any search thread exists.
    void disableBinding() { nodeOfThread.clear(); }

    /// -1 for a thread number that has no node.
    int nodeOf(int threadNo) const;

    /// Binds the calling thread to its node, if it has one; when the system refuses, it stays as it was.
    void bindCurrentThread(int threadNo) const;

    /// Whether the thread runs on the node of thread 0; always true when nothing is bound.
    bool sameNodeAsMain(int threadNo) const;

private:
    std::vector<int> nodeOfThread; ///< by thread number
};
