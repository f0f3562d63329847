// The processors of the machine, counted as the search spreads its threads over them, and the binding of a
// thread to the processors of one NUMA node.
#pragma once

#include <optional>

struct ProcessorCounts {
    int cores = 0;             ///< physical
    int logicalProcessors = 0; ///< more than the cores where a core runs several threads
    int numaNodes = 0;
};

/// Nothing when the system will not tell. Where a process can be confined to some of the processors (Linux),
/// only those that this process started with count.
std::optional<ProcessorCounts> countProcessors();

/// Binds the calling thread to the processors of NUMA node `node`, counted from 0 over the nodes counted. On
/// failure the thread keeps the processors it had. Never moves a thread to a processor that the process did
/// not start with.
void bindCurrentThreadToNode(int node);
